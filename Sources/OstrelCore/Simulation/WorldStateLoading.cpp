// The consistency checks of a saved realm.
#include "OstrelCore/Simulation/WorldStateLoading.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Core/Json/TextDecoder.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace om::WorldStateLoading {
namespace {

using json::DecodeError;

[[noreturn]] void fail(const std::string& message) { throw DecodeError(message); }

constexpr std::int64_t maxCount = std::int64_t{1} << 40;

// Whether a saved integer under this key counts ticks: the loader's tick range holds for it.
bool tickLike(std::string_view key) {
    static constexpr std::array<std::string_view, 5> ends{"Tick", "Since", "Until", "Due", "After"};
    for (const std::string_view end : ends)
        if (key.size() > end.size() && key.back() == end.back() && key.ends_with(end)) return true;
    return key == "tick";
}

// Walks every number of a saved record by its kind, as its field list names it: integers, reals and
// world positions (`Vec2`). Lists of bytes, flags and 32-bit grids, texts, enumerations, seeds and the
// records with codecs of their own are left to the checks that know them.
template <class Sink>
struct NumberWalk {
    Sink& sink;

    template <class T>
    void operator()(const T& value, std::string_view key) {
        if constexpr (std::is_same_v<T, std::int64_t>) {
            sink.integer(value, key);
        } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
            sink.real(static_cast<double>(value), key);
        } else if constexpr (std::is_same_v<T, Vec2>) {
            sink.position(value, key);
        } else if constexpr (json::IsOptional<T>::value) {
            if (value) (*this)(*value, key);
        } else if constexpr (json::text::IsVector<T>::value) {
            using E = typename T::value_type;
            if constexpr (!std::is_same_v<E, bool> && !std::is_same_v<E, std::int32_t> &&
                          !std::is_same_v<E, std::uint8_t>)
                for (const E& e : value)
                    (*this)(e, key);
        } else if constexpr (json::text::IsMap<T>::value) {
            for (const auto& [k, e] : value)
                (*this)(e, key);
        } else if constexpr (json::text::IsStore<T>::value) {
            value.forEach([&](std::int64_t, const auto& e) { (*this)(e, key); });
        } else if constexpr (json::text::IsPayloadVariant<T>::value) {
            std::visit([&](const auto& c) { (*this)(c, key); }, value);
        } else if constexpr (std::is_same_v<T, WorkerJob>) {
            std::visit([&](const auto& c) { (*this)(c, key); }, value.value);
        } else if constexpr (json::JsonRecord<T>) {
            T::jsonFields().forEach([&](const auto& f) {
                // The nested realms are checked as realms of their own.
                if (f.key != std::string_view("rivals")) (*this)(value.*(f.member), f.key);
            });
        }
    }
};

class Checker {
  public:
    explicit Checker(const WorldState& s) : s_(s), tiles_(s.tileCount()) {}

