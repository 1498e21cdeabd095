// ShellCoop: the shell's co-op lobby and match. The host listens and the guest connects on a lobby thread
// that writes only its attempt record; the main thread looks at it once per frame, keeps the guest's
// setup in step with the host's and hands a started match to the session and to its own thread; the
// match's world work runs on the main thread, and a match ends with its shared save. Main thread only.
#pragma once

#include "OstrelCore/Coop/HostJoin/Messages.hpp"
#include "OstrelCore/MatchView/FrontierView.hpp"

#include "OstrelGame/Shell/ShellItems.hpp"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace om {

class GameShell;
class Simulation;
class LobbyAttempt;
class WorldHop;

namespace HostJoin {
class Network;
class Lockstep;
class Listener;
} // namespace HostJoin

class ShellCoop : public ShellNames {
  public:
    // A saved shared match offered for hosting again.
    struct ResumeSave {
        std::string name;
        std::string data;
        std::shared_ptr<Simulation> sim;
    };
    // The longest pollMatch keeps running the match's world work within one frame.
    static constexpr double matchDrainSeconds = 0.001;

    explicit ShellCoop(GameShell& shell);
    ~ShellCoop();
    ShellCoop(const ShellCoop&) = delete;
    ShellCoop& operator=(const ShellCoop&) = delete;

    // The host's address and port as typed on the New Settlement page.
    const std::string& address() const { return address_; }
    void setAddress(std::string address) { address_ = std::move(address); }
    const std::string& port() const { return port_; }
    void setPort(std::string port) { port_ = std::move(port); }
    // The sockets the lobby uses; the platform's own unless a test gives others.
    void setNetwork(HostJoin::Network* network) { network_ = network; }

    // ---- The lobby ----
    // Hosting (1) or joining (0).
    std::int64_t connection() const { return connection_; }
    bool lobbyBusy() const { return lobbyAttempt_ != nullptr; }
    const std::optional<std::string>& joinedName() const { return joinedName_; }
    const std::optional<HostJoin::Lobby>& remoteLobby() const { return remoteLobby_; }
    // The notice of a lobby that failed, in the player's words.
    static std::string lobbyError(const std::exception& error);
    // The system's own text of a failure, for the log.
    static std::string systemText(const std::exception_ptr& error);
    // The port as typed: 1 to 65535 in decimal digits, an optional leading "+".
    static std::optional<std::uint16_t> portNumber(std::string_view text);

    // ---- The match ----
    void play(std::shared_ptr<HostJoin::Lockstep> lockstep);
    void relation(std::int64_t index, DiploStatus status);
    // Ends a running match (writing its shared save), drops the lobby, stops the interface's pictures
    // rendered ahead and waits up to `seconds` for the shell's threads; true when every one of them has
    // ended and been joined.
    bool shutDown(double seconds);
    // Waits `seconds` (the frame loop's pacing), running a running match's world work as it arrives, so
    // that the match's turns are not held to the frame rate. Without a match the wait is `sleep` (the
    // platform's precise sleep) when given, else a plain thread sleep.
    void idle(double seconds, const std::function<void(double)>& sleep = {});

  private:
    friend class GameShell;
    friend class ShellPages;
    friend class ShellChoices;
    friend class ShellSaves;

    HostJoin::Network& net();
    static std::string seatName(const std::optional<std::string>& name);
    std::optional<HostJoin::ResumeOffer> resumeOffer() const;
    void startLobby();
    void pollLobby();
    void cancelLobby();
    void startMatch();
    // Runs the match's world work as it comes until `until`, or until no more can come: the one place
    // the shell lets a co-op match's world change (from `pollMatch` and `idle`).
    void runMatchWork(std::chrono::steady_clock::time_point until);
    void pollMatch();
    std::optional<std::string> endMatch();

    GameShell& shell_;
    std::string address_ = "127.0.0.1";
    std::string port_;
    HostJoin::Network* network_ = nullptr;
    std::int64_t connection_ = 0;
    std::vector<std::string> lanAddresses_;
    std::optional<std::string> joinedName_;
    std::optional<HostJoin::Lobby> remoteLobby_;
    std::shared_ptr<LobbyAttempt> lobbyAttempt_;
    std::optional<ResumeSave> resumeSave_;
    std::optional<HostJoin::Lobby> sharedLobby_;
    std::optional<HostJoin::Lobby> ownLobby_;
    std::shared_ptr<WorldHop> hop_;
    std::shared_ptr<HostJoin::Lockstep> match_;    // the running co-op match, also held by the session
    std::shared_ptr<HostJoin::Listener> turnAway_; // the host's answer to guests who come during a match
    std::optional<std::string> ordersNote_;        // this player's orders a match ended without
};

} // namespace om
