// The minimap: a disc of the realm's map turned so that the camera looks up it, with the buildings of
// every realm, the neighbours' soldiers, wolves, the camera's footprint and the north mark, its row of
// buttons, and the record the session turns a press on the disc into a camera jump with; and the large
// map, the same drawing enlarged over the dimmed screen.
#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace om {

namespace {

constexpr std::uint32_t minimapGround = 0xDBD1BA;

struct MinimapPoint {
    double x = 0, y = 0;
};

// The disc's view of one frame: which map point sits at its centre, how it is turned and scaled, and
// where it lies on screen.
struct MinimapView {
    double cx = 0, cy = 0; // the map point at the disc's centre
    double ca = 1, sa = 0; // cosine and sine of the turn
    double scale = 0;      // pixels per map unit
    double ox = 0, oy = 0; // the disc's centre on screen
    double radius = 0;     // the disc's radius in pixels

    MinimapPoint toScreen(Vec2 p) const {
        const double dx = (p.x - cx) * scale, dy = (p.y - cy) * scale;
        return {ox + dx * ca - dy * sa, oy + dx * sa + dy * ca};
    }
    Vec2 toMap(double sx, double sy) const {
        const double dx = sx - ox, dy = sy - oy;
        return {(ca * dx + sa * dy) / scale + cx, (ca * dy - sa * dx) / scale + cy};
    }
};

} // namespace