    void run(bool isRival) {
        if (isRival && s_.rivals) fail("A rival realm holds rival realms of its own.");
        if (s_.rivals && s_.rivals->size() > maxRivals)
            fail("The match holds " + std::to_string(s_.rivals->size()) + " rival realms (at most " +
                 std::to_string(maxRivals) + ").");
        count(s_.tick, "the tick");
        realmCounts();
        tileList(s_.flora.size(), "flora");
        tileList(s_.owned.size(), "owned");
        if (!s_.explored.empty()) tileList(s_.explored.size(), "explored");
        tileList(s_.deposits.size(), "deposits");
        tileList(s_.surveyed.size(), "surveyed");
        tileList(s_.nodeAt.size(), "nodeAt");
        tileList(s_.roadAt.size(), "roadAt");
        tileList(s_.buildingAt.size(), "buildingAt");
        if (s_.walls) tileList(s_.walls->size(), "walls");
        if (s_.foreign) tileList(s_.foreign->size(), "foreign");
        for (const std::int64_t i : s_.fallingTrees)
            tileIndex(i, "fallingTrees");
        if (s_.wallDamage)
            for (const auto& [i, damage] : *s_.wallDamage)
                tileIndex(i, "wallDamage");

        grid(s_.nodeAt, s_.nodes.slotCount(), "nodeAt");
        grid(s_.roadAt, s_.segments.slotCount(), "roadAt");
        grid(s_.buildingAt, s_.buildings.slotCount(), "buildingAt");
        optionalId(s_.hall, s_.buildings, "hall");

        s_.nodes.forEach([&](std::int64_t id, const RoadNode& node) { this->node(id, node); });
        s_.segments.forEach([&](std::int64_t id, const RoadSegment& road) { segment(id, road); });
        s_.buildings.forEach([&](std::int64_t id, const Building& b) { building(id, b); });
        s_.workers.forEach([&](std::int64_t id, const Worker& w) { worker(id, w); });
        s_.items.forEach([&](std::int64_t id, const Item& item) { this->item(id, item); });
        if (s_.wolves) s_.wolves->forEach([&](std::int64_t id, const Wolf& w) { wolf(id, w); });
        if (s_.herd)
            for (const Deer& d : s_.herd->deer) {
                const std::string what = "deer " + std::to_string(d.id);
                point(d.pos, what);
                point(d.prevPos, what);
                point(d.goal, what);
            }
        if (s_.donkeys)
            for (const PackDonkey& d : *s_.donkeys) {
                const std::string what = "donkey " + std::to_string(d.id);
                point(d.pos, what);
                point(d.prevPos, what);
            }
        // Every other number by its kind, so that no later sum, difference or conversion can overflow.
        NumberWalk<const Checker> walk{*this};
        walk(s_, "");
    }

    // A saved integer: a tick within the loader's tick range, any other within ±2^40.
    void integer(std::int64_t value, std::string_view key) const {
        if (tickLike(key)) {
            count(value, "\"" + std::string(key) + "\"");
        } else if (value < -maxCount || value > maxCount) {
            fail("The value " + std::to_string(value) + " of \"" + std::string(key) +
                 "\" lies outside -2^40 to 2^40.");
        }
    }

    // A saved real number: finite and within ±2^40.
    static void real(double value, std::string_view key) {
        if (!(std::isfinite(value) && std::fabs(value) <= static_cast<double>(maxCount)))
            fail("The number of \"" + std::string(key) + "\" is not finite or lies outside -2^40 to 2^40.");
    }

    void position(const Vec2& p, std::string_view key) const { point(p, "\"" + std::string(key) + "\""); }

  private:
    // A count, tick or total that systems add to and subtract from: refused outside 0 … 2^40, far beyond
    // any match, so that no sum or difference of such values can overflow.
    static void count(std::int64_t value, const std::string& what) {
        if (value < 0 || value > maxCount)
            fail("The value " + std::to_string(value) + " of " + what + " lies outside 0 to 2^40.");
    }

    static void count(const std::optional<std::int64_t>& value, const std::string& what) {
        if (value) count(*value, what);
    }

    void realmCounts() const {
        count(s_.exploredCount, "exploredCount");
        count(s_.topologyVersion, "topologyVersion");
        count(s_.populationCap, "populationCap");
        count(s_.donkeyPool, "donkeyPool");
        count(s_.nextDonkeyID, "nextDonkeyID");
        count(s_.skiffs, "skiffs");
        count(s_.wallVersion, "wallVersion");
        count(s_.terrainVersion, "terrainVersion");
        if (const std::optional<RouteCosts>& noted = s_.routeCosts) {
            count(noted->serial, "routeCosts.serial");
            count(noted->tick, "routeCosts.tick");
            const std::size_t roads = s_.segments.slotCount() + 1;
            if (noted->carriers.size() > roads || noted->waiting.size() > roads)
                fail("The road costs list more roads than the realm has.");
            for (const std::int64_t n : noted->carriers)
                count(n, "routeCosts.carriers");
            for (const std::int64_t n : noted->waiting)
                count(n, "routeCosts.waiting");
            for (const std::int64_t flag : noted->fullFlags)
                if (flag < 1 || flag > static_cast<std::int64_t>(s_.nodes.slotCount()))
                    fail("The road costs name a flag the realm does not have.");
        }
        const WorldState::Counters& c = s_.counters;
        for (const auto& [good, n] : c.produced)
            count(n, "counters.produced");
        for (const auto& [good, n] : c.eaten)
            count(n, "counters.eaten");
        constexpr auto fields = WorldState::Counters::jsonFields();
        fields.forEach([&](const auto& f) {
            using M = std::remove_cvref_t<decltype(c.*(f.member))>;
            if constexpr (std::is_same_v<M, std::int64_t> || std::is_same_v<M, std::optional<std::int64_t>>)
                count(c.*(f.member), "counters." + std::string(f.key));
        });
    }

