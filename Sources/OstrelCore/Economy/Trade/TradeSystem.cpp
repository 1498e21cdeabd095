// TradeSystem: what goods are worth, what a post asks of the stores, and the riders' trips.
#include "OstrelCore/Economy/Trade/TradeSystem.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"
#include "OstrelCore/Systems/EconomySystem/Stores.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace om::TradeSystem {
namespace {

constexpr double tradeBaseScore = 40;

std::int64_t countOf(const Simulation& sim, const std::vector<std::int64_t>& items, Good good) {
    std::int64_t n = 0;
    for (const std::int64_t id : items)
        if (const Item* item = sim.state.items.find(id); item && item->good == good) n += 1;
    return n;
}

Building* finishedPost(Simulation& sim, std::optional<std::int64_t> id) {
    Building* post = id ? sim.state.buildings.find(*id) : nullptr;
    return post && post->type == BuildingType::tradePost && !post->construction ? post : nullptr;
}

// Takes up to `count` items of the good out of the building's inputs and consumes them.
std::int64_t consumeInputs(Simulation& sim, std::int64_t building, Good good, std::int64_t count,
                           const std::string& reason, std::vector<Good>* taken) {
    std::vector<std::int64_t> picked;
    const Building* b = sim.state.buildings.find(building);
    for (const std::int64_t id : b->inputs) {
        if (static_cast<std::int64_t>(picked.size()) >= count) break;
        if (const Item* item = sim.state.items.find(id); item && item->good == good) picked.push_back(id);
    }
    sim.state.buildings.modify(building, [&](Building& post) {
        std::erase_if(post.inputs, [&](std::int64_t id) {
            return std::find(picked.begin(), picked.end(), id) != picked.end();
        });
    });
    for (const std::int64_t id : picked) {
        if (taken) taken->push_back(good);
        sim.consumeItem(id, reason);
    }
    return static_cast<std::int64_t>(picked.size());
}

// New goods from a trade set down at the flag.
void setDown(Simulation& sim, std::int64_t flag, Good good) {
    const std::int64_t id = sim.createItem(good, std::nullopt, ItemLocation::node(flag), ItemSource::trade);
    sim.putAtNode(id, flag);
}

Vec2 along(const std::vector<Tile>& path, double progress) {
    if (path.empty()) return {};
    const double last = static_cast<double>(path.size() - 1);
    const double p = std::clamp(progress, 0.0, last);
    const auto i = static_cast<std::size_t>(std::floor(p));
    if (i + 1 >= path.size()) return path.back().center();
    const Vec2 a = path[i].center();
    const Vec2 b = path[i + 1].center();
    const double f = p - static_cast<double>(i);
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

// The swap at the partner's post: the rider's goods for the partner's at their worth.
void exchange(Simulation& home, Simulation& partner, TradeRoute& road) {
    Building* pp = finishedPost(partner, road.partnerPost);
    if (!pp) return;
    const std::int64_t ppId = pp->id;
    const std::int64_t flag = pp->flagNode;
    std::int64_t value = 0;
    for (const Good good : road.cargo)
        value += worth(good);
    const auto cargoCount = static_cast<std::int64_t>(road.cargo.size());
    std::int64_t k = cargoCount;
    std::int64_t r = 0;
    if (road.take) {
        const std::int64_t wt = worth(*road.take);
        r = std::min(countOf(partner, pp->inputs, *road.take), value / wt);
        const std::int64_t wg = worth(road.give);
        k = std::min(cargoCount, (r * wt + wg - 1) / wg);
    }
    for (std::int64_t i = 0; i < k; ++i)
        setDown(partner, flag, road.cargo[static_cast<std::size_t>(i)]);
    std::vector<Good> cargo;
    if (road.take)
        consumeInputs(partner, ppId, *road.take, r, "Traded on road #" + std::to_string(road.id), &cargo);
    cargo.insert(cargo.end(), road.cargo.begin() + static_cast<std::ptrdiff_t>(k), road.cargo.end());
    road.cargo = std::move(cargo);
    if (!road.history) road.history.emplace();
    road.history->push_back({home.state.tick, road.give, k, road.take, r});
    if (road.history->size() > historyKept)
        road.history->erase(road.history->begin(),
                            road.history->begin() +
                                static_cast<std::ptrdiff_t>(road.history->size() - historyKept));
}

void giveDonkeyBack(Simulation& sim) {
    for (const std::int64_t id : sim.state.buildings.liveIds()) {
        if (DonkeySystem::isFinishedFarm(*sim.state.buildings.find(id))) {
            DonkeySystem::addToStalls(sim, id, 1);
            return;
        }
    }
    sim.state.donkeyPool = sim.state.donkeyPool.value_or(0) + 1;
}

// One tick of the road; false when the road is done and leaves the list.
bool ride(Simulation& sim, TradeRoute& road) {
    road.prevPos = road.pos;
    const double end = static_cast<double>(road.path.empty() ? 0 : road.path.size() - 1);
    switch (road.phase) {
    case TradeRoute::Phase::home: {
        if (road.stopping) {
            giveDonkeyBack(sim);
            return false;
        }
        if (road.offer || road.isPaused()) return true;
        Simulation* partner = sim.worldSim().seatRealm(road.partnerRealm);
        if (!partner || !finishedPost(*partner, road.partnerPost)) return true;
        const Building* post = finishedPost(sim, road.post);
        if (!post) return true;
        const std::int64_t held = countOf(sim, post->inputs, road.give);
        if (held < supplyCap && (held == 0 || countOf(sim, post->incoming, road.give) > 0)) return true;
        road.cargo.clear();
        consumeInputs(sim, road.post, road.give, supplyCap,
                      "Loaded for trade road #" + std::to_string(road.id), &road.cargo);
        road.phase = TradeRoute::Phase::outbound;
        return true;
    }
    case TradeRoute::Phase::outbound:
        road.progress += riderStep;
        if (road.progress >= end - 1e-9) {
            road.progress = end;
            if (Simulation* partner = sim.worldSim().seatRealm(road.partnerRealm))
                exchange(sim, *partner, road);
            road.phase = TradeRoute::Phase::returning;
        }
        road.pos = along(road.path, road.progress);
        return true;
    case TradeRoute::Phase::returning:
        road.progress -= riderStep;
        if (road.progress <= 1e-9) {
            road.progress = 0;
            const Building* post = sim.state.buildings.find(road.post);
            const std::int64_t flag = post ? post->flagNode : 0;
            if (flag != 0 && sim.state.nodes.find(flag)) {
                for (const Good good : road.cargo)
                    setDown(sim, flag, good);
            }
            road.cargo.clear();
            road.trips += 1;
            road.phase = TradeRoute::Phase::home;
        }
        road.pos = along(road.path, road.progress);
        return true;
    }
    return true;
}

} // namespace

std::int64_t worth(Good good) {
    switch (good) {
    case Good::plank:
    case Good::flour:
    case Good::bread:
    case Good::meat:
    case Good::bricks:
    case Good::mead:
    case Good::cloth:
    case Good::cider:
    case Good::cheese:
    case Good::pottery:
    case Good::leather:
    case Good::beer:
    case Good::venison:
        return 2;
    case Good::iron:
    case Good::gold:
    case Good::tools:
    case Good::axe:
    case Good::pickaxe:
    case Good::hammer:
    case Good::scythe:
    case Good::saw:
    case Good::shears:
    case Good::cleaver:
        return 3;
    case Good::weapons:
    case Good::bow:
    case Good::leatherArmor:
    case Good::spear:
        return 4;
    case Good::sword:
    case Good::armor:
    case Good::crossbow:
    case Good::coin:
        return 6;
    default:
        return 1;
    }
}

std::int64_t reserve(Good good) {
    switch (good) {
    case Good::log:
        return 6;
    case Good::plank:
    case Good::stone:
        return 12;
    case Good::bread:
    case Good::fish:
    case Good::meat:
    case Good::cheese:
        return 8;
    case Good::tools:
    case Good::weapons:
    case Good::axe:
    case Good::pickaxe:
    case Good::hammer:
        return 2;
    default:
        return 0;
    }
}

std::int64_t exportable(const Simulation& sim, const Building& post, Good good) {
    const WorldState& state = sim.state;
    const std::int64_t stored = Stores::storedByGood(sim)[static_cast<std::size_t>(good)];
    std::int64_t held = reserve(good);
    if (state.trade && state.trade->reserves) {
        const auto own = state.trade->reserves->find(std::to_string(post.id));
        if (own != state.trade->reserves->end()) held = own->second;
    }
    return std::max<std::int64_t>(0, stored - held);
}

void requests(const Simulation& sim, const Building& post, std::vector<EconomySystem::Request>& into) {
    if (post.construction || !sim.state.trade) return;
    const auto wanted = sim.state.trade->wants.find(std::to_string(post.id));
    if (wanted == sim.state.trade->wants.end()) return;
    const Good good = wanted->second;
    const Good single[] = {good};
    const std::int64_t missing =
        std::min(EconomySystem::stillMissing(sim, post, single, supplyCap, ItemSlot::input, true),
                 exportable(sim, post, good));
    if (missing <= 0) return;
    const double score =
        tradeBaseScore * weight(sim.state.priority(PriorityCategory::production)) * weight(post.priority);
    into.push_back({post.id, good, missing, score, PriorityCategory::production, {good}, supplyCap});
}

void update(std::span<Simulation* const> realms) {
    for (Simulation* sim : realms) {
        if (!sim->state.trade) continue;
        std::vector<TradeRoute>& routes = sim->state.trade->routes;
        for (std::size_t i = 0; i < routes.size();) {
            if (ride(*sim, routes[i]))
                ++i;
            else
                routes.erase(routes.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

} // namespace om::TradeSystem
