// The SDL2 window host on a private X server: the key table and the other events, a known CPU frame read
// back from the X server, the platform helpers, and a windowed bring-up run of the real program.
#include "OstrelWin/HostSdl.hpp"
#include "OstrelWin/PlatformHelpers.hpp"

#include "OstrelPlatform/Render/WindowsRenderBackends.hpp"
#include "OstrelWinTests/ProgramPath.hpp"
#include "Support/ChildProcess.hpp"
#include "Support/PaintedOverlay.hpp"
#include "Support/PrivateDisplaySdl.hpp"
#include "Support/RequiredDevices.hpp"
#include "Support/ScratchFolder.hpp"

#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace om {
namespace {

using namespace std::chrono_literals;
using K = GameKey::Case;

class SdlWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::usePrivateDisplay()) OM_MISSING_DEVICE("no X server (install Xvfb)");
        host_ = std::make_unique<SdlHost>("test", 64, 48, false);
    }
    SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    }
    std::unique_ptr<SdlHost> host_;
};

TEST(SdlKeys, TheKeyTable) {
    const std::tuple<SDL_Keycode, bool, std::optional<GameKey>> cases[] = {
        {SDLK_F1, false, GameKey::function(1)},
        {SDLK_F12, false, GameKey::function(12)},
        {SDLK_a, true, GameKey::character(U'a')},
        {SDLK_z, false, GameKey::character(U'z')},
        {SDLK_0, false, GameKey::character(U'0')},
        {SDLK_KP_5, false, GameKey::character(U'5')},
        {SDLK_KP_0, false, GameKey::character(U'0')},
        {SDLK_ESCAPE, false, GameKey::named(K::escape)},
        {SDLK_SPACE, false, GameKey::named(K::space)},
        {SDLK_RETURN, false, GameKey::named(K::enter)},
        {SDLK_TAB, false, GameKey::named(K::tab)},
        {SDLK_DELETE, false, GameKey::named(K::del)},
        {SDLK_BACKSPACE, false, GameKey::named(K::backspace)},
        {SDLK_LEFT, false, GameKey::named(K::left)},
        {SDLK_DOWN, false, GameKey::named(K::down)},
        {SDLK_HOME, false, GameKey::named(K::home)},
        {SDLK_END, false, GameKey::named(K::end)},
        {SDLK_EQUALS, false, GameKey::character(U'+')},
        {SDLK_KP_PLUS, false, GameKey::character(U'+')},
        {SDLK_MINUS, false, GameKey::character(U'-')},
        {SDLK_KP_DIVIDE, false, GameKey::character(U'/')},
        {SDLK_BACKQUOTE, false, GameKey::character(U'`')},
        {SDLK_PERIOD, false, GameKey::character(U'.')},
        {SDLK_KP_PERIOD, false, GameKey::character(U'.')},
        {SDLK_COLON, false, GameKey::character(U':')},
        {SDLK_SEMICOLON, true, GameKey::character(U':')},
        {SDLK_SEMICOLON, false, std::nullopt},
        {SDLK_COMMA, false, std::nullopt},
        {SDLK_PAGEUP, false, std::nullopt},
        {SDLK_KP_MULTIPLY, false, std::nullopt},
        {SDLK_LSHIFT, false, std::nullopt},
    };
    for (const auto& [sym, shift, key] : cases)
        EXPECT_EQ(SdlHost::gameKey(sym, shift), key) << SDL_GetKeyName(sym);
}

