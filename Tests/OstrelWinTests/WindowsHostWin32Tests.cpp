// The Windows host's system parts, run under Wine in CI: the WinMM sink's failure text without a sound
// device (and, where one exists, its run and stop), the Win32 window turning messages into the game's
// input and offering the shell's hooks (sound, DPI, full screen, the reveal action's title), the Win32
// helpers, and the flat renderer's CPU path: a 1280 × 720 frame uploaded and presented
// through the flip swap chain, with the present cost printed.
#include "COstrelD3D12/FlatRenderer.hpp"
#include "COstrelD3D12/FlatRendererMath.hpp"
#include "OstrelWin/AudioSinkWin32.hpp"
#include "OstrelWin/HostWin32.hpp"
#include "Support/RequiredDevices.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <mmsystem.h>

namespace om {
namespace {

TEST(WinMMAudioSink, FailsWithTheMMResultWithoutADeviceAndStopsItsFeeder) {
    WinMMAudioSink sink;
    EXPECT_EQ(sink.sampleRate(), 44100.0);
    std::atomic<std::int64_t> calls{0};
    const auto render = [&](float* left, float* right, std::int64_t frames) {
        EXPECT_EQ(frames, 1024);
        for (std::int64_t i = 0; i < frames; ++i)
            left[i] = right[i] = 0.0f;
        calls.fetch_add(1);
    };
    if (waveOutGetNumDevs() == 0) {
        std::printf("no wave-out device: start must fail\n");
        try {
            sink.start(render);
            FAIL() << "started without a device";
        } catch (const AudioSinkError& error) {
            EXPECT_EQ(error.description(), "waveOutOpen failed (MMRESULT 2)");
        }
        EXPECT_FALSE(sink.isRunning());
        sink.stop();
        return;
    }
    // With a device: a second start is ignored, stop waits for the feeder, and a restart runs again.
    for (int run = 0; run < 2; ++run) {
        sink.start(render);
        sink.start(render);
        EXPECT_TRUE(sink.isRunning());
        while (calls.load() < 4)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        sink.stop();
        EXPECT_FALSE(sink.isRunning());
        const std::int64_t after = calls.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(calls.load(), after);
        calls = 0;
    }
}

TEST(Win32Helpers, AnswerForNoWindowAndSleepBriefly) {
    EXPECT_EQ(om_win32_dpi(nullptr), 0u);
    const auto start = std::chrono::steady_clock::now();
    om_win32_sleep_seconds(0);
    om_win32_sleep_seconds(-1);
    om_win32_sleep_seconds(0.004);
    const double slept = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(slept, 0.003);
    EXPECT_LT(slept, 1.0);
}

// A window of the test's own, skipped where the system has no display.
std::unique_ptr<Win32Host> makeWindow() {
    try {
        return std::make_unique<Win32Host>("Ostrelmoor test", 320, 200, false);
    } catch (const Win32Error& error) {
        std::printf("no window here: %s\n", error.what());
        return nullptr;
    }
}

void holdKey(int virtualKey, bool on) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[virtualKey] = on ? 0x80 : 0;
    SetKeyboardState(keys);
}
void holdShift(bool on) { holdKey(VK_SHIFT, on); }

TEST(Win32Host, TurnsMessagesIntoTheGamesInput) {
    const auto host = makeWindow();
    if (!host) OM_MISSING_DEVICE("no window here");
    host->escapeCloses = false;
    const HWND hwnd = static_cast<HWND>(host->windowHandle());
    host->pumpEvents();
    host->drainInput();
    EXPECT_EQ(host->drawableSize(), (DrawableSize{320, 200}));

    holdShift(false);
    SendMessageW(hwnd, WM_KEYDOWN, VK_OEM_PERIOD, 0);
    SendMessageW(hwnd, WM_KEYDOWN, VK_OEM_PERIOD, 1 << 30); // a repeat: marked as one
    SendMessageW(hwnd, WM_KEYUP, VK_OEM_PERIOD, 0);
    SendMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);    // reaches the game
    SendMessageW(hwnd, WM_KEYDOWN, VK_OEM_COMMA, 0); // not a game key
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-5), 7));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(400, 300));
    holdShift(true);
    SendMessageW(hwnd, WM_KEYDOWN, VK_OEM_1, 0);
    holdShift(false);
    const std::vector<InputEvent> events = host->drainInput();
    const std::vector<InputEvent> expected = {
        KeyDownEvent{GameKey::character(U'.'), {}},
        KeyDownEvent{GameKey::character(U'.'), {}, true},
        KeyUpEvent{GameKey::character(U'.')},
        KeyDownEvent{GameKey::named(GameKey::Case::escape), {}},
        MouseDownEvent{MouseButton::left, {-5, 7}, {}},
        MouseUpEvent{MouseButton::left, {400, 300}, {}},
        KeyDownEvent{GameKey::character(U':'), InputModifiers::shift},
    };
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(host->drainInput().empty());

    // A wheel turn towards the user is -1 notch at the cursor in client coordinates.
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)),
                 MAKELPARAM(static_cast<WORD>(origin.x + 10), static_cast<WORD>(origin.y + 20)));
    const std::vector<InputEvent> wheel = host->drainInput();
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(std::get<WheelEvent>(wheel[0]).delta, -1.0f);
    EXPECT_EQ(std::get<WheelEvent>(wheel[0]).point, (Float2{10, 20}));

    // Closing the window ends the pump.
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(host->pumpEvents());
}

