// The Windows virtual-key table: named keys, letters in lower case, both digit rows, the symbol keys, and
// "." and ":" for typing an address; keys the game does not use give nothing; and the UTF-16 units of the
// character messages joined into characters.
#include "OstrelWin/VirtualKeys.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace om {
namespace {

TEST(VirtualKeys, MapsTheGamesKeys) {
    using K = GameKey::Case;
    struct Case {
        std::uint32_t vk;
        bool shift;
        std::optional<GameKey> key;
    };
    const Case cases[] = {
        {0x70, false, GameKey::function(1)},
        {0x7B, false, GameKey::function(12)},
        {0x1B, false, GameKey::named(K::escape)},
        {0x20, false, GameKey::named(K::space)},
        {0x0D, false, GameKey::named(K::enter)},
        {0x09, false, GameKey::named(K::tab)},
        {0x2E, false, GameKey::named(K::del)},
        {0x08, false, GameKey::named(K::backspace)},
        {0x25, false, GameKey::named(K::left)},
        {0x28, false, GameKey::named(K::down)},
        {0x24, false, GameKey::named(K::home)},
        {0x23, false, GameKey::named(K::end)},
        {'A', true, GameKey::character(U'a')},
        {'Z', false, GameKey::character(U'z')},
        {'0', false, GameKey::character(U'0')},
        {0x65, false, GameKey::character(U'5')},
        {0x60, false, GameKey::character(U'0')},
        {0xBB, false, GameKey::character(U'+')},
        {0x6B, false, GameKey::character(U'+')},
        {0xBD, false, GameKey::character(U'-')},
        {0x6D, false, GameKey::character(U'-')},
        {0xBF, false, GameKey::character(U'/')},
        {0x6F, false, GameKey::character(U'/')},
        {0xC0, false, GameKey::character(U'`')},
        {0xBE, false, GameKey::character(U'.')},
        {0x6E, false, GameKey::character(U'.')},
        {0xBA, true, GameKey::character(U':')},
        {0xBA, false, std::nullopt},
        {0xBC, false, std::nullopt}, // comma
        {0x21, false, std::nullopt}, // Page Up
        {0x10, false, std::nullopt}, // Shift itself
        {0x6A, false, std::nullopt}, // numpad "*"
        {0x7C, false, std::nullopt}, // F13
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeys::gameKey(c.vk, c.shift), c.key) << std::hex << c.vk << " shift " << c.shift;
}

TEST(VirtualKeys, CharacterMessagesJoinSurrogatePairs) {
    struct Case {
        std::vector<std::uint32_t> units;
        std::vector<char32_t> typed;
    };
    const Case cases[] = {
        {{U'a', 0xE9, 0x0416, 0x57CE}, {U'a', 0xE9, 0x0416, 0x57CE}}, // one unit each: a, é, Ж, 城
        {{0xD83D, 0xDE00}, {0x1F600}}, // a pair: one character beyond the plane
        {{0xD840, 0xDC0B, U'x'}, {0x2000B, U'x'}},
        {{0xDE00, U'b'}, {U'b'}}, // a low surrogate alone is dropped
        {{0xD83D, U'c'}, {U'c'}}, // so is a high one without its partner
        {{0xD83D, 0xD83D, 0xDE00}, {0x1F600}},
    };
    for (const Case& c : cases) {
        VirtualKeys::CharacterUnits units;
        std::vector<char32_t> typed;
        for (const std::uint32_t unit : c.units)
            if (const auto ch = units.take(unit)) typed.push_back(*ch);
        EXPECT_EQ(typed, c.typed) << std::hex << c.units.front();
    }
}

} // namespace
} // namespace om
