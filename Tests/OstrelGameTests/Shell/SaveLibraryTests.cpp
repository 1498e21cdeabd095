// Save slots: slugs, safe base names and slot paths, summaries, and writing, listing, loading and
// deleting slots in a folder, hostile names and oversized summaries included; a slot prepared on the
// world's thread and written on another.
#include "OstrelGame/Shell/SaveLibrary.hpp"

#include "OstrelCore/SaveGame/SaveFile.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Shell/ShellFiles.hpp"
#include "Support/ChildProcess.hpp"
#include "Support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace om {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(SaveSlotNames, Slugs) {
    const std::pair<std::string, std::string> cases[] = {
        {"My Valley #2", "my-valley-2"},
        {"  -- - ", "save"},
        {"", "save"},
        {"\u00dadol\u00ed pod Horou", "\u00fadol\u00ed-pod-horou"},
        {"Cafe\u0301 au lait", "cafe\u0301-au-lait"}, // the mark stays with its letter
        {"\u0130stanbul", "i\u0307stanbul"},          // the full lower case of a dotted capital I
        {"\u05e9\u05dc\u05d5\u05dd!", "\u05e9\u05dc\u05d5\u05dd"},
        {"Wave \U0001F30A here", "wave-here"},
        {"../../etc/passwd", "etc-passwd"},
        {"a:b\\c/d\0e"s, "a-b-c-d-e"},
        {"\u0661\u0662 XII \u2167", "\u0661\u0662-xii-\u2177"},
        {std::string(60, 'A'), std::string(40, 'a')},
        {std::string(39, 'b') + " tail", std::string(39, 'b') + "-"},
    };
    for (const auto& [name, slug] : cases)
        EXPECT_EQ(SaveLibrary::slug(name), slug) << name;
}

TEST(SaveSlotNames, NamedSavesNeverTakeAFixedSlotOrADevice) {
    const std::tuple<std::string, bool, std::string> cases[] = {
        {"Autosave", false, "autosave-2"},
        {"QUICKSAVE", false, "quicksave-2"},
        {"Shared match", false, "shared-match-2"},
        {"con", false, "con"},
        {"CON", true, "con-2"},
        {"Com1", true, "com1-2"},
        {"lpt9", true, "lpt9-2"},
        {"com10", true, "com10"},
        {"console", true, "console"},
        {"My Valley", true, "my-valley"},
    };
    for (const auto& [name, windows, base] : cases)
        EXPECT_EQ(SaveLibrary::namedBase(name, windows), base) << name << " windows " << windows;
}

TEST(SaveSlotNames, SafeBaseNamesAndSlotPaths) {
    const std::pair<std::string, bool> safe[] = {
        {"my-valley", true}, {"a.b", true},  {"..a", false},     {"", false},
        {".", false},        {"..", false},  {".hidden", false}, {"a/b", false},
        {"a\\b", false},     {"c:x", false}, {"a\0b"s, false},   {"\u00fadol\u00ed", true},
    };
    for (const auto& [text, expected] : safe)
        EXPECT_EQ(SaveLibrary::isSafeBasename(text), expected) << text;

    const fs::path folder = fs::path("saves") / "here";
    EXPECT_EQ(SaveLibrary::slotURL("quicksave", "ostrel", folder), folder / "quicksave.ostrel");
    EXPECT_EQ(SaveLibrary::slotURL("quicksave", "meta", fs::path("saves") / "here" / ""),
              fs::path("saves") / "here" / "" / "quicksave.meta");
    for (const char* base : {"../x", "..", "a/../../b", ".meta", "x:y"})
        EXPECT_EQ(SaveLibrary::slotURL(base, "meta", folder), std::nullopt) << base;
    // An extension that leads out of the folder is refused as well.
    EXPECT_EQ(SaveLibrary::slotURL("x", "meta/../../y", folder), std::nullopt);
}

class SaveFolder : public ::testing::Test {
  protected:
    void meta(const std::string& base, const std::string& text) {
        fs::create_directories(folder_);
        std::ofstream(folder_ / ShellFiles::utf8Path(base + ".meta"), std::ios::binary) << text;
    }
    static std::string summary(const std::string& file, double date,
                               const std::string& extra = ",\"format\":7") {
        return "{\"file\":\"" + file + "\",\"name\":\"N\",\"date\":" + std::to_string(date) +
               ",\"day\":1,\"population\":2,\"buildings\":3,\"seed\":18446744073709551615" + extra + "}";
    }
    test::ScratchFolder scratch_{"saves"};
    fs::path folder_ = scratch_ / "Saves"; // not made until a test writes a slot
};

