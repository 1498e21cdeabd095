// The co-op lobby: accepting and introducing a guest, sharing the lobby, starting or resuming a match
// and the guest's reading of it.
#include "OstrelCore/Coop/HostJoin/Pending.hpp"

#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/MatchSeats.hpp"
#include "OstrelCore/Coop/HostJoin/SharedMatch.hpp"
#include "OstrelCore/PlayerName.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <chrono>

namespace om::HostJoin {

Listener::Listener(Network& network, std::uint16_t port) : network_(network), port_(port) {
    socket_ = network_.listen(port);
    port_ = socket_->port();
}

std::shared_ptr<StreamSocket> Listener::acceptOne() {
    std::shared_ptr<ListenSocket> socket;
    {
        const std::lock_guard lock(mutex_);
        socket = socket_;
    }
    return socket->acceptOne();
}

void Listener::reopen() {
    const std::lock_guard lock(mutex_);
    if (closed_) throw Failure::closed();
    socket_->close();
    socket_.reset();
    socket_ = network_.listen(port_);
}

void Listener::close() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    socket_->close();
}

std::string Listener::boundAddress() const {
    const std::lock_guard lock(mutex_);
    return socket_->boundAddress();
}

namespace {

// A player's name as a peer gave it, cleaned; none when it gave none.
std::optional<std::string> givenName(std::string_view name) { return PlayerName::clean(name, maxPeerName); }

std::string cleanName(std::string_view name) { return givenName(name).value_or(""); }

std::shared_ptr<Connection> lobbyConnection(std::shared_ptr<StreamSocket> socket) {
    auto connection = std::make_shared<Connection>(std::move(socket));
    connection->setSendTimeout(sendTimeout);
    return connection;
}

} // namespace

std::shared_ptr<Pending> Pending::accept(Listener& listener, double deadline) {
    for (;;) {
        auto peer = lobbyConnection(listener.acceptOne());
        peer->setReadTimeout(deadline);
        std::optional<JoinMsg> join;
        try {
            const Message message = peer->receive();
            if (const auto* j = std::get_if<JoinMsg>(&message)) join = *j;
        } catch (const Failure&) {
        } catch (const json::DecodeError&) {
        }
        if (!join || join->inMatch.value_or(false)) {
            // A caller that stays silent past the deadline, leaves at once, or says anything but a
            // guest's introduction (a stray program, a mistyped port) is dropped; the listener opens
            // again for the next one.
            peer->close();
            listener.reopen();
            continue;
        }
        peer->setReadTimeout(0);
        return std::make_shared<Pending>(std::move(peer), cleanName(join->name),
                                         join->streamedTurns.value_or(false));
    }
}

void turnAway(Listener& listener) {
    for (;;) {
        std::shared_ptr<StreamSocket> socket;
        try {
            socket = listener.acceptOne();
        } catch (const Failure&) {
            return;
        }
        Connection peer(std::move(socket));
        peer.setReadTimeout(turnAwaySeconds);
        peer.setSendTimeout(turnAwaySeconds);
        try {
            // The guest's introduction is read first, so that closing leaves nothing unread that would
            // reset the connection before the answer arrives.
            peer.receive();
            peer.send(JoinMsg{"", std::nullopt, true});
        } catch (const std::exception&) {
        }
        peer.close();
        try {
            listener.reopen();
        } catch (const Failure&) {
            return;
        }
    }
}

std::shared_ptr<Pending> Pending::connect(Network& network, std::string_view host, std::uint16_t port,
                                          std::string_view name, bool streamed) {
    auto peer = lobbyConnection(network.connect(host, port));
    try {
        peer->send(JoinMsg{std::string(name), streamed ? std::optional(true) : std::nullopt, std::nullopt});
    } catch (...) {
        peer->close();
        throw;
    }
    auto pending = std::make_shared<Pending>(std::move(peer), std::string(), streamed);
    pending->ownName_ = std::string(name);
    return pending;
}

void Pending::share(const Lobby& lobby) { peer_->send(LobbyMsg{lobby}); }

std::shared_ptr<Lockstep> Pending::started(Hello hello, std::int64_t seat,
                                           std::unique_ptr<Simulation> resumed) {
    auto match = std::make_shared<Lockstep>(std::move(hello), seat, peer_, std::move(resumed));
    match->ownName = match->hello().playerName;
    match->partnerName = givenName(peerName_);
    return match;
}

std::shared_ptr<Lockstep> Pending::start(const GameRules& rules, bool preplanned,
                                         std::string_view playerName) {
    checkSeats(rules);
    Hello hello{rules, hostSeat, joinSeat, preplanned, std::nullopt, streamedHello(), givenName(playerName)};
    peer_->send(HelloMsg{hello});
    return started(std::move(hello), hostSeat, nullptr);
}

std::shared_ptr<Lockstep> Pending::resume(std::string_view save, std::string_view playerName) {
    auto [world, camera] = SaveGame::decodeWithCamera(save);
    if (!world->state.sharedMatch) throw Failure::unexpected("not a shared match");
    if (!canResume(*world)) throw Failure::notResumable();
    // Whoever hosts keeps the realm they played: the seat their machine saved the match from.
    const SharedMatch& saved = *world->state.sharedMatch;
    std::int64_t mine = hostSeat;
    std::int64_t theirs = joinSeat;
    if (saved.savedBySeat && (*saved.savedBySeat == saved.hostSeat || *saved.savedBySeat == saved.joinSeat)) {
        mine = *saved.savedBySeat;
        theirs = mine == saved.hostSeat ? saved.joinSeat : saved.hostSeat;
    }
    Hello hello{saved.rules,
                mine,
                theirs,
                false,
                Resume{static_cast<std::int64_t>(save.size()), world->state.tick, world->fingerprint()},
                streamedHello(),
                givenName(playerName)};
    peer_->send(HelloMsg{hello});
    sendSave(*peer_, save);
    return started(std::move(hello), mine, std::move(world));
}