    // A world position: refused far off the map, where turning it into a tile would overflow.
    void point(const Vec2& p, const std::string& what) const {
        constexpr double margin = 64;
        const double width = static_cast<double>(s_.terrain.width) * HexGrid::colPitch;
        const double height = static_cast<double>(s_.terrain.height);
        if (!(p.x >= -margin && p.x <= width + margin && p.y >= -margin && p.y <= height + margin))
            fail("The position of " + what + " lies far off the map.");
    }

    void points(const std::vector<Vec2>& path, const std::string& what) const {
        for (const Vec2& p : path)
            point(p, what);
    }

    void wolf(std::int64_t slot, const Wolf& w) const {
        const std::string what = "wolf " + std::to_string(slot);
        ownId(slot, w.id, "wolf");
        point(w.pos, what);
        point(w.prevPos, what);
        points(w.path, what);
    }

    static void used(const ConstructionState& c, const std::string& what) {
        for (const GoodAmount& g : c.used)
            count(g.count, what + " construction goods");
        count(c.stepsDone, what + " steps done");
        count(c.stepsTotal, what + " steps");
    }

    void tileList(std::size_t count, const char* what) const { checkTileListSize(s_.terrain, count, what); }

    void tileIndex(std::int64_t i, const char* what) const {
        if (i < 0 || static_cast<std::size_t>(i) >= tiles_)
            fail(std::string("The tile index ") + std::to_string(i) + " in " + what + " lies off the map.");
    }

    void tile(const Tile& t, const std::string& what) const {
        if (!s_.terrain.contains(t))
            fail("The tile " + t.description() + " of " + what + " lies off the map.");
    }

    template <class Store>
    static void id(std::int64_t value, const Store& store, const std::string& what) {
        if (value < 1 || value > static_cast<std::int64_t>(store.slotCount()))
            fail("The id " + std::to_string(value) + " of " + what + " names nothing.");
    }

    // An id field where 0 means none.
    template <class Store>
    static void optionalId(std::int64_t value, const Store& store, const std::string& what) {
        if (value != 0) id(value, store, what);
    }

    template <class Store>
    static void optionalId(const std::optional<std::int64_t>& value, const Store& store,
                           const std::string& what) {
        if (value) id(*value, store, what);
    }

    template <class Store>
    static void ids(const std::vector<std::int64_t>& values, const Store& store, const std::string& what) {
        for (const std::int64_t v : values)
            id(v, store, what);
    }

    static void grid(const std::vector<std::int32_t>& values, std::size_t slots, const char* what) {
        for (const std::int32_t v : values)
            if (v < 0 || static_cast<std::size_t>(v) > slots)
                fail(std::string("The id ") + std::to_string(v) + " in " + what + " names nothing.");
    }

    static void ownId(std::int64_t slot, std::int64_t stored, const std::string& what) {
        if (slot != stored)
            fail("The " + what + " in slot " + std::to_string(slot) + " says it is " +
                 std::to_string(stored) + ".");
    }

    void node(std::int64_t slot, const RoadNode& n) const {
        const std::string what = "flag " + std::to_string(slot);
        ownId(slot, n.id, "flag");
        tile(n.tile, what);
        ids(n.segments, s_.segments, what);
        optionalId(n.building, s_.buildings, what);
        ids(n.items, s_.items, what);
        count(n.incoming, what + " goods incoming");
    }

    void segment(std::int64_t slot, const RoadSegment& r) const {
        const std::string what = "road " + std::to_string(slot);
        ownId(slot, r.id, "road");
        id(r.a, s_.nodes, what);
        id(r.b, s_.nodes, what);
        if (r.tiles.empty()) fail("The road " + std::to_string(slot) + " has no tiles.");
        for (const Tile& t : r.tiles)
            tile(t, what);
        ids(r.carriers, s_.workers, what);
        optionalId(r.paver, s_.workers, what);
        optionalId(r.oneWayFrom, s_.nodes, what);
        count(r.waiting, what + " goods waiting");
        count(r.trips, what + " trips");
    }

