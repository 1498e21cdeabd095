// The co-op match: the host's start out of the lobby, the hand-over of a lockstep to the session and to
// its own thread, the per-frame poll that runs the match's world work on the main thread, the end of a
// match with its shared save, and the diplomacy orders of the relations page.
#include "OstrelGame/Shell/ShellCoop.hpp"
#include "OstrelGame/Shell/ShellSeeds.hpp"

#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelCore/Coop/HostJoin/MatchSeats.hpp"
#include "OstrelCore/Coop/HostJoin/Pending.hpp"
#include "OstrelCore/Coop/HostJoin/SharedMatch.hpp"
#include "OstrelCore/Coop/HostJoin/TickClock.hpp"
#include "OstrelCore/PlayerName.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Shell/GameShell.hpp"
#include "OstrelGame/Shell/ShellThreads.hpp"
#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace om {

ShellCoop::ShellCoop(GameShell& shell) : shell_(shell) {}

ShellCoop::~ShellCoop() = default;

void ShellCoop::startMatch() {
    if (!lobbyAttempt_) return;
    const std::shared_ptr<LobbyAttempt> attempt = lobbyAttempt_;
    const std::shared_ptr<HostJoin::Pending> pending =
        attempt->locked([](LobbyAttempt::Guarded& a) { return a.pending; });
    if (!pending) return;
    std::shared_ptr<HostJoin::Lockstep> lockstep;
    // The guest knows this player by the name the hello carries.
    const std::string name = PlayerName::clean(shell_.newGame_.setup().playerName, 20).value_or("");
    try {
        if (resumeSave_)
            lockstep = pending->resume(resumeSave_->data, name);
        else
            lockstep = pending->start(
                shell_.newGame_.setup().rules(ShellSeeds::seedFrom(shell_.newGame_.seedText())),
                shell_.newGame_.preplanned(), name);
    } catch (const std::exception& error) {
        cancelLobby();
        const auto* failure = dynamic_cast<const HostJoin::Failure*>(&error);
        if (failure && failure->kind() == HostJoin::Failure::Kind::notResumable) {
            resumeSave_.reset();
            shell_.returnToMainMenu();
            shell_.notice_ = std::string(HostJoin::resumeRefusal);
        } else {
            shell_.notice_ = lobbyError(error);
        }
        return;
    }
    attempt->locked([](LobbyAttempt::Guarded& a) { a.pending.reset(); });
    cancelLobby();
    play(std::move(lockstep));
    // A guest who comes while the match runs is told that this host is playing, not just refused.
    if (const auto number = portNumber(port_)) {
        try {
            auto listener = std::make_shared<HostJoin::Listener>(net(), *number);
            turnAway_ = listener;
            shell_.spawn([listener] { HostJoin::turnAway(*listener); });
        } catch (const std::exception& error) {
            shell_.logLine(std::string("shell: no answer for late guests - ") + error.what());
        }
    }
}

void ShellCoop::play(std::shared_ptr<HostJoin::Lockstep> lockstep) {
    const auto& factions = lockstep->hello().rules.factions;
    std::string names;
    for (std::size_t i = 0; i < 2; ++i) {
        if (i) names += " and ";
        names += i < factions.size() && factions[i].name ? *factions[i].name : "A player";
    }
    // The session shows this seat's realm, which the lockstep owns.
    std::shared_ptr<Simulation> realm(lockstep, &lockstep->realm());
    shell_.begin(std::move(realm), "shared match",
                 "Shared match: " + names + ". Place buildings and roads together.", std::nullopt,
                 std::nullopt);
    shell_.session_->link().setLockstep(lockstep);
    match_ = lockstep;
    const std::weak_ptr<GameSession> weakSession = shell_.session_;
    lockstep->onApplied = [weakSession](std::int64_t seq, const PlayerCommand::Outcome& outcome) {
        if (const auto session = weakSession.lock()) session->link().applied(seq, outcome);
    };
    lockstep->onPace = [weakSession](std::int64_t pace) {
        if (const auto session = weakSession.lock()) session->clock().mirrorPace(pace);
    };
    shell_.session_->clock().mirrorPace(lockstep->pace());
    auto hop = std::make_shared<WorldHop>();
    hop_ = hop;
    lockstep->world = [hop](const HostJoin::Lockstep::Job& body) { hop->run(body); };
    shell_.spawn([lockstep, hop] {
        double t = HostJoin::monotonicNow();
        for (;;) {
            try {
                lockstep->step();
                t = lockstep->nextTurn(t, HostJoin::monotonicNow());
                lockstep->waitForTurn(t);
            } catch (...) {
                hop->end(std::current_exception());
                return;
            }
        }
    });
}