Pending::Event Pending::next() {
    Message message;
    try {
        message = peer_->receive();
    } catch (const json::DecodeError& error) {
        // Whatever answered is not a game's host.
        throw Failure::unexpected("unreadable answer: " + error.message());
    }
    if (const auto* lobby = std::get_if<LobbyMsg>(&message)) return cleanedLobby(lobby->lobby);
    if (const auto* hello = std::get_if<HelloMsg>(&message)) return startGuest(hello->hello);
    if (const auto* join = std::get_if<JoinMsg>(&message); join && join->inMatch.value_or(false))
        throw Failure::hostBusy();
    throw Failure::unexpected("expected lobby or hello");
}

std::shared_ptr<Lockstep> Pending::startGuest(const Hello& offered) {
    // A new match seats the host first; a resumed one may seat it second, where its player played before.
    const bool first = offered.hostSeat == hostSeat && offered.joinSeat == joinSeat;
    const bool second = offered.hostSeat == joinSeat && offered.joinSeat == hostSeat && offered.resume;
    if (!first && !second) throw Failure::badSeats();
    Hello hello = offered;
    if (!peerStreams_) hello.streamedTurns.reset();
    // The host's name is shown to this player: cleaned as every name from the other machine is.
    if (hello.playerName) hello.playerName = givenName(*hello.playerName);
    const auto named = [&](std::shared_ptr<Lockstep> match) {
        match->ownName = givenName(ownName_);
        match->partnerName = match->hello().playerName;
        return match;
    };
    if (!hello.resume) return named(std::make_shared<Lockstep>(hello, hello.joinSeat, peer_, nullptr));

    const Resume& resume = *hello.resume;
    // The save arrives in pieces; a host gone quiet while sending it ends the wait like a match's.
    peer_->setReadTimeout(peerTimeout);
    const std::string save = receiveSave(*peer_, resume.bytes);
    auto [world, camera] = SaveGame::decodeWithCamera(save);
    if (world->state.tick != resume.tick || world->fingerprint() != resume.fingerprint)
        throw Failure::desync(resume.tick);
    return named(std::make_shared<Lockstep>(hello, hello.joinSeat, peer_, std::move(world)));
}

void sendSave(Connection& peer, std::string_view save) {
    sendSave(peer, save, resumeSendSeconds(static_cast<std::int64_t>(save.size())));
}

void sendSave(Connection& peer, std::string_view save, double seconds) {
    // One deadline for the whole save: a guest that reads just fast enough to keep each chunk inside
    // the send time-out could otherwise keep the host sending for hours.
    const auto deadline = Connection::Clock::now() + std::chrono::duration_cast<Connection::Clock::duration>(
                                                         std::chrono::duration<double>(seconds));
    for (std::size_t at = 0; at < save.size(); at += saveChunkBytes) {
        const std::string_view piece = save.substr(at, saveChunkBytes);
        peer.send(SaveChunkMsg{json::Bytes{std::vector<std::uint8_t>(piece.begin(), piece.end())}}, deadline);
    }
}

std::string receiveSave(Connection& peer, std::int64_t bytes) {
    if (bytes < 0 || bytes > maxResumeBytes) throw Failure::unexpected("save too large");
    std::string save;
    save.reserve(static_cast<std::size_t>(std::min<std::int64_t>(bytes, std::int64_t{4} << 20)));
    while (static_cast<std::int64_t>(save.size()) < bytes) {
        const Message message = peer.receive();
        const auto* chunk = std::get_if<SaveChunkMsg>(&message);
        if (!chunk) throw Failure::unexpected("expected the save");
        const auto& piece = chunk->bytes.data;
        if (piece.empty() || static_cast<std::int64_t>(save.size() + piece.size()) > bytes)
            throw Failure::unexpected("save chunk beyond the announced size");
        save.append(piece.begin(), piece.end());
    }
    return save;
}

std::shared_ptr<Lockstep> hostMatch(const GameRules& rules, Listener& listener) {
    return Pending::accept(listener)->start(rules, false);
}

std::shared_ptr<Lockstep> joinMatch(Network& network, std::string_view host, std::uint16_t port,
                                    std::string_view name, bool streamed) {
    const auto pending = Pending::connect(network, host, port, name, streamed);
    for (;;) {
        Pending::Event event = pending->next();
        if (auto* match = std::get_if<std::shared_ptr<Lockstep>>(&event)) return *match;
    }
}

Lobby cleanedLobby(const Lobby& lobby) {
    Lobby clean = lobby;
    json::Value setup = json::toJson(lobby.setup);
    auto& object = setup.as_object();
    const auto name = [](json::Value& v) {
        if (v.is_string()) v = json::Value(cleanName(std::string(v.as_string())).c_str());
    };
    if (auto* player = object.if_contains("playerName")) name(*player);
    if (auto* slots = object.if_contains("slots"); slots && slots->is_array())
        for (auto& slot : slots->as_array())
            if (auto* n = slot.is_object() ? slot.as_object().if_contains("name") : nullptr) name(*n);
    clean.setup = json::fromJson<NewGameSetup>(setup);
    if (clean.resume) {
        clean.resume->name = PlayerName::clean(clean.resume->name, 80).value_or("");
        for (std::string& n : clean.resume->names)
            n = cleanName(n);
    }
    return clean;
}

} // namespace om::HostJoin
