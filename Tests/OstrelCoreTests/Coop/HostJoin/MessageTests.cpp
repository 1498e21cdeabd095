// The co-op wire messages: every example reads back to the message written, malformed texts fail as
// they must, and equality takes every field into account.
#include "OstrelCore/Coop/HostJoin/Messages.hpp"

#include <gtest/gtest.h>

#include <string>

namespace om::HostJoin {
namespace {

GameRules twoHumans(std::uint64_t seed) {
    return GameRules(seed, MapSize::large, {FactionSlot::human(), FactionSlot::human()});
}

Lobby exampleLobby() {
    NewGameSetup setup;
    setup.setSlots({LobbySlot(LobbySlot::Kind::human, RealmColour::crimson),
                    LobbySlot(LobbySlot::Kind::human, RealmColour::amber)});
    setup.mapSize = MapSize::large;
    setup.playerName = "A player";
    return Lobby{setup, "7", false, std::nullopt};
}

TEST(WireMessages, ExamplesReadBackEqual) {
    const SeatOrder undo{1, 0, 0, R"({"undo":{}})"};
    const struct {
        const char* text;
        Message message;
    } examples[] = {
        {R"({"join":{"name":"A player"}})", JoinMsg{"A player"}},
        {R"({"lobby":{"_0":{"setup":{"mapSize":192,"slots":[{"kind":"Human","name":"","colour":"crimson","difficulty":"steady"},{"kind":"Human","name":"","colour":"amber","difficulty":"steady"}],"tradeEnabled":false,"diplomacyEnabled":false,"playerName":"A player"},"seed":"7","preplanned":false}}})",
         LobbyMsg{exampleLobby()}},
        {R"({"hello":{"_0":{"rules":{"seed":7,"mapSize":192,"factions":[{"kind":"human"},{"kind":"human"}],"victory":"hallSiege","tradeEnabled":false,"diplomacyEnabled":false},"hostSeat":0,"joinSeat":1,"preplanned":false}}})",
         HelloMsg{Hello{twoHumans(7), 0, 1, false, std::nullopt}}},
        {R"({"hello":{"_0":{"rules":{"seed":7,"mapSize":192,"factions":[{"kind":"human"},{"kind":"human"}],"victory":"hallSiege","tradeEnabled":false,"diplomacyEnabled":false},"hostSeat":0,"joinSeat":1,"preplanned":false,"resume":{"bytes":70000,"tick":2400,"fingerprint":42}}}})",
         HelloMsg{Hello{twoHumans(7), 0, 1, false, Resume{70000, 2400, 42}}}},
        {R"({"saveChunk":{"_0":"AAEC"}})", SaveChunkMsg{json::Bytes{{0, 1, 2}}}},
        {R"({"seatOrder":{"_0":{"seat":1,"tick":0,"seq":0,"text":"{\"undo\":{}}"}}})", SeatOrderMsg{undo}},
        {R"({"applied":{"_0":[{"seat":1,"tick":0,"seq":0,"text":"{\"undo\":{}}"}]}})", AppliedMsg{{undo}}},
        {R"({"turn":{"tick":12,"orders":[]}})", TurnMsg{12, {}}},
        {R"({"bundle":{"tick":12,"orders":[],"fingerprint":42}})", BundleMsg{12, {}, 42}},
        {R"({"diverged":{"tick":12}})", DivergedMsg{12}},
    };
    for (const auto& example : examples) {
        EXPECT_EQ(readMessage(example.text), example.message) << example.text;
        EXPECT_EQ(writeMessage(example.message), example.text);
        EXPECT_EQ(readMessage(writeMessage(example.message)), example.message) << example.text;
    }
}