TEST(Win32Host, CharacterMessagesBecomeTypedText) {
    const auto host = makeWindow();
    if (!host) GTEST_SKIP() << "no display";
    const HWND hwnd = static_cast<HWND>(host->windowHandle());
    host->pumpEvents();
    host->drainInput();
    holdShift(false);
    holdKey(VK_CONTROL, false);
    SendMessageW(hwnd, WM_CHAR, 0x00C6, 0); // Æ
    SendMessageW(hwnd, WM_CHAR, 0x041F, 0); // П
    SendMessageW(hwnd, WM_CHAR, 0xD83D, 0); // a character beyond the first plane, as two units
    SendMessageW(hwnd, WM_CHAR, 0xDE00, 0);
    SendMessageW(hwnd, WM_CHAR, 0x08, 0); // Backspace's control character: the key event does that
    holdKey(VK_CONTROL, true);
    SendMessageW(hwnd, WM_CHAR, 0x16, 0); // Ctrl+V
    SendMessageW(hwnd, WM_CHAR, U'v', 0);
    holdKey(VK_CONTROL, false);
    const std::vector<InputEvent> expected = {TextInputEvent{0xC6, {}}, TextInputEvent{0x41F, {}},
                                              TextInputEvent{0x1F600, {}}};
    EXPECT_EQ(host->drainInput(), expected);
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(host->pumpEvents());
}

TEST(Win32Host, OffersTheShellsHooks) {
    const auto host = makeWindow();
    if (!host) OM_MISSING_DEVICE("no window here");
    FrameHost& hooks = *host;
    EXPECT_GE(hooks.dpi(), 96u);
    EXPECT_EQ(hooks.revealTitle(), "Show in File Explorer");
    const std::shared_ptr<AudioSink> sink = hooks.audioSink();
    ASSERT_TRUE(dynamic_cast<WinMMAudioSink*>(sink.get()));
    EXPECT_FALSE(sink->isRunning());

    // Full screen fills the monitor and gives the windowed size back.
    EXPECT_EQ(hooks.fullScreen(), false);
    hooks.setFullScreen(true);
    hooks.setFullScreen(true);
    host->pumpEvents();
    EXPECT_EQ(hooks.fullScreen(), true);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(hooks.drawableSize(), (DrawableSize{screenWidth, screenHeight}));
    hooks.setFullScreen(false);
    host->pumpEvents();
    EXPECT_EQ(hooks.fullScreen(), false);
    EXPECT_EQ(hooks.drawableSize(), (DrawableSize{320, 200}));
}

TEST(Win32Host, TheClipboardsUnicodeTextComesAsUtf8) {
    const auto host = makeWindow();
    if (!host) OM_MISSING_DEVICE("no window here");
    const HWND hwnd = static_cast<HWND>(host->windowHandle());
    const std::wstring text = L"Dawn \u2014 the miller's \u57CE";
    ASSERT_TRUE(OpenClipboard(hwnd));
    EmptyClipboard();
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    ASSERT_TRUE(block);
    std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
    FrameHost& hooks = *host;
    EXPECT_EQ(hooks.clipboardText(), "Dawn \xe2\x80\x94 the miller's \xe5\x9f\x8e");
}

TEST(FlatRenderer, RefusesBadArgumentsWithTheirTexts) {
    char error[128] = "untouched";
    om_d3d12* ctx = reinterpret_cast<om_d3d12*>(1);
    EXPECT_EQ(om_d3d12_create(nullptr, 64, 64, 0, &ctx, error, sizeof error),
              FlatRendererMath::invalidArgument);
    EXPECT_EQ(ctx, nullptr);
    EXPECT_STREQ(error, "om_d3d12_create: needs a window and a non-empty size");
    EXPECT_EQ(om_d3d12_resize(nullptr, 1, 1), FlatRendererMath::invalidArgument);
    EXPECT_STREQ(om_d3d12_last_error(nullptr), "");
    EXPECT_EQ(om_d3d12_present_count(nullptr), 0u);
    om_d3d12_destroy(nullptr);
}

