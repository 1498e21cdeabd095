// The realm kernel: founding, the tick schedule, matches, seats, saving and loading, fingerprints.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/NewGameSetup.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Simulation/WorldStateLoading.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <set>

namespace om {
namespace {

std::shared_ptr<Simulation> smallRealm(std::uint64_t seed = 7) {
    return std::make_shared<Simulation>(seed, 48, 48);
}

TEST(SimulationKernel, NewRealmIsFoundedAtItsStart) {
    const auto sim = smallRealm(7);
    const WorldState& s = sim->state;
    const auto generated = WorldGenerator{7, 48, 48, WorldLayout::single()}.generate();
    EXPECT_EQ(s.formatVersion, 7);
    EXPECT_EQ(s.tick, 0);
    EXPECT_EQ(s.rng, SplitMix64(7 ^ 0xA5A5ULL));
    EXPECT_EQ(s.chapter, 0);
    EXPECT_EQ(s.populationCap, 60);
    ASSERT_TRUE(s.surveyedAt);
    EXPECT_EQ(s.surveyedAt->size(), s.tileCount());

    ASSERT_EQ(s.buildings.count(), 1);
    const auto hall = sim->hall();
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->type, BuildingType::ostrelHall);
    EXPECT_EQ(hall->tile, generated.starts[0]);
    EXPECT_TRUE(hall->isConstructed());
    EXPECT_EQ(hall->population, 22);
    EXPECT_EQ(hall->completedTick, 0);
    EXPECT_EQ(s.nodes.find(hall->flagNode)->building, hall->id);

    ASSERT_EQ(hall->storage.size(), 111u);
    std::map<Good, std::int64_t> stock;
    for (const std::int64_t id : hall->storage) {
        const Item& item = *s.items.find(id);
        ++stock[item.good];
        EXPECT_EQ(item.location, ItemLocation::building(hall->id, ItemSlot::storage));
        ASSERT_EQ(item.history.size(), 1u);
        EXPECT_EQ(item.history[0].text, "Brought along by the first settlers");
    }
    EXPECT_EQ(stock[Good::plank], 30);
    EXPECT_EQ(stock[Good::fish], 8);
    EXPECT_EQ(s.items.find(hall->storage.front())->good, Good::plank);
    EXPECT_EQ(s.items.find(hall->storage.back())->good, Good::fish);