    void building(std::int64_t slot, const Building& b) const {
        const std::string what = "building " + std::to_string(slot);
        ownId(slot, b.id, "building");
        tile(b.tile, what);
        id(b.flagNode, s_.nodes, what);
        ids(b.workers, s_.workers, what);
        ids(b.inputs, s_.items, what);
        ids(b.outputs, s_.items, what);
        ids(b.storage, s_.items, what);
        ids(b.incoming, s_.items, what);
        if (b.flagAt) tile(*b.flagAt, what);
        count(b.population, what + " population");
        if (b.level < 0 || b.level > maxLevel(b.type))
            fail("The " + what + " has level " + std::to_string(b.level) + ", which its kind never reaches.");
        if (b.construction) used(*b.construction, what);
        if (b.upgrade) used(*b.upgrade, what);
    }

    // The level a building of the type reaches after its last enlargement.
    static std::int64_t maxLevel(BuildingType type) {
        Building b;
        b.type = type;
        while (b.level < 16 && b.upgradeCost())
            ++b.level;
        return b.level;
    }

    void worker(std::int64_t slot, const Worker& w) const {
        const std::string what = "worker " + std::to_string(slot);
        ownId(slot, w.id, "worker");
        optionalId(w.carrying, s_.items, what);
        optionalId(w.carryingSecond, s_.items, what);
        optionalId(w.pendingItem, s_.items, what);
        optionalId(w.targetNode, s_.nodes, what);
        optionalId(w.pavingSegment, s_.segments, what);
        optionalId(w.home, s_.buildings, what);
        if (w.pathIndex < 0) fail("The " + what + " has a negative path index.");
        point(w.pos, what);
        point(w.prevPos, what);
        points(w.path, what);
    }

    void item(std::int64_t slot, const Item& item) const {
        const std::string what = "item " + std::to_string(slot);
        ownId(slot, item.id, "item");
        const ItemLocation& at = item.location;
        switch (at.kind) {
        case ItemLocation::Kind::node:
            id(at.id, s_.nodes, what);
            break;
        case ItemLocation::Kind::carried:
            id(at.id, s_.workers, what);
            break;
        case ItemLocation::Kind::building:
            id(at.id, s_.buildings, what);
            break;
        case ItemLocation::Kind::packed:
            break; // donkeys are numbered by their own counter
        }
        optionalId(item.destination, s_.buildings, what);
        optionalId(item.nextSegment, s_.segments, what);
        optionalId(item.claimedBy, s_.workers, what);
        count(item.hops, what + " hops");
        if (item.priorityScore < -maxCount || item.priorityScore > maxCount)
            fail("The priority score of " + what + " lies outside -2^40 to 2^40.");
    }

    const WorldState& s_;
    std::size_t tiles_;
};

} // namespace

void check(const WorldState& state, bool isRival) {
    Checker(state).run(isRival);
    if (state.rivals) {
        for (std::size_t i = 0; i < state.rivals->size(); ++i) {
            try {
                check((*state.rivals)[i], true);
            } catch (const DecodeError& e) {
                throw e.inside("rivals[" + std::to_string(i) + "]");
            }
        }
    }
}

void stampSurveyTicks(WorldState& state) {
    if (state.surveyedAt && state.surveyedAt->size() == state.tileCount()) return;
    const std::int64_t tick = std::clamp<std::int64_t>(state.tick, INT32_MIN, INT32_MAX);
    state.surveyedAt = std::vector<std::int32_t>(state.tileCount(), static_cast<std::int32_t>(tick));
}

WorldState decode(std::string_view text, const json::ParseLimits& limits) {
    WorldState state = json::decodeText<WorldState>(text, limits);
    check(state);
    stampSurveyTicks(state);
    if (state.rivals)
        for (WorldState& rival : *state.rivals)
            stampSurveyTicks(rival);
    return state;
}

} // namespace om::WorldStateLoading
