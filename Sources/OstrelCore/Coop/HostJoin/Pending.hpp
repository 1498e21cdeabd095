// HostJoin::Pending and HostJoin::Listener: one side of a co-op lobby before the match (the host accepts
// a guest that introduces itself, shares its lobby and starts or resumes the match; the guest connects
// and reads the lobby until the match starts), and the host's listener that opens again on its port.
#pragma once

#include "OstrelCore/Coop/HostJoin/Connection.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/Coop/HostJoin/Messages.hpp"
#include "OstrelCore/Coop/HostJoin/Transport.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace om::HostJoin {

// The host's listening socket. A guest that does not introduce itself in time is dropped and the
// listener opened again on the same port, until the host's player closes it.
class Listener {
  public:
    // Throws socket("socket"/"bind/listen", code).
    Listener(Network& network, std::uint16_t port);

    // Waits for one guest, then closes the listening socket.
    std::shared_ptr<StreamSocket> acceptOne();
    // Opens the listening socket again on its port; throws closed once the listener was closed.
    void reopen();
    // Any thread; wakes a blocked accept. Idempotent.
    void close();
    std::uint16_t port() const { return port_; }
    std::string boundAddress() const;

  private:
    Network& network_;
    std::uint16_t port_;
    mutable std::mutex mutex_;
    std::shared_ptr<ListenSocket> socket_;
    bool closed_ = false;
};

class Pending {
  public:
    // What reading the lobby gave the guest: the host's lobby, or the started match.
    using Event = std::variant<Lobby, std::shared_ptr<Lockstep>>;

    // Host: waits for one guest and its introduction (at most `deadline` seconds after it connects). A
    // caller that sends anything else first, or nothing, is dropped and the wait goes on. Throws a
    // failure of the listener (closed when the host's player closed it).
    static std::shared_ptr<Pending> accept(Listener& listener, double deadline = joinDeadline);
    // Guest: connects and introduces itself by name, offering streamed turns unless `streamed` is off.
    static std::shared_ptr<Pending> connect(Network& network, std::string_view host, std::uint16_t port,
                                            std::string_view name, bool streamed = true);

    // Host: sends the lobby to the guest.
    void share(const Lobby& lobby);
    // Host: starts a new match (seat 0). Throws badSeats or a rules error before sending anything. The
    // hello carries the host's player's name when one is given.
    std::shared_ptr<Lockstep> start(const GameRules& rules, bool preplanned,
                                    std::string_view playerName = {});
    // Host: starts a saved shared match, sending the save in pieces (seat 0).
    std::shared_ptr<Lockstep> resume(std::string_view save, std::string_view playerName = {});
    // Guest: waits for the next lobby message.
    Event next();

    // On the host: the guest's name, cleaned; on the guest: empty.
    const std::string& peerName() const { return peerName_; }
    bool peerGone() const { return peer_->hungUp(); }
    // The dotted address of the other machine; empty when unknown.
    std::string peerAddress() const { return peer_->peerAddress(); }
    void close() { peer_->close(); }

    // Whether the guest offered streamed turns (on the guest: whether it offers them).
    bool peerStreams() const { return peerStreams_; }

    Pending(std::shared_ptr<Connection> peer, std::string peerName, bool peerStreams = false)
        : peer_(std::move(peer)), peerName_(std::move(peerName)), peerStreams_(peerStreams) {}

  private:
    std::shared_ptr<Lockstep> startGuest(const Hello& hello);
    // Host: the hello of a match sent, the match it starts with both players' names.
    std::shared_ptr<Lockstep> started(Hello hello, std::int64_t seat, std::unique_ptr<Simulation> resumed);
    // The hello's mark of streamed turns: set when the guest offered them.
    std::optional<bool> streamedHello() const { return peerStreams_ ? std::optional(true) : std::nullopt; }

    std::shared_ptr<Connection> peer_;
    std::string peerName_;
    bool peerStreams_ = false;
    std::string ownName_; // on the guest: the name it introduced itself by
};

// Host during a match: answers every later guest that the host is already playing, until the listener
// is closed.
void turnAway(Listener& listener);

// A new match over a listener without a lobby screen (host), and joining it (guest).
std::shared_ptr<Lockstep> hostMatch(const GameRules& rules, Listener& listener);
std::shared_ptr<Lockstep> joinMatch(Network& network, std::string_view host, std::uint16_t port,
                                    std::string_view name, bool streamed = true);

// Sends a save as saveChunk messages of saveChunkBytes each, the last holding the rest. The whole
// transfer must end within resumeSendSeconds(save.size()) or `seconds`, else it throws timedOut.
void sendSave(Connection& peer, std::string_view save);
void sendSave(Connection& peer, std::string_view save, double seconds);
// Collects the `bytes` bytes of a save from saveChunk messages. Throws unexpected for another message
// or a piece beyond the announced size.
std::string receiveSave(Connection& peer, std::int64_t bytes);

// The names of a lobby received from the host, cleaned as player names before they are shown.
Lobby cleanedLobby(const Lobby& lobby);

} // namespace om::HostJoin
