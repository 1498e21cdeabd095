// The lobby model: the default setup, seat normalisation, the seat operations, the rules a setup
// makes and its saved form.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/NewGameSetup.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om {
namespace {

using Kind = LobbySlot::Kind;

std::vector<Kind> kinds(const NewGameSetup& setup) {
    std::vector<Kind> out;
    for (const LobbySlot& seat : setup.slots())
        out.push_back(seat.kind);
    return out;
}

std::vector<RealmColour> colours(const NewGameSetup& setup) {
    std::vector<RealmColour> out;
    for (const LobbySlot& seat : setup.slots())
        out.push_back(seat.colour);
    return out;
}

// Changes one seat through a copy, the way the screen edits a field.
template <class F>
void edit(NewGameSetup& setup, std::size_t index, F change) {
    LobbySlot seat = setup.slots()[index];
    change(seat);
    setup.setSlot(index, seat);
}

void open(NewGameSetup& setup, std::size_t index, Kind kind = Kind::ai) {
    edit(setup, index, [&](LobbySlot& seat) { seat.kind = kind; });
}

TEST(NewGameSetupTest, DefaultSetup) {
    const NewGameSetup setup;
    using enum RealmColour;
    EXPECT_EQ(setup.mapSize, MapSize::large);
    EXPECT_EQ(kinds(setup), (std::vector<Kind>{Kind::human, Kind::ai, Kind::closed, Kind::closed,
                                               Kind::closed, Kind::closed}));
    EXPECT_EQ(colours(setup), (std::vector<RealmColour>{crimson, amber, leaf, azure, violet, slate}));
    for (const LobbySlot& seat : setup.slots()) {
        EXPECT_EQ(seat.name, "");
        EXPECT_EQ(seat.team, std::nullopt);
        EXPECT_EQ(seat.difficulty, RivalDifficulty::steady);
    }
    EXPECT_EQ(setup.opponents(), std::vector<RivalDifficulty>{RivalDifficulty::steady});
    EXPECT_EQ(setup.validationMessage(), std::nullopt);

    FactionSlot player = FactionSlot::human();
    player.colour = crimson;
    FactionSlot rival = FactionSlot::ai(RivalDifficulty::steady);
    rival.colour = amber;
    EXPECT_EQ(setup.rules(42), GameRules(42, MapSize::large, {player, rival}));

    EXPECT_EQ(NewGameSetup::startingTools(), (std::vector<GoodAmount>{{Good::axe, 4},
                                                                      {Good::saw, 2},
                                                                      {Good::pickaxe, 5},
                                                                      {Good::hammer, 5},
                                                                      {Good::scythe, 3},
                                                                      {Good::shears, 2},
                                                                      {Good::cleaver, 2},
                                                                      {Good::tools, 6}}));
}

TEST(NewGameSetupTest, OpeningSeatsRaisesTheMapButClosingNeverLowersIt) {
    NewGameSetup setup;
    open(setup, 2);
    open(setup, 3);
    EXPECT_EQ(setup.mapSize, MapSize::large);
    open(setup, 4);
    EXPECT_EQ(setup.mapSize, MapSize::huge);
    EXPECT_EQ(setup.minimumMapSize(), MapSize::huge);
    for (const std::size_t i : {4, 3, 2})
        open(setup, i, Kind::closed);
    EXPECT_EQ(setup.mapSize, MapSize::huge);
    EXPECT_EQ(setup.minimumMapSize(), MapSize::standard);

    setup.mapSize = MapSize::standard; // a direct write does not check the minimum
    open(setup, 2);
    EXPECT_EQ(setup.mapSize, MapSize::large);
}

TEST(NewGameSetupTest, AnEditedSeatGivesWayToUnchangedSeats) {
    using enum RealmColour;
    NewGameSetup setup;
    edit(setup, 1, [](LobbySlot& s) { s.colour = crimson; });
    EXPECT_EQ(setup.slots()[1].colour, amber);
    edit(setup, 1, [](LobbySlot& s) { s.colour = leaf; });
    EXPECT_EQ(setup.slots()[1].colour, leaf);

    // A closed seat holds no colour.
    NewGameSetup other;
    open(other, 1, Kind::closed);
    open(other, 2);
    edit(other, 2, [](LobbySlot& s) { s.colour = amber; });
    EXPECT_EQ(other.slots()[2].colour, amber);
    EXPECT_EQ(other.coloursTaken(5), (std::set<RealmColour>{crimson, amber}));
    EXPECT_EQ(other.coloursTaken(0), std::set<RealmColour>{amber});

    // Choosing a colour held by seat 1 moves on to the next free one, wrapping after slate.
    NewGameSetup wrap;
    open(wrap, 2);
    edit(wrap, 1, [](LobbySlot& s) { s.colour = slate; });
    edit(wrap, 2, [](LobbySlot& s) { s.colour = slate; });
    EXPECT_EQ(colours(wrap)[2], amber);

    // Opening a closed seat moves it off a colour in use.
    NewGameSetup reopen;
    edit(reopen, 1, [](LobbySlot& s) { s.colour = azure; });
    open(reopen, 3);
    EXPECT_EQ(reopen.slots()[3].colour, violet);
}

TEST(NewGameSetupTest, ReplacingTheWholeListComparesSeatBySeat) {
    using enum RealmColour;
    NewGameSetup setup;
    std::vector<LobbySlot> seats = setup.slots();
    seats[0].kind = Kind::ai; // undone by the normalisation, so no change
    seats[2] = LobbySlot(Kind::ai, crimson);
    seats[3] = LobbySlot(Kind::ai, crimson);
    seats[4] = LobbySlot(Kind::closed, crimson);
    seats.push_back(LobbySlot(Kind::ai, amber));
    setup.setSlots(seats);
    EXPECT_EQ(setup.slots()[0].kind, Kind::human);
    EXPECT_EQ(colours(setup),
              (std::vector<RealmColour>{crimson, amber, leaf, azure, crimson, slate, violet}));

    // Seat 2 equals the seat it replaces, so it keeps leaf and the changed seats give way; the
    // seventh finds all six colours taken and keeps its own.
    NewGameSetup full;
    full.setOpponentCount(5);
    edit(full, 0, [](LobbySlot& s) { s.name = "x"; });
    EXPECT_EQ(colours(full), (std::vector<RealmColour>{crimson, amber, leaf, azure, violet, slate}));
    full.setSlots(std::vector<LobbySlot>(7, LobbySlot(Kind::ai, leaf)));
    EXPECT_EQ(colours(full), (std::vector<RealmColour>{azure, violet, leaf, slate, crimson, amber, leaf}));
    EXPECT_EQ(full.slots()[0].kind, Kind::human);

    // Changing seat 0 to AI alone is no change at all.
    NewGameSetup same;
    open(same, 0);
    EXPECT_EQ(same, NewGameSetup());

    // An empty list is refused.
    same.setSlots({});
    EXPECT_EQ(same, NewGameSetup());
}

TEST(NewGameSetupTest, SeatOperations) {
    NewGameSetup setup;
    setup.setOpponentCount(3);
    EXPECT_EQ(kinds(setup),
              (std::vector<Kind>{Kind::human, Kind::ai, Kind::ai, Kind::ai, Kind::closed, Kind::closed}));
    EXPECT_EQ(setup.mapSize, MapSize::large);
    setup.setOpponentCount(5);
    EXPECT_EQ(setup.mapSize, MapSize::huge);

    NewGameSetup hosting;
    edit(hosting, 0, [](LobbySlot& s) { s.team = 2; });
    edit(hosting, 1, [](LobbySlot& s) { s.team = 3; });
    hosting.reserveJoinSeat();
    EXPECT_EQ(kinds(hosting)[1], Kind::human);
    EXPECT_EQ(hosting.slots()[0].team, std::nullopt);
    EXPECT_EQ(hosting.slots()[1].team, std::nullopt);
    hosting.setOpponentCount(3);
    EXPECT_EQ(kinds(hosting),
              (std::vector<Kind>{Kind::human, Kind::human, Kind::ai, Kind::ai, Kind::ai, Kind::closed}));
    EXPECT_EQ(hosting.validationMessage(), std::nullopt); // two humans pass validate()
    hosting.useLocalSeats();
    EXPECT_EQ(kinds(hosting)[1], Kind::ai);
    EXPECT_EQ(hosting.slots()[0].team, std::nullopt);
    EXPECT_EQ(hosting.slots()[1].team, std::nullopt);

    EXPECT_EQ(NewGameSetup::slotKinds(0, false), std::vector<Kind>{Kind::human});
    EXPECT_EQ(NewGameSetup::slotKinds(1, true), std::vector<Kind>{Kind::human});
    EXPECT_EQ(NewGameSetup::slotKinds(1, false), (std::vector<Kind>{Kind::ai, Kind::closed}));
    EXPECT_EQ(NewGameSetup::slotKinds(2, true), (std::vector<Kind>{Kind::ai, Kind::closed}));

    NewGameSetup bold;
    edit(bold, 1, [](LobbySlot& s) { s.difficulty = RivalDifficulty::bold; });
    open(bold, 3);
    edit(bold, 3, [](LobbySlot& s) { s.difficulty = RivalDifficulty::gentle; });
    EXPECT_EQ(bold.opponents(),
              (std::vector<RivalDifficulty>{RivalDifficulty::bold, RivalDifficulty::gentle}));
}

TEST(NewGameSetupTest, RulesTakeOpenSeatsAndCleanedNames) {
    NewGameSetup setup;
    setup.tradeEnabled = true;
    setup.diplomacyEnabled = true;
    edit(setup, 0, [](LobbySlot& s) { s.name = "Ignored"; });
    edit(setup, 1, [](LobbySlot& s) {
        s.name = "  Oak   Fern ";
        s.team = 2;
    });
    open(setup, 4);
    edit(setup, 4, [](LobbySlot& s) { s.name = "   "; });

    GameRules rules = setup.rules(5);
    EXPECT_TRUE(rules.tradeEnabled);
    EXPECT_TRUE(rules.diplomacyEnabled);
    ASSERT_EQ(rules.factions.size(), 3u);
    EXPECT_EQ(rules.factions[0].name, std::nullopt); // seat 0 takes the empty player name
    EXPECT_EQ(rules.factions[0].difficulty, std::nullopt);
    EXPECT_EQ(rules.factions[1].name, "Oak Fern");
    EXPECT_EQ(rules.factions[1].team, 2);
    EXPECT_EQ(rules.factions[2].name, std::nullopt); // blanks only
    EXPECT_EQ(rules.factions[2].colour, setup.slots()[4].colour);
    EXPECT_EQ(setup.validationMessage(), std::nullopt);

    setup.playerName = "\tMoss  Gate ";
    EXPECT_EQ(setup.rules(5).factions[0].name, "Moss Gate");

    edit(setup, 1, [](LobbySlot& s) { s.team = 5; });
    EXPECT_EQ(setup.validationMessage(), "Realm 2 needs team 1 to 4, or no team.");
}

TEST(NewGameSetupTest, SavedForm) {
    NewGameSetup setup;
    setup.playerName = "Ada";
    edit(setup, 1, [](LobbySlot& s) { s.team = 3; });
    const std::string text = json::encode(setup);
    std::string expected = R"({"mapSize":192,"slots":[)"
                           R"({"kind":"Human","name":"","colour":"crimson","difficulty":"steady"},)"
                           R"({"kind":"AI","name":"","colour":"amber","team":3,"difficulty":"steady"})";
    for (const std::string colour : {"leaf", "azure", "violet", "slate"})
        expected += R"(,{"kind":"Closed","name":"","colour":")" + colour + R"(","difficulty":"steady"})";
    expected += R"(],"tradeEnabled":false,"diplomacyEnabled":false,"playerName":"Ada"})";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(json::decode<NewGameSetup>(text), setup);

    // Reading keeps the seats as sent: a closed seat 0 and two seats on one colour stay.
    const std::string received =
        R"({"mapSize":128,"slots":[{"kind":"Closed","name":"","colour":"leaf","difficulty":"bold"},)"
        R"({"kind":"Human","name":"Hal","colour":"leaf","difficulty":"gentle"},)"
        R"({"kind":"AI","name":"Ivy","colour":"leaf","difficulty":"bold"}],)"
        R"("tradeEnabled":false,"diplomacyEnabled":false,"playerName":"Ada"})";
    const NewGameSetup sent = json::decode<NewGameSetup>(received);
    EXPECT_EQ(kinds(sent), (std::vector<Kind>{Kind::closed, Kind::human, Kind::ai}));
    EXPECT_EQ(colours(sent), std::vector<RealmColour>(3, RealmColour::leaf));
    const GameRules rules = sent.rules(1);
    ASSERT_EQ(rules.factions.size(), 2u);
    EXPECT_EQ(rules.factions[0].name, "Hal"); // the first open seat is not slot 0: no player name
    EXPECT_EQ(sent.validationMessage(), "Realm 2 shares its colour with another realm.");

    const std::string seat = R"({"kind":"AI","name":"","colour":"amber","difficulty":"steady"})";
    auto withSeats = [&](int n) {
        std::string s = R"({"mapSize":256,"slots":[)";
        for (int i = 0; i < n; ++i)
            s += (i ? "," : "") + seat;
        return s + R"(],"tradeEnabled":false,"diplomacyEnabled":false,"playerName":""})";
    };
    EXPECT_NO_THROW(json::decode<NewGameSetup>(withSeats(1)));
    EXPECT_NO_THROW(json::decode<NewGameSetup>(withSeats(6)));
    for (const int n : {0, 7, 100}) {
        try {
            json::decode<NewGameSetup>(withSeats(n));
            ADD_FAILURE() << n << " seats were accepted";
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.message(), "A lobby needs 1 to 6 seats, not " + std::to_string(n) + ".");
            EXPECT_EQ(e.path(), "slots");
        }
    }

    const std::vector<std::pair<std::string, std::string>> edits{
        {R"(,"playerName":"")", ""},
        {R"("kind":"AI")", R"("kind":"ai")"},
        {R"("mapSize":256)", R"("mapSize":200)"},
        {R"(,"difficulty":"steady")", ""},
        {R"("name":"",)", ""},
    };
    for (const auto& [from, to] : edits) {
        std::string text2 = withSeats(2);
        const auto at = text2.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text2.replace(at, from.size(), to);
        EXPECT_THROW(json::decode<NewGameSetup>(text2), json::DecodeError) << text2;
    }
    const std::string noTeam = R"({"kind":"AI","name":"","colour":"amber","difficulty":"steady"})";
    EXPECT_EQ(json::decode<LobbySlot>(noTeam).team, std::nullopt);
}

} // namespace
} // namespace om
