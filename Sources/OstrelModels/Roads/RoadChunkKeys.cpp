// The change keys of the road chunks: per chunk a hash of the records laid in it and of the ground they
// are shaded and lifted from, so that a road change rebuilds only the chunks it reaches.
#include "OstrelModels/Ground/RealmGround.hpp"
#include "OstrelModels/Roads/RoadLayerPass.hpp"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace om::RealmGround {

namespace {

constexpr std::uint64_t chunkKeyPrime = 0x100000001b3ull;

std::uint64_t mixIn(std::uint64_t h, std::uint64_t v) { return (h ^ v) * chunkKeyPrime + (v >> 29); }

// Per tile, what the road meshes read of it: owned, explored, a tree's canopy and its corner's height.
void groundStamps(const WorldState& s, std::vector<std::uint64_t>& out) {
    const Terrain& t = s.terrain;
    out.resize(static_cast<std::size_t>(t.width * t.height));
    for (std::int64_t y = 0; y < t.height; ++y)
        for (std::int64_t x = 0; x < t.width; ++x) {
            const auto i = static_cast<std::size_t>(y * t.width + x);
            std::uint64_t v = i < s.owned.size() && s.owned[i] ? 1 : 0;
            if (s.explored.empty() || (i < s.explored.size() && s.explored[i])) v |= 2;
            if (i < s.flora.size() && s.flora[i].kind == FloraKind::tree) v |= 4;
            v |= std::uint64_t{std::bit_cast<std::uint32_t>(t.corner(x, y))} << 8;
            out[i] = v;
        }
}

} // namespace

void roadChunkSignatures(const Simulation& sim, std::span<const RoadSegment> theirs,
                         std::vector<std::uint64_t>& out) {
    const WorldState& s = sim.state;
    const Terrain& t = s.terrain;
    const std::int64_t cols = roadChunkColumns(t), rows = roadChunkRows(t);
    out.assign(static_cast<std::size_t>(cols * rows), 0);
    thread_local std::vector<std::uint64_t> stamps;
    groundStamps(s, stamps);
    const auto chunkOf = [&](const Tile& tile) -> std::uint64_t& {
        const std::int64_t cx = std::clamp<std::int64_t>(tile.x / roadDetailChunk, 0, cols - 1);
        const std::int64_t cy = std::clamp<std::int64_t>(tile.y / roadDetailChunk, 0, rows - 1);
        std::uint64_t& h = out[static_cast<std::size_t>(cy * cols + cx)];
        if (h == 0) h = 0xcbf29ce484222325ull;
        return h;
    };
    // The ground around a tile as far as anything laid for it reaches, with room for the shading.
    const auto around = [&](std::uint64_t& h, const Tile& tile, std::int64_t reach) {
        const std::int64_t x0 = std::max<std::int64_t>(0, tile.x - reach);
        const std::int64_t x1 = std::min(t.width - 1, tile.x + reach + 1);
        const std::int64_t y0 = std::max<std::int64_t>(0, tile.y - reach);
        const std::int64_t y1 = std::min(t.height - 1, tile.y + reach + 1);
        for (std::int64_t y = y0; y <= y1; ++y)
            for (std::int64_t x = x0; x <= x1; ++x)
                h = mixIn(h, stamps[static_cast<std::size_t>(y * t.width + x)]);
    };
    const auto tileIn = [](std::uint64_t h, const Tile& tile) {
        return mixIn(mixIn(h, static_cast<std::uint64_t>(tile.x)), static_cast<std::uint64_t>(tile.y));
    };

    s.buildings.forEach([&](std::int64_t id, const Building& b) {
        if (b.construction) return;
        std::uint64_t& h = chunkOf(b.tile);
        h = mixIn(mixIn(h, static_cast<std::uint64_t>(id)), static_cast<std::uint64_t>(b.type));
        h = mixIn(tileIn(h, b.tile), static_cast<std::uint64_t>(b.facing()));
        around(h, b.tile, 4);
    });

    std::unordered_map<Tile, RoadLevel, TileMixHash> pads;
    std::unordered_map<Tile, std::uint64_t, TileMixHash> exits;
    const auto allSegments = [&](auto&& visit) {
        for (const std::int64_t id : s.segments.liveIds())
            visit(*s.segments.find(id));
        for (const RoadSegment& seg : theirs)
            visit(seg);
    };
    for (const std::int64_t id : s.nodes.liveIds())
        pads[s.nodes.find(id)->tile] = RoadLevel::trail;
    allSegments([&](const RoadSegment& seg) {
        if (seg.isWaterway() || seg.tiles.size() < 2) return;
        const std::size_t n = seg.tiles.size();
        for (const auto& [end, next] :
             {std::pair{seg.tiles[0], seg.tiles[1]}, {seg.tiles[n - 1], seg.tiles[n - 2]}}) {
            const auto [it, made] = pads.try_emplace(end, seg.level);
            if (!made && it->second < seg.level) it->second = seg.level;
            std::uint64_t& e = exits[end];
            e = mixIn(tileIn(mixIn(e, std::uint64_t{1}), next), static_cast<std::uint64_t>(seg.level));
        }
    });
    const auto padLevel = [&](const Tile& tile) {
        const auto it = pads.find(tile);
        return it == pads.end() ? std::uint64_t{9} : static_cast<std::uint64_t>(it->second);
    };

    allSegments([&](const RoadSegment& seg) {
        if (seg.tiles.empty()) return;
        std::uint64_t& h = chunkOf(seg.tiles.front());
        h = mixIn(mixIn(h, static_cast<std::uint64_t>(seg.id)), static_cast<std::uint64_t>(seg.level));
        h = mixIn(h, static_cast<std::uint64_t>(seg.isWaterway() ? 1 : 0));
        h = mixIn(mixIn(h, padLevel(seg.tiles.front())), padLevel(seg.tiles.back()));
        for (const Tile& tile : seg.tiles) {
            h = tileIn(h, tile);
            around(h, tile, 3);
        }
    });

    for (const auto& [tile, level] : pads) {
        // Added, so that the pads' order in the map does not matter.
        const auto e = exits.find(tile);
        std::uint64_t p = mixIn(tileIn(0x9e3779b97f4a7c15ull, tile), static_cast<std::uint64_t>(level));
        p = mixIn(p, e == exits.end() ? 0 : e->second);
        around(p, tile, 3);
        chunkOf(tile) += p;
    }

    s.nodes.forEach([&](std::int64_t id, const RoadNode& node) {
        std::uint64_t& h = chunkOf(node.tile);
        h = tileIn(mixIn(h, static_cast<std::uint64_t>(id)), node.tile);
        const Building* b = node.building ? s.buildings.find(*node.building) : nullptr;
        if (b)
            h = mixIn(mixIn(h, static_cast<std::uint64_t>(b->flagAtDoor() ? 2 : 1)),
                      static_cast<std::uint64_t>(b->facing()));
        around(h, node.tile, 3);
    });
}

} // namespace om::RealmGround