TEST(WireMessages, MalformedTextsFail) {
    for (const char* text :
         {"{}", R"({"other":{}})",
          R"({"turn":{"tick":1,"orders":[]},"bundle":{"tick":1,"orders":[],"fingerprint":1}})"}) {
        try {
            readMessage(text);
            ADD_FAILURE() << text;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.message(), json::oneKeyMessage) << text;
        }
    }
    for (const char* text :
         {"", "[]", "7", R"({"turn":{"tick":1}})", R"({"turn":{"tick":"1","orders":[]}})", R"({"turn":[]})",
          R"({"saveChunk":{"_0":"A"}})", R"({"saveChunk":{"_0":"AA=A"}})",
          R"({"bundle":{"tick":1,"orders":[],"fingerprint":18446744073709551616}})",
          R"({"bundle":{"tick":1,"orders":[],"fingerprint":-1}})", R"({"diverged":{"tick":1.5}})",
          R"({"join":{"name":"x"}} trailing)"})
        EXPECT_THROW(readMessage(text), json::DecodeError) << text;
}

TEST(WireMessages, UnknownKeysAndAbsentResumeAreIgnored) {
    EXPECT_EQ(readMessage(R"({"extra":1,"turn":{"tick":3,"orders":[],"fingerprint":9}})"),
              Message(TurnMsg{3, {}}));
    const std::string plain = writeMessage(HelloMsg{Hello{twoHumans(1), 0, 1, false, std::nullopt}});
    EXPECT_EQ(plain.find("resume"), std::string::npos);
    std::string withNull = plain;
    withNull.insert(withNull.find(R"("preplanned")"), R"("resume":null,)");
    EXPECT_EQ(readMessage(withNull), readMessage(plain));
}

TEST(WireMessages, ExtremeIntegersReadBackExactly) {
    for (const std::uint64_t f : {18446744073709551615ULL, 9223372036854775808ULL, 0ULL}) {
        const Message m = BundleMsg{5, {}, f};
        EXPECT_EQ(readMessage(writeMessage(m)), m);
    }
    const Message hello = HelloMsg{Hello{twoHumans(18446744073709551615ULL), 0, 1, true, std::nullopt}};
    EXPECT_EQ(readMessage(writeMessage(hello)), hello);
}

TEST(WireMessages, SaveChunkLengths) {
    EXPECT_EQ(writeMessage(SaveChunkMsg{}), R"({"saveChunk":{"_0":""}})");
    const std::string full = writeMessage(SaveChunkMsg{json::Bytes{std::vector<std::uint8_t>(32768, 0xAB)}});
    EXPECT_EQ(full.size(), std::string(R"({"saveChunk":{"_0":""}})").size() + 43692);
}

TEST(WireMessages, EqualityTakesEveryFieldIntoAccount) {
    const Lobby base = exampleLobby();
    Lobby colour = base;
    auto slots = colour.setup.slots();
    slots[1].colour = RealmColour::leaf;
    colour.setup.setSlots(slots);
    Lobby seed = base;
    seed.seed = "07";
    Lobby offer = base;
    offer.resume = ResumeOffer{"Shared match: A and B", 3, {"A", "B"}};
    Lobby offerName = offer;
    offerName.resume->names[1] = "C";
    EXPECT_NE(base, colour);
    EXPECT_NE(base, seed);
    EXPECT_NE(offer, offerName);
    EXPECT_NE(Hello(twoHumans(1), 0, 1, false, std::nullopt), Hello(twoHumans(1), 0, 1, false, Resume{}));
    EXPECT_NE(Message(TurnMsg{1, {}}), Message(DivergedMsg{1}));
    EXPECT_EQ(Message(LobbyMsg{base}), Message(LobbyMsg{exampleLobby()}));
}

TEST(WireMessages, FramesAreBoundedInDepth) {
    std::string deep = R"({"join":{"name":"x","deep":)";
    for (int i = 0; i < 40; ++i)
        deep += "[";
    for (int i = 0; i < 40; ++i)
        deep += "]";
    deep += "}}";
    EXPECT_THROW(readMessage(deep), json::DecodeError);
    std::string wide = R"({"join":{"name":"x","wide":[)";
    for (int i = 0; i < 20000; ++i)
        wide += "0,";
    wide += "0]}}";
    EXPECT_THROW(readMessage(wide), json::DecodeError);
}

} // namespace
} // namespace om::HostJoin
