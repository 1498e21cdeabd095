// The co-op lobby over in-memory sockets: introducing the guest, the lobby's names, starting, resuming a
// saved shared match in pieces, and refusing what a host must not send; and the notices of a match's end.
#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/MatchSeats.hpp"
#include "OstrelCore/Coop/HostJoin/Pending.hpp"
#include "OstrelCore/Coop/HostJoin/SharedMatch.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "Support/CoopFailures.hpp"
#include "Support/CoopMatch.hpp"
#include "Support/MemorySockets.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace om::HostJoin {
namespace {

struct Sides {
    std::shared_ptr<Pending> host, guest;
    std::shared_ptr<Connection> hostEnd, guestEnd; // the raw connections, for scripted messages
};

Sides sides() {
    auto [a, b] = test::memorySocketPair();
    Sides s;
    s.hostEnd = std::make_shared<Connection>(a);
    s.guestEnd = std::make_shared<Connection>(b);
    s.host = std::make_shared<Pending>(s.hostEnd, "Guest");
    s.guest = std::make_shared<Pending>(s.guestEnd, "");
    return s;
}

// A saved shared match of the coop rules, stepped a few ticks.
std::string sharedSave(std::int64_t ticks = 3) {
    auto world = Simulation::newGame(test::coopRules(), false);
    world->state.sharedMatch = SharedMatch{test::coopRules(), 0, 1};
    for (std::int64_t i = 0; i < ticks; ++i)
        world->step();
    return SaveGame::encode(*world, std::nullopt);
}

TEST(CoopLobby, GuestSeesTheLobbyThenStartsFromTheHello) {
    Sides s = sides();
    Lobby lobby;
    lobby.seed = "7";
    lobby.setup.playerName = "  Host\u0007  Player  ";
    lobby.resume = ResumeOffer{"Shared match", 2, {"North\tWind", std::string(30, 'n')}};
    s.host->share(lobby);
    const auto event = s.guest->next();
    const Lobby& seen = std::get<Lobby>(event);
    EXPECT_EQ(seen.setup.playerName, "Host Player");
    EXPECT_EQ(seen.resume->names, (std::vector<std::string>{"North Wind", std::string(20, 'n')}));
    EXPECT_EQ(seen.seed, "7");

    const auto hostMatch = s.host->start(test::coopRules(), false);
    auto started = s.guest->next();
    const auto& guestMatch = std::get<std::shared_ptr<Lockstep>>(started);
    EXPECT_EQ(guestMatch->seat(), 1);
    EXPECT_EQ(hostMatch->seat(), 0);
    EXPECT_EQ(guestMatch->sim().fingerprint(), hostMatch->sim().fingerprint());
    EXPECT_EQ(guestMatch->sim().state.sharedMatch, (SharedMatch{test::coopRules(), 0, 1}));

    GameRules ai = test::coopRules();
    ai.factions[1] = FactionSlot::ai(RivalDifficulty::gentle);
    EXPECT_EQ(test::failureText([&] { s.host->start(ai, false); }), "badSeats");
}

TEST(CoopLobby, ResumedMatchTravelsInPiecesAndIsChecked) {
    const std::string save = sharedSave();
    Sides s = sides();
    std::shared_ptr<Lockstep> guest;
    std::thread reader([&] { guest = std::get<std::shared_ptr<Lockstep>>(s.guest->next()); });
    const auto host = s.host->resume(save);
    reader.join();
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->tick(), 3);
    EXPECT_EQ(guest->sim().fingerprint(), host->sim().fingerprint());
    EXPECT_EQ(host->hello().resume->bytes, static_cast<std::int64_t>(save.size()));
}

