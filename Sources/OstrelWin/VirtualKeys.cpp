// The virtual-key table.
#include "OstrelWin/VirtualKeys.hpp"

namespace om::VirtualKeys {

std::optional<GameKey> gameKey(std::uint32_t vk, bool shift) {
    using K = GameKey::Case;
    if (vk >= 0x70 && vk <= 0x7B) return GameKey::function(vk - 0x70 + 1); // F1 … F12
    if (vk >= '0' && vk <= '9') return GameKey::character(static_cast<char32_t>(vk));
    if (vk >= 0x60 && vk <= 0x69) return GameKey::character(U'0' + static_cast<char32_t>(vk - 0x60));
    if (vk >= 'A' && vk <= 'Z') return GameKey::character(static_cast<char32_t>(vk - 'A' + 'a'));
    switch (vk) {
    case 0x1B: // VK_ESCAPE
        return GameKey::named(K::escape);
    case 0x20: // VK_SPACE
        return GameKey::named(K::space);
    case 0x0D: // VK_RETURN
        return GameKey::named(K::enter);
    case 0x09: // VK_TAB
        return GameKey::named(K::tab);
    case 0x2E: // VK_DELETE
        return GameKey::named(K::del);
    case 0x08: // VK_BACK
        return GameKey::named(K::backspace);
    case 0x25:
        return GameKey::named(K::left);
    case 0x27:
        return GameKey::named(K::right);
    case 0x26:
        return GameKey::named(K::up);
    case 0x28:
        return GameKey::named(K::down);
    case 0x24: // VK_HOME
        return GameKey::named(K::home);
    case 0x23: // VK_END
        return GameKey::named(K::end);
    case 0xBB: // VK_OEM_PLUS
    case 0x6B: // VK_ADD
        return GameKey::character(U'+');
    case 0xBD: // VK_OEM_MINUS
    case 0x6D: // VK_SUBTRACT
        return GameKey::character(U'-');
    case 0xBF: // VK_OEM_2, the "/" key
    case 0x6F: // VK_DIVIDE
        return GameKey::character(U'/');
    case 0xC0: // VK_OEM_3, the grave-accent key
        return GameKey::character(U'`');
    case 0xBE: // VK_OEM_PERIOD
    case 0x6E: // VK_DECIMAL
        return GameKey::character(U'.');
    case 0xBA: // VK_OEM_1, ";" and ":" on a US layout
        if (shift) return GameKey::character(U':');
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<char32_t> CharacterUnits::take(std::uint32_t unit) {
    const char16_t high = pendingHigh;
    pendingHigh = 0;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        pendingHigh = static_cast<char16_t>(unit);
        return std::nullopt;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (high == 0) return std::nullopt;
        return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00);
    }
    if (unit > 0xFFFF) return std::nullopt;
    return static_cast<char32_t>(unit);
}

} // namespace om::VirtualKeys
