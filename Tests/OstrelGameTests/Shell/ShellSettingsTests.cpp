// The settings file: the all-or-nothing read, the sorted whole write, and keeping a damaged file aside.
#include "OstrelGame/Shell/ShellSettings.hpp"

#include "Support/ChildProcess.hpp"
#include "Support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace om {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
  protected:
    fs::path file(const std::string& text) {
        const fs::path path = folder_ / ShellSettings::fileName;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    test::ScratchFolder folder_{"settings"};
};

TEST_F(SettingsFile, LoadTakesAllOrNothing) {
    struct Case {
        std::string text;
        std::function<bool(const ShellSettings&)> check;
    };
    const ShellSettings defaults;
    const auto isDefault = [&](const ShellSettings& s) { return s == defaults; };
    const Case cases[] = {
        {"{}", isDefault},
        {R"({"frameCap": 30})", [](const ShellSettings& s) { return s.frameCap == 30 && s.startSpeed == 1; }},
        {R"({"frameCap": null, "shadows": 7})",
         [](const ShellSettings& s) { return s.frameCap == 60 && s.shadows == 7; }},
        {R"({"panSpeed": 2, "uiScale": 0, "frameCap": -5, "autosaveMinutes": 30.0})",
         [](const ShellSettings& s) {
             return s.panSpeed == 2.0 && s.uiScale == 0.0 && s.frameCap == -5 && s.autosaveMinutes == 30;
         }},
        {R"({"playerName": "Ada", "FrameCap": "x", "other": [1, 2]})",
         [](const ShellSettings& s) { return s.playerName == "Ada" && s.frameCap == 60; }},
        // One key of the wrong type takes every other key's value with it.
        {R"({"playerName": "Ada", "frameCap": "30"})", isDefault},
        {R"({"playerName": "Ada", "frameCap": 30.5})", isDefault},
        {R"({"playerName": "Ada", "showHints": 1})", isDefault},
        {R"({"playerName": 7})", isDefault},
        {R"({"frameCap": 9223372036854775808})", isDefault},
        {"[]", isDefault},
        {"{\"frameCap\": 30", isDefault},
        {"", isDefault},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(ShellSettings::load(file(c.text)))) << c.text;
    EXPECT_EQ(ShellSettings::load(folder_ / "missing.json"), defaults);
    EXPECT_EQ(ShellSettings::load(folder_), defaults) << "a folder";
    // A file over a mebibyte is not read at all.
    EXPECT_EQ(ShellSettings::load(file("{\"frameCap\": 30" + std::string(1 << 20, ' ') + "}")), defaults);
}

TEST_F(SettingsFile, SaveWritesEveryKeySorted) {
    file(R"({"frameCap": 30, "unknown": true})");
    ShellSettings settings = ShellSettings::load(folder_ / ShellSettings::fileName);
    settings.playerName = "Ada \"the\" \u00c9cho";
    settings.musicVolume = 0.1;
    const fs::path nested = folder_ / "a" / "b" / ShellSettings::fileName;
    ASSERT_EQ(settings.save(nested), std::nullopt);
    const std::string text = test::readWholeFile(nested.string());
    const char* keys[] = {"ambienceVolume",  "autosaveMinutes", "buildingLabels", "dayNight",
                          "effectsVolume",   "frameCap",        "groundDetail",   "inkOutlines",
                          "invertZoom",      "masterVolume",    "modelDetail",    "musicVolume",
                          "panSpeed",        "playerName",      "renderScale",    "seenRotateTip",
                          "shadows",         "showHints",       "showKeyTips",    "showStanding",
                          "startFullScreen", "startSpeed",      "uiScale",        "weatherEffects"};
    std::size_t at = 0;
    for (const char* key : keys) {
        const std::size_t found = text.find("\"" + std::string(key) + "\"", at);
        ASSERT_NE(found, std::string::npos) << key << " in order in\n" << text;
        at = found;
    }
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25) << "one key a line:\n" << text;
    EXPECT_EQ(text.find("unknown"), std::string::npos);
    EXPECT_EQ(ShellSettings::load(nested), settings);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(nested.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsFile, AFailedSaveLeavesTheOldFile) {
    const fs::path path = file(R"({"frameCap": 30})");
    // A folder where the temporary file would go makes the write fail.
    fs::path blocker = path;
    blocker += ".saving";
    fs::create_directories(blocker / "x");
    ShellSettings settings;
    settings.frameCap = 0;
    EXPECT_NE(settings.save(path), std::nullopt);
    EXPECT_EQ(test::readWholeFile(path.string()), R"({"frameCap": 30})");
}

TEST_F(SettingsFile, ADamagedFileIsKeptAside) {
    const fs::path path = file(R"({"frameCap": "thirty", "playerName": "Ada"})");
    fs::path bad = path;
    bad += ".bad";
    std::ofstream(bad) << "an older damaged copy";
    const ShellSettings::Loaded loaded = ShellSettings::loadKeepingDamaged(path);
    EXPECT_EQ(loaded.settings, ShellSettings());
    ASSERT_TRUE(loaded.problem);
    EXPECT_NE(loaded.problem->find("frameCap"), std::string::npos) << *loaded.problem;
    EXPECT_EQ(loaded.keptAs, bad);
    EXPECT_EQ(test::readWholeFile(bad.string()), R"({"frameCap": "thirty", "playerName": "Ada"})");

    const ShellSettings::Loaded good = ShellSettings::loadKeepingDamaged(file(R"({"frameCap": 30})"));
    EXPECT_EQ(good.settings.frameCap, 30);
    EXPECT_FALSE(good.problem || good.keptAs);
    const ShellSettings::Loaded missing = ShellSettings::loadKeepingDamaged(folder_ / "none.json");
    EXPECT_FALSE(missing.problem || missing.keptAs);
}

} // namespace
} // namespace om
