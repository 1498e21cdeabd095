// The minimap: one pixel per tile showing explored land by terrain, plants and fields, own and foreign
// land, roads and flags of every realm, walls and the borders, painted at most every 40 ticks; and the
// jump of the camera to a point of the minimap disc, from the small map or the large one.
#include "OstrelGame/Session/SessionMinimap.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Core/Basics/SimClock.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelModels/Effects/RealmPalette.hpp"
#include "OstrelModels/Effects/TerritoryBorder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace om {

namespace {

constexpr std::uint32_t unexplored = 0xDBD1BA;
constexpr std::uint32_t ownBorder = 0xF2EDD8;

std::uint32_t rgb(Float3 c) {
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v * 255.0f, 0.0f, 255.0f));
    };
    return channel(c.x) << 16 | channel(c.y) << 8 | channel(c.z);
}

Float3 biomeColor(Biome b) {
    switch (b) {
    case Biome::shore:
        return {0.84f, 0.78f, 0.58f};
    case Biome::meadow:
        return {0.55f, 0.69f, 0.35f};
    case Biome::forest:
        return {0.42f, 0.60f, 0.30f};
    case Biome::rocky:
        return {0.68f, 0.66f, 0.60f};
    case Biome::mountain:
        return {0.55f, 0.53f, 0.52f};
    case Biome::deepWater:
    case Biome::water:
        break;
    }
    return {0.42f, 0.62f, 0.74f};
}

} // namespace

const std::vector<std::uint32_t>& SessionMinimap::image() {
    const Simulation& realm = session_.realm();
    const std::int64_t now = realm.state.tick;
    const auto size = static_cast<std::size_t>(realm.state.terrain.width * realm.state.terrain.height);
    if (cache_ && now >= cache_->tick && now - cache_->tick <= SimClock::ticks(2.0) &&
        cache_->pixels.size() == size)
        return cache_->pixels;
    if (!cache_) cache_.emplace();
    cache_->tick = now;
    paint(realm, session_.link().neighbours(), cache_->pixels);
    return cache_->pixels;
}

std::vector<std::uint32_t> SessionMinimap::paint(const Simulation& sim,
                                                 const std::vector<const Simulation*>& others) {
    std::vector<std::uint32_t> pixels;
    paint(sim, others, pixels);
    return pixels;
}

void SessionMinimap::paint(const Simulation& sim, const std::vector<const Simulation*>& others,
                           std::vector<std::uint32_t>& px) {
    const WorldState& s = sim.state;
    const Terrain& terrain = s.terrain;
    const std::int64_t w = terrain.width, h = terrain.height;
    const auto n = static_cast<std::size_t>(w * h);
    px.assign(n, unexplored);
    const bool limited = !s.explored.empty();
    const auto holds = [n](const auto& list, std::size_t i) { return list.size() == n && list[i]; };

    for (std::size_t i = 0; i < n; ++i) {
        if (limited && !holds(s.explored, i)) continue;
        Float3 c = biomeColor(terrain.biome[i]);
        if (i < s.flora.size()) {
            switch (s.flora[i].kind) {
            case FloraKind::tree:
            case FloraKind::fallingTree:
                c = {0.25f, 0.45f, 0.28f};
                break;
            case FloraKind::rock:
                c = {0.60f, 0.58f, 0.55f};
                break;
            case FloraKind::field:
                c = {0.86f, 0.72f, 0.36f};
                break;
            case FloraKind::none:
            case FloraKind::stump:
                break;
            }
        }
        if (holds(s.owned, i)) c = {c.x * 1.06f + 0.03f, c.y * 1.04f + 0.02f, c.z * 0.96f};
        if (s.foreign && holds(*s.foreign, i)) c = {c.x * 0.92f, c.y * 0.95f, c.z * 1.08f + 0.04f};
        if (std::any_of(others.begin(), others.end(), [&](const Simulation* o) {
                return holds(o->state.roadAt, i) || holds(o->state.nodeAt, i);
            }))
            c = {0.80f, 0.80f, 0.84f};
        if (holds(s.roadAt, i) || holds(s.nodeAt, i)) c = {0.93f, 0.87f, 0.72f};
        if (s.walls && holds(*s.walls, i))
            c = ((*s.walls)[i] & WallTile::builtBit) ? Float3{0.30f, 0.26f, 0.24f}
                                                     : Float3{0.60f, 0.55f, 0.50f};
        px[i] = rgb(c);
    }

    if (s.owned.size() == n)
        for (std::int64_t y = 0; y < h; ++y)
            for (std::int64_t x = 0; x < w; ++x) {
                const auto i = static_cast<std::size_t>(y * w + x);
                if (s.owned[i] && TerritoryBorder::isEdge(s.owned, terrain, Tile{x, y})) px[i] = ownBorder;
            }

    for (std::size_t k = 0; k < others.size(); ++k) {
        const std::vector<bool>& theirs = others[k]->state.owned;
        if (theirs.size() != n) continue;
        const Float3 p = RealmPalette::color(*others[k], static_cast<std::int64_t>(k));
        const std::uint32_t border = rgb({p.x * 1.25f + 0.08f, p.y * 1.25f + 0.06f, p.z * 1.25f});
        for (std::int64_t y = 0; y < h; ++y)
            for (std::int64_t x = 0; x < w; ++x) {
                const auto i = static_cast<std::size_t>(y * w + x);
                if (!theirs[i] || (limited && !holds(s.explored, i))) continue;
                if (TerritoryBorder::isEdge(theirs, terrain, Tile{x, y})) px[i] = border;
            }
    }
}

bool SessionMinimap::onDisc(Float2 point) const {
    const auto& hit = session_.ui().hits().minimapHit;
    return hit && std::hypot(point.x - hit->cx, point.y - hit->cy) <= hit->r;
}

void SessionMinimap::pressLarge() {
    const std::optional<Float2> p = session_.input().pointer();
    if (p && onDisc(*p)) jump(*p);
    session_.ui().panels().largeMap = false;
}

void SessionMinimap::jump(Float2 point) {
    const InterfaceState& ui = session_.ui();
    if (!ui.hits().minimapHit || !ui.hits().minimapHit->toTile) return;
    const Vec2 p = ui.hits().minimapHit->toTile(point);
    const Terrain& terrain = session_.realm().state.terrain;
    GameCamera& camera = session_.view().camera();
    camera.target.x =
        static_cast<float>(std::clamp(p.x, 0.0, static_cast<double>(terrain.width) * HexGrid::colPitch));
    camera.target.z = static_cast<float>(std::clamp(p.y, 0.0, static_cast<double>(terrain.height) + 0.5));
    camera.velocity = {0, 0};
}

} // namespace om
