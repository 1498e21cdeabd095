// Match rules: validation order and messages, seat queries, presets, realm colours and the
// saved form of rules and seats.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/GameRules.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace om {
namespace {

using Invalid = GameRules::Invalid;

FactionSlot human(std::optional<std::int64_t> team = std::nullopt) {
    FactionSlot seat = FactionSlot::human();
    seat.team = team;
    return seat;
}

FactionSlot ai(std::optional<std::int64_t> team = std::nullopt) {
    FactionSlot seat = FactionSlot::ai(RivalDifficulty::steady);
    seat.team = team;
    return seat;
}

FactionSlot named(FactionSlot seat, std::string name) {
    seat.name = std::move(name);
    return seat;
}

FactionSlot coloured(FactionSlot seat, RealmColour colour) {
    seat.colour = colour;
    return seat;
}

// The error validate() throws, or nothing when it passes.
std::optional<Invalid> failure(const GameRules& rules) {
    try {
        rules.validate();
    } catch (const Invalid& error) {
        return error;
    }
    return std::nullopt;
}

std::optional<Invalid> localFailure(const GameRules& rules) {
    try {
        rules.validateLocal();
    } catch (const Invalid& error) {
        return error;
    }
    return std::nullopt;
}

GameRules on(MapSize size, std::vector<FactionSlot> seats) { return GameRules(7, size, std::move(seats)); }

TEST(GameRulesTest, MessagesAreExact) {
    const std::vector<std::pair<Invalid, std::string>> cases{
        {Invalid::factionCount(7), "A game needs 1 to 6 realms, not 7."},
        {Invalid::humans(0), "A game needs one or two player realms, not 0."},
        {Invalid::aiWithoutDifficulty(2), "AI realm 3 has no difficulty."},
        {Invalid::mapTooSmall(MapSize::standard, MapSize::large),
         "A Standard map is too small for that many realms (at least Large)."},
        {Invalid::badName(0), "Realm 1 has a name that is blank, too long or holds hidden characters."},
        {Invalid::badTeam(4), "Realm 5 needs team 1 to 4, or no team."},
        {Invalid::sameColour(3), "Realm 4 shares its colour with another realm."},
        {Invalid::localHumans(),
         "A local game needs exactly one human player. Use Host or Join to play together."},
        {Invalid::oneTeam(),
         "Every realm is on one team. Put at least one AI realm on another team, or on none."},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(error.description(), text);
        EXPECT_STREQ(error.what(), text.c_str());
    }
    EXPECT_NE(Invalid::badName(1), Invalid::badTeam(1));
    EXPECT_NE(Invalid::badName(1), Invalid::badName(2));
    EXPECT_NE(Invalid::mapTooSmall(MapSize::large, MapSize::huge),
              Invalid::mapTooSmall(MapSize::standard, MapSize::huge));
}

TEST(GameRulesTest, ValidationChecksRunInOrder) {
    FactionSlot noDifficulty = ai();
    noDifficulty.difficulty.reset();
    const std::vector<std::pair<GameRules, std::optional<Invalid>>> cases{
        {on(MapSize::huge, {}), Invalid::factionCount(0)},
        // Seven seats fail on the count although the humans check would fail too.
        {on(MapSize::huge, std::vector<FactionSlot>(7, human())), Invalid::factionCount(7)},
        {on(MapSize::huge, {named(human(), " x"), coloured(human(), RealmColour::leaf),
                            coloured(human(), RealmColour::leaf), noDifficulty}),
         Invalid::humans(3)},
        {on(MapSize::huge, {ai(), ai()}), Invalid::humans(0)},
        {on(MapSize::standard, {human(), ai(), noDifficulty}), Invalid::aiWithoutDifficulty(2)},
        {on(MapSize::standard, {human(), noDifficulty}), Invalid::aiWithoutDifficulty(1)},
        {on(MapSize::standard, {human(0), ai()}), Invalid::badTeam(0)},
        {on(MapSize::standard, {named(human(0), "a  b"), ai()}), Invalid::badName(0)}, // names before teams
        {on(MapSize::large, {human(), ai(), ai(), coloured(ai(), RealmColour::crimson)}), std::nullopt},
        {on(MapSize::large,
            {coloured(human(), RealmColour::crimson), ai(), ai(5), coloured(ai(), RealmColour::crimson)}),
         Invalid::badTeam(2)},
        {on(MapSize::standard,
            {coloured(human(), RealmColour::crimson), ai(), ai(), coloured(ai(), RealmColour::crimson)}),
         Invalid::sameColour(3)},
        {on(MapSize::standard, {human(2), ai(2), ai(2), ai(2)}), Invalid::oneTeam()},
        {on(MapSize::standard, {human(), ai(), ai(), ai()}),
         Invalid::mapTooSmall(MapSize::standard, MapSize::large)},
        {on(MapSize::large, {human(), ai(), ai(), ai(), ai()}),
         Invalid::mapTooSmall(MapSize::large, MapSize::huge)},
        {on(MapSize::standard, {human(), ai()}), std::nullopt},
        {on(MapSize::standard, {human()}), std::nullopt},
        {on(MapSize::huge, {human(), ai(), ai(), ai(), ai(), ai()}), std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(failure(cases[i].first), cases[i].second) << i;
}

TEST(GameRulesTest, NamesMustBeInCleanedForm) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"Oak Fern", true},
        {" Oak", false},
        {"Oak ", false},
        {"Oak  Fern", false},
        {"Oak\tFern", false},
        {"Oak\u200DFern", false},
        {"    ", false},
        {"", false},
        {std::string(20, 'x'), true},
        {std::string(21, 'x'), false},
        {"e\u0301e\u0301", true},
    };
    for (const auto& [name, passes] : cases) {
        const auto error = failure(on(MapSize::standard, {human(), named(ai(), name)}));
        EXPECT_EQ(error, passes ? std::nullopt : std::optional(Invalid::badName(1))) << name;
    }
}

