// The SDL2 window: creation, the event pump and its translation into input, presenting CPU frames.
#include "OstrelWin/HostSdl.hpp"

#include "OstrelCore/Core/Text/Utf8.hpp"
#include "OstrelWin/AudioSinkSdl.hpp"
#include "OstrelWin/PlatformHelpers.hpp"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <thread>

extern char** environ;

namespace om {

namespace {

InputModifiers modifiers(Uint16 mod) {
    InputModifiers m;
    if (mod & KMOD_SHIFT) m.insert(InputModifiers::shift);
    if (mod & KMOD_CTRL) m.insert(InputModifiers::control);
    if (mod & KMOD_ALT) m.insert(InputModifiers::alt);
    return m;
}

std::optional<MouseButton> mouseButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::middle;
    default:
        return std::nullopt;
    }
}

} // namespace

SdlHost::SdlHost(const std::string& title, std::int64_t width, std::int64_t height, bool fullScreen) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw SdlError("SDL_CreateWindow",
                       "a window of " + std::to_string(width) + "x" + std::to_string(height));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("SDL_InitSubSystem", SDL_GetError());
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               static_cast<int>(width), static_cast<int>(height),
                               SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw SdlError("SDL_CreateWindow", reason);
    }
    // No vertical sync: the frame cap alone paces the loops.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw SdlError("SDL_CreateRenderer", reason);
    }
    if (fullScreen) setFullScreen(true);
    // SDL starts its text input with the video; it runs only while a text field has the focus.
    SDL_StopTextInput();
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
}

SdlHost::~SdlHost() {
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DrawableSize SdlHost::drawableSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return {std::max(w, 1), std::max(h, 1)};
}

Float2 SdlHost::pixelPoint(float x, float y) const {
    // Mouse positions come in window units; the game takes pixels.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const DrawableSize pixels = drawableSize();
    const float sx = ww > 0 ? static_cast<float>(pixels.width) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(pixels.height) / static_cast<float>(wh) : 1.0f;
    return {x * sx, y * sy};
}

bool SdlHost::pumpEvents() {
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event))
        handle(event);
    return !closed_;
}

void SdlHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        closed_ = true;
        return;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.push_back({FocusLostEvent{}});
        return;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        const Uint16 mod = event.key.keysym.mod;
        // Alt+Enter and F11 toggle full screen and never reach the game; a held key toggles once.
        if ((key == SDLK_RETURN && (mod & KMOD_ALT)) || key == SDLK_F11) {
            if (!event.key.repeat) setFullScreen(!fullScreen_);
            return;
        }
        if (key == SDLK_ESCAPE && escapeCloses) {
            closed_ = true;
            return;
        }
        const std::optional<GameKey> game = gameKey(key, (mod & KMOD_SHIFT) != 0);
        // A held key's repeats come marked, so that only a text field's editing keys act on them.
        if (game) input_.push_back({KeyDownEvent{*game, modifiers(mod), event.key.repeat != 0}});
        return;
    }
    case SDL_TEXTINPUT: {
        // A shortcut never types its letter.
        const InputModifiers held = modifiers(static_cast<Uint16>(SDL_GetModState()));
        if (isShortcut(held)) return;
        for (const char32_t c : Utf8::decode(event.text.text))
            if (isTypedCharacter(c)) input_.push_back({TextInputEvent{c, held}});
        return;
    }
    case SDL_KEYUP:
        if (const auto game = gameKey(event.key.keysym.sym, (event.key.keysym.mod & KMOD_SHIFT) != 0))
            input_.push_back({KeyUpEvent{*game}});
        return;
    case SDL_MOUSEMOTION:
        input_.push_back({MouseMoveEvent{
            pixelPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
            modifiers(static_cast<Uint16>(SDL_GetModState()))}});
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto button = mouseButton(event.button.button);
        if (!button) return;
        const Float2 point =
            pixelPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        const InputModifiers mods = modifiers(static_cast<Uint16>(SDL_GetModState()));
        // The mouse stays with the window between a press and its release, even outside it.
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            SDL_CaptureMouse(SDL_TRUE);
            input_.push_back({MouseDownEvent{*button, point, mods}});
        } else {
            SDL_CaptureMouse(SDL_FALSE);
            input_.push_back({MouseUpEvent{*button, point, mods}});
        }
        return;
    }
    case SDL_MOUSEWHEEL: {
        float notches = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches == 0) return;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        input_.push_back({WheelEvent{notches, pixelPoint(static_cast<float>(x), static_cast<float>(y))}});
        return;
    }
    default:
        return;
    }
}