TEST_F(SaveFolder, WriteListLoadAndDelete) {
    Simulation sim(5, 64, 64);
    sim.run(20);
    EXPECT_TRUE(SaveLibrary::list(folder_).empty()) << "a folder that does not exist lists nothing";

    const SaveSlotInfo first =
        SaveLibrary::write(sim, "My Valley #2", std::nullopt, folder_, CameraView{1, 2, 3, 4, 5});
    EXPECT_EQ(first.file, "my-valley-2");
    EXPECT_EQ(first.name, "My Valley #2");
    EXPECT_EQ(first.day, 1);
    EXPECT_EQ(first.population, sim.state.workers.count() + sim.hall()->population);
    EXPECT_EQ(first.buildings, sim.state.buildings.count());
    EXPECT_EQ(first.seed, sim.state.terrain.seed);
    EXPECT_EQ(first.format, 7);
    EXPECT_FALSE(first.isSquareGrid());
    EXPECT_TRUE(fs::exists(folder_ / "my-valley-2.ostrel"));

    const SaveSlotInfo autosaveNamed =
        SaveLibrary::write(sim, "Autosave", std::nullopt, folder_, std::nullopt);
    EXPECT_EQ(autosaveNamed.file, "autosave-2");
    const SaveSlotInfo fixed = SaveLibrary::write(sim, "Autosave", "autosave", folder_, std::nullopt);
    EXPECT_EQ(fixed.file, "autosave");

    const std::vector<SaveSlotInfo> slots = SaveLibrary::list(folder_);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].file, "autosave") << "newest first";
    EXPECT_EQ(slots[2], first);

    const auto [loaded, camera] = SaveLibrary::loadWithCamera(slots[2], folder_);
    EXPECT_EQ(loaded->state.tick, 20);
    EXPECT_EQ(camera, (CameraView{1, 2, 3, 4, 5}));
    // Nothing but the slots' own files are left in the folder: no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 6);

    SaveLibrary::remove(slots[2], folder_);
    SaveLibrary::remove(slots[2], folder_); // already gone: nothing happens
    EXPECT_FALSE(fs::exists(folder_ / "my-valley-2.ostrel") || fs::exists(folder_ / "my-valley-2.meta"));
    EXPECT_EQ(SaveLibrary::list(folder_).size(), 2u);
}

TEST_F(SaveFolder, APreparedSlotWritesTheSaveOfItsTickWhilePlayGoesOn) {
    const auto match = Simulation::newGame(5, MapSize::standard, RivalDifficulty::steady, false);
    match->run(20);
    const CameraView view{1, 2, 3, 4, 5};
    const SaveLibrary::PreparedSlot slot =
        SaveLibrary::prepare(*match, "Autosave", "autosave", folder_, view);
    const std::string atThatTick = SaveGame::encode(*match, view);
    match->run(30); // the match plays on while the worker encodes and writes
    SaveLibrary::writePrepared(slot);
    std::ifstream in(folder_ / "autosave.ostrel", std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    // The two saves were taken a moment apart: the one's time stamp put into the other.
    const auto stamp = [](const std::string& text) {
        const std::size_t from = text.find("\"savedAt\":");
        return std::pair{from, text.find(',', from) - from};
    };
    const auto [at, size] = stamp(atThatTick);
    const auto [writtenAt, writtenSize] = stamp(written);
    ASSERT_NE(at, std::string::npos);
    ASSERT_NE(writtenAt, std::string::npos);
    const std::string stamped =
        std::string(atThatTick).replace(at, size, written.substr(writtenAt, writtenSize));
    EXPECT_EQ(written, stamped) << "every byte but the time stamp is the save of the tick it was taken at";
    EXPECT_EQ(SaveLibrary::list(folder_).front().day, slot.info.day);
    EXPECT_EQ(SaveGame::decode(written)->state.tick, 20);
}

// The autosave prepares each slot over the last one: whatever that one held (another match, more or fewer
// records, rivals or none), the bytes are those of a slot prepared afresh.
TEST_F(SaveFolder, ASlotPreparedOverAnEarlierOneWritesTheSameBytes) {
    const auto busy = Simulation::newGame(5, MapSize::standard, RivalDifficulty::steady, false);
    busy->run(300);
    const auto young = Simulation::newGame(6, MapSize::standard, RivalDifficulty::steady, false);
    young->run(20);
    const auto alone = std::make_unique<Simulation>(5, 64, 64);
    alone->run(20);
    const CameraView view{1, 2, 3, 4, 5};
    const auto bytes = [&](SaveLibrary::PreparedSlot& slot, double savedAt) {
        slot.save.savedAt = savedAt;
        return SaveGame::encode(slot.save);
    };
    SaveLibrary::PreparedSlot kept;
    struct Case {
        Simulation* world;
        int playOn;
    };
    const Case cases[] = {{busy.get(), 0},   {young.get(), 0}, {busy.get(), 0},
                          {busy.get(), 200}, {alone.get(), 0}, {young.get(), 10}};
    for (const Case& c : cases) {
        c.world->run(c.playOn);
        SaveLibrary::prepare(kept, *c.world, "Autosave", "autosave", folder_, view);
        SaveLibrary::PreparedSlot fresh =
            SaveLibrary::prepare(*c.world, "Autosave", "autosave", folder_, view);
        EXPECT_EQ(bytes(kept, 1), bytes(fresh, 1)) << "tick " << c.world->state.tick;
        kept.info.date = fresh.info.date;
        EXPECT_EQ(kept.info, fresh.info);
        EXPECT_EQ(kept.savePath, fresh.savePath);
    }
}

TEST_F(SaveFolder, HostileNamesNeverReachAPath) {
    Simulation sim(5, 64, 64);
    for (const char* base : {"../outside", "a/b", "a\\b", "c:", ".meta", ""}) {
        EXPECT_THROW(SaveLibrary::write(sim, "x", base, folder_, std::nullopt), SaveLibrary::UnsafeSlotName)
            << base;
        SaveSlotInfo slot;
        slot.file = base;
        EXPECT_THROW(SaveLibrary::load(slot, folder_), SaveLibrary::UnsafeSlotName) << base;
        SaveLibrary::remove(slot, folder_);
    }
    EXPECT_FALSE(fs::exists(folder_)) << "nothing was written";
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "outside.ostrel"));
}

