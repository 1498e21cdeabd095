// The real program against its command line: the usage text, each refusal with its status, accepted
// spellings seen in what the program prints, and the headless bring-up run with its frame dump.
#include "OstrelWinTests/ProgramPath.hpp"
#include "Support/ChildProcess.hpp"
#include "Support/ReferencePicture.hpp"
#include "Support/ScratchFolder.hpp"
#include "Support/SourceFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace om {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

// Program output uses "\n" on every platform except in what a Windows console would turn into "\r\n".
// A dumped frame against its reference picture (OstrelWinTests/Pictures, four times smaller): every
// channel within 3 in all but 0.2 % of the pixels (Linux and Windows draw the same bytes).
::testing::AssertionResult matchesProgramReference(const fs::path& png, const char* name) {
    const std::optional<test::Picture> frame = test::readPng(png);
    if (!frame) return ::testing::AssertionFailure() << "no frame dumped at " << png.string();
    const test::Picture small = test::reduced(frame->width, frame->height, frame->pixels, 4);
    return test::matchesReference(
        small, test::testSourceFolder() / "OstrelWinTests/Pictures" / (std::string(name) + ".png"),
        {3, small.width * small.height / 500});
}

std::string lines(std::string text) {
    std::string out;
    for (const char c : text)
        if (c != '\r') out += c;
    return out;
}

class Program : public ::testing::Test {
  protected:
    void SetUp() override {
#ifdef _WIN32
        _putenv_s("TZ", "UTC");
#else
        setenv("TZ", "UTC", 1);
#endif
    }

    test::ChildRun run(std::vector<std::string> args) {
        test::ChildRun r =
            test::runChildCapturing(test::programPath(), args, 120s, (folder_ / "run").string());
        r.out = lines(r.out);
        r.err = lines(r.err);
        return r;
    }
    test::ScratchFolder folder_{"program"};
};

TEST_F(Program, HelpPrintsTheUsageText) {
#ifdef _WIN32
    constexpr std::uint64_t usageHash = 17276098052835754400u;
#else
    constexpr std::uint64_t usageHash = 891271178935786104u;
#endif
    for (const char* help : {"--help", "-h"}) {
        const test::ChildRun r = run({"--bring-up", help, "--bogus"});
        EXPECT_EQ(r.status, 0) << help;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 35);
        EXPECT_EQ(fnv1a(r.out), usageHash) << r.out;
    }
}