TEST_F(SdlWindow, EventsBecomeInput) {
    SdlHost& host = *host_;
    host.drainInput();
    host.handle(key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT));
    host.handle(key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT, 1)); // a repeat: marked as one
    host.handle(key(SDL_KEYUP, SDLK_a));
    host.handle(key(SDL_KEYDOWN, SDLK_COMMA)); // no game key
    host.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_LCTRL | KMOD_LALT));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    wheel.wheel.preciseY = -1;
    host.handle(wheel);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    host.handle(focus);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 10;
    press.button.y = 20;
    host.handle(press);

    const std::vector<InputEvent> input = host.drainInput();
    ASSERT_EQ(input.size(), 7u);
    EXPECT_EQ(input[0], (InputEvent{KeyDownEvent{GameKey::character(U'a'), {InputModifiers::shift}}}));
    EXPECT_EQ(input[1], (InputEvent{KeyDownEvent{GameKey::character(U'a'), {InputModifiers::shift}, true}}));
    EXPECT_EQ(input[2], (InputEvent{KeyUpEvent{GameKey::character(U'a')}}));
    EXPECT_EQ(input[3], (InputEvent{KeyDownEvent{GameKey::named(K::escape),
                                                 {InputModifiers::control | InputModifiers::alt}}}));
    ASSERT_TRUE(std::holds_alternative<WheelEvent>(input[4]));
    EXPECT_EQ(std::get<WheelEvent>(input[4]).delta, -1.0f);
    EXPECT_EQ(input[5], (InputEvent{FocusLostEvent{}}));
    ASSERT_TRUE(std::holds_alternative<MouseDownEvent>(input[6]));
    EXPECT_EQ(std::get<MouseDownEvent>(input[6]).button, MouseButton::right);
    EXPECT_EQ(std::get<MouseDownEvent>(input[6]).point, (Float2{10, 20}));
    EXPECT_TRUE(host.drainInput().empty());
}

