// The save-game file: round trips through a real file, the wrapper's checks and migrations, writes
// that fail halfway, size and value caps, and saves whose numbers would misbehave after loading.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Core/Json/TextEncoder.hpp"
#include "OstrelCore/GameRules.hpp"
#include "OstrelCore/SaveGame/SaveFile.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/SaveGame/UserDataFolder.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/WorldSystems/TerritorySystem.hpp"
#include "Support/ProductionVillage.hpp"
#include "Support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace om {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<Simulation> threeRivalRealm() {
    GameRules rules(5, MapSize::large,
                    {FactionSlot::human(), FactionSlot::ai(RivalDifficulty::steady),
                     FactionSlot::ai(RivalDifficulty::steady), FactionSlot::ai(RivalDifficulty::steady)});
    rules.tradeEnabled = true;
    return Simulation::newGame(rules, false);
}

// A folder of its own for each test, removed afterwards.
class SaveFolder : public ::testing::Test {
  protected:
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test::ScratchFolder folder{"save"};
};

const CameraView camera{0.5f, -0.75f, 1.25f, 12.5f, -3.0f};

TEST_F(SaveFolder, ThreeRivalMatchRoundTripsThroughAFile) {
    const auto world = threeRivalRealm();
    world->run(40);
    const fs::path path = folder / "Saves" / "slot.ostrel";
    SaveFile::save(path, *world, camera);
    EXPECT_FALSE(world->state.routeCheckDue) << "saving leaves the running match as it was";

    const json::Value file = json::parse(read(path));
    const json::Object& root = file.as_object();
    ASSERT_EQ(root.size(), 5u);
    EXPECT_EQ(root.begin()->key(), "magic");
    EXPECT_EQ(root.at("magic"), "Ostrelmoor");
    EXPECT_EQ(root.at("formatVersion"), 1);
    EXPECT_GT(root.at("savedAt").as_double(), 8e8); // after 2026
    EXPECT_EQ(root.at("state").at("rivals").as_array().size(), 3u);
    EXPECT_FALSE(root.at("state").at("rivals").as_array()[0].as_object().contains("rivals"));

    auto [first, firstCamera] = SaveFile::load(path);
    auto [second, secondCamera] = SaveFile::load(path);
    EXPECT_EQ(firstCamera, camera);
    EXPECT_FALSE(first->state.rivals);
    ASSERT_EQ(first->rivals.size(), 3u);
    for (const auto& rival : first->rivals)
        EXPECT_EQ(&rival->worldSim(), first.get());
    EXPECT_EQ(first->fingerprint(), world->fingerprint());
    EXPECT_EQ(first->canonicalState(), second->canonicalState());
    EXPECT_EQ(first->canonicalState(), world->canonicalState());
    EXPECT_TRUE(world->rivals[2]->state.tick == 40 && !world->state.rivals); // the rivals were given back

    first->run(10);
    world->run(10);
    EXPECT_EQ(first->fingerprint(), world->fingerprint());
}

// The disk steps run in order on the temporary file, and a failure at either leaves the old save whole.
TEST_F(SaveFolder, AFailedFlushOrRenameLeavesTheOldSaveWhole) {
    const auto world = threeRivalRealm();
    const fs::path path = folder / "slot.ostrel";
    std::vector<std::string> steps;
    const SaveFile::DiskSteps recording{
        [&](const fs::path& file) {
            steps.push_back("flush " + file.filename().string() + " " + std::to_string(fs::file_size(file)));
        },
        [&](const fs::path& from, const fs::path& to) {
            steps.push_back("rename " + from.filename().string() + " " + to.filename().string());
            fs::rename(from, to);
        }};
    SaveFile::save(path, *world, camera, recording);
    const std::string before = read(path);
    EXPECT_EQ(steps, (std::vector<std::string>{"flush slot.ostrel.saving " + std::to_string(before.size()),
                                               "rename slot.ostrel.saving slot.ostrel"}));
    world->run(50);
    const auto diskFull = [](auto&&...) {
        throw fs::filesystem_error("disk full", std::make_error_code(std::errc::no_space_on_device));
    };
    const std::pair<const char*, SaveFile::DiskSteps> failures[] = {
        {"flush", {diskFull, {}}},
        {"rename", {{}, diskFull}},
    };
    for (const auto& [name, disk] : failures) {
        EXPECT_THROW(SaveFile::save(path, *world, camera, disk), SaveFile::Error) << name;
        EXPECT_EQ(read(path), before) << name;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << name; // no leftovers
        EXPECT_EQ(SaveFile::load(path).first->state.tick, 0) << name;
    }
}