TEST_F(SaveFolder, ListingReadsGoodSummariesAndMarksDamagedOnes) {
    meta("b", summary("elsewhere", 100));              // listed under its file's name
    meta("a", summary("a", 300, ""));                  // no format: square grid
    meta("old", summary("old", 200, ",\"format\":6")); // format 6: square grid
    meta("nulled", summary("nulled", 50, ",\"format\":null"));
    meta("noseed", "{\"file\":\"x\",\"name\":\"N\",\"date\":1,\"day\":1,\"population\":1,\"buildings\":1}");
    meta("broken", "{not json");
    meta("huge", summary("huge", 400, ",\"pad\":\"" + std::string(70000, 'x') + "\""));
    meta(".hidden", summary("h", 500));
    meta("tie1", summary("tie1", 100));
    fs::create_directories(folder_ / "dir.meta");
    std::ofstream(folder_ / "c.META") << summary("c", 600);
    std::ofstream(folder_ / "d.meta.saving") << summary("d", 700);

    std::vector<SaveSlotInfo> slots = SaveLibrary::list(folder_);
    // The summaries that cannot be read come last (they have no date), under their files' names.
    const auto firstDamaged =
        std::find_if(slots.begin(), slots.end(), [](const SaveSlotInfo& s) { return s.damage.has_value(); });
    std::map<std::string, std::string> damaged;
    for (auto it = firstDamaged; it != slots.end(); ++it) {
        ASSERT_TRUE(it->damage) << it->file;
        EXPECT_EQ(it->name, it->file);
        damaged[it->file] = *it->damage;
    }
    EXPECT_EQ(damaged.size(), 3u) << ::testing::PrintToString(damaged);
    EXPECT_NE(damaged["broken"], "");
    EXPECT_NE(damaged["noseed"].find("seed"), std::string::npos) << damaged["noseed"];
    EXPECT_EQ(damaged["huge"], "it is larger than 65536 bytes");
    slots.erase(firstDamaged, slots.end());
    std::vector<std::string> files;
    for (const SaveSlotInfo& s : slots)
        files.push_back(s.file);
    ASSERT_EQ(files.size(), 5u) << ::testing::PrintToString(files);
    EXPECT_EQ(files[0], "a");
    EXPECT_EQ(files[1], "old");
    EXPECT_EQ(files[4], "nulled");
    EXPECT_TRUE(slots[0].isSquareGrid() && slots[1].isSquareGrid());
    EXPECT_EQ(slots[0].seed, 18446744073709551615u);
    // The two summaries of date 100 come in the order of the folder listing.
    std::vector<std::string> listed;
    for (const auto& entry : fs::directory_iterator(folder_))
        if (entry.path().stem() == "b" || entry.path().stem() == "tie1")
            listed.push_back(entry.path().stem().string());
    EXPECT_EQ((std::vector<std::string>{files[2], files[3]}), listed);
}

TEST_F(SaveFolder, SummaryFileRoundTrips) {
    const SaveSlotInfo info{"f", "Name \"quoted\"", 123.25, 2, 30, 4, 18446744073709551615u, 7, std::nullopt};
    const std::string text = SaveLibrary::metaJson(info);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("\"seed\":18446744073709551615"), std::string::npos) << text;
    EXPECT_EQ(SaveLibrary::fromMetaJson(text), info);
    SaveSlotInfo without = info;
    without.format.reset();
    EXPECT_EQ(SaveLibrary::metaJson(without).find("format"), std::string::npos);
}

TEST_F(SaveFolder, DaysCountFromOneAndTurnAtMidnightAsTheClockShows) {
    Simulation sim(5, 64, 64);
    for (const auto& [tick, day] : {std::pair<std::int64_t, std::int64_t>{0, 1},
                                    {10799, 1},    // 23:59 of the first day (it starts at 06:00)
                                    {10800, 2},    // midnight
                                    {14400, 2},    // 06:00
                                    {25200, 3}}) { // the next midnight
        sim.state.tick = tick;
        EXPECT_EQ(SaveLibrary::metadata(sim, "n", "b").day, day) << tick;
    }
}

} // namespace
} // namespace om
