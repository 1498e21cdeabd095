// Platform identity, the headless services and the per-user data folder rules.
#include "OstrelPlatform/Services/PlatformServices.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using std::filesystem::path;

TEST(PlatformServices, Kinds) {
    EXPECT_EQ(platformKindFromRaw("windows"), PlatformKind::windows);
    EXPECT_FALSE(platformKindFromRaw("Windows"));
    EXPECT_EQ(platformKindFromRaw("iPadOS"), PlatformKind::iPadOS);
    for (const PlatformKind k : allPlatformKinds)
        EXPECT_EQ(platformKindFromRaw(rawValue(k)), k);
#if defined(_WIN32)
    EXPECT_EQ(currentPlatformKind(), PlatformKind::windows);
#else
    EXPECT_EQ(currentPlatformKind(), PlatformKind::linux);
#endif
}

TEST(PlatformServices, HeadlessRecords) {
    HeadlessPlatformServices s(path("data"));
    EXPECT_EQ(s.kind(), PlatformKind::headless);
    EXPECT_FALSE(s.isTouchPrimary());
    EXPECT_EQ(s.userDataDirectory(), path("data"));
    s.toggleFullScreen();
    EXPECT_TRUE(s.isFullScreen());
    s.toggleFullScreen();
    EXPECT_FALSE(s.isFullScreen());
    s.reveal(path("a"));
    s.reveal(path("b"));
    s.reveal(path("a"));
    EXPECT_EQ(s.revealed(), (std::vector<path>{"a", "b", "a"}));
    EXPECT_FALSE(s.quitRequested());
    s.quit();
    EXPECT_TRUE(s.quitRequested());
}

TEST(PlatformPaths, UserDataRules) {
    const path f = path("F");
    EXPECT_EQ(PlatformPaths::windowsUserData(f, path("Docs"), path("T")), f / "Ostrelmoor");
    EXPECT_EQ(PlatformPaths::windowsUserData(std::nullopt, path("Docs"), path("T")),
              path("Docs") / "Ostrelmoor");
    EXPECT_EQ(PlatformPaths::windowsUserData(std::nullopt, std::nullopt, path("T")),
              path("T") / "Ostrelmoor");
    const path data = std::filesystem::current_path() / "xdg", home = path("home");
    EXPECT_EQ(PlatformPaths::xdgUserData(data, home, path("T")), data / "Ostrelmoor");
    EXPECT_EQ(PlatformPaths::xdgUserData(path("relative"), home, path("T")),
              home / ".local" / "share" / "Ostrelmoor");
    EXPECT_EQ(PlatformPaths::xdgUserData(std::nullopt, std::nullopt, path("T")), path("T") / "Ostrelmoor");
    EXPECT_EQ(PlatformPaths::defaultUserData().filename(), path("Ostrelmoor"));
}

TEST(PlatformPaths, SettingsAndDocumentsRules) {
    const path config = std::filesystem::current_path() / "config", home = path("/home/ada");
    EXPECT_EQ(PlatformPaths::xdgSettings(config, home, path("T")), config / "Ostrelmoor");
    EXPECT_EQ(PlatformPaths::xdgSettings(path("relative"), home, path("T")), home / ".config" / "Ostrelmoor");
    EXPECT_EQ(PlatformPaths::xdgSettings(std::nullopt, std::nullopt, path("T")), path("T") / "Ostrelmoor");
    EXPECT_EQ(PlatformPaths::settingsFolder().filename(), path("Ostrelmoor"));

    const std::pair<std::string, std::optional<path>> cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home / "Dokumente"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_DOCUMENTS_DIR=\"/srv/docs\"",
         path("/srv/docs")},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", home},
        {"XDG_DOCUMENTS_DIR=\"relative/docs\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"", home / "b"},
        {"XDG_DOCUMENTS_DIR=$HOME/unquoted", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(PlatformPaths::xdgDocumentsFromUserDirs(text, home), expected) << text;
    EXPECT_EQ(PlatformPaths::xdgDocumentsFromUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/x\"", std::nullopt),
              std::nullopt);
    EXPECT_FALSE(PlatformPaths::documentsFolder().empty());
}

} // namespace
} // namespace om