TEST_F(SdlWindow, TypedTextArrivesAsCharactersAndShortcutsTypeNothing) {
    SdlHost& host = *host_;
    host.drainInput();
    host.setTextInput(true);
    EXPECT_TRUE(SDL_IsTextInputActive());
    const auto text = [](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        return e;
    };
    SDL_SetModState(KMOD_LSHIFT);
    host.handle(text("\xc3\x98st \xe5\x9f\x8e")); // "Øst 城", one event from an input method
    SDL_SetModState(KMOD_LCTRL);
    host.handle(text("v")); // Ctrl+V: a shortcut, never text
    SDL_SetModState(KMOD_LALT);
    host.handle(text("a"));
    SDL_SetModState(static_cast<SDL_Keymod>(KMOD_RCTRL | KMOD_RALT));
    host.handle(text("\xc5\x82")); // "ł" through AltGr, which the system reports as Ctrl and Alt
    SDL_SetModState(KMOD_NONE);
    const std::vector<InputEvent> input = host.drainInput();
    const InputModifiers shift = InputModifiers::shift;
    const InputModifiers altGr = InputModifiers::control | InputModifiers::alt;
    const std::vector<InputEvent> expected = {TextInputEvent{0xD8, shift},   TextInputEvent{U's', shift},
                                              TextInputEvent{U't', shift},   TextInputEvent{U' ', shift},
                                              TextInputEvent{0x57CE, shift}, TextInputEvent{0x142, altGr}};
    EXPECT_EQ(input, expected);
    host.setTextInput(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlWindow, TheClipboardsTextComesAsUtf8) {
    SdlHost& host = *host_;
    ASSERT_EQ(SDL_SetClipboardText("Dawn \xe2\x80\x94 the miller's field"), 0) << SDL_GetError();
    EXPECT_EQ(host.clipboardText(), "Dawn \xe2\x80\x94 the miller's field");
}

TEST_F(SdlWindow, FullScreenKeysAndEscapeNeverReachTheGame) {
    SdlHost& host = *host_;
    host.drainInput();
    host.handle(key(SDL_KEYDOWN, SDLK_F11));
    EXPECT_TRUE(*host.fullScreen());
    host.handle(key(SDL_KEYDOWN, SDLK_F11, 0, 1)); // held: toggles once
    EXPECT_TRUE(*host.fullScreen());
    host.handle(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    EXPECT_FALSE(*host.fullScreen());
    EXPECT_TRUE(host.drainInput().empty());
    host.handle(key(SDL_KEYUP, SDLK_F11)); // the release does reach the game
    EXPECT_EQ(host.drainInput().size(), 1u);

    host.escapeCloses = true;
    host.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(host.drainInput().empty());
    EXPECT_FALSE(host.pumpEvents());
}

TEST_F(SdlWindow, InputIsHandedIntoAKeptListAndTheStorageGoesBackAndForth) {
    SdlHost& host = *host_;
    host.drainInput();
    std::vector<InputEvent> kept;
    host.handle(key(SDL_KEYUP, SDLK_a));
    host.drainInputInto(kept);
    ASSERT_EQ(kept.size(), 1u);
    const InputEvent* storage = kept.data();
    host.drainInputInto(kept);
    EXPECT_TRUE(kept.empty());
    host.handle(key(SDL_KEYUP, SDLK_a));
    host.drainInputInto(kept);
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.data(), storage) << "the first list's storage came back rather than a new one";
}

TEST_F(SdlWindow, ShowsAKnownSurfacePixelForPixel) {
    SdlHost& host = *host_;
    ASSERT_EQ(host.drawableSize(), (DrawableSize{64, 48}));
    const auto backend = Direct3D12RenderBackend::hostClear(false);
    const auto pattern = [](std::int64_t x, std::int64_t y) {
        return 0xFF000000u | static_cast<std::uint32_t>(x * 4) << 16 |
               static_cast<std::uint32_t>(y * 5) << 8 | static_cast<std::uint32_t>((x * 7 + y * 3) & 0xFF);
    };
    test::PaintedOverlay layer([&](HostSurface& surface) {
        surface.withUnsafeMutablePixels([&](std::span<std::uint32_t> p) {
            for (std::int64_t y = 0; y < surface.height(); ++y)
                for (std::int64_t x = 0; x < surface.width(); ++x)
                    p[static_cast<std::size_t>(y * surface.width() + x)] = pattern(x, y);
        });
    });
    backend->setHostOverlay(&layer);
    RenderFrame frame;
    frame.viewportWidth = 64;
    frame.viewportHeight = 48;
    backend->render(frame);
    std::vector<std::uint32_t> pixels;
    // The window is mapped and drawn within a few rounds of the event pump; a busy machine's X server
    // can take seconds to map it.
    for (int attempt = 0; attempt < 500; ++attempt) {
        host.pumpEvents();
        ASSERT_TRUE(host.show(*backend));
        pixels = test::readWindowPixels(host.windowHandle(), 64, 48);
        if (!pixels.empty() && pixels[0] == (pattern(0, 0) & 0xFFFFFF) &&
            pixels.back() == (pattern(63, 47) & 0xFFFFFF))
            break;
        SDL_Delay(20);
    }
    ASSERT_EQ(pixels.size(), 64u * 48u);
    std::int64_t wrong = 0;
    for (std::int64_t y = 0; y < 48; ++y)
        for (std::int64_t x = 0; x < 64; ++x)
            wrong += pixels[static_cast<std::size_t>(y * 64 + x)] != (pattern(x, y) & 0xFFFFFF);
    EXPECT_EQ(wrong, 0);

    // A backend without a frame shows nothing.
    const auto empty = Direct3D12RenderBackend::hostClear(false);
    EXPECT_FALSE(host.show(*empty));
}

TEST_F(SdlWindow, PlatformHelpers) {
    EXPECT_EQ(PlatformHelpers::dpi(nullptr), 0u);
    EXPECT_EQ(PlatformHelpers::dpi(host_->windowHandle()), 96u) << "Xvfb runs at 96 dpi";
    EXPECT_EQ(PlatformHelpers::refreshHz(nullptr), 0u);
    EXPECT_NE(PlatformHelpers::refreshHz(host_->windowHandle()), 1u);
    const auto start = std::chrono::steady_clock::now();
    PlatformHelpers::sleepSeconds(0);
    PlatformHelpers::sleepSeconds(-1);
    PlatformHelpers::sleepSeconds(std::numeric_limits<double>::quiet_NaN());
    const auto unslept = std::chrono::steady_clock::now();
    PlatformHelpers::sleepSeconds(0.02);
    EXPECT_GE(std::chrono::steady_clock::now() - unslept, 20ms);
    EXPECT_LT(unslept - start, 20ms);
}

TEST(WindowedProgram, BringUpShowsItsFramesOnScreen) {
    if (!test::usePrivateDisplay()) OM_MISSING_DEVICE("no X server (install Xvfb)");
    const test::ScratchFolder folder("windowed");
    const test::ChildRun r = test::runChildCapturing(test::programPath(), {"--bring-up", "--frames", "30"},
                                                     120s, (folder / "run").string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("OstrelWin bring-up on linux, host sdl2 1280x720\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  shown on screen: 30 frames (SDL2 blit of the CPU surface, not a swap chain)\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("window closed by user"), std::string::npos);
}

TEST(WindowedProgram, TheMenuInAWindowDrawsWhatAHeadlessRunDraws) {
    if (!test::usePrivateDisplay()) OM_MISSING_DEVICE("no X server (install Xvfb)");
    const test::ScratchFolder folder("windowed-menu");
    const std::string saves = (folder / "Saves").string();
    const auto dump = [&](std::vector<std::string> args, const std::string& file) {
        args.insert(args.end(), {"--menu", "--frames", "120", "-q", "--save-dir", saves, "--dump-frame",
                                 (folder / file).string()});
        const test::ChildRun r =
            test::runChildCapturing(test::programPath(), args, 120s, (folder / "run").string());
        EXPECT_EQ(r.status, 0) << r.err;
        return test::readWholeFile((folder / file).string());
    };
    const std::string windowed = dump({}, "w.png");
    const std::string headless = dump({"--headless"}, "h.png");
    EXPECT_FALSE(windowed.empty());
    EXPECT_TRUE(windowed == headless) << "the windowed menu frame differs from the headless one";
}

// A player's click on the Quit row of the main menu, through the X server.
TEST(WindowedProgram, AClickOnQuitEndsTheRun) {
    if (!test::usePrivateDisplay()) OM_MISSING_DEVICE("no X server (install Xvfb)");
    if (!std::filesystem::exists("/usr/bin/xdotool")) OM_MISSING_DEVICE("no xdotool");
    const test::ScratchFolder folder("windowed-quit");
    // The settings beside the saves folder keep the window at its size, so the rows are where unit 1 puts
    // them.
    std::ofstream(folder / "ostrelwin-settings.json") << R"({"startFullScreen": false})";
    std::atomic<bool> ended = false;
    std::thread player([&] {
        // Waits for the window, then clicks inside the Quit row (70, 500, 280 × 46 at unit 1). A busy X
        // server may still be placing the window when the first click comes, so the player clicks again
        // every few seconds until the program has ended.
        for (int attempt = 0; attempt < 20 && !ended; ++attempt) {
            test::runChild("/usr/bin/xdotool",
                           {"search", "--sync", "--name", "^Ostrelmoor$", "sleep", "1", "mousemove",
                            "--window", "%1", "150", "522", "sleep", "0.3", "click", "1"},
                           20s);
            for (int wait = 0; wait < 30 && !ended; ++wait)
                std::this_thread::sleep_for(100ms);
        }
    });
    const test::ChildRun r =
        test::runChildCapturing(test::programPath(), {"--menu", "--save-dir", (folder / "Saves").string()},
                                90s, (folder / "run").string());
    ended = true;
    player.join();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\n  quit by player (menu)\n  shell: ended on the main menu, 0 save slots in "),
              std::string::npos)
        << r.out;
}

} // namespace
} // namespace om
