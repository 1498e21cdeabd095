// The state fingerprint that co-op peers compare every tick, and the canonical text of the state.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <cmath>

namespace om {
namespace {

class Fold {
  public:
    void add(std::int64_t v) { h_ = (h_ ^ static_cast<std::uint64_t>(v)) * 0x100000001B3ULL; }
    void add(std::uint64_t v) { h_ = (h_ ^ v) * 0x100000001B3ULL; }
    void add(const std::optional<std::int64_t>& id) { add(id.value_or(-1)); }
    // A world coordinate, to the thousandth (halves away from zero).
    void addCoordinate(double c) { add(static_cast<std::int64_t>(std::round(c * 1000.0))); }
    void addPosition(const Vec2& p) {
        addCoordinate(p.x);
        addCoordinate(p.y);
    }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 0x14650FB0739D0383ULL;
};

} // namespace

std::uint64_t Simulation::fingerprint() const {
    Fold f;
    f.add(state.tick);
    state.workers.forEach([&](std::int64_t id, const Worker& w) {
        f.add(id);
        f.addPosition(w.pos);
        f.add(w.carrying);
        f.add(w.carryingSecond);
    });
    state.items.forEach([&](std::int64_t id, const Item& item) {
        f.add(id);
        f.add(item.destination);
        switch (item.location.kind) {
        case ItemLocation::Kind::node:
            f.add(std::int64_t{1});
            break;
        case ItemLocation::Kind::carried:
            f.add(std::int64_t{2});
            break;
        case ItemLocation::Kind::packed:
            f.add(std::int64_t{4});
            break;
        case ItemLocation::Kind::building:
            f.add(std::int64_t{3});
            break;
        }
        f.add(item.location.id);
        if (item.location.isBuilding()) f.add(static_cast<std::int64_t>(item.location.slot));
    });
    if (state.donkeys) {
        for (const PackDonkey& donkey : *state.donkeys) {
            f.add(donkey.id);
            f.addPosition(donkey.pos);
            f.add(static_cast<std::int64_t>(donkey.load.size()));
        }
    }
    if (state.trade) {
        for (const TradeRoute& route : state.trade->routes) {
            f.add(route.id);
            f.addPosition(route.pos);
            f.add(static_cast<std::int64_t>(route.cargo.size()));
        }
    }
    state.buildings.forEach([&](std::int64_t id, const Building& b) {
        f.add(id);
        f.add(b.construction ? b.construction->stepsDone : -1);
    });
    for (std::size_t i = 0; i < state.flora.size(); ++i) {
        const Flora& plant = state.flora[i];
        if (plant.kind == FloraKind::none) continue;
        f.add(static_cast<std::int64_t>(i));
        f.add(enumRawInteger(plant.kind));
        f.add(static_cast<std::int64_t>(plant.growth));
    }
    for (const auto& rival : rivals)
        f.add(rival->fingerprint());
    return f.value();
}

std::string Simulation::canonicalState() const { return json::writeSorted(json::toJson(saveState())); }

} // namespace om