TEST_F(SaveFolder, OversizedAndDamagedFilesAreRefusedWithOneMessage) {
    const fs::path big = folder / "big.ostrel";
    { std::ofstream(big, std::ios::binary) << std::string(64, '0'); }
    EXPECT_THROW(SaveFile::readBounded(big, 63), SaveFile::Error);
    EXPECT_EQ(SaveFile::readBounded(big, 64).size(), 64u);

    for (const std::string text : {"", "{", "[0,0,0]", "{\"magic\":\"Ostrelmoor\"}", "\x89PNG"}) {
        const fs::path p = folder / "bad.ostrel";
        { std::ofstream(p, std::ios::binary) << text; }
        try {
            SaveFile::load(p);
            ADD_FAILURE() << text;
        } catch (const SaveFile::Error& e) {
            EXPECT_EQ(std::string(e.what()), "The save file is damaged and can't be opened.") << text;
        }
    }
    EXPECT_THROW(SaveFile::load(folder / "missing.ostrel"), SaveFile::Error);
}

// The save is written straight to text; it must be byte for byte what the value writer makes.
TEST(SaveGame, TextEncoderWritesWhatTheValueWriterWrites) {
    const auto village = test::productionVillage(21, true);
    Simulation& match = *village.sim;
    match.run(1500); // roads, carriers, goods on the move and at work
    const WorldState saved = match.saveState();
    std::string direct;
    json::appendText(direct, saved);
    EXPECT_EQ(direct, json::write(json::toJson(saved)));
    const std::string file = SaveGame::encode(match, camera);
    const json::Value parsed = json::parse(file);
    SaveGame again(parsed.at("savedAt").as_double(), saved, camera);
    EXPECT_EQ(file, json::write(json::toJson(again)));
}

TEST(SaveGame, MagicFormatAndCoopCamera) {
    const auto sim = std::make_unique<Simulation>(3, 32, 32);
    const json::Value good = json::parse(SaveGame::encode(*sim, camera));
    const auto decodeEdited = [&](const std::function<void(json::Object&)>& edit) {
        json::Value v = good;
        edit(v.as_object());
        return SaveGame::decodeWithCamera(json::write(v));
    };
    for (const char* magic : {"Ostrelmoor ", "ostrelmoor", ""}) {
        EXPECT_THROW(decodeEdited([&](json::Object& o) { o["magic"] = magic; }), SaveGame::Corrupt) << magic;
    }
    try {
        decodeEdited([](json::Object& o) { o["state"].as_object()["formatVersion"] = 6; });
        ADD_FAILURE();
    } catch (const SaveGame::SquareGridSave& e) {
        EXPECT_EQ(e.message(),
                  "This save is from the old square map and can't be opened since the world moved to hexes.");
    }
    EXPECT_NO_THROW(decodeEdited([](json::Object& o) { o["state"].as_object()["formatVersion"] = 7; }));
    EXPECT_NO_THROW(decodeEdited([](json::Object& o) { o["formatVersion"] = 99; }));
    EXPECT_THROW(decodeEdited([](json::Object& o) { o.erase("savedAt"); }), json::DecodeError);
    EXPECT_EQ(decodeEdited([](json::Object& o) { o.erase("camera"); }).second, std::nullopt);
    EXPECT_EQ(decodeEdited([](json::Object&) {}).second, camera);

    // A co-op world neither saves a camera nor hands one back.
    sim->state.sharedMatch = SharedMatch{};
    const json::Value coop = json::parse(SaveGame::encode(*sim, camera));
    EXPECT_FALSE(coop.as_object().contains("camera"));
    json::Value withCamera = coop;
    withCamera.as_object()["camera"] = json::toJson(camera);
    EXPECT_EQ(SaveGame::decodeWithCamera(json::write(withCamera)).second, std::nullopt);
}

TEST(SaveGame, OldSavesAreBroughtUpToDate) {
    const auto world = threeRivalRealm();
    world->rivals[1]->state.tick = 77;
    world->state.tick = 3'000'000'000LL; // stamps clamp to 32 bits
    json::Value v = json::parse(SaveGame::encode(*world, std::nullopt));
    json::Object& state = v.as_object()["state"].as_object();
    state.erase("surveyedAt");
    state["rivals"].as_array()[1].as_object()["surveyedAt"] = json::Array{1, 2};
    const auto loaded = SaveGame::decode(json::write(v));
    EXPECT_EQ(loaded->state.surveyedAt, std::vector<std::int32_t>(loaded->state.tileCount(), INT32_MAX));
    const WorldState& rival = loaded->rivals[1]->state;
    EXPECT_EQ(rival.surveyedAt, std::vector<std::int32_t>(rival.tileCount(), 77));

    // A carrier with the tethered donkey of older saves: the donkey joins the pool.
    const auto sim = std::make_unique<Simulation>(3, 32, 32);
    sim->run(400);
    ASSERT_GE(sim->state.workers.count(), 1);
    const std::int64_t someone = sim->state.workers.liveIds().front();
    sim->state.workers.modify(someone, [](Worker& w) { w.donkey = true; });
    const auto migrated = SaveGame::decode(SaveGame::encode(*sim, std::nullopt));
    EXPECT_FALSE(migrated->state.workers.find(someone)->donkey);
    EXPECT_EQ(migrated->state.donkeyPool, sim->state.donkeyPool.value_or(0) + 1);
}