void ShellCoop::runMatchWork(std::chrono::steady_clock::time_point until) {
    if (!hop_) return;
    const std::shared_ptr<WorldHop> hop = hop_;
    hop->drain();
    for (;;) {
        const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !hop->waitForWork(left)) return;
        hop->drain();
    }
}

void ShellCoop::pollMatch() {
    if (!hop_) return;
    const std::shared_ptr<WorldHop> hop = hop_;
    // The world work of a turn comes in two hops with a network exchange between them: keep running it for
    // a moment so that a turn is not held back to one hop per frame.
    runMatchWork(std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(matchDrainSeconds)));
    if (const std::exception_ptr error = hop->ended()) {
        const std::optional<std::string> saved = endMatch();
        shell_.returnToMainMenu();
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            shell_.notice_ = HostJoin::endNotice(e, saved);
        } catch (...) {
            shell_.notice_ = HostJoin::endNotice(std::runtime_error("unknown error"), saved);
        }
        if (ordersNote_) *shell_.notice_ += " " + *std::exchange(ordersNote_, std::nullopt);
        shell_.logLine("shell: shared match ended - " + systemText(error));
        return;
    }
    if (const HostJoin::Lockstep* lockstep = shell_.session_->link().lockstep()) {
        if (const auto waited = lockstep->waitingFor()) {
            if (const auto text = HostJoin::waitNotice(*waited);
                text && (!shell_.session_->ui().toast().message || *waited > 10)) {
                shell_.session_->flash(*text);
            }
        }
    }
}

std::optional<std::string> ShellCoop::endMatch() {
    std::optional<std::string> saved;
    if (const std::shared_ptr<HostJoin::Lockstep> lockstep = std::exchange(match_, nullptr)) {
        // The other machine hears that this player leaves before the link closes.
        lockstep->leave();
        // The save remembers whose machine wrote it, so that whoever hosts it again keeps their realm.
        lockstep->markSavedHere();
        const std::string name = HostJoin::matchSaveName(lockstep->hello().rules);
        try {
            SaveLibrary::write(std::as_const(*lockstep).sim(), name, HostJoin::matchSaveFile,
                               shell_.saving_.savesDirectory_, std::nullopt);
            saved = name;
            shell_.saving_.refreshSaves();
        } catch (const std::exception& error) {
            shell_.logLine(std::string("shell: shared match save failed - ") + error.what());
        }
        const std::vector<SeatOrder> lost = lockstep->unperformed();
        for (const SeatOrder& order : lost)
            shell_.logLine("shell: order not carried out - " + order.text);
        if (!lost.empty())
            ordersNote_ = lost.size() == 1
                              ? std::string("1 order you gave was not carried out: the match ended "
                                            "before both machines had it.")
                              : std::to_string(lost.size()) +
                                    " orders you gave were not carried out: the match ended "
                                    "before both machines had them.";
    }
    if (turnAway_) {
        turnAway_->close();
        turnAway_.reset();
    }
    shell_.session_->link().setLockstep(nullptr);
    if (hop_) {
        hop_->close();
        hop_.reset();
    }
    return saved;
}

void ShellCoop::relation(std::int64_t index, DiploStatus status) {
    const std::int64_t realm = index < shell_.session_->seat() ? index : index + 1;
    const std::weak_ptr<GameShell*> self = shell_.self_;
    shell_.session_->act(Orders::Relation{realm, status}, [self](const PlayerCommand::Outcome& outcome) {
        const auto shell = self.lock();
        if (!shell || !*shell) return;
        if (outcome.ok)
            (*shell)->notice_.reset();
        else
            (*shell)->notice_ = outcome.message;
    });
}

void ShellCoop::idle(double seconds, const std::function<void(double)>& sleep) {
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(seconds));
    if (hop_ && !hop_->ended()) runMatchWork(end);
    const double left = std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    if (sleep)
        sleep(left);
    else
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

bool ShellCoop::shutDown(double seconds) {
    if (match_ || hop_) endMatch();
    cancelLobby();
    shell_.saving_.finishAutosave();
    UIIcons::stopAhead();
    return shell_.threads_->finish(seconds);
}

} // namespace om
