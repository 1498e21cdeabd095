// The input vocabulary between the window host and the game: mouse buttons, modifier sets, keys and the
// events built from them. Plain values that name nothing of any window system; the window host and the
// scripted autoplay produce the same events.
#pragma once

#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <variant>

namespace om {

enum class MouseButton : std::uint8_t { left, right, middle };

// A set of modifier keys as bits; bits outside the named ones stay in the value and take part in
// comparisons.
struct InputModifiers {
    std::int64_t rawValue = 0;

    constexpr InputModifiers() = default;
    constexpr explicit InputModifiers(std::int64_t raw) : rawValue(raw) {}

    static const InputModifiers shift;
    static const InputModifiers control;
    static const InputModifiers alt;

    constexpr bool contains(InputModifiers m) const { return (rawValue & m.rawValue) == m.rawValue; }
    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr void insert(InputModifiers m) { rawValue |= m.rawValue; }
    constexpr void remove(InputModifiers m) { rawValue &= ~m.rawValue; }
    friend constexpr InputModifiers operator|(InputModifiers a, InputModifiers b) {
        return InputModifiers(a.rawValue | b.rawValue);
    }
    friend constexpr InputModifiers operator&(InputModifiers a, InputModifiers b) {
        return InputModifiers(a.rawValue & b.rawValue);
    }
    friend constexpr InputModifiers operator^(InputModifiers a, InputModifiers b) {
        return InputModifiers(a.rawValue ^ b.rawValue);
    }
    friend constexpr InputModifiers operator-(InputModifiers a, InputModifiers b) {
        return InputModifiers(a.rawValue & ~b.rawValue);
    }
    friend constexpr bool operator==(InputModifiers, InputModifiers) = default;
};

inline constexpr InputModifiers InputModifiers::shift{1};
inline constexpr InputModifiers InputModifiers::control{2};
inline constexpr InputModifiers InputModifiers::alt{4};

// A key: a named key, a function key by its number (1 to 12) or a printable character (letters in lower
// case, digits, and the symbols the host maps). Equal when the same case with equal payloads.
struct GameKey {
    enum class Case : std::uint8_t {
        escape,
        space,
        enter,
        tab,
        del,
        backspace,
        left,
        right,
        up,
        down,
        home,
        end,
        f,
        character
    };

    Case kind = Case::escape;
    std::int64_t number = 0; // the function key's number
    char32_t ch = 0;         // the character of `character`

    static constexpr GameKey named(Case c) { return GameKey{c, 0, 0}; }
    static constexpr GameKey function(std::int64_t n) { return GameKey{Case::f, n, 0}; }
    static constexpr GameKey character(char32_t c) { return GameKey{Case::character, 0, c}; }

    friend constexpr bool operator==(const GameKey& a, const GameKey& b) {
        if (a.kind != b.kind) return false;
        if (a.kind == Case::f) return a.number == b.number;
        if (a.kind == Case::character) return a.ch == b.ch;
        return true;
    }
};

// A mouse button went down or up at a point with the modifiers held then.
struct MouseDownEvent {
    MouseButton button;
    Float2 point;
    InputModifiers modifiers;
    friend bool operator==(const MouseDownEvent&, const MouseDownEvent&) = default;
};
struct MouseUpEvent {
    MouseButton button;
    Float2 point;
    InputModifiers modifiers;
    friend bool operator==(const MouseUpEvent&, const MouseUpEvent&) = default;
};
struct MouseMoveEvent {
    Float2 point;
    InputModifiers modifiers;
    friend bool operator==(const MouseMoveEvent&, const MouseMoveEvent&) = default;
};
// Delta in notches (one raw step of 120 is 1.0), positive away from the user.
struct WheelEvent {
    float delta = 0;
    Float2 point;
    friend bool operator==(const WheelEvent&, const WheelEvent&) = default;
};
// Once per press; while the key is held the system's automatic repeats follow with `repeat` set. Only
// the editing keys of a focused text field act on a repeat.
struct KeyDownEvent {
    GameKey key;
    InputModifiers modifiers;
    bool repeat = false;
    friend bool operator==(const KeyDownEvent&, const KeyDownEvent&) = default;
};
struct KeyUpEvent {
    GameKey key;
    friend bool operator==(const KeyUpEvent&, const KeyUpEvent&) = default;
};
struct FocusLostEvent {
    friend bool operator==(const FocusLostEvent&, const FocusLostEvent&) = default;
};
// One character the system's text input produced (the keyboard layout, dead keys and input methods
// applied), with the modifiers held then. Text reaches text fields only this way; the key events of the
// same presses still arrive for the shortcuts.
struct TextInputEvent {
    char32_t ch = 0;
    InputModifiers modifiers;
    friend bool operator==(const TextInputEvent&, const TextInputEvent&) = default;
};

using InputEvent = std::variant<MouseDownEvent, MouseUpEvent, MouseMoveEvent, WheelEvent, KeyDownEvent,
                                KeyUpEvent, FocusLostEvent, TextInputEvent>;

// Whether the modifiers make a key a shortcut, which never types: Ctrl or Alt alone. Ctrl and Alt
// together are the AltGr key of many layouts, which types letters.
constexpr bool isShortcut(InputModifiers m) {
    return m.contains(InputModifiers::control) != m.contains(InputModifiers::alt);
}

// Whether a character from the text input may be typed: not a control character.
constexpr bool isTypedCharacter(char32_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c <= 0x10FFFF &&
           !(c >= 0xD800 && c <= 0xDFFF);
}

// A raw wheel step in units of 120 per notch.
constexpr float wheelNotches(std::int64_t rawStep) { return static_cast<float>(rawStep) / 120.0f; }

} // namespace om

template <>
struct std::hash<om::GameKey> {
    std::size_t operator()(const om::GameKey& k) const noexcept {
        std::size_t h = static_cast<std::size_t>(k.kind) * 0x9E3779B97F4A7C15ull;
        if (k.kind == om::GameKey::Case::f) h ^= std::hash<std::int64_t>{}(k.number) + 0x7F4A7C15u + (h << 6);
        if (k.kind == om::GameKey::Case::character)
            h ^= std::hash<std::uint32_t>{}(static_cast<std::uint32_t>(k.ch)) + 0x7F4A7C15u + (h << 6);
        return h;
    }
};
