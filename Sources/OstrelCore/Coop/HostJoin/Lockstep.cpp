// Making a lockstep match, queueing this player's orders and running one turn on host and guest.
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"

#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Coop/HostJoin/Failure.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/MatchSeats.hpp"
#include "OstrelCore/Coop/HostJoin/SharedMatch.hpp"
#include "OstrelCore/Coop/HostJoin/TurnOrders.hpp"
#include "OstrelCore/PlayerName.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <utility>

namespace om::HostJoin {

namespace {

// Characters of a UTF-8 text (bytes that do not continue a character).
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

Lockstep::Lockstep(Hello hello, std::int64_t seat, std::shared_ptr<Connection> peer,
                   std::unique_ptr<Simulation> resumed)
    : hello_(std::move(hello)), seat_(seat), peer_(std::move(peer)) {
    checkSeats(hello_.rules);
    if (resumed) {
        if (!canResume(*resumed)) throw Failure::notResumable();
        sim_ = std::move(resumed);
    } else {
        sim_ = Simulation::newGame(hello_.rules, false);
        if (hello_.preplanned) {
            for (const std::int64_t s : {hello_.hostSeat, hello_.joinSeat})
                if (Simulation* realm = sim_->seatRealm(s)) AutoPlanner::stakeOutNewGame(*realm);
        }
    }
    sim_->state.sharedMatch = SharedMatch{hello_.rules, hello_.hostSeat, hello_.joinSeat, std::nullopt};
    peer_->setReadTimeout(peerTimeout);
    currentPace_ = sim_->state.sharedPace.value_or(1);
    if (sim_->state.seatOrders) {
        for (const SeatOrder& o : *sim_->state.seatOrders)
            if (o.seat == seat_) seq_ = std::max(seq_, o.seq + 1);
    }
    sim_->lockstepHeld = true;
    streamed_ = hello_.streamed();
    confirmedTick_ = sim_->state.tick;
}

Lockstep::~Lockstep() {
    if (!reader_.joinable()) return;
    peer_->close();
    reader_.join();
}

std::int64_t Lockstep::tick() const { return sim_->state.tick; }

Simulation& Lockstep::realm() {
    Simulation* r = sim_->seatRealm(seat_);
    return r ? *r : *sim_;
}

const Simulation& Lockstep::realm() const {
    const Simulation* r = std::as_const(*sim_).seatRealm(seat_);
    return r ? *r : *sim_;
}

std::optional<std::int64_t> Lockstep::order(std::string_view text) {
    if (characters(text) > static_cast<std::size_t>(maxOrderText)) return std::nullopt;
    auto cleaned = PlayerName::clean(text, maxOrderText);
    if (!cleaned) return std::nullopt;
    outbox_.push_back(SeatOrder{seat_, 0, seq_, std::move(*cleaned)});
    if (streamed_ && seat_ != hello_.hostSeat) {
        {
            const std::lock_guard lock(inbox_.lock);
            inbox_.ordersGiven = true;
        }
        inbox_.arrived.notify_all();
    }
    return seq_++;
}

std::int64_t Lockstep::pace() const {
    const std::lock_guard lock(waitLock_);
    return currentPace_;
}

std::optional<double> Lockstep::roundTrip() const {
    const std::lock_guard lock(waitLock_);
    return roundTrip_;
}

void Lockstep::measured(double seconds) {
    const std::lock_guard lock(waitLock_);
    roundTrip_ = roundTrip_ ? *roundTrip_ + (seconds - *roundTrip_) * 0.2 : seconds;
}

void Lockstep::markSavedHere() {
    if (sim_->state.sharedMatch) sim_->state.sharedMatch->savedBySeat = seat_;
}

std::vector<SeatOrder> Lockstep::unperformed() const {
    std::vector<SeatOrder> list = sent_;
    list.insert(list.end(), outbox_.begin(), outbox_.end());
    return list;
}

std::optional<double> Lockstep::waitingFor() const {
    const std::lock_guard lock(waitLock_);
    if (!waitStart_) return std::nullopt;
    return monotonicNow() - *waitStart_;
}

Message Lockstep::waitFor() {
    {
        const std::lock_guard lock(waitLock_);
        waitStart_ = monotonicNow();
    }
    struct Done {
        Lockstep& self;
        ~Done() {
            const std::lock_guard lock(self.waitLock_);
            self.waitStart_.reset();
        }
    } done{*this};
    return peer_->receive();
}

std::vector<SeatOrder> Lockstep::stampOutbox(std::int64_t tick) { return takeOrders(outbox_, tick); }

// The bounds every order received from the peer is held to.
void Lockstep::checkReceived(const std::vector<SeatOrder>& orders) const {
    std::size_t perSeat[2] = {0, 0};
    for (const SeatOrder& o : orders) {
        if (characters(o.text) > static_cast<std::size_t>(maxOrderText))
            throw Failure::unexpected("order text too long");
        if (++perSeat[o.seat == hello_.hostSeat ? 0 : 1] > maxOrdersPerTurn)
            throw Failure::unexpected("too many orders in one turn");
    }
}

void Lockstep::step() {
    if (!streamed_) {
        if (seat_ == hello_.hostSeat)
            stepHost();
        else
            stepGuest();
        return;
    }
    if (!reader_.joinable()) reader_ = std::thread([this] { readLoop(); });
    if (seat_ == hello_.hostSeat)
        stepStreamedHost();
    else
        stepStreamedGuest();
}

void Lockstep::onWorld(const Job& job) {
    bool ran = false;
    world([&] {
        job();
        ran = true;
    });
    // A skipped job leaves the turn's world work undone: its fingerprint would be a stale default and a
    // bundle or a divergence sent from it would be false news to the other machine.
    if (!ran) throw Failure::closed();
}

std::int64_t Lockstep::takeOwnOrders(std::vector<SeatOrder>& mine) {
    std::int64_t t = 0;
    onWorld([&] {
        t = tick();
        mine = stampOutbox(t);
        sent_ = mine;
    });
    return t;
}

void Lockstep::performAsHost(const std::vector<SeatOrder>& orders, BundleMsg& bundle) {
    const std::size_t before = sim_->state.seatOrders ? sim_->state.seatOrders->size() : 0;
    advance(orders);
    sent_.clear();
    if (sim_->state.seatOrders)
        bundle.orders.assign(sim_->state.seatOrders->begin() + static_cast<std::ptrdiff_t>(before),
                             sim_->state.seatOrders->end());
    bundle.fingerprint = sim_->fingerprint();
}

void Lockstep::stepHost() {
    std::vector<SeatOrder> mine;
    const std::int64_t t = takeOwnOrders(mine);
    const Message message = waitFor();
    if (const auto sentAt = timings_.empty() ? std::nullopt : std::optional(timings_.back().second))
        measured(monotonicNow() - *sentAt);
    if (const auto* d = std::get_if<DivergedMsg>(&message)) throw Failure::desync(d->tick);
    const auto* turn = std::get_if<TurnMsg>(&message);
    if (!turn || turn->tick != t) throw Failure::unexpected("expected turn " + std::to_string(t));
    for (const SeatOrder& o : turn->orders)
        if (o.seat != hello_.joinSeat || o.tick != t)
            throw Failure::unexpected("order for another seat or tick");
    checkReceived(turn->orders);
    std::vector<SeatOrder> all = mine;
    all.insert(all.end(), turn->orders.begin(), turn->orders.end());
    sortBySeat(all);
    BundleMsg bundle;
    bundle.tick = t;
    onWorld([&] { performAsHost(all, bundle); });
    peer_->send(bundle);
    timings_.assign(1, {t, monotonicNow()});
}

void Lockstep::stepGuest() {
    std::vector<SeatOrder> mine;
    const std::int64_t t = takeOwnOrders(mine);
    peer_->send(TurnMsg{t, mine, std::nullopt});
    const double sentAt = monotonicNow();
    const Message message = waitFor();
    measured(monotonicNow() - sentAt);
    const auto* bundle = std::get_if<BundleMsg>(&message);
    if (!bundle || bundle->tick != t) throw Failure::unexpected("expected bundle " + std::to_string(t));
    std::size_t ownCount = 0;
    for (const SeatOrder& o : bundle->orders) {
        const bool own = o.seat == seat_;
        if (o.tick != t || (!own && o.seat != hello_.hostSeat) ||
            (own && std::find(mine.begin(), mine.end(), o) == mine.end()))
            throw Failure::unexpected("bundle with orders this seat never gave");
        ownCount += own ? 1 : 0;
    }
    if (ownCount != mine.size()) throw Failure::unexpected("bundle with orders this seat never gave");
    checkReceived(bundle->orders);
    std::uint64_t fingerprint = 0;
    onWorld([&] {
        advance(bundle->orders);
        sent_.clear();
        fingerprint = sim_->fingerprint();
    });
    if (fingerprint == bundle->fingerprint) return;
    // The peer is told where the worlds parted when the connection still carries it; a connection that
    // fails now is the lesser news, and the desync is the failure this turn reports.
    try {
        peer_->send(DivergedMsg{t});
    } catch (const Failure&) {
    }
    throw Failure::desync(t);
}

void Lockstep::advance(const std::vector<SeatOrder>& orders) {
    sim_->lockstepHeld = false;
    std::vector<std::pair<std::int64_t, PlayerCommand::Outcome>> outcomes;
    for (const SeatOrder& o : orders) {
        if (!sim_->enqueue(o)) continue;
        auto outcome = perform(o, *sim_);
        if (o.seat == seat_ && outcome) outcomes.emplace_back(o.seq, std::move(*outcome));
    }
    const std::int64_t pace = sim_->state.sharedPace.value_or(1);
    if (pace == 0) {
        SeatOrder::applyDue(*sim_);
    } else {
        sim_->step();
        clock_.stepped(monotonicNow(), 0.05 / static_cast<double>(pace));
    }
    sim_->lockstepHeld = true;
    std::int64_t previous = 0;
    {
        const std::lock_guard lock(waitLock_);
        previous = currentPace_;
        currentPace_ = pace;
    }
    if (pace != previous && onPace) onPace(pace);
    if (onApplied)
        for (const auto& [seq, outcome] : outcomes)
            onApplied(seq, outcome);
}

std::optional<PlayerCommand::Outcome> Lockstep::perform(const SeatOrder& order, Simulation& world) {
    const auto command = PlayerCommand::fromText(order.text);
    if (!command) return std::nullopt;
    return command->run(order.seat, world);
}

} // namespace om::HostJoin