TEST(GameRulesTest, TeamsAndColours) {
    for (const std::int64_t team : {1, 2, 3, 4})
        EXPECT_EQ(failure(on(MapSize::standard, {human(), ai(team)})), std::nullopt) << team;
    for (const std::int64_t team : {0, 5, -1})
        EXPECT_EQ(failure(on(MapSize::standard, {human(), ai(team)})), Invalid::badTeam(1)) << team;

    // Any number of seats without a colour pass; the later of two equal colours is reported.
    EXPECT_EQ(failure(on(MapSize::huge, {human(), ai(), ai(), ai(), ai(), ai()})), std::nullopt);
    EXPECT_EQ(
        failure(on(MapSize::huge,
                   {human(), coloured(ai(), RealmColour::amber), ai(), coloured(ai(), RealmColour::slate),
                    coloured(ai(), RealmColour::slate), coloured(ai(), RealmColour::amber)})),
        Invalid::sameColour(4));
}

TEST(GameRulesTest, OneTeamNeedsAnAiAndEverySeatOnTheFirstHumansTeam) {
    const std::vector<std::pair<std::vector<FactionSlot>, bool>> cases{
        {{human(2), ai(2), ai(2)}, true},
        {{human(2), ai(2), ai()}, false},
        {{human(), ai(), ai()}, false},      // a human on no team never triggers it
        {{human(1), human(1)}, false},       // no AI seat
        {{human(1), human(1), ai(1)}, true}, // humans included
        {{human(1), human(2), ai(1)}, false},
        {{ai(3), human(3), ai(3)}, true}, // the first human seat need not be seat 0
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto error = failure(on(MapSize::large, cases[i].first));
        EXPECT_EQ(error, cases[i].second ? std::optional(Invalid::oneTeam()) : std::nullopt) << i;
    }
}

TEST(GameRulesTest, LocalGamesNeedExactlyOneHuman) {
    EXPECT_EQ(localFailure(on(MapSize::standard, {human(), ai()})), std::nullopt);
    EXPECT_EQ(localFailure(on(MapSize::standard, {human(), human()})), Invalid::localHumans());
    EXPECT_EQ(failure(on(MapSize::standard, {human(), human()})), std::nullopt);
    // Errors of validate() come first.
    EXPECT_EQ(localFailure(on(MapSize::standard, {human(), human(), ai(), ai()})),
              Invalid::mapTooSmall(MapSize::standard, MapSize::large));
    EXPECT_EQ(localFailure(on(MapSize::standard, {})), Invalid::factionCount(0));
}