TEST_F(Program, RefusedCommandLinesExitWithTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"--frames", "0"}, "OstrelWin: --frames: expected an integer \u2265 1, got 0\n"},
        {{"--ticks"}, "OstrelWin: --ticks needs a value\n"},
        {{"--size", "20000x720"}, "OstrelWin: --size: expected WxH, e.g. 1280x720\n"},
        {{"--zoom", "inf"}, "OstrelWin: --zoom: a positive number, got inf\n"},
        {{"--backend", "gl"}, "OstrelWin: --backend: unknown gl (d3d12, vulkan, null)\n"},
        {{"--speed", "3"}, "OstrelWin: --speed: 0, 1, 2 or 4\n"},
        {{"--map", "\u00c9NORME"}, "OstrelWin: --map: unknown \u00e9norme (standard, large, huge)\n"},
        {{"--ai", "6"}, "OstrelWin: A game needs 1 to 6 realms, not 7.\n"},
    };
    for (const Case& c : cases) {
        const test::ChildRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args.front();
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    const test::ChildRun unknown = run({"--bogus"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(
        unknown.err.starts_with("OstrelWin: unknown argument --bogus\n\nOstrelWin \u2014 Ostrelmoor for "))
        << unknown.err;
}

TEST_F(Program, AcceptedSpellingsReachTheRun) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> printed;
    };
    const Case cases[] = {
        {{"--size", "320X200"}, {"OstrelWin bring-up on ", ", host headless 320x200\n"}},
        {{"--backend", "DX12,vk,NONE", "--no-host-clear"},
         {"  backend direct3D12: device failed \u2014 direct3D12 renderer is not implemented yet\n",
          "  backend vulkan: device failed \u2014 vulkan renderer is not implemented yet\n",
          "  backend null: headless\n", "  using null / headless \u2014 none, presents: false\n",
          "  --dump-frame: no CPU frame to dump with the null/headless backend\n"}},
        {{"--backend", ""}, {"  backend null: fallback\n"}},
        {{"--clear-only"},
         {"  backend direct3D12: host-clear (CPU bring-up, no present)\n",
          "  host-clear: 2 frames, surface 64x48, clear only, meshes left 0\n"}},
        {{"--ticks", "0"}, {"  world: tick 0, "}},
        {{"--seed", "+42"}, {"  world: tick 2, "}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--bring-up", "--headless",   "--frames",
                                      "2",          "--size",       "64x48",
                                      "-q",         "--dump-frame", (folder_ / "none.ppm").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::ChildRun r = run(args);
        EXPECT_EQ(r.status, 0) << c.args.front() << r.err;
        for (const std::string& text : c.printed)
            EXPECT_NE(r.out.find(text), std::string::npos) << text << "\nin\n" << r.out;
    }
}

// Each of the texts in order, each after the one before it.
void expectInOrder(const std::string& out, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const std::string& text : texts) {
        const std::size_t found = out.find(text, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << text << "\nin\n" << out;
        at = found + text.size();
    }
}

TEST_F(Program, AHeadlessGamePrintsItsSummaryInOrder) {
    const std::string saves = (folder_ / "Saves").string();
    const test::ChildRun r = run({"--headless", "--frames", "2", "--save-dir", saves});
    EXPECT_EQ(r.status, 0) << r.err;
    expectInOrder(r.out, {"OstrelWin game on ",
                          ", host headless 1280x720\n",
                          "  using ",
                          "  realm: new game, seed 7, Large 192x192, rivals ",
                          ", chapter Homestead\n",
                          "  realm models: simple detail, ",
                          "frame     1  day 1 tick      0  draws ",
                          "  hud scale: contentScale 1.00 (DPI), interfaceScale 1.00, unit(h=720)=1.00\n",
                          "done: 2 frames in ",
                          "  last clear colour (",
                          "  host-clear: 2 frames, surface 1280x720",
                          "  last frame: ",
                          "  shown on screen: 0 frames\n",
                          "  realm: day 1, tick ",
                          "  stock: Logs ",
                          "  player: 0 placed, 0 roads, 0 selections, 0 demolished\n",
                          "  hud: ",
                          "  cpu per frame (avg/p95/max ms): sim ",
                          "  frame interval (ms): p50 ",
                          "  shell: ended on the game, 0 save slots in " + saves + "\n"});
    EXPECT_FALSE(fs::exists(folder_ / "ostrelwin-settings.json"))
        << "a scripted run never writes the settings";

    const test::ChildRun quiet = run({"--headless", "--frames", "2", "-q", "--save-dir", saves});
    EXPECT_EQ(quiet.out.find("frame     1"), std::string::npos);
    EXPECT_EQ(quiet.out.find("  hud scale: "), std::string::npos);
    EXPECT_NE(quiet.out.find("  realm: day 1, tick "), std::string::npos) << "the summary stays";
}

TEST_F(Program, TheAutoplaySmokeRun) {
    const std::string saves = (folder_ / "Saves").string();
    const test::ChildRun pass = run({"--headless", "--autoplay", "--save-dir", saves});
    EXPECT_EQ(pass.status, 0) << pass.err;
    EXPECT_NE(pass.out.find("done: 120 frames in "), std::string::npos);
    EXPECT_NE(pass.out.find("  player: 1 placed, 1 roads, 1 selections, 0 demolished\n"), std::string::npos)
        << pass.out;
    EXPECT_NE(pass.out.find("  autoplay: all steps passed\n"), std::string::npos);

    const test::ChildRun paused =
        run({"--headless", "--autoplay", "--speed", "0", "-q", "--save-dir", saves});
    EXPECT_EQ(paused.status, 3);
    EXPECT_EQ(paused.err, "OstrelWin: autoplay failed \u2014 Space did not pause\n");
    EXPECT_NE(paused.out.find("  shell: ended on the game, "), std::string::npos)
        << "the summary comes first";
}

TEST_F(Program, AMenuRunReadsTheSettingsAndListsTheSlots) {
    const fs::path saves = folder_ / "Saves";
    fs::create_directories(saves);
    std::ofstream(saves / "one.meta") << R"({"file":"one","name":"One","date":1,"day":1,"population":1,)"
                                         R"("buildings":1,"seed":1,"format":7})";
    std::ofstream(folder_ / "ostrelwin-settings.json") << R"({"uiScale": 1.15})";
    const test::ChildRun r = run({"--headless", "--menu", "--frames", "1", "--save-dir", saves.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(
        r.out.find(
            "  shell: main menu - Continue / New Settlement / Visit Demo Settlement / Load / Settings / "
            "Quit\n"),
        std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("interfaceScale 1.15"), std::string::npos);
    EXPECT_NE(r.out.find("  shell: ended on the main menu, 1 save slot in " + saves.string() + "\n"),
              std::string::npos);
}

TEST_F(Program, TheFirstGameFrameIsPinned) {
    const fs::path png = folder_ / "a.png";
    const test::ChildRun r = run({"--headless", "--frames", "1", "-q", "--save-dir",
                                  (folder_ / "Saves").string(), "--dump-frame", png.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // The valley around the hall under the HUD, the chronicle card, the frontier card, the minimap and the
    // model pictures in the stock bar and toolbar.
    EXPECT_TRUE(matchesProgramReference(png, "first-game-frame"));
}

TEST_F(Program, HeadlessBringUpDumpsItsLastFrame) {
    const fs::path png = folder_ / "b.png";
    const test::ChildRun r =
        run({"--bring-up", "--headless", "--frames", "30", "--dump-frame", png.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("frame     1  tick      1  draws 2  instances "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("done: 30 frames in "), std::string::npos);
    EXPECT_NE(r.out.find("  host-clear: 30 frames, surface 1280x720, soft-raster, meshes left 0\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("  frame dumped to " + png.string() + " (1280x720 PNG)\n"), std::string::npos);
    EXPECT_NE(r.out.find("  shown on screen: 0 frames\n"), std::string::npos);
    EXPECT_NE(r.out.find("  world: tick 30, "), std::string::npos);
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.size(), 2765798u);
    EXPECT_TRUE(matchesProgramReference(png, "bring-up"));
}

TEST_F(Program, SettingsSitBesideTheSavesFolderAndADamagedFileIsKept) {
    // --menu makes even a scripted run read the settings; the trailing separator must not move them into
    // the saves folder.
    const fs::path settings = folder_ / "ostrelwin-settings.json";
    std::ofstream(settings) << R"({"frameCap": "fast"})";
    const std::string saves = (folder_ / "Saves").string() + "/";
    const test::ChildRun r = run(
        {"--bring-up", "--headless", "--menu", "--frames", "1", "-q", "--size", "8x8", "--save-dir", saves});
    ASSERT_EQ(r.status, 0) << r.err;
    fs::path bad = settings;
    bad += ".bad";
    EXPECT_NE(r.out.find("  settings: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("kept as "), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(bad));
    EXPECT_EQ(test::readWholeFile(bad.string()), R"({"frameCap": "fast"})");
    EXPECT_FALSE(fs::exists(folder_ / "Saves" / "ostrelwin-settings.json.bad"));
    // A scripted run without --menu never reads the file.
    fs::remove(bad);
    const test::ChildRun scripted =
        run({"--bring-up", "--headless", "--frames", "1", "-q", "--size", "8x8", "--save-dir", saves});
    EXPECT_EQ(scripted.out.find("  settings: "), std::string::npos);
    EXPECT_FALSE(fs::exists(bad));
}

TEST_F(Program, AFrameDumpThatCannotBeWrittenEndsWithOne) {
    const fs::path path = folder_ / "missing-folder" / "b.ppm";
    const test::ChildRun r = run(
        {"--bring-up", "--headless", "--frames", "1", "-q", "--size", "8x8", "--dump-frame", path.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.starts_with("OstrelWin: --dump-frame " + path.string() + ": ")) << r.err;
    EXPECT_NE(r.out.find("  last frame: "), std::string::npos);
}

} // namespace
} // namespace om
