// A shell around a game session on a small world, with its own saves folder and settings file.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Shell/GameShell.hpp"
#include "Support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace om::testing {

class ShellFixture : public ::testing::Test {
  protected:
    void TearDown() override { shell.reset(); }

    GameShell& make(GameShell::Screen screen, ShellSettings settings = {},
                    std::shared_ptr<Simulation> world = nullptr) {
        session =
            std::make_shared<GameSession>(world ? std::move(world) : std::make_shared<Simulation>(7, 32, 32));
        shell = std::make_unique<GameShell>(session, settings, saves, screen);
        shell->setLog([this](const std::string& line) { logged.push_back(line); });
        return *shell;
    }

    static InputEvent keyDown(GameKey key, InputModifiers modifiers = {}) {
        return KeyDownEvent{key, modifiers};
    }
    static GameKey named(GameKey::Case c) { return GameKey::named(c); }
    static GameKey ch(char32_t c) { return GameKey::character(c); }

    test::ScratchFolder folder{"shell"};
    std::filesystem::path saves = folder / "Saves", settingsFile = folder / ShellSettings::fileName;
    std::shared_ptr<GameSession> session;
    std::unique_ptr<GameShell> shell;
    std::vector<std::string> logged;
};

} // namespace om::testing