TEST(SaveGame, EnlargedTowerClaimsItsLandOnLoading) {
    const auto sim = std::make_unique<Simulation>(9, 48, 48);
    const Tile hall = sim->hall()->tile;
    const std::int64_t tower =
        sim->placeBuildingUnchecked(BuildingType::watchtower, hall + Tile{6, 0}, true, Facing::south);
    TerritorySystem::recompute(*sim);
    const std::vector<bool> small = sim->state.owned;
    sim->state.buildings.modify(tower, [](Building& b) { b.level = 1; });
    const std::vector<bool> claimed = TerritorySystem::claimed(*sim);
    ASSERT_NE(claimed, small);
    EXPECT_EQ(SaveGame::decode(SaveGame::encode(*sim, std::nullopt))->state.owned, claimed);
    sim->state.buildings.modify(tower, [](Building& b) { b.level = 0; });
    sim->state.owned = small;
    sim->state.owned[0] = !sim->state.owned[0]; // without an enlarged tower the saved land stays
    EXPECT_EQ(SaveGame::decode(SaveGame::encode(*sim, std::nullopt))->state.owned, sim->state.owned);
}

// Values that pass the shape of a save but would overflow or index wildly once the realm runs.
TEST(SaveGame, ImplausibleNumbersAreRefused) {
    const auto world = Simulation::newGame(11, MapSize::standard, RivalDifficulty::steady, false);
    world->run(400);
    const json::Value good = json::parse(SaveGame::encode(*world, std::nullopt));
    ASSERT_NO_THROW(SaveGame::decode(json::write(good)));
    const WorldState& s = world->state;
    ASSERT_GE(s.workers.count(), 1);
    ASSERT_GE(s.segments.count() + s.nodes.count(), 1);
    using Edit = std::function<void(json::Object & state)>;
    const auto slot = [](json::Object& state, const char* store, std::size_t i) -> json::Object& {
        return state[store].at("slots").as_array()[i].as_object();
    };
    const auto firstLive = [](const auto& store) {
        return static_cast<std::size_t>(store.liveIds().front() - 1);
    };
    const std::size_t worker = firstLive(s.workers);
    const std::size_t item = firstLive(s.items);
    const std::size_t node = firstLive(s.nodes);
    const std::size_t hall = static_cast<std::size_t>(s.hall - 1);
    constexpr std::int64_t big = INT64_MAX;
    constexpr std::int64_t small = INT64_MIN;
    const std::pair<const char*, Edit> cases[] = {
        {"tick INT64_MAX", [](json::Object& o) { o["tick"] = big; }},
        {"tick INT64_MIN", [](json::Object& o) { o["tick"] = small; }},
        {"tick past 2^40", [](json::Object& o) { o["tick"] = (std::int64_t{1} << 40) + 1; }},
        {"rival tick", [](json::Object& o) { o["rivals"].as_array()[0].as_object()["tick"] = big; }},
        {"worker far off",
         [&](json::Object& o) { slot(o, "workers", worker)["pos"] = json::parse(R"({"x":8e18,"y":1})"); }},
        {"worker at 1e300",
         [&](json::Object& o) {
             slot(o, "workers", worker)["prevPos"] = json::parse(R"({"x":1,"y":1e300})");
         }},
        {"path point far off",
         [&](json::Object& o) {
             slot(o, "workers", worker)["path"] = json::parse(R"([{"x":1,"y":1},{"x":-9e18,"y":1}])");
         }},
        {"flag incoming", [&](json::Object& o) { slot(o, "nodes", node)["incoming"] = big; }},
        {"flag incoming negative", [&](json::Object& o) { slot(o, "nodes", node)["incoming"] = -1; }},
        {"hall population", [&](json::Object& o) { slot(o, "buildings", hall)["population"] = small; }},
        {"hall level", [&](json::Object& o) { slot(o, "buildings", hall)["level"] = 2; }},
        {"negative level", [&](json::Object& o) { slot(o, "buildings", hall)["level"] = -1; }},
        {"item priority", [&](json::Object& o) { slot(o, "items", item)["priorityScore"] = small; }},
        {"item hops", [&](json::Object& o) { slot(o, "items", item)["hops"] = big; }},
        {"store count", [](json::Object& o) { o["items"].as_object()["count"] = big; }},
        {"store count short", [](json::Object& o) { o["workers"].as_object()["count"] = 0; }},
        {"counter", [](json::Object& o) { o["counters"].as_object()["deliveries"] = big; }},
        {"optional counter", [](json::Object& o) { o["counters"].as_object()["goodsLost"] = small; }},
        {"produced",
         [](json::Object& o) { o["counters"].as_object()["produced"] = json::parse(R"({"log":-5})"); }},
        {"six rivals",
         [](json::Object& o) {
             json::Array& rivals = o["rivals"].as_array();
             for (int k = 0; k < 5; ++k)
                 rivals.push_back(rivals[0]);
         }},
    };
    for (const auto& [name, edit] : cases) {
        json::Value bad = good;
        edit(bad.as_object()["state"].as_object());
        EXPECT_THROW(SaveGame::decode(json::write(bad)), json::DecodeError) << name;
    }
    // Roads and sites of a later match carry the same checks.
    WorldState state = json::fromJson<WorldState>(good.at("state"));
    state.rivals.reset();
    if (const auto ids = state.segments.liveIds(); !ids.empty()) {
        WorldState bad = state;
        bad.segments.modify(ids.front(), [](RoadSegment& r) { r.waiting = INT64_MAX; });
        EXPECT_THROW(Simulation::load(bad), json::DecodeError);
        bad.segments.modify(ids.front(), [](RoadSegment& r) { r.waiting = 0, r.trips = INT64_MIN; });
        EXPECT_THROW(Simulation::load(bad), json::DecodeError);
    }
    WorldState site = state;
    const std::int64_t id = site.hall;
    site.buildings.modify(id, [](Building& b) {
        b.construction = ConstructionState{};
        b.construction->used = {{Good::plank, INT64_MAX}};
    });
    EXPECT_THROW(Simulation::load(site), json::DecodeError);
}