TEST(CoopLobby, SaveTravelsInPiecesOf32768Bytes) {
    const struct {
        std::size_t size;
        std::vector<std::size_t> pieces;
    } cases[] = {{70000, {32768, 32768, 4464}}, {65536, {32768, 32768}}, {100, {100}}, {0, {}}};
    for (const auto& c : cases) {
        std::string save(c.size, '\0');
        for (std::size_t i = 0; i < c.size; ++i)
            save[i] = static_cast<char>(i * 7);
        auto [a, b] = test::memorySocketPair();
        Connection host(a), guest(b), raw(b);
        sendSave(host, save);
        std::vector<std::size_t> pieces;
        std::string copy;
        for (std::size_t n = 0; n < c.pieces.size(); ++n) {
            const auto chunk = std::get<SaveChunkMsg>(raw.receive());
            pieces.push_back(chunk.bytes.data.size());
            copy.append(chunk.bytes.data.begin(), chunk.bytes.data.end());
        }
        EXPECT_EQ(pieces, c.pieces) << c.size;
        EXPECT_EQ(copy, save);
        sendSave(host, save);
        EXPECT_EQ(receiveSave(guest, static_cast<std::int64_t>(c.size)), save);
    }
}

// The guest's verdict on a resuming hello followed by scripted messages.
std::string guestVerdict(const Resume& resume, const std::vector<Message>& after,
                         std::int64_t hostSeatSent = 0) {
    Sides s = sides();
    s.hostEnd->send(HelloMsg{Hello{test::coopRules(), hostSeatSent, 1, false, resume}});
    for (const Message& m : after)
        s.hostEnd->send(m);
    return test::failureText([&] { s.guest->next(); });
}

TEST(CoopLobby, GuestRefusesWhatAResumingHostMustNotSend) {
    const std::string save = sharedSave();
    auto world = SaveGame::decodeWithCamera(save).first;
    const Resume right{static_cast<std::int64_t>(save.size()), world->state.tick, world->fingerprint()};
    const auto piece = [&](std::size_t at, std::size_t n) {
        const std::string_view p = std::string_view(save).substr(at, n);
        return Message(SaveChunkMsg{json::Bytes{std::vector<std::uint8_t>(p.begin(), p.end())}});
    };
    std::vector<Message> whole;
    for (std::size_t at = 0; at < save.size(); at += saveChunkBytes)
        whole.push_back(piece(at, saveChunkBytes));
    EXPECT_EQ(guestVerdict(right, whole), "");
    Resume wrongTick = right;
    wrongTick.tick = 4;
    EXPECT_EQ(guestVerdict(wrongTick, whole), "desync(tick: 4)");
    Resume wrongPrint = right;
    wrongPrint.fingerprint ^= 1;
    EXPECT_EQ(guestVerdict(wrongPrint, whole), "desync(tick: 3)");
    EXPECT_EQ(guestVerdict(right, {LobbyMsg{}}), R"(unexpected("expected the save"))");
    Resume huge = right;
    huge.bytes = maxResumeBytes + 1;
    EXPECT_EQ(guestVerdict(huge, {}), R"(unexpected("save too large"))");
    Resume shortSave = right;
    shortSave.bytes = 10;
    EXPECT_EQ(guestVerdict(shortSave, {piece(0, 11)}),
              R"(unexpected("save chunk beyond the announced size"))");
    EXPECT_EQ(guestVerdict(right, {SaveChunkMsg{}}), R"(unexpected("save chunk beyond the announced size"))");
    EXPECT_EQ(guestVerdict(right, whole, 2), "badSeats");
}

TEST(CoopLobby, HostRefusesSavesThatAreNoSharedMatch) {
    Sides s = sides();
    auto world = Simulation::newGame(test::coopRules(), false);
    EXPECT_EQ(test::failureText([&] { s.host->resume(SaveGame::encode(*world, std::nullopt)); }),
              R"(unexpected("not a shared match"))");
    GameRules ai = test::coopRules();
    ai.factions[1] = FactionSlot::ai(RivalDifficulty::bold);
    auto aiWorld = Simulation::newGame(ai, false);
    aiWorld->state.sharedMatch = SharedMatch{ai, 0, 1};
    EXPECT_EQ(test::failureText([&] { s.host->resume(SaveGame::encode(*aiWorld, std::nullopt)); }),
              "notResumable");
    EXPECT_EQ(s.guestEnd->hungUp(), false);
}

