#include "OstrelCore/MatchView/BuildingTable.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelModels/Figures/FigureStyle.hpp"

#include <algorithm>
#include <cmath>

namespace om {

namespace {

std::uint32_t trafficRGB(const RoadSegment& seg) {
    if (seg.carriers.empty()) return 0xCC66E6;
    if (seg.traffic < 0.4 && seg.waiting == 0) return 0x9EB8D9;
    return seg.waiting <= 1 ? 0x73D980 : seg.waiting <= 4 ? 0xFAC74D : 0xF2594D;
}

std::uint32_t depositRGB(DepositKind kind) {
    switch (kind) {
    case DepositKind::coal:
        return 0x2B2B2B;
    case DepositKind::iron:
        return 0xB5652E;
    case DepositKind::gold:
        return 0xE6B830;
    case DepositKind::granite:
        return 0x9C9C9C;
    case DepositKind::none:
        break;
    }
    return 0;
}

} // namespace

void HUDWorldMarks::ring(Float2 p, int r, std::uint32_t rgb, int width) {
    c->roundRect(static_cast<int>(p.x) - r, static_cast<int>(p.y) - r, 2 * r, 2 * r, r, rgb, 0.95f,
                 std::max(width, 1));
}

void HUDWorldMarks::trail(const std::vector<Tile>& tiles, std::uint32_t rgb, int radius, int spacing,
                          float alpha) {
    if (tiles.size() < 2) return;
    // Kept from trail to trail and frame to frame: a steady frame's trails allocate nothing.
    thread_local std::vector<std::optional<Float2>> points;
    points.clear();
    for (const Tile& t : tiles)
        points.push_back(session.view().screenPoint(t, 0));
    const int step = std::max(spacing, 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (!points[i] || !points[i + 1]) continue;
        const Float2 a = *points[i], b = *points[i + 1];
        const float d = OMath::distance(a, b);
        const int n = std::max(static_cast<int>(d) / step, 1);
        for (int k = 0; k < n; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(n);
            const Float2 p{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
            c->roundRect(static_cast<int>(p.x) - radius, static_cast<int>(p.y) - radius, 2 * radius,
                         2 * radius, radius, rgb, alpha, 0);
        }
    }
}

void HUDWorldMarks::boxSelect() {
    if (!session.input().boxSelection()) return;
    const UIRect r = *session.input().boxSelection();
    c->fill(r.x, r.y, r.w, r.h, 0xB5523B, 0.14f);
    c->roundRect(r.x, r.y, r.w, r.h, 0, 0xB5523B, 1, 1);
}

void HUDWorldMarks::world2D() {
    overlays2D();
    if (session.ui().panels().buildingLabels) buildingLabels();
    oneWayMarks();
}

void HUDWorldMarks::overlays2D() {
    if (session.ui().panels().logisticsView) roadTraffic();
    priorityMarks();
    jammedFlags();
    hallPath();
    playerSoldiers();
    neighbourSoldiers();
    wallBars();
    combatNumbers();
    surveyMarks();
}

void HUDWorldMarks::roadTraffic() {
    const WorldState& st = sim().state;
    st.segments.forEach([&](std::int64_t, const RoadSegment& seg) {
        const int radius = s(1.5) + std::min(static_cast<int>(seg.traffic * 0.5 * u), s(5));
        trail(seg.tiles, trafficRGB(seg), radius, s(5), 0.95f);
    });
    st.nodes.forEach([&](std::int64_t, const RoadNode& node) {
        const double load = static_cast<double>(node.items.size()) * 0.125;
        if (const auto p = session.view().screenPoint(node.tile, 0))
            ring(*p, s(load * 7 + 4), load <= 0.5 ? 0xF2F2E6 : load < 1 ? 0xFABF4D : 0xF24D47, s(2));
    });
}

void HUDWorldMarks::priorityMarks() {
    const WorldState& st = sim().state;
    st.buildings.forEach([&](std::int64_t, const Building& b) {
        if (b.workPrioritySetting == WorkPriority::high)
            if (const auto p = session.view().screenPoint(b.flagTile(), 0)) ring(*p, s(6), 0xFACC4D, s(1.5));
    });
    st.segments.forEach([&](std::int64_t, const RoadSegment& seg) {
        if (seg.workPrioritySetting == WorkPriority::high && !seg.tiles.empty())
            if (const auto p = session.view().screenPoint(seg.tiles[seg.tiles.size() / 2], 0))
                ring(*p, s(4), 0xFACC4D, s(1.5));
    });
}

void HUDWorldMarks::jammedFlags() {
    const int pulse = static_cast<int>(std::sin(static_cast<double>(sim().state.tick) * 0.4) * 3);
    for (const Tile& t : session.ui().reports().jammedFlags)
        if (const auto p = session.view().screenPoint(t, 0)) ring(*p, s(13) + pulse, 0xF24D47, s(2.5));
}

void HUDWorldMarks::hallPath() {
    if (!session.ui().reports().hallGap || session.ui().reports().hallGap->path.size() < 2) return;
    const std::vector<Tile>& path = session.ui().reports().hallGap->path;
    trail(path, 0xEB4D38, s(2.5), s(6), 0.95f);
    if (const auto p = session.view().screenPoint(path.front(), 0)) ring(*p, s(9), 0xEB4D38, s(2));
    const WorldState& st = sim().state;
    if (!st.walls) return;
    for (const Tile& t : path)
        if (const auto index = st.tileIndex(t); index && (*st.walls)[*index] != 0)
            if (const auto p = session.view().screenPoint(t, 0)) ring(*p, s(8), 0xFFB340, s(2));
}

void HUDWorldMarks::surveyMarks() {
    const WorldState& st = sim().state;
    struct Label {
        DepositKind kind;
        Tile tile;
    };
    std::vector<Label> drawn;
    const std::int64_t width = st.terrain.width;
    for (std::int64_t y = 0; y < st.terrain.height; y += 2)
        for (std::int64_t x = 0; x < width; x += 2) {
            const std::int64_t index = y * width + x;
            const auto i = static_cast<std::size_t>(index);
            if (i >= st.surveyed.size() || !st.surveyed[i] || !st.surveyMarkerVisible(index) ||
                i >= st.deposits.size())
                continue;
            const Deposit& deposit = st.deposits[i];
            if (deposit.kind == DepositKind::none || deposit.amount == 0) continue;
            const Tile tile(x, y);
            const auto p = session.view().screenPoint(tile, 0.3f);
            if (!p) continue;
            c->roundRect(static_cast<int>(p->x) - s(3), static_cast<int>(p->y) - s(3), s(6), s(6), s(3),
                         depositRGB(deposit.kind), 1, 0);
            if (std::any_of(drawn.begin(), drawn.end(), [&](const Label& l) {
                    return l.kind == deposit.kind && l.tile.hexDistance(tile) < 5;
                }))
                continue;
            const std::string_view label = name(deposit.kind);
            c->text(label, static_cast<int>(p->x) - tinyBold.width(label) / 2,
                    static_cast<int>(p->y) - s(6) - tinyBold.lineHeight, tinyBold, 0xFFFFFF, 1, true);
            drawn.push_back({deposit.kind, tile});
        }
}

void HUDWorldMarks::buildingLabels() {
    sim().state.buildings.forEach([&](std::int64_t, const Building& b) {
        const BuildingSpec& spec = MatchView::buildingSpec(b.type);
        const auto p = session.view().screenPoint(b.tile, spec.size == 1 ? 1.0f : 1.5f);
        if (!p) return;
        const int tw = tinyBold.width(spec.name), lh = tinyBold.lineHeight;
        const int x0 = static_cast<int>(p->x) - (s(10) + tw) / 2, y0 = static_cast<int>(p->y) - lh;
        c->roundRect(x0, y0, s(10) + tw, s(2) + lh, s(6), 0xFCF5E3, 0.82f, 0);
        c->text(spec.name, x0 + s(5), y0 + s(1), tinyBold, 0x3B2B21, 1);
    });
}

void HUDWorldMarks::oneWayMarks() {
    sim().state.segments.forEach([&](std::int64_t, const RoadSegment& seg) {
        if (!seg.oneWayFrom || seg.tiles.size() < 2) return;
        const std::size_t half = seg.tiles.size() / 2;
        const bool fromA = *seg.oneWayFrom == seg.a;
        const auto a = session.view().screenPoint(seg.tiles[fromA ? half - 1 : half], 0);
        const auto b = session.view().screenPoint(seg.tiles[fromA ? half : half - 1], 0);
        if (!a || !b) return;
        const std::pair<float, int> dots[] = {{0.3f, s(2)}, {0.5f, s(2) + 1}, {0.7f, s(2) + 2}};
        for (const auto& [f, r] : dots) {
            const float x = a->x + (b->x - a->x) * f, y = a->y + (b->y - a->y) * f;
            c->roundRect(static_cast<int>(x) - r, static_cast<int>(y) - r, 2 * r, 2 * r, r, 0xC78521, 0.95f,
                         0);
        }
    });
}

// Figures move between tiles, so their points go through the camera directly; a point outside the view
// is kept (the canvas clips it).
std::optional<Float2> HUDWorldMarks::figurePoint(Vec2 ground, float lift) const {
    const double elevation = sim().state.terrain.elevation(ground);
    const float height = static_cast<float>(std::max(elevation, -0.05) * 0.6) + lift;
    return session.view().camera().project(
        Float3(static_cast<float>(ground.x), height, static_cast<float>(ground.y)));
}

float HUDWorldMarks::wallWalkHeight(const Simulation& realm, Tile at) const {
    return FigureStyle::wallWalkHeight(realm, at);
}

void HUDWorldMarks::soldierBar(Float2 q, double fraction) {
    const int W = s(22), H = s(3);
    const int x = static_cast<int>(q.x) - W / 2, y = static_cast<int>(q.y) - s(30);
    c->fill(x, y, W, H, 0x000000, 0.5f);
    c->fill(x, y, static_cast<int>(W * fraction), H, fraction < 0.35 ? 0xBD4033 : 0x4D8545, 1);
}

void HUDWorldMarks::playerSoldiers() {
    const Simulation& realm = sim();
    const std::int64_t tick = realm.state.tick;
    for (const std::int64_t id : realm.soldierIDs()) {
        const Worker* worker = realm.state.workers.find(id);
        if (!worker || !worker->visible || !worker->soldier) continue;
        const SoldierState& soldier = *worker->soldier;
        float height;
        if (const Building* tower = realm.towerAboard(*worker))
            height = tower->level > 0 ? 1.12f : 0.97f;
        else
            height = wallWalkHeight(realm, worker->pos.tile());
        const Vec2 ground = realm.towerPerch(*worker).value_or(worker->pos);
        const auto q = figurePoint(ground, height + 0.1f);
        if (!q) continue;
        const bool inSquad =
            std::find(session.tools().picks().squad().begin(), session.tools().picks().squad().end(), id) !=
            session.tools().picks().squad().end();
        if (inSquad) {
            ring(*q, s(9), soldier.thirsty ? 0xF29E40 : 0x8CF280, s(2));
            if (worker->isMoving() && soldier.post)
                if (const auto p =
                        session.view().screenPoint(*soldier.post, wallWalkHeight(realm, *soldier.post)))
                    ring(*p, s(11), 0x8CF280, s(1.5));
        }
        const std::int64_t maxHP = MatchView::fullHP(*worker);
        const std::int64_t hp = soldier.hp.value_or(maxHP);
        const bool wounded = hp < maxHP;
        const bool hurt = soldier.hurtTick && tick - *soldier.hurtTick < 80;
        const bool selected = session.tools().picks().selection() == EntityRef::worker(id);
        if (inSquad || wounded || hurt || selected)
            soldierBar(*q, static_cast<double>(hp) / static_cast<double>(std::max<std::int64_t>(maxHP, 1)));
    }
}

void HUDWorldMarks::neighbourSoldiers() {
    const WorldState& mine = sim().state;
    for (const Simulation* other : session.link().neighbours()) {
        const std::int64_t tick = other->state.tick;
        for (const std::int64_t id : other->soldierIDs()) {
            const Worker* worker = other->state.workers.find(id);
            if (!worker || !worker->visible || !worker->soldier) continue;
            const Tile at = worker->pos.tile();
            if (!mine.explored.empty()) {
                const auto index = mine.tileIndex(at);
                if (!index || !mine.explored[*index]) continue;
            }
            const std::int64_t maxHP = MatchView::fullHP(*worker);
            const std::int64_t hp = worker->soldier->hp.value_or(maxHP);
            const bool hurt = worker->soldier->hurtTick && tick - *worker->soldier->hurtTick < 80;
            if (hp >= maxHP && !hurt) continue;
            if (const auto q = figurePoint(worker->pos, wallWalkHeight(*other, at) + 0.1f))
                soldierBar(*q,
                           static_cast<double>(hp) / static_cast<double>(std::max<std::int64_t>(maxHP, 1)));
        }
    }
}

void HUDWorldMarks::wallBars() {
    const Simulation& realm = sim();
    const std::int64_t width = realm.state.terrain.width;
    if (width <= 0) return;
    for (const std::int64_t index : realm.damagedWalls()) {
        const Tile tile(index % width, index / width);
        const auto hp = realm.wallHP(tile);
        if (!hp) continue;
        const auto q = session.view().screenPoint(tile, wallWalkHeight(realm, tile) + 0.36f);
        if (!q) continue;
        const int W = s(30), H = s(3);
        const int x = static_cast<int>(q->x) - W / 2, y = static_cast<int>(q->y);
        c->fill(x, y, W, H, 0x000000, 0.5f);
        const double frac =
            static_cast<double>(hp->first) / static_cast<double>(std::max<std::int64_t>(hp->second, 1));
        c->fill(x, y, static_cast<int>(W * frac), H,
                frac > 0.6   ? 0x4D8545
                : frac > 0.3 ? 0xC78521
                             : 0xBD4033,
                1);
    }
}

void HUDWorldMarks::combatNumbers() {
    const Simulation& realm = sim();
    const std::int64_t tick = realm.state.tick;
    for (const CombatPop& pop : realm.combatPops) {
        const float age = static_cast<float>(tick - pop.tick) / static_cast<float>(CombatPop::life);
        if (age < 0 || age >= 1) continue;
        const auto q = figurePoint(pop.pos, wallWalkHeight(realm, pop.pos.tile()) + 0.55f + 0.4f * age);
        if (!q) continue;
        const std::string text = "\u2212" + std::to_string(std::min<std::int64_t>(pop.amount, 999));
        const std::uint32_t rgb = pop.wall ? 0xFFC773 : pop.fatal ? 0xFF382E : 0xFF6B57;
        const float alpha = std::min((1 - age) * 2.5f, 1.0f);
        const int x =
            static_cast<int>(q->x) - number.width(text) / 2 + s(2) * static_cast<int>(pop.tick % 7 - 3);
        c->text(text, x, static_cast<int>(q->y) - number.lineHeight / 2, number, rgb, alpha, true);
    }
}

} // namespace om