    const json::Value counters = json::toJson(s.counters);
    EXPECT_EQ(json::write(counters),
              R"({"produced":{},"deliveries":0,"buildingsCompleted":0,"eaten":{},"surveys":0})");
}

// Records which system each tick called, for checking the schedule.
struct Recorder {
    std::map<std::string, std::vector<std::int64_t>> calls;
    static Recorder* active;
    static void note(const char* name, const Simulation& sim) {
        active->calls[name].push_back(sim.state.tick);
    }
};
Recorder* Recorder::active = nullptr;

TickSystems recordingSystems() {
    TickSystems t{};
#define OM_RECORD(field) t.field = [](Simulation& sim) { Recorder::note(#field, sim); }
    OM_RECORD(applyDueSeatOrders);
    OM_RECORD(validateRoutes);
    OM_RECORD(dispatch);
    OM_RECORD(assignWorkers);
    OM_RECORD(residency);
    OM_RECORD(workers);
    OM_RECORD(donkeys);
    OM_RECORD(finishFlagRemovals);
    OM_RECORD(lodges);
    OM_RECORD(fallingTrees);
    OM_RECORD(decayTraffic);
    OM_RECORD(exploreAroundWorkers);
    OM_RECORD(growPopulation);
    OM_RECORD(chronicle);
    OM_RECORD(eat);
    OM_RECORD(drinkAtHome);
    OM_RECORD(checkPromise);
    OM_RECORD(wearPottery);
    OM_RECORD(collectTithe);
    OM_RECORD(needs);
    OM_RECORD(wolves);
    OM_RECORD(deer);
    OM_RECORD(diplomacy);
    OM_RECORD(frontier);
#undef OM_RECORD
    t.trade = [](std::span<Simulation* const> realms) { Recorder::note("trade", *realms[0]); };
    t.growPlants = [](Simulation& sim, std::int64_t ticks) {
        EXPECT_EQ(ticks, TickSchedule::standard().plants.period); // the plants grow through the whole period
        Recorder::note("growPlants", sim);
    };
    t.serveKeep = [](Simulation& sim, std::int64_t) { Recorder::note("serveKeep", sim); };
    t.targetPopularity = [](const Simulation&) { return 84.0; };
    return t;
}

TEST(SimulationKernel, ScheduleCallsEachSystemOnItsPeriodAndPhase) {
    const auto sim = smallRealm();
    const TickSystems table = recordingSystems();
    Recorder recorder;
    Recorder::active = &recorder;
    sim->systems = &table;
    sim->run(1000);

    const TickSchedule& when = TickSchedule::standard();
    const std::pair<const char*, TickSlot> periodic[] = {
        {"dispatch", when.dispatch},
        {"assignWorkers", when.assignWorkers},
        {"residency", when.residency},
        {"lodges", when.lodges},
        {"growPlants", when.plants},
        {"decayTraffic", when.plants},
        {"exploreAroundWorkers", when.exploreAroundWorkers},
        {"growPopulation", when.growPopulation},
        {"chronicle", when.chronicle},
        {"eat", when.contentment},
        {"collectTithe", when.contentment},
        {"needs", when.needs},
    };
    for (const auto& [name, slot] : periodic) {
        ASSERT_TRUE(slot.phase >= 0 && slot.phase < slot.period) << name; // every slot comes round
        std::vector<std::int64_t> expected;
        for (std::int64_t t = 0; t < 1000; ++t)
            if (t % slot.period == slot.phase) expected.push_back(t);
        EXPECT_FALSE(expected.empty()) << name;
        EXPECT_EQ(recorder.calls[name], expected) << name;
    }
    for (const char* everyTick : {"workers", "donkeys", "finishFlagRemovals", "fallingTrees", "wolves",
                                  "deer", "diplomacy", "frontier"})
        EXPECT_EQ(recorder.calls[everyTick].size(), 1000u) << everyTick;
    EXPECT_EQ(recorder.calls["validateRoutes"], std::vector<std::int64_t>{0}); // the first step only
    EXPECT_TRUE(recorder.calls["trade"].empty());                              // no trade in this realm
    EXPECT_TRUE(recorder.calls["serveKeep"].empty());                          // no keep
    EXPECT_TRUE(recorder.calls["applyDueSeatOrders"].empty());                 // no orders pending
    // Every contentment period moved popularity from 60 towards 84.
    double p = 60;
    for (std::int64_t t = 0; t < 1000; ++t)
        if (when.contentment.due(t)) p += (84 - p) * 0.35 / 12;
    EXPECT_DOUBLE_EQ(*sim->state.popularity, p);
    EXPECT_EQ(sim->state.tick, 1000);
}

TEST(SimulationKernel, HeldRealmDoesNotMove) {
    const auto sim = smallRealm();
    sim->run(3);
    const double duration = sim->lastTickDuration;
    const std::uint64_t before = sim->fingerprint();
    sim->lockstepHeld = true;
    sim->run(5);
    EXPECT_EQ(sim->state.tick, 3);
    EXPECT_EQ(sim->lastTickDuration, duration);
    EXPECT_EQ(sim->fingerprint(), before);
}

TEST(SimulationKernel, SeatOrdersAreAcceptedOnceAndAppliedWhenDue) {
    const auto world = Simulation::newGame(
        GameRules(5, MapSize::standard, {FactionSlot::human(), FactionSlot::human()}), false);
    EXPECT_EQ(world->seatRealm(0), world.get());
    EXPECT_EQ(world->seatRealm(1), world->rivals[0].get());
    EXPECT_EQ(world->seatRealm(2), nullptr);
    EXPECT_EQ(world->seatRealm(-1), nullptr);
    EXPECT_TRUE(world->enqueue({1, 0, 1, "b"}));
    EXPECT_TRUE(world->enqueue({0, 0, 0, "a"}));
    EXPECT_TRUE(world->enqueue({1, 0, 0, "c"}));
    EXPECT_TRUE(world->enqueue({0, 2, 1, "later"}));
    EXPECT_FALSE(world->enqueue({1, 0, 1, "again"})); // same seat, tick and number
    EXPECT_FALSE(world->enqueue({3, 0, 0, "no seat"}));
    world->step();
    ASSERT_TRUE(world->state.seatOrders);
    std::vector<std::string> texts;
    for (const SeatOrder& o : *world->state.seatOrders)
        texts.push_back(o.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(world->pendingSeatOrders.size(), 1u);
    EXPECT_FALSE(world->enqueue({0, 0, 0, "replayed"})); // already in the ledger
    EXPECT_FALSE(world->enqueue({0, 0, 9, "too late"})); // tick 0 has passed
}

// A solo new game is founded like a match: its realm gets its record and a hub without spokes, and
// a loaded solo game is linked the same way.
TEST(SimulationKernel, ASoloNewGameGetsItsRealmRecord) {
    const auto solo = Simulation::newGame(GameRules::solo(7, MapSize::standard), false);
    ASSERT_TRUE(solo->state.realm);
    EXPECT_EQ(solo->state.realm->name, RealmInfo::names[(solo->state.terrain.seed + 3) % 8]);
    EXPECT_FALSE(solo->state.realm->isAI);
    EXPECT_TRUE(solo->frontierHub);
    EXPECT_TRUE(solo->rivals.empty());
    solo->run(200);
    const auto loaded =
        Simulation::load(WorldStateLoading::decode(json::write(json::toJson(solo->saveState()))));
    EXPECT_TRUE(loaded->frontierHub);
    EXPECT_EQ(loaded->state.realm, solo->state.realm);
    solo->run(300);
    loaded->run(300);
    EXPECT_EQ(loaded->fingerprint(), solo->fingerprint());
}

// Each realm of a match made on the new-game page keeps its seat's colour in its realm record, through
// a save and a load; a quick game's seats have none, and a save from before seat colours loads without.
TEST(SimulationKernel, RealmRecordsKeepTheSeatColours) {
    NewGameSetup setup;
    setup.setOpponentCount(2);
    const auto match = Simulation::newGame(setup.rules(9), false);
    const auto colours = [](const Simulation& world) {
        std::vector<std::optional<RealmColour>> out{world.state.realm->colour};
        for (const auto& rival : world.rivals)
            out.push_back(rival->state.realm->colour);
        return out;
    };
    using Colours = std::vector<std::optional<RealmColour>>;
    EXPECT_EQ(colours(*match), (Colours{RealmColour::crimson, RealmColour::amber, RealmColour::leaf}));
    match->run(50);
    EXPECT_EQ(colours(*SaveGame::decode(SaveGame::encode(*match, std::nullopt))), colours(*match));

    const auto quick = Simulation::newGame(9, MapSize::standard, RivalDifficulty::steady, false);
    EXPECT_EQ(colours(*quick), (Colours{std::nullopt, std::nullopt}));
    EXPECT_EQ(json::write(json::toJson(quick->saveState())).find("\"colour\""), std::string::npos);

    json::Value old = json::toJson(match->saveState());
    old.as_object()["realm"].as_object().erase("colour");
    for (json::Value& rival : old.as_object()["rivals"].as_array())
        rival.as_object()["realm"].as_object().erase("colour");
    const auto loaded = Simulation::load(WorldStateLoading::decode(json::write(old)));
    EXPECT_EQ(colours(*loaded), (Colours{std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(loaded->state.realm->name, match->state.realm->name);
}

// Every saved number is checked by its kind: a tick at the lowest 64-bit value, a count beyond 2^40 or
// a real number beyond it is refused with its key named, whatever record holds it.
TEST(SimulationKernel, EveryNumberOfASaveIsCheckedByItsKind) {
    const auto world = Simulation::newGame(11, MapSize::standard, RivalDifficulty::steady, false);
    world->run(40);
    const json::Value saved = json::toJson(world->saveState());
    const struct {
        std::function<void(json::Object&)> edit;
        std::string key;
    } cases[] = {
        {[](json::Object& w) {
             w["rivals"].as_array()[0].as_object()["brain"].as_object()["quietSince"] = INT64_MIN;
         },
         "quietSince"},
        {[](json::Object& w) { w["frontier"].as_object()["playerSiege"] = INT64_MIN; }, "playerSiege"},
        {[](json::Object& w) { w["frontier"].as_object()["raidsSeen"] = std::int64_t{1} << 53; },
         "raidsSeen"},
    };
    for (const auto& c : cases) {
        json::Value edited = saved;
        c.edit(edited.as_object());
        try {
            WorldStateLoading::decode(json::write(edited));
            ADD_FAILURE() << c.key << " was taken";
        } catch (const json::DecodeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(WorldStateLoading::decode(json::write(saved)));
}

TEST(SimulationKernel, LedgerDuplicatesAreFoundAfterTheLedgerIsReplaced) {
    const auto world = Simulation::newGame(
        GameRules(5, MapSize::standard, {FactionSlot::human(), FactionSlot::human()}), false);
    for (std::int64_t seq = 0; seq < 3; ++seq)
        EXPECT_TRUE(world->enqueue({0, 5, seq, "a"}));
    world->state.tick = 5;
    SeatOrder::applyDue(*world);
    EXPECT_FALSE(world->enqueue({0, 5, 1, "again"}));
    // A ledger of the same length with other orders (a world given another state) is looked up afresh.
    world->state.seatOrders = std::vector<SeatOrder>{{1, 5, 0, "x"}, {1, 5, 1, "y"}, {1, 5, 2, "z"}};
    EXPECT_TRUE(world->enqueue({0, 5, 1, "again"}));
    EXPECT_FALSE(world->enqueue({1, 5, 2, "z again"}));
    world->state.seatOrders.reset();
    EXPECT_TRUE(world->enqueue({1, 5, 3, "w"}));
    EXPECT_TRUE(world->enqueue({1, 5, 2, "z"}));
}

TEST(SimulationKernel, MatchOfFourSeats) {
    GameRules rules(42, MapSize::large,
                    {FactionSlot::human(), FactionSlot::ai(RivalDifficulty::steady), FactionSlot::human(),
                     FactionSlot::ai(RivalDifficulty::steady)});
    rules.factions[0].name = "Ada";
    rules.factions[2].team = 1;
    rules.factions[0].team = 1;
    rules.tradeEnabled = true;
    rules.diplomacyEnabled = true;
    const auto world = Simulation::newGame(rules, false);
    ASSERT_EQ(world->rivals.size(), 3u);
    EXPECT_EQ(world->state.rng, SplitMix64(42 ^ 0xA5A5ULL));
    EXPECT_EQ(world->rivals[0]->state.rng, SplitMix64(0 + (42 ^ 0x51DEC0DEULL)));
    EXPECT_EQ(world->rivals[1]->state.rng, SplitMix64(2 + (42 ^ 0x5EA70001ULL)));
    EXPECT_EQ(world->rivals[2]->state.rng, SplitMix64(1 + (42 ^ 0x51DEC0DEULL)));
    EXPECT_EQ(world->state.playerName, "Ada");
    EXPECT_TRUE(world->state.trade);
    EXPECT_TRUE(world->state.diplomacy);
    for (std::size_t k = 0; k < 3; ++k) {
        const Simulation& r = *world->rivals[k];
        EXPECT_TRUE(r.state.trade);
        EXPECT_FALSE(r.state.diplomacy);
        EXPECT_TRUE(r.natureFollower);
        EXPECT_EQ(r.seatNumber, static_cast<std::int64_t>(k) + 1);
        EXPECT_EQ(&r.worldSim(), world.get());
        EXPECT_FALSE(r.isWorld());
        ASSERT_TRUE(r.state.realm);
        EXPECT_EQ(r.state.brain.has_value(), r.state.realm->isAI);
    }
    EXPECT_TRUE(world->areTeammates(0, 2)); // the second human seat is a co-op partner
    EXPECT_EQ(world->coopSeat(), world->rivals[1].get());
    EXPECT_TRUE(world->isWorld());
    ASSERT_TRUE(world->frontierState(2));
    EXPECT_TRUE(world->state.realm && !world->state.realm->isAI);

    world->step();
    EXPECT_EQ(world->state.tick, 1);
    for (const auto& r : world->rivals)
        EXPECT_EQ(r->state.tick, 1);

    EXPECT_THROW(Simulation::newGame(GameRules(1, MapSize::standard, std::vector<FactionSlot>(7)), false),
                 GameRules::Invalid);
}

TEST(SimulationKernel, SoloMatchHasNoFrontier) {
    const auto world = Simulation::newGame(3, MapSize::standard, std::nullopt, false);
    EXPECT_TRUE(world->rivals.empty());
    EXPECT_TRUE(world->state.realm) << "its own realm record it has";
    EXPECT_FALSE(world->state.frontier);
    EXPECT_FALSE(world->state.playerName);
    EXPECT_FALSE(world->saveState().rivals);
}

TEST(SimulationKernel, SaveAndLoadGiveTheSameBytes) {
    const auto world = Simulation::newGame(11, MapSize::standard, RivalDifficulty::steady, false);
    world->run(40);
    const std::string saved = world->canonicalState();
    const WorldState decoded = WorldStateLoading::decode(json::write(json::toJson(world->saveState())));
    const auto loaded = Simulation::load(decoded);
    EXPECT_FALSE(loaded->state.rivals);
    ASSERT_EQ(loaded->rivals.size(), 1u);
    EXPECT_EQ(&loaded->rivals[0]->worldSim(), loaded.get());
    EXPECT_EQ(loaded->canonicalState(), saved);
    EXPECT_EQ(loaded->fingerprint(), world->fingerprint());
    world->run(60);
    loaded->run(60);
    EXPECT_EQ(loaded->canonicalState(), world->canonicalState());
}

TEST(SimulationKernel, FingerprintOfAnEmptyRealmFoldsTheTick) {
    WorldState s;
    s.tick = 12;
    const auto sim = Simulation::load(s);
    EXPECT_EQ(sim->fingerprint(), (0x14650FB0739D0383ULL ^ 12ULL) * 0x100000001B3ULL);

    const auto realm = smallRealm();
    const std::uint64_t before = realm->fingerprint();
    const std::int64_t id = realm->hall()->storage.front();
    realm->state.items.modify(id, [](Item& item) { item.destination = 1; });
    EXPECT_NE(realm->fingerprint(), before);
}

TEST(SimulationKernel, QueriesOfTheRealm) {
    const auto sim = smallRealm();
    sim->state.hall = 0;
    EXPECT_FALSE(sim->hall());
    sim->state.hall = 99;
    EXPECT_FALSE(sim->hall());
    sim->state.festival = WorldState::Festival{1, 0, Simulation::festivalTicks};
    sim->state.tick = 9;
    EXPECT_EQ(sim->workStep(), 2);
    sim->state.tick = 10;
    EXPECT_EQ(sim->workStep(), 1);
    sim->state.tick = Simulation::festivalTicks;
    EXPECT_FALSE(sim->festivalActive());
}

TEST(WorldStateLoading, OldSavesDecodeWithEveryOptionalAbsent) {
    const auto sim = smallRealm();
    json::Value v = json::toJson(sim->state);
    json::Object& o = v.as_object();
    for (const char* key : {"surveyedAt", "chapter"})
        o.erase(key);
    const WorldState s = json::fromJson<WorldState>(v);
    EXPECT_FALSE(s.popularity);
    EXPECT_FALSE(s.rations);
    EXPECT_FALSE(s.chapter);
    EXPECT_FALSE(s.trade);
    EXPECT_FALSE(s.walls);
    EXPECT_EQ(s.priority(PriorityCategory::food), PriorityLevel::medium);
    const std::string text = json::write(json::toJson(s));
    EXPECT_EQ(text.find("\"walls\""), std::string::npos);
    EXPECT_EQ(text.find("\"wallVersion\""), std::string::npos);
    // The loader stamps survey ticks that an old save lacks.
    EXPECT_EQ(WorldStateLoading::decode(text).surveyedAt->size(), s.tileCount());
    o["rivals"] = json::Array{};
    EXPECT_TRUE(json::fromJson<WorldState>(v).rivals->empty());
}

TEST(WorldStateLoading, CorruptSavesFailCleanly) {
    const auto world = Simulation::newGame(11, MapSize::standard, RivalDifficulty::steady, false);
    const json::Value good = json::toJson(world->saveState());
    ASSERT_NO_THROW(WorldStateLoading::check(json::fromJson<WorldState>(good)));
    const std::int64_t hallId = world->state.hall;
    const std::string hall = std::to_string(hallId - 1);
    using Edit = std::function<void(json::Object&)>;
    const std::pair<const char*, Edit> cases[] = {
        {"missing tick", [](json::Object& o) { o.erase("tick"); }},
        {"missing counters", [](json::Object& o) { o.erase("counters"); }},
        {"short flora", [](json::Object& o) { o["flora"].as_array().pop_back(); }},
        {"long owned", [](json::Object& o) { o["owned"].as_array().push_back(false); }},
        {"grid id past the store", [](json::Object& o) { o["buildingAt"].as_array()[0] = 999; }},
        {"falling tree off the map",
         [](json::Object& o) { o["fallingTrees"].as_array().push_back(1 << 20); }},
        {"hall past the store", [](json::Object& o) { o["hall"] = 50; }},
        {"building flag past the store",
         [&](json::Object& o) { o["buildings"].at("slots").as_array()[0].as_object()["flagNode"] = 77; }},
        {"building off the map",
         [&](json::Object& o) {
             o["buildings"].at("slots").as_array()[0].as_object()["tile"] = json::parse(R"({"x":-1,"y":0})");
         }},
        {"item in a missing building",
         [](json::Object& o) {
             o["items"].at("slots").as_array()[0].as_object()["location"] =
                 json::parse(R"({"building":{"_0":40,"_1":"input"}})");
         }},
        {"item id not its slot",
         [](json::Object& o) { o["items"].at("slots").as_array()[3].as_object()["id"] = 1; }},
        {"rivals within a rival",
         [](json::Object& o) {
             json::Object& rival = o["rivals"].as_array()[0].as_object();
             rival["rivals"] = json::Array{};
         }},
        {"terrain too wide", [](json::Object& o) { o["terrain"].as_object()["width"] = 300; }},
        {"not finite", [](json::Object& o) { o["popularity"] = "NaN"; }},
    };
    for (const auto& [name, edit] : cases) {
        json::Value bad = good;
        edit(bad.as_object());
        EXPECT_THROW(WorldStateLoading::decode(json::write(bad)), json::DecodeError) << name;
    }
}

} // namespace
} // namespace om