std::optional<GameKey> SdlHost::gameKey(std::int32_t keycode, bool shift) {
    using K = GameKey::Case;
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return GameKey::function(keycode - SDLK_F1 + 1);
    if (keycode >= SDLK_a && keycode <= SDLK_z) return GameKey::character(static_cast<char32_t>(keycode));
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return GameKey::character(static_cast<char32_t>(keycode));
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9)
        return GameKey::character(U'1' + static_cast<char32_t>(keycode - SDLK_KP_1));
    switch (keycode) {
    case SDLK_KP_0:
        return GameKey::character(U'0');
    case SDLK_ESCAPE:
        return GameKey::named(K::escape);
    case SDLK_SPACE:
        return GameKey::named(K::space);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return GameKey::named(K::enter);
    case SDLK_TAB:
        return GameKey::named(K::tab);
    case SDLK_DELETE:
        return GameKey::named(K::del);
    case SDLK_BACKSPACE:
        return GameKey::named(K::backspace);
    case SDLK_LEFT:
        return GameKey::named(K::left);
    case SDLK_RIGHT:
        return GameKey::named(K::right);
    case SDLK_UP:
        return GameKey::named(K::up);
    case SDLK_DOWN:
        return GameKey::named(K::down);
    case SDLK_HOME:
        return GameKey::named(K::home);
    case SDLK_END:
        return GameKey::named(K::end);
    case SDLK_EQUALS:
    case SDLK_PLUS:
    case SDLK_KP_PLUS:
        return GameKey::character(U'+');
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return GameKey::character(U'-');
    case SDLK_SLASH:
    case SDLK_KP_DIVIDE:
        return GameKey::character(U'/');
    case SDLK_BACKQUOTE:
        return GameKey::character(U'`');
    // The address field of the join page takes "." and ":".
    case SDLK_PERIOD:
    case SDLK_KP_PERIOD:
        return GameKey::character(U'.');
    case SDLK_COLON:
        return GameKey::character(U':');
    case SDLK_SEMICOLON:
        if (shift) return GameKey::character(U':');
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

bool SdlHost::show(RenderBackend& backend) {
    if (backend.info().presents) return !closed_;
    if (closed_) return false;
    const auto* inspectable = dynamic_cast<const HostClearInspectable*>(&backend);
    if (!inspectable) return false;
    const std::optional<HostSurface> surface = inspectable->hostSurface();
    if (!surface || surface->width() <= 0 || surface->height() <= 0) return false;
    if (!texture_ || textureWidth_ != surface->width() || textureHeight_ != surface->height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        // 0xAARRGGBB words are SDL's ARGB8888.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     static_cast<int>(surface->width()), static_cast<int>(surface->height()));
        textureWidth_ = texture_ ? surface->width() : 0;
        textureHeight_ = texture_ ? surface->height() : 0;
        if (!texture_) return false;
    }
    if (SDL_UpdateTexture(texture_, nullptr, surface->pixels().data(),
                          static_cast<int>(surface->width() * 4)) != 0)
        return false;
    if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) return false;
    SDL_RenderPresent(renderer_);
    return true;
}

std::vector<InputEvent> SdlHost::drainInput() {
    std::vector<InputEvent> out;
    out.swap(input_);
    input_.reserve(out.capacity());
    return out;
}

void SdlHost::drainInputInto(std::vector<InputEvent>& into) {
    // The two lists trade places, each keeping its storage.
    into.clear();
    into.swap(input_);
}

void SdlHost::keepAwake(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void SdlHost::setTextInput(bool on) {
    if (on == textInput_) return;
    textInput_ = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

std::optional<std::string> SdlHost::clipboardText() {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    std::string out = text;
    SDL_free(text);
    return out;
}

void SdlHost::setFullScreen(bool on) {
    if (on == fullScreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullScreen_ = on;
}

std::shared_ptr<AudioSink> SdlHost::audioSink() { return std::make_shared<SdlAudioSink>(); }

std::uint32_t SdlHost::dpi() const { return PlatformHelpers::dpi(window_); }

void SdlHost::reveal(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string path = folder.string();
    std::string program = "xdg-open";
    char* const argv[] = {program.data(), path.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return;
    // Reaped on its own thread, so no zombie is left and the frame does not wait for the file manager.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

} // namespace om
