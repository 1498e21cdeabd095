// The host-neutral input of the game: mouse, wheel, keys and focus, made by the window hosts and the
// autoplay script and handed to the shell and the game session.
#pragma once

#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>
#include <variant>

namespace om {

enum class MouseButton : std::uint8_t { left, right, middle };

// A bit set: shift 1, control 2, alt 4.
struct InputModifiers {
    static constexpr std::uint8_t shift = 1;
    static constexpr std::uint8_t control = 2;
    static constexpr std::uint8_t alt = 4;

    std::uint8_t bits = 0;

    friend bool operator==(InputModifiers, InputModifiers) = default;
};

// A key the game knows: a function key by number, a character (letters lower-cased) or a named key.
struct GameKey {
    enum class Kind : std::uint8_t {
        f,
        character,
        escape,
        space,
        enter,
        tab,
        del,
        backspace,
        left,
        right,
        up,
        down
    };

    Kind kind = Kind::escape;
    std::int64_t number = 0; // the function key's number
    char32_t character = 0;  // the character of a character key

    static GameKey function(std::int64_t n) { return {Kind::f, n, 0}; }
    static GameKey ch(char32_t c) { return {Kind::character, 0, c}; }
    static GameKey named(Kind kind) { return {kind, 0, 0}; }

    friend bool operator==(const GameKey&, const GameKey&) = default;
};

struct InputEvent {
    struct MouseDown {
        MouseButton button;
        Float2 point; // client pixels, y downwards
        InputModifiers modifiers;
        friend bool operator==(const MouseDown&, const MouseDown&) = default;
    };
    struct MouseUp {
        MouseButton button;
        Float2 point;
        InputModifiers modifiers;
        friend bool operator==(const MouseUp&, const MouseUp&) = default;
    };
    struct MouseMove {
        Float2 point;
        InputModifiers modifiers;
        friend bool operator==(const MouseMove&, const MouseMove&) = default;
    };
    struct Wheel {
        float delta; // 1 is one notch away from the user
        Float2 point;
        friend bool operator==(const Wheel&, const Wheel&) = default;
    };
    struct KeyDown {
        GameKey key;
        InputModifiers modifiers;
        friend bool operator==(const KeyDown&, const KeyDown&) = default;
    };
    struct KeyUp {
        GameKey key;
        friend bool operator==(const KeyUp&, const KeyUp&) = default;
    };
    struct FocusLost {
        friend bool operator==(const FocusLost&, const FocusLost&) = default;
    };

    std::variant<MouseDown, MouseUp, MouseMove, Wheel, KeyDown, KeyUp, FocusLost> value;

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

} // namespace om
