// The co-op lobby: the host listens and the guest connects on a lobby thread that writes only its attempt
// record; the main thread looks at the record once per frame, keeps the guest's setup in step with the
// host's, reports progress in the notice and hands a started match to `play`.
#include "OstrelGame/Shell/ShellCoop.hpp"

#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/MatchView/ClockView.hpp"
#include "OstrelCore/PlayerName.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Shell/GameShell.hpp"
#include "OstrelGame/Shell/ShellThreads.hpp"
#include "OstrelPlatform/Net/TcpNetwork.hpp"

namespace om {

namespace {

bool failedWith(const std::exception_ptr& error, HostJoin::Failure::Kind kind) {
    try {
        std::rethrow_exception(error);
    } catch (const HostJoin::Failure& failure) {
        return failure.kind() == kind;
    } catch (...) {
        return false;
    }
}

std::string textOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return ShellCoop::lobbyError(e);
    } catch (...) {
        return "Connection failed: unknown error";
    }
}

} // namespace

std::optional<std::uint16_t> ShellCoop::portNumber(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const int value = std::stoi(std::string(text));
    if (value < 1 || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

HostJoin::Network& ShellCoop::net() { return network_ ? *network_ : TcpNetwork::shared(); }

std::string ShellCoop::lobbyError(const std::exception& error) {
    using Kind = HostJoin::Failure::Kind;
    const auto* failure = dynamic_cast<const HostJoin::Failure*>(&error);
    if (!failure) return std::string("Connection failed: ") + error.what();
    const std::string& operation = failure->operation();
    const auto code = failure->number();
    switch (failure->kind()) {
    case Kind::notResumable:
        return std::string(HostJoin::resumeRefusal);
    case Kind::notOnThisPlatform:
        return "Host and Join are not supported on this platform yet.";
    case Kind::hostBusy:
        return "That host is already playing a match.";
    case Kind::closed:
    case Kind::connectionLost:
        return "The host closed the connection.";
    case Kind::timedOut:
        return "The host stopped answering.";
    case Kind::socket:
        if (operation.starts_with("resolve "))
            return "The name " + operation.substr(8) +
                   " could not be found: check it, or type the host's address.";
        if (operation.starts_with("address "))
            return "Type the host's name or its address as four numbers with dots, such as 192.168.1.20.";
        if (operation == "connect") {
            // The codes of POSIX sockets and of Windows Sockets.
            if (code == 111 || code == 10061)
                return "Nothing is listening there: check the address and the port, and that the other "
                       "player "
                       "chose Host.";
            if (code == 110 || code == 10060 || code == 113 || code == 101 || code == 10065 || code == 10051)
                return "The host could not be reached: check the address, and that the other machine lets "
                       "the "
                       "game through its firewall.";
        }
        if (operation == "bind/listen") return "This port is taken by another program: choose another Port.";
        break;
    case Kind::frameTooLarge:
    case Kind::unexpected:
        return "The other side does not answer as this game does: check the address and the port.";
    default:
        break;
    }
    return "Connection failed: " + failure->text();
}

std::string ShellCoop::systemText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const HostJoin::Failure& failure) {
        return failure.text();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string ShellCoop::seatName(const std::optional<std::string>& name) {
    return name && !name->empty() ? *name : "Player 2";
}

void ShellCoop::startLobby() {
    const auto number = portNumber(port_);
    if (!number) {
        shell_.notice_ = "Enter a Port from 1 to 65535.";
        return;
    }
    const std::string name = PlayerName::clean(shell_.newGame_.setup().playerName, 20).value_or("");
    // The name typed for a shared match is kept as the player's, as a founding keeps it: the next New
    // Settlement page shows it again.
    if (name != shell_.choices_.settings().playerName)
        shell_.choices_.update([&](ShellSettings& s) { s.playerName = name; });
    std::shared_ptr<HostJoin::Listener> listener;
    if (connection_ == 1) {
        try {
            listener = std::make_shared<HostJoin::Listener>(net(), *number);
        } catch (const std::exception& error) {
            shell_.notice_ = lobbyError(error);
            shell_.logLine("shell: hosting failed - " + systemText(std::current_exception()));
            return;
        }
    }
    auto attempt = std::make_shared<LobbyAttempt>(listener);
    lobbyAttempt_ = attempt;
    if (connection_ == 1)
        shell_.notice_ = "Waiting for a player \u00b7 Port " + std::to_string(*number);
    else
        shell_.notice_ = "Connecting to " + address_ + ":" + std::to_string(*number) + "\u2026";

    HostJoin::Network& sockets = net();
    if (listener) {
        shell_.spawn([attempt] {
            std::shared_ptr<HostJoin::Pending> pending;
            try {
                pending = HostJoin::Pending::accept(*attempt->listener);
            } catch (...) {
                attempt->locked([&](LobbyAttempt::Guarded& a) { a.failure = std::current_exception(); });
                return;
            }
            if (!attempt->keep(pending)) pending->close();
        });
        return;
    }
    shell_.spawn([attempt, &sockets, host = address_, number = *number, name] {
        std::shared_ptr<HostJoin::Pending> pending;
        try {
            pending = HostJoin::Pending::connect(sockets, host, number, name);
        } catch (...) {
            attempt->locked([&](LobbyAttempt::Guarded& a) { a.failure = std::current_exception(); });
            return;
        }
        if (!attempt->keep(pending)) {
            pending->close();
            return;
        }
        for (;;) {
            if (attempt->locked([](LobbyAttempt::Guarded& a) { return a.cancelled; })) return;
            try {
                HostJoin::Pending::Event event = pending->next();
                if (auto* started = std::get_if<std::shared_ptr<HostJoin::Lockstep>>(&event)) {
                    attempt->locked([&](LobbyAttempt::Guarded& a) { a.started = std::move(*started); });
                    return;
                }
                attempt->locked([&](LobbyAttempt::Guarded& a) {
                    a.remote = std::get<HostJoin::Lobby>(std::move(event));
                });
            } catch (...) {
                attempt->locked([&](LobbyAttempt::Guarded& a) { a.failure = std::current_exception(); });
                return;
            }
        }
    });
}

void ShellCoop::pollLobby() {
    if (!lobbyAttempt_) return;
    const std::shared_ptr<LobbyAttempt> attempt = lobbyAttempt_;
    const LobbyAttempt::Snapshot snap = attempt->locked([](LobbyAttempt::Guarded& a) {
        return LobbyAttempt::Snapshot{a.pending, a.remote, a.started, a.failure};
    });
    if (snap.started) {
        attempt->locked([](LobbyAttempt::Guarded& a) { a.pending.reset(); });
        cancelLobby();
        play(snap.started);
        return;
    }
    if (snap.failure) {
        shell_.logLine("shell: lobby ended - " + systemText(snap.failure));
        const std::string shown = seatName(joinedName_);
        cancelLobby();
        if (failedWith(snap.failure, HostJoin::Failure::Kind::notResumable)) {
            resumeSave_.reset();
            shell_.returnToMainMenu();
            shell_.notice_ = std::string(HostJoin::resumeRefusal);
        } else if (!snap.pending) {
            shell_.notice_ = textOf(snap.failure);
        } else if (connection_ == 1) {
            shell_.notice_ = shown + " left the lobby.";
        } else {
            shell_.notice_ = "The host left the lobby.";
        }
        return;
    }
    if (!snap.pending) return;
    if (connection_ == 1) {
        if (!joinedName_) {
            const std::string peer = snap.pending->peerName();
            joinedName_ = peer;
            if (shell_.newGame_.setup().slots().size() > 1) {
                LobbySlot guest = shell_.newGame_.setup().slots()[1];
                guest.name = peer;
                shell_.newGame_.setup().setSlot(1, guest);
            }
            shell_.notice_ =
                seatName(peer) + " joined" +
                (snap.pending->peerAddress().empty() ? "" : " from " + snap.pending->peerAddress()) + ". " +
                (resumeSave_ ? "Resume the Match" : "Found the Settlement") + " starts the match.";
        }
        HostJoin::Lobby lobby{shell_.newGame_.setup(), shell_.newGame_.seedText(),
                              shell_.newGame_.preplanned(), resumeOffer()};
        if (!sharedLobby_ || *sharedLobby_ != lobby) {
            try {
                snap.pending->share(lobby);
            } catch (const std::exception&) {
                const std::string shown = seatName(joinedName_);
                cancelLobby();
                shell_.notice_ = shown + " left the lobby.";
                return;
            }
            sharedLobby_ = std::move(lobby);
        }
        return;
    }
    if (shell_.notice_ && shell_.notice_->starts_with("Connecting")) shell_.notice_ = "Waiting for the host";
    if (snap.remote && (!remoteLobby_ || *remoteLobby_ != *snap.remote)) {
        if (!ownLobby_)
            ownLobby_ = HostJoin::Lobby{shell_.newGame_.setup(), shell_.newGame_.seedText(),
                                        shell_.newGame_.preplanned(), std::nullopt};
        remoteLobby_ = snap.remote;
        shell_.newGame_.adopt(snap.remote->setup, snap.remote->seed, snap.remote->preplanned);
    }
}

void ShellCoop::cancelLobby() {
    if (lobbyAttempt_) {
        const std::shared_ptr<LobbyAttempt> attempt = std::move(lobbyAttempt_);
        const std::shared_ptr<HostJoin::Pending> pending = attempt->locked([](LobbyAttempt::Guarded& a) {
            a.cancelled = true;
            return std::exchange(a.pending, nullptr);
        });
        if (attempt->listener) attempt->listener->close();
        if (pending) pending->close();
    }
    lobbyAttempt_.reset();
    joinedName_.reset();
    sharedLobby_.reset();
    remoteLobby_.reset();
    if (ownLobby_) {
        shell_.newGame_.adopt(ownLobby_->setup, ownLobby_->seed, ownLobby_->preplanned);
        ownLobby_.reset();
    }
}

std::optional<HostJoin::ResumeOffer> ShellCoop::resumeOffer() const {
    if (!resumeSave_) return std::nullopt;
    HostJoin::ResumeOffer offer;
    offer.name = resumeSave_->name;
    offer.day = MatchView::calendarDay(resumeSave_->sim->state.tick);
    if (const auto& shared = resumeSave_->sim->state.sharedMatch) {
        const auto& factions = shared->rules.factions;
        for (std::size_t i = 0; i < factions.size() && i < 2; ++i)
            offer.names.push_back(factions[i].name.value_or("A player"));
    }
    return offer;
}

} // namespace om