TEST(CoopLobby, GuestRefusesOtherMessagesAndSeats) {
    Sides s = sides();
    s.hostEnd->send(TurnMsg{0, {}});
    EXPECT_EQ(test::failureText([&] { s.guest->next(); }), R"(unexpected("expected lobby or hello"))");
    s.hostEnd->send(HelloMsg{Hello{test::coopRules(), 0, 2, false, std::nullopt}});
    EXPECT_EQ(test::failureText([&] { s.guest->next(); }), "badSeats");
    // Only a resumed match may seat its host second.
    s.hostEnd->send(HelloMsg{Hello{test::coopRules(), 1, 0, false, std::nullopt}});
    EXPECT_EQ(test::failureText([&] { s.guest->next(); }), "badSeats");
}

TEST(CoopLobby, WhoeverHostsASavedMatchKeepsTheirRealm) {
    for (const std::optional<std::int64_t> savedBy :
         {std::optional<std::int64_t>(0), std::optional<std::int64_t>(1), std::optional<std::int64_t>()}) {
        auto world = Simulation::newGame(test::coopRules(), false);
        world->state.sharedMatch = SharedMatch{test::coopRules(), 0, 1, savedBy};
        const std::string save = SaveGame::encode(*world, std::nullopt);
        Sides s = sides();
        std::shared_ptr<Lockstep> guestMatch;
        std::thread guest([&] { guestMatch = std::get<std::shared_ptr<Lockstep>>(s.guest->next()); });
        const auto hostMatch = s.host->resume(save);
        guest.join();
        ASSERT_TRUE(guestMatch);
        // A save without the mark is hosted from the first seat, as before.
        const std::int64_t hostSeatNow = savedBy.value_or(0);
        EXPECT_EQ(hostMatch->seat(), hostSeatNow);
        EXPECT_EQ(guestMatch->seat(), 1 - hostSeatNow);
        EXPECT_EQ(&hostMatch->realm(), hostMatch->sim().seatRealm(hostSeatNow));
        EXPECT_EQ(guestMatch->sim().state.sharedMatch->hostSeat, hostSeatNow);
        EXPECT_EQ(guestMatch->sim().fingerprint(), hostMatch->sim().fingerprint());
    }
}

TEST(CoopNotices, SaveNamesAndEndNotices) {
    GameRules rules = test::coopRules();
    rules.factions[0].name = "North";
    rules.factions.push_back(FactionSlot::ai(RivalDifficulty::steady));
    rules.factions[2].name = "Third";
    EXPECT_EQ(matchSaveName(rules), "Shared match: North and A player");
    rules.factions.resize(1);
    EXPECT_EQ(matchSaveName(rules), "Shared match: North");
    rules.factions.clear();
    EXPECT_EQ(matchSaveName(rules), "Shared match: ");

    const std::string timedOut = "The shared match ended: no word from the other player for 120 s.";
    EXPECT_EQ(endNotice(Failure::timedOut(), std::nullopt), timedOut);
    EXPECT_EQ(endNotice(Failure::timedOut(), "Shared match: A and B"),
              timedOut + " Saved as \"Shared match: A and B\": load it to host the match again.");
    EXPECT_EQ(endNotice(Failure::closed(), std::nullopt), "The shared match ended: the other player left.");
    EXPECT_EQ(endNotice(Failure::connectionLost(), std::nullopt),
              "The shared match ended: the connection to the other player was lost.");
    EXPECT_EQ(endNotice(Failure::socket("recv", 10053), std::nullopt),
              R"(The shared match ended: the connection was lost (socket("recv", errno: 10053)).)");
    EXPECT_EQ(endNotice(json::DecodeError("bad"), std::nullopt),
              "The shared match ended: the connection was lost (unreadable message: bad).");
}

} // namespace
} // namespace om::HostJoin
