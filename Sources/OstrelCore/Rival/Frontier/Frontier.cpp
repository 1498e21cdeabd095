// Founding, linking and stepping the realms of a match.
#include "OstrelCore/Rival/Frontier/Frontier.hpp"

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Conflict/Contact.hpp"

namespace om::Frontier {
namespace {

// Default rival names, offsets into the realm names from the seed; 3 is the world's own.
constexpr std::array<std::uint64_t, 6> rivalNameOffsets{0, 1, 2, 4, 5, 6};

} // namespace

void found(Simulation& world, std::optional<std::int64_t> playerTeam, std::vector<Founding> rivals) {
    const std::uint64_t seed = world.state.terrain.seed;
    const auto& names = RealmInfo::names;
    world.state.realm =
        RealmInfo{std::string(names[(seed + 3) % 8]), false, std::nullopt, std::nullopt, playerTeam};
    std::vector<std::unique_ptr<Simulation>> realms;
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        Founding& entry = rivals[i];
        const std::string name =
            entry.name ? *entry.name : std::string(names[(rivalNameOffsets[i % 6] + seed % 8) % 8]);
        entry.sim->state.realm =
            RealmInfo{name, entry.difficulty.has_value(), entry.difficulty,
                      entry.opponent ? std::optional<bool>(true) : std::nullopt, entry.team};
        if (entry.difficulty) entry.sim->state.brain = RivalBrainState(*entry.difficulty);
        world.setFrontierState(static_cast<std::int64_t>(i),
                               FrontierState(name, entry.difficulty.value_or(RivalDifficulty::steady)));
        realms.push_back(std::move(entry.sim));
    }
    attach(world, std::move(realms));
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        const auto k = static_cast<std::int64_t>(i);
        if (!rivals[i].difficulty || !world.areTeammates(0, k + 1)) continue;
        if (auto record = world.frontierState(k)) {
            record->metTick = 0;
            world.setFrontierState(k, std::move(*record));
        }
    }
}

void attach(Simulation& world, std::vector<std::unique_ptr<Simulation>> rivals) {
    world.rivals = std::move(rivals);
    std::vector<Flora> base = world.state.flora;
    for (Flora& plant : base)
        plant.reservedBy = 0;
    for (std::size_t k = 0; k < world.rivals.size(); ++k) {
        Simulation& r = *world.rivals[k];
        r.natureFollower = true;
        r.world = &world;
        r.seatNumber = static_cast<std::int64_t>(k) + 1;
        if (r.state.tick == 0 && world.state.tick > 0 && !base.empty() &&
            r.state.flora.size() == base.size()) {
            for (std::size_t i = 0; i < base.size(); ++i)
                if (i < r.state.buildingAt.size() && r.state.buildingAt[i] == 0) r.state.flora[i] = base[i];
        }
        if (k >= 1 && !world.frontierState(static_cast<std::int64_t>(k)) && r.state.realm) {
            world.setFrontierState(static_cast<std::int64_t>(k),
                                   FrontierState(r.state.realm->name, r.state.realm->difficulty.value_or(
                                                                          RivalDifficulty::steady)));
        }
    }
}

void update(Simulation& sim) {
    if (!sim.isWorld()) return;
    for (std::size_t k = 0; k < sim.rivals.size(); ++k) {
        sim.rivals[k]->step();
        meetAfterStep(sim, static_cast<std::int64_t>(k));
    }
    meetSeatFronts(sim);
}

} // namespace om::Frontier