// Every number of a real save (each field once, the first place it occurs, a rival's realm's fields
// among them), set in turn to the edges of what a file can hold: each save is refused with a reader's
// message, or it loads and plays on for 200 ticks without a fault (run under the sanitizers, without
// undefined behaviour either). Every field meets an integer edge and a real one, taken in turn so that
// each edge comes to a quarter or a half of the fields; a field of each kind of number in `everyEdge`
// (ticks, the ticks a difference starts from, positions, counts, levels, ids, real numbers, seeds) meets
// all six. The save is written once: each case splices its edge into the text in place of the number.
TEST(SaveGame, EveryNumberAtItsEdgesIsRefusedOrPlaysOn) {
    const auto world = Simulation::newGame(11, MapSize::standard, RivalDifficulty::steady, false);
    world->run(400);
    const json::Value good = json::parse(SaveGame::encode(*world, std::nullopt));
    // The place of every number in the state, by its path with the list positions left out.
    std::map<std::string, std::vector<std::variant<std::string, std::size_t>>> places;
    std::vector<std::variant<std::string, std::size_t>> at;
    std::string path;
    const std::function<void(const json::Value&)> walk = [&](const json::Value& v) {
        // A rival's realm holds the same fields as the player's: its numbers are swept in the player's.
        if (v.is_number()) places.try_emplace(path.starts_with(".rivals[]") ? path.substr(9) : path, at);
        const std::size_t length = path.size();
        if (v.is_object()) {
            for (const auto& kv : v.get_object()) {
                at.emplace_back(std::string(kv.key()));
                path += "." + std::string(kv.key());
                walk(kv.value());
                path.resize(length);
                at.pop_back();
            }
        } else if (v.is_array()) {
            path += "[]";
            for (std::size_t i = 0; i < v.get_array().size(); ++i) {
                at.emplace_back(i);
                walk(v.get_array()[i]);
                at.pop_back();
            }
            path.resize(length);
        }
    };
    walk(good.at("state"));
    ASSERT_GT(places.size(), 100u);

    // Where each field's number lies in the saved text: the save is written once with a mark in place of
    // every swept number, and the marks are then put back as the numbers they stand for.
    const auto valueAt = [](json::Value& root,
                            const std::vector<std::variant<std::string, std::size_t>>& place) {
        json::Value* v = &root.as_object()["state"];
        for (const auto& step : place)
            v = std::holds_alternative<std::string>(step) ? &v->as_object()[std::get<std::string>(step)]
                                                          : &v->as_array()[std::get<std::size_t>(step)];
        return v;
    };
    const auto mark = [](std::size_t k) { return "\"@sweep " + std::to_string(k) + "@\""; };
    json::Value marked = good;
    std::vector<std::string> names;
    std::vector<std::string> numbers;
    for (const auto& [name, place] : places) {
        json::Value* v = valueAt(marked, place);
        numbers.push_back(json::write(*v));
        *v = json::Value(std::string_view(mark(names.size())).substr(1, mark(names.size()).size() - 2));
        names.push_back(name);
    }
    const std::string markedText = json::write(marked);
    std::string text;
    std::vector<std::size_t> offsets(names.size());
    for (std::size_t from = 0;;) {
        const std::size_t found = markedText.find("\"@sweep ", from);
        if (found == std::string::npos) {
            text.append(markedText, from);
            break;
        }
        const std::size_t end = markedText.find("@\"", found) + 2;
        const std::size_t k = std::stoul(markedText.substr(found + 8, end - found - 10));
        text.append(markedText, from, found - from);
        offsets[k] = text.size();
        text += numbers[k];
        from = end;
    }
    ASSERT_EQ(text, json::write(good));

    const json::Value edges[] = {json::Value(INT64_MAX),  json::Value(INT64_MIN),
                                 json::Value(UINT64_MAX), json::Value(std::int64_t{1} << 53),
                                 json::Value(1e300),      json::Value(-1e300)};
    constexpr std::size_t integerEdges = 4;
    constexpr std::size_t realEdges = 2;
    const std::set<std::string> everyEdge{".tick",
                                          ".items.slots[].flagSince",
                                          ".frontier.playerSiege",
                                          ".brain.scoutTrips",
                                          ".workers.slots[].pos.x",
                                          ".workers.slots[].speed",
                                          ".herd.deer[].pos.y",
                                          ".buildings.slots[].tile.y",
                                          ".buildings.slots[].level",
                                          ".buildings.slots[].population",
                                          ".items.slots[].destination",
                                          ".workers.slots[].job.staff.building",
                                          ".rng.state",
                                          ".terrain.seed"};
    std::size_t wholeSweeps = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        std::vector<std::size_t> chosen{k % integerEdges, integerEdges + k % realEdges};
        if (everyEdge.contains(names[k])) {
            chosen = {0, 1, 2, 3, 4, 5};
            ++wholeSweeps;
        }
        for (const std::size_t e : chosen) {
            std::string edited = text;
            edited.replace(offsets[k], numbers[k].size(), json::write(edges[e]));
            std::unique_ptr<Simulation> sim;
            try {
                sim = SaveGame::decode(edited);
            } catch (const json::DecodeError& error) {
                EXPECT_FALSE(error.message().empty()) << names[k];
                continue;
            }
            EXPECT_NO_THROW(sim->run(200)) << names[k] << " = " << json::write(edges[e]);
        }
    }
    EXPECT_EQ(wholeSweeps, everyEdge.size()) << "a field of the table is no longer in the save";
}

