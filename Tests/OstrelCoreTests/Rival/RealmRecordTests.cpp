// AI levels, who a realm is, and the record of a front with its news lines, and their saved forms.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Rival/Frontier/FrontierState.hpp"
#include "OstrelCore/Rival/Realm/RealmInfo.hpp"
#include "OstrelCore/Rival/RivalDifficulty.hpp"
#include "Support/JsonKeys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om {
namespace {

TEST(RivalDifficulties, TablesOfEveryLevel) {
    struct Row {
        RivalDifficulty level;
        std::string_view raw, name;
        std::int64_t firstRaidDay, raidParty, towers, savingExtras, cooldown;
        bool scoutsAtOnce;
    };
    const Row rows[] = {
        {RivalDifficulty::gentle, "gentle", "Gentle", 6, 3, 3, 1, 43200, false},
        {RivalDifficulty::steady, "steady", "Steady", 4, 5, 4, 1, 21600, true},
        {RivalDifficulty::bold, "bold", "Bold", 3, 8, 6, 2, 14400, false},
    };
    ASSERT_EQ(enumCount<RivalDifficulty>, 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        EXPECT_EQ(allCases<RivalDifficulty>()[i], r.level);
        EXPECT_EQ(rawValue(r.level), r.raw);
        EXPECT_EQ(json::encode(r.level), "\"" + std::string(r.raw) + "\"");
        EXPECT_EQ(name(r.level), r.name);
        EXPECT_EQ(firstRaidDay(r.level), r.firstRaidDay);
        EXPECT_EQ(raidParty(r.level), r.raidParty);
        EXPECT_EQ(towers(r.level), r.towers);
        EXPECT_EQ(savingExtras(r.level), r.savingExtras);
        EXPECT_EQ(raidCooldownTicks(r.level), r.cooldown);
        EXPECT_EQ(scoutsAtOnce(r.level), r.scoutsAtOnce);
    }
    EXPECT_EQ(blurb(RivalDifficulty::gentle), "A quiet neighbour: small, rare raids, never before day 6.");
    EXPECT_EQ(blurb(RivalDifficulty::steady), "Grows steadily and tests your edges from day 4.");
    EXPECT_EQ(blurb(RivalDifficulty::bold), "Pushes its frontier hard and raids from day 3.");
    EXPECT_EQ(raidCooldownTicks(RivalDifficulty::bold), SimClock::ticks(12 * 60.0));
    for (const char* text : {R"("Steady")", R"("hard")", "1", R"("")"})
        EXPECT_THROW(json::decode<RivalDifficulty>(text), json::DecodeError) << text;
}

TEST(FrontierOutcomes, RawStringsAndReversal) {
    EXPECT_EQ(json::encode(FrontierOutcome::victory), R"("victory")");
    EXPECT_EQ(json::decode<FrontierOutcome>(R"("defeat")"), FrontierOutcome::defeat);
    EXPECT_THROW(json::decode<FrontierOutcome>(R"("Victory")"), json::DecodeError);
    EXPECT_EQ(reversed(FrontierOutcome::victory), FrontierOutcome::defeat);
    EXPECT_EQ(reversed(FrontierOutcome::defeat), FrontierOutcome::victory);
}

TEST(RealmInfos, NamesAndSavedForm) {
    EXPECT_EQ(RealmInfo::names.size(), 8u);
    EXPECT_EQ(RealmInfo::names.front(), "Oakmere");
    EXPECT_EQ(RealmInfo::names[3], "Willowby");
    EXPECT_EQ(RealmInfo::names.back(), "Heathervale");

    const RealmInfo plain = json::decode<RealmInfo>(R"({"name":"Fernhollow","isAI":true})");
    EXPECT_EQ(plain.name, "Fernhollow");
    EXPECT_TRUE(plain.isAI);
    EXPECT_FALSE(plain.difficulty || plain.humanOpponent || plain.team);
    EXPECT_EQ(json::encode(plain), R"({"name":"Fernhollow","isAI":true})");

    EXPECT_FALSE(plain.colour);

    const RealmInfo full{"Mossgate", false, RivalDifficulty::bold, true, 2, RealmColour::violet};
    EXPECT_EQ(json::encode(full),
              R"({"name":"Mossgate","isAI":false,"difficulty":"bold","humanOpponent":true,)"
              R"("team":2,"colour":"violet"})");
    EXPECT_EQ(json::decode<RealmInfo>(json::encode(full)), full);

    for (const char* text :
         {R"({"isAI":true})", R"({"name":"A"})", R"({"name":"A","isAI":"yes"})",
          R"({"name":"A","isAI":true,"difficulty":"mild"})", R"({"name":"A","isAI":true,"team":"red"})",
          R"({"name":"A","isAI":true,"colour":"pink"})"})
        EXPECT_THROW(json::decode<RealmInfo>(text), json::DecodeError) << text;
}

TEST(FrontierStates, FreshRecordSavedForm) {
    const FrontierState fresh("Thornwick", RivalDifficulty::gentle);
    EXPECT_EQ(json::encode(fresh), R"({"rivalName":"Thornwick","difficulty":"gentle","playerSiege":0,)"
                                   R"("rivalSiege":0,"raidsSeen":0,"notes":[],"raidersInLand":0})");
    EXPECT_EQ(json::decode<FrontierState>(json::encode(fresh)), fresh);

    FrontierState full = fresh;
    full.playerSiege = 3;
    full.rivalSiege = 9;
    full.outcome = FrontierOutcome::defeat;
    full.outcomeTick = 5000;
    full.metTick = 0;
    full.raidsSeen = 2;
    full.raidersInLand = 4;
    full.note(100, "Raiders cross the border", true, "Our raiders cross their border", false);
    const json::Value v = json::toJson(full);
    EXPECT_EQ(test::keysOf(v), (std::vector<std::string>{"rivalName", "difficulty", "playerSiege",
                                                         "rivalSiege", "outcome", "outcomeTick", "metTick",
                                                         "raidsSeen", "notes", "raidersInLand", "mirrored"}));
    EXPECT_EQ(json::write(v.as_object().at("outcome")), R"("defeat")");
    EXPECT_EQ(json::write(v.as_object().at("notes")),
              R"([{"tick":100,"text":"Raiders cross the border","alarm":true}])");
    EXPECT_EQ(json::fromJson<FrontierState>(v), full);

    for (const char* key :
         {"rivalName", "difficulty", "playerSiege", "rivalSiege", "raidsSeen", "notes", "raidersInLand"}) {
        json::Value missing = v;
        missing.as_object().erase(key);
        EXPECT_THROW(json::fromJson<FrontierState>(missing), json::DecodeError) << key;
    }
    for (const auto& [key, text] :
         {std::pair{"outcome", R"("won")"}, std::pair{"notes", R"([{"tick":1,"text":"x"}])"},
          std::pair{"mirrored", "{}"}, std::pair{"metTick", "true"}}) {
        json::Value wrong = v;
        wrong.as_object()[key] = json::parse(text);
        EXPECT_THROW(json::fromJson<FrontierState>(wrong), json::DecodeError) << key;
    }
}

TEST(FrontierStates, NotesKeepTheNewestSixteen) {
    FrontierState f("Ashcombe", RivalDifficulty::steady);
    for (int i = 1; i <= 15; ++i)
        f.note(i, "line " + std::to_string(i), false);
    ASSERT_EQ(f.notes.size(), 15u);
    EXPECT_EQ(f.notes.front().text, "line 1");
    f.note(16, "line 16", false);
    f.note(17, "line 17", true);
    ASSERT_EQ(f.notes.size(), 16u);
    EXPECT_EQ(f.notes.front(), (FrontierNote{2, "line 2", false}));
    EXPECT_EQ(f.notes.back(), (FrontierNote{17, "line 17", true}));
    EXPECT_FALSE(f.mirrored);

    // An over-long list read from a save is cut back to sixteen by the next line.
    for (int i = 18; i <= 30; ++i)
        f.notes.push_back({i, "extra", false});
    f.note(31, "line 31", false);
    ASSERT_EQ(f.notes.size(), 16u);
    EXPECT_EQ(f.notes.back().tick, 31);
    EXPECT_EQ(f.notes.front().tick, 16);
}

TEST(FrontierStates, TwoSidedNoteMirrorsWithoutLimit) {
    FrontierState f("Willowby", RivalDifficulty::bold);
    for (int i = 0; i < 20; ++i)
        f.note(i, "ours", false, "theirs", true);
    EXPECT_EQ(f.notes.size(), 16u);
    ASSERT_TRUE(f.mirrored);
    EXPECT_EQ(f.mirrored->size(), 20u);
    EXPECT_EQ(f.mirrored->front(), (FrontierNote{0, "theirs", true}));
}

TEST(FrontierStates, TurnedRound) {
    FrontierState f("Brackenford", RivalDifficulty::bold);
    f.playerSiege = 4;
    f.rivalSiege = 11;
    f.outcome = FrontierOutcome::victory;
    f.outcomeTick = 900;
    f.metTick = 120;
    f.raidsSeen = 3;
    f.raidersInLand = 2;
    f.note(130, "They were sighted", false, "We were sighted", false);

    const FrontierState t = f.turnedRound("Oakmere");
    EXPECT_EQ(t.rivalName, "Oakmere");
    EXPECT_EQ(t.difficulty, RivalDifficulty::bold);
    EXPECT_EQ(t.playerSiege, 11);
    EXPECT_EQ(t.rivalSiege, 4);
    EXPECT_EQ(t.outcome, FrontierOutcome::defeat);
    EXPECT_EQ(t.outcomeTick, 900);
    EXPECT_EQ(t.metTick, 120);
    EXPECT_EQ(t.raidsSeen, 3);
    EXPECT_TRUE(t.notes.empty());
    EXPECT_EQ(t.raidersInLand, 0);
    EXPECT_FALSE(t.mirrored);

    f.outcome.reset();
    EXPECT_FALSE(f.turnedRound("x").outcome);
    f.outcome = FrontierOutcome::defeat;
    EXPECT_EQ(f.turnedRound("x").outcome, FrontierOutcome::victory);
}

} // namespace
} // namespace om