int HUDMap::minimap(int x, int y, bool large) {
    const int size = large ? std::min(s(560), std::min(w, h) - 2 * s(60)) : s(190);
    const int rowH = tinyBold.lineHeight + s(6);
    const int inset = s(6);
    const int cardW = size + 2 * inset;
    const int cardH = s(5) + size + rowH + 2 * inset;
    const int left = large ? (w - cardW) / 2 : x;
    const int top = large ? (h - cardH) / 2 : y - cardH;
    panel(left, top, cardW, cardH, 14);
    const int mapX = left + inset, mapY = top + inset;

    const Simulation& realm = sim();
    const WorldState& state = realm.state;
    const std::int64_t mapW = state.terrain.width, mapH = state.terrain.height;
    const bool local = session.ui().panels().localMap && !large;
    const std::int64_t span = local ? std::min<std::int64_t>(std::max(mapW, mapH), 32) : std::max(mapW, mapH);
    const Building* hall = realm.hall();
    const Vec2 ctr = local && hall ? hall->tile.center()
                                   : Vec2{state.terrain.worldWidth() / 2, state.terrain.worldHeight() / 2};
    const GameCamera& camera = session.view().camera();
    const Float2 v = camera.viewSize;
    double angle = 0;
    const std::optional<Float3> a = camera.groundPoint({v.x / 2, v.y / 2});
    const std::optional<Float3> b = camera.groundPoint({v.x / 2, v.y / 2 - v.y * 0.25f});
    if (a && b)
        angle = -std::numbers::pi / 2 -
                std::atan2(static_cast<double>(b->z - a->z), static_cast<double>(b->x - a->x));
    MinimapView view;
    view.cx = ctr.x;
    view.cy = ctr.y;
    view.ca = std::cos(angle);
    view.sa = std::sin(angle);
    view.scale = 0.78 * size / static_cast<double>(span);
    view.radius = size / 2.0;
    view.ox = mapX + view.radius;
    view.oy = mapY + view.radius;
    const double R = view.radius;

    // A map with no scale (a card with no room, or an interface scale of 0) has no point under the disc:
    // the card and its buttons are drawn, the map and its record are not.
    if (std::isfinite(view.scale) && view.scale > 0) {
        c->roundRect(mapX, mapY, size, size, size / 2, minimapGround, 1, 0);

        const std::vector<std::uint32_t>& image = session.minimap().image();
        const bool imageFits = image.size() == static_cast<std::size_t>(mapW * mapH);
        const auto onMap = [&](Tile t) { return t.x >= 0 && t.y >= 0 && t.x < mapW && t.y < mapH; };
        const auto seen = [&](Tile t) {
            if (state.explored.empty()) return true;
            const auto i = static_cast<std::size_t>(t.y * mapW + t.x);
            return onMap(t) && i < state.explored.size() && state.explored[i];
        };
        const auto dot = [&](Vec2 p, int r, std::uint32_t rgb, float alpha) {
            const MinimapPoint q = view.toScreen(p);
            const double dx = q.x - view.ox, dy = q.y - view.oy;
            if (dx * dx + dy * dy < (R - r) * (R - r))
                c->roundRect(static_cast<int>(q.x) - r, static_cast<int>(q.y) - r, 2 * r, 2 * r, r, rgb,
                             alpha, 0);
        };

        // The terrain, in runs of equal colour over cells sampled inside the disc.
        const int cell = std::max(2, s(large ? 4 : 3));
        for (int row = 0; row < size; row += cell) {
            const double dy = (row + cell / 2) - R;
            const double left2 = R * R - dy * dy;
            if (left2 < 0) continue;
            const double half = std::sqrt(left2);
            const int x0 = static_cast<int>(std::ceil(R - half)), x1 = static_cast<int>(std::floor(R + half));
            if (x0 >= x1) continue;
            int start = x0, last = x0;
            std::uint32_t runColour = 0;
            bool open = false;
            for (int cx = x0; cx < x1; cx += cell) {
                const Tile t = view.toMap(static_cast<double>(mapX + cx + cell / 2),
                                          static_cast<double>(mapY + row + cell / 2))
                                   .tile();
                const std::uint32_t colour =
                    imageFits && onMap(t) ? image[static_cast<std::size_t>(t.y * mapW + t.x)] : minimapGround;
                last = cx;
                if (open && colour == runColour) continue;
                if (open) c->fill(mapX + start, mapY + row, cx - start, cell, runColour, 1);
                start = cx;
                runColour = colour;
                open = true;
            }
            if (open)
                c->fill(mapX + start, mapY + row, std::min(last + cell, x1) - start, cell, runColour, 1);
        }

        // Buildings: the realm's own, then each neighbour's with its soldiers.
        const auto buildings = [&](const Simulation& owner, std::uint32_t rgb) {
            for (const std::int64_t id : owner.state.buildings.liveIds()) {
                const Building& bd = *owner.state.buildings.find(id);
                if (!seen(bd.tile)) continue;
                const bool isHall = bd.type == BuildingType::ostrelHall;
                const int r = isHall ? s(3.2) : MatchView::buildingSpec(bd.type).size == 2 ? s(2.2) : s(1.6);
                const std::uint32_t colour = isHall && &owner == &realm ? 0xBF3326 : rgb;
                dot(bd.tile.center(), r, colour, bd.construction ? 0.5f : 1.0f);
            }
        };
        buildings(realm, 0x9E4D33);
        const std::vector<const Simulation*>& others = session.link().neighbours();
        for (std::size_t i = 0; i < others.size(); ++i) {
            const std::uint32_t rgb = HUDFrontier::realmRGB(static_cast<std::int64_t>(i), others[i]);
            buildings(*others[i], rgb);
            for (const std::int64_t id : others[i]->soldierIDs()) {
                const Worker& soldier = *others[i]->state.workers.find(id);
                if (seen(soldier.pos.tile())) dot(soldier.pos, s(2.4), rgb, 1);
            }
        }
        if (state.wolves)
            for (const std::int64_t id : state.wolves->liveIds())
                dot(state.wolves->find(id)->pos, s(2), 0x000000, 0.8f);

        // The camera's footprint on the ground, only when all four corners see it.
        const std::optional<Float3> corners[4] = {camera.groundPoint({0, 0}), camera.groundPoint({v.x, 0}),
                                                  camera.groundPoint({v.x, v.y}),
                                                  camera.groundPoint({0, v.y})};
        if (std::all_of(std::begin(corners), std::end(corners), [](const auto& p) { return p.has_value(); }))
            for (int k = 0; k < 4; ++k) {
                const Vec2 from{corners[k]->x, corners[k]->z};
                const Vec2 to{corners[(k + 1) % 4]->x, corners[(k + 1) % 4]->z};
                const double length = from.distance(to);
                const int n = std::max(2, static_cast<int>(length * view.scale / std::max(2, s(4))));
                for (int j = 0; j <= n; ++j)
                    dot({from.x + (to.x - from.x) * j / n, from.y + (to.y - from.y) * j / n},
                        std::max(1, s(1)), 0xFFFFFF, 1);
            }

        c->roundRect(mapX, mapY, size, size, size / 2, 0x3B2B21, 0.3f, std::max(1, s(1.5)));
        const double north = R - s(9);
        const double px = view.ox + north * std::cos(angle - std::numbers::pi / 2);
        const double py = view.oy + north * std::sin(angle - std::numbers::pi / 2);
        c->text("N", static_cast<int>(px) - titleSmall.width("N") / 2,
                static_cast<int>(py) - titleSmall.lineHeight / 2, titleSmall, 0xB5523B, 1);
        session.ui().hits().minimapHit = InterfaceState::MinimapHit{
            static_cast<float>(view.ox), static_cast<float>(view.oy), static_cast<float>(R),
            [view](Float2 p) { return view.toMap(static_cast<double>(p.x), static_cast<double>(p.y)); }};
    }

    // The button row under the disc.
    struct MapButton {
        ToolIcon icon;
        const char* label;
        HUDCallback action;
        const char* key; // the key its click record goes under
    };
    GameSession* ses = &session;
    std::array<MapButton, 4> buttons = {{
        {ToolIcon::zoomOut, "Zoom out (-)", [ses] { ses->view().camera().zoomBy(0.7f, std::nullopt); },
         "zoom-out"},
        {ToolIcon::zoomIn, "Zoom in (+)", [ses] { ses->view().camera().zoomBy(1.4f, std::nullopt); },
         "zoom-in"},
        {ToolIcon::build, "Back to the Ostrel Hall (H)", [ses] { ses->view().centerOnHall(); },
         "centre-on-hall"},
        {session.ui().panels().localMap ? ToolIcon::globe : ToolIcon::center,
         session.ui().panels().localMap ? "Show whole map" : "Show local settlement",
         [ses] { ses->ui().panels().localMap = !ses->ui().panels().localMap; }, "map-extent"},
    }};
    const std::span<MapButton> row(buttons.data(), large ? 3 : 4);
    const int bw = s(30), by = mapY + size + s(5);
    const auto mapButton = [&](int bx, MapButton& button) {
        c->roundRect(bx, by, bw, rowH, s(7), 0x3B2B21, 0.06f, 0);
        drawIcon(button.icon, bx + (bw - s(13)) / 2, by + (rowH - s(13)) / 2, s(13), 0x3B2B21, 1);
        hit({bx, by, bw, rowH}, button.key, button.label, std::move(button.action));
    };
    note("Map");
    int bx = mapX;
    for (MapButton& button : row) {
        mapButton(bx, button);
        note(button.label);
        bx += bw + s(4);
    }
    MapButton sizeButton{large ? ToolIcon::shrink : ToolIcon::expand,
                         large ? "Small map (N)" : "Large map (N)",
                         [ses] { ses->ui().panels().largeMap = !ses->ui().panels().largeMap; }, "map-size"};
    mapButton(mapX + size - bw, sizeButton);
    note(sizeButton.label);
    return top;
}

void HUDMap::largeMap() {
    c->fill(0, 0, w, h, 0x000000, 0.25f);
    GameSession* ses = &session;
    hit({0, 0, w, h}, "close-large-map", std::nullopt, [ses] { ses->minimap().pressLarge(); });
    records.block({0, 0, w, h});
    minimap(0, 0, true);
}

} // namespace om