TEST(GameRulesTest, SeatQueries) {
    const GameRules rules = on(MapSize::huge, {ai(), human(), ai(1), human(), human(2), human(1)});
    EXPECT_EQ(rules.humanSlot(), 1);
    EXPECT_EQ(rules.aiSlots(), (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(rules.otherSlots(), (std::vector<std::int64_t>{0, 2, 3, 4, 5}));

    const GameRules noHuman = on(MapSize::huge, {ai(), ai()});
    EXPECT_EQ(noHuman.humanSlot(), std::nullopt);
    EXPECT_EQ(noHuman.otherSlots(), (std::vector<std::int64_t>{0, 1}));
    EXPECT_FALSE(noHuman.isHumanOpponent(0));

    // The first human itself and AI seats are never opponents; a second human is one when the
    // teams differ, absent counting as its own team.
    const std::vector<std::tuple<std::optional<std::int64_t>, std::optional<std::int64_t>, bool>> pairs{
        {std::nullopt, std::nullopt, false},
        {1, 1, false},
        {1, std::nullopt, true},
        {std::nullopt, 1, true},
        {1, 2, true},
    };
    for (const auto& [first, second, opponent] : pairs) {
        const GameRules match = on(MapSize::standard, {human(first), ai(second), human(second)});
        EXPECT_FALSE(match.isHumanOpponent(0));
        EXPECT_FALSE(match.isHumanOpponent(1));
        EXPECT_EQ(match.isHumanOpponent(2), opponent);
        EXPECT_FALSE(match.isHumanOpponent(3));
        EXPECT_FALSE(match.isHumanOpponent(-1));
    }
}

TEST(GameRulesTest, Presets) {
    const GameRules classic = GameRules::classic1v1(9, RivalDifficulty::bold);
    EXPECT_EQ(classic.seed, 9u);
    EXPECT_EQ(classic.mapSize, MapSize::large);
    EXPECT_EQ(classic.factions,
              (std::vector<FactionSlot>{FactionSlot::human(), FactionSlot::ai(RivalDifficulty::bold)}));
    EXPECT_EQ(classic.victory, VictoryRules::hallSiege);
    EXPECT_FALSE(classic.tradeEnabled);
    EXPECT_FALSE(classic.diplomacyEnabled);

    EXPECT_EQ(GameRules::solo(3, MapSize::standard), GameRules(3, MapSize::standard, {FactionSlot::human()}));

    const GameRules alone = GameRules::skirmish(1, {});
    EXPECT_EQ(alone, GameRules(1, MapSize::large, {FactionSlot::human()}));
    using enum RivalDifficulty;
    const GameRules four = GameRules::skirmish(1, {gentle, bold, steady, gentle});
    EXPECT_EQ(four.mapSize, MapSize::huge);
    EXPECT_EQ(four.factions,
              (std::vector<FactionSlot>{FactionSlot::human(), FactionSlot::ai(gentle), FactionSlot::ai(bold),
                                        FactionSlot::ai(steady), FactionSlot::ai(gentle)}));
    EXPECT_EQ(GameRules::skirmish(1, {bold, bold, bold}).mapSize, MapSize::large);
    // A given size is kept even when too small; validation reports it.
    const GameRules cramped = GameRules::skirmish(1, {bold, bold, bold}, MapSize::standard);
    EXPECT_EQ(cramped.mapSize, MapSize::standard);
    EXPECT_EQ(failure(cramped), Invalid::mapTooSmall(MapSize::standard, MapSize::large));
}

TEST(GameRulesTest, RealmColours) {
    const std::vector<std::tuple<RealmColour, std::string_view, std::string_view, std::uint32_t>> table{
        {RealmColour::crimson, "crimson", "Crimson", 0xB83A3A},
        {RealmColour::amber, "amber", "Amber", 0xD9952B},
        {RealmColour::leaf, "leaf", "Leaf", 0x4F8F3F},
        {RealmColour::azure, "azure", "Azure", 0x3A73B8},
        {RealmColour::violet, "violet", "Violet", 0x7A4FA8},
        {RealmColour::slate, "slate", "Slate", 0x5E6670},
    };
    ASSERT_EQ(allCases<RealmColour>().size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& [colour, written, display, value] = table[i];
        EXPECT_EQ(allCases<RealmColour>()[i], colour);
        EXPECT_EQ(json::encode(colour), "\"" + std::string(written) + "\"");
        EXPECT_EQ(name(colour), display);
        EXPECT_EQ(rgb(colour), value);
    }
}

TEST(GameRulesTest, SavedForm) {
    GameRules rules(18446744073709551615u, MapSize::huge,
                    {named(coloured(human(2), RealmColour::azure), "Oak Fern"),
                     FactionSlot::ai(RivalDifficulty::gentle)});
    rules.tradeEnabled = true;
    const std::string text = json::encode(rules);
    EXPECT_EQ(text,
              R"({"seed":18446744073709551615,"mapSize":256,"factions":[{"kind":"human","name":"Oak Fern",)"
              R"("colour":"azure","team":2},{"kind":"ai","difficulty":"gentle"}],"victory":"hallSiege",)"
              R"("tradeEnabled":true,"diplomacyEnabled":false})");
    EXPECT_EQ(json::decode<GameRules>(text), rules);

    EXPECT_EQ(json::decode<FactionSlot>(R"({"kind":"ai"})"), (FactionSlot{FactionKind::ai, {}, {}, {}, {}}));
    const std::vector<std::string> broken{
        R"({"difficulty":"bold"})",
        R"({"kind":"robot"})",
        R"({"kind":"ai","difficulty":"fierce"})",
        R"({"kind":"ai","colour":"teal"})",
    };
    for (const std::string& seat : broken)
        EXPECT_THROW(json::decode<FactionSlot>(seat), json::DecodeError) << seat;

    const std::string good = R"({"seed":1,"mapSize":128,"factions":[],"victory":"hallSiege",)"
                             R"("tradeEnabled":false,"diplomacyEnabled":false})";
    EXPECT_NO_THROW(json::decode<GameRules>(good));
    const std::vector<std::pair<std::string, std::string>> edits{
        {R"("tradeEnabled":false,)", ""},    {R"("victory":"hallSiege",)", ""},
        {R"("hallSiege")", R"("conquest")"}, {"128", "160"},
        {R"("seed":1)", R"("seed":-1)"},
    };
    for (const auto& [from, to] : edits) {
        std::string text2 = good;
        text2.replace(text2.find(from), from.size(), to);
        EXPECT_THROW(json::decode<GameRules>(text2), json::DecodeError) << text2;
    }
}

} // namespace
} // namespace om