TEST(SaveGame, DefaultURLLiesInTheUsersDataFolder) {
    const std::map<std::string, std::string> env{{"HOME", "/home/ada"}, {"USERPROFILE", "C:\\Users\\Ada"}};
    const EnvironmentLookup lookup = [&](const char* name) -> std::optional<std::string> {
        const auto found = env.find(name);
        if (found == env.end()) return std::nullopt;
        return found->second;
    };
    EXPECT_EQ(userDataFolder(false, lookup), fs::path("/home/ada") / ".local" / "share");
    EXPECT_EQ(userDataFolder(true, lookup), fs::path("C:\\Users\\Ada") / "Documents");
    const fs::path absolute = fs::temp_directory_path() / "data"; // absolute on every platform
    const EnvironmentLookup xdg = [&](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "XDG_DATA_HOME") return absolute.string();
        return std::nullopt;
    };
    EXPECT_EQ(userDataFolder(false, xdg), absolute);
    EXPECT_EQ(userDataFolder(false, [](const char*) { return std::optional<std::string>(); }), std::nullopt);
    const fs::path url = SaveGame::defaultURL();
    EXPECT_EQ(url.filename(), "quicksave.ostrel");
    EXPECT_EQ(url.parent_path().filename(), "Saves");
    EXPECT_EQ(url.parent_path().parent_path().filename(), "Ostrelmoor");
}

} // namespace
} // namespace om