TEST(FlatRenderer, PresentsCpuFramesThroughTheSwapChain) {
    const auto host = makeWindow();
    if (!host) OM_MISSING_DEVICE("no window here");
    constexpr std::uint32_t w = 1280, h = 720;
    char error[512] = {};
    om_d3d12* ctx = nullptr;
    const std::int32_t created =
        om_d3d12_create(host->windowHandle(), w, h, OM_D3D12_NO_SCENE, &ctx, error, sizeof error);
    if (created != 0) OM_MISSING_DEVICE(std::string("no Direct3D 12 device here: ") + error);
    EXPECT_EQ(om_d3d12_scene_ready(ctx), 0);
    EXPECT_EQ(om_d3d12_msaa_samples(ctx), 0u);
    EXPECT_EQ(om_d3d12_resize(ctx, 0, 10), FlatRendererMath::invalidArgument);
    EXPECT_EQ(om_d3d12_set_shadow_size(ctx, 1024), FlatRendererMath::invalidArgument); // no scene pass
    std::uint32_t id = 0;
    const float vertex[16] = {};
    const std::uint32_t index[3] = {0, 0, 0};
    EXPECT_EQ(om_d3d12_mesh_create(ctx, vertex, 1, index, 3, &id), FlatRendererMath::invalidArgument);
    std::vector<std::uint32_t> capture(4);
    EXPECT_EQ(om_d3d12_read_capture(ctx, capture.data(), 2, 2), FlatRendererMath::invalidArgument);

    std::vector<std::uint32_t> frame(static_cast<std::size_t>(w) * h, 0xFF336699u);
    ASSERT_EQ(om_d3d12_clear_present(ctx, 0.2f, 0.4f, 0.6f, 1.0f, 0), 0) << om_d3d12_last_error(ctx);
    ASSERT_EQ(om_d3d12_upload_present(ctx, frame.data(), 640, 480, 0), 0) << om_d3d12_last_error(ctx);
    constexpr int presents = 60;
    double presentBefore = 0, waitBefore = 0;
    om_d3d12_blocked_ms(ctx, &presentBefore, &waitBefore);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < presents; ++i)
        ASSERT_EQ(om_d3d12_upload_present(ctx, frame.data(), w, h, 0), 0) << om_d3d12_last_error(ctx);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
        presents;
    EXPECT_EQ(om_d3d12_present_count(ctx), 2u + presents);
    double presentMs = -1, waitMs = -1;
    om_d3d12_blocked_ms(ctx, &presentMs, &waitMs);
    EXPECT_GE(presentMs, 0.0);
    double shadow = -1;
    EXPECT_EQ(om_d3d12_gpu_pass_ms(ctx, &shadow, nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(shadow, 0.0);
    std::printf(
        "CPU-mode present at 1280x720 on %s: %.2f ms per frame (%.2f ms in Present, %.2f ms waiting)\n",
        om_d3d12_adapter_name(ctx), ms, (presentMs - presentBefore) / presents,
        (waitMs - waitBefore) / presents);
    om_d3d12_destroy(ctx);
}

// Wine answers for Windows here when ntdll names its version.
bool underWine() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST(FlatRenderer, TheScenePassBuildsOnWindowsAndFailsAtWinesShaderCompiler) {
    const auto host = makeWindow();
    if (!host) OM_MISSING_DEVICE("no window here");
    char error[512] = {};
    om_d3d12* ctx = nullptr;
    const bool wine = underWine();
    if (om_d3d12_create(host->windowHandle(), 320, 200, 0, &ctx, error, sizeof error) == 0) {
        // A real driver: the whole scene pass exists.
        EXPECT_FALSE(wine) << "Wine's shader compiler now takes the scene's HLSL: this test must learn it";
        EXPECT_EQ(om_d3d12_scene_ready(ctx), 1);
        EXPECT_GE(om_d3d12_shadow_size(ctx), 2048u);
        om_d3d12_destroy(ctx);
        return;
    }
    const std::string text = error;
    if (text.rfind("no hardware adapter", 0) == 0 || text.rfind("D3D12CreateDevice", 0) == 0)
        OM_MISSING_DEVICE("no Direct3D 12 device here: " + text);
    // Only Wine's shader compiler refuses the scene's HLSL (StructuredBuffer and the comparison sampler),
    // and nothing else may have failed.
    EXPECT_TRUE(wine) << "the scene pass failed on Windows: " << text;
    EXPECT_EQ(text.rfind("HLSL VSMesh (vs_5_0) failed: ", 0), 0u) << text;
    EXPECT_EQ(ctx, nullptr);
}

} // namespace
} // namespace om
