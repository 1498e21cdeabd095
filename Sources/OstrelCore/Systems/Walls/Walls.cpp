// The realm's walls: reading and writing the wall byte of a tile, planning and removing walls,
// which walkers they stop, and the test whether a wolf can still reach the hall.
#include "OstrelCore/Systems/Walls/Walls.hpp"

#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>

namespace om::Walls {
namespace {

// The wall byte at a list index; 0 without a walls list or beyond it.
std::uint8_t wallByte(const WorldState& state, std::int64_t index) {
    if (!state.walls || index < 0 || index >= static_cast<std::int64_t>(state.walls->size())) return 0;
    return (*state.walls)[static_cast<std::size_t>(index)];
}

} // namespace

std::optional<WallTile> wall(const Simulation& sim, Tile at) {
    const WorldState& state = sim.state;
    if (!state.terrain.contains(at) || !state.walls) return std::nullopt;
    return WallTile::fromRaw(wallByte(state, state.terrain.index(at)));
}

void setWall(Simulation& sim, std::int64_t index, std::optional<WallTile> tile) {
    WorldState& state = sim.state;
    if (index < 0 || index >= static_cast<std::int64_t>(state.tileCount())) return;
    if (!state.walls) state.walls = std::vector<std::uint8_t>(state.tileCount(), 0);
    if (index >= static_cast<std::int64_t>(state.walls->size())) return;
    (*state.walls)[static_cast<std::size_t>(index)] = WallTile::encode(tile);
    if (state.wallDamage) state.wallDamage->erase(index);
    state.wallVersion = state.wallVersion.value_or(0) + 1;
}

bool canPlanWall(const Simulation& sim, Tile t) {
    const WorldState& state = sim.state;
    if (!state.terrain.contains(t) || !sim.isOwned(t)) return false;
    const auto i = static_cast<std::size_t>(state.terrain.index(t));
    if (!om::isWalkable(state.terrain.biome[i])) return false;
    if (state.buildingAt[i] != 0) return false;
    const Flora& flora = state.flora[i];
    return flora.kind != FloraKind::rock && !flora.isMatureTree();
}

std::int64_t planWall(Simulation& sim, const std::vector<Tile>& tiles, WallKind kind) {
    WorldState& state = sim.state;
    std::int64_t written = 0;
    for (const Tile& t : tiles) {
        if (!canPlanWall(sim, t)) continue;
        const std::int64_t index = state.terrain.index(t);
        if (const std::optional<WallTile> w = wall(sim, t)) {
            const WallKind effective = w->toStone ? WallKind::stone : w->kind;
            if (effective == kind) continue;
            if (w->kind == WallKind::stone && kind == WallKind::palisade) continue;
            if (w->built) {
                // Ordered up to stone: the damage taken stays recorded.
                (*state.walls)[static_cast<std::size_t>(index)] =
                    static_cast<std::uint8_t>(static_cast<std::uint8_t>(w->kind) + 48);
                state.wallVersion = state.wallVersion.value_or(0) + 1;
                ++written;
                continue;
            }
        }
        setWall(sim, index, WallTile{kind, false, false});
        ++written;
    }
    return written;
}

void removeWall(Simulation& sim, const std::vector<Tile>& tiles) {
    for (const Tile& t : tiles)
        if (wall(sim, t)) setWall(sim, sim.state.terrain.index(t), std::nullopt);
    sim.topologyChanged();
}

bool wallBlocks(const Simulation& sim, std::int64_t index, bool wolves) {
    const WorldState& state = sim.state;
    if (index < 0 || index >= static_cast<std::int64_t>(state.tileCount())) return false;
    const std::optional<WallTile> w = WallTile::fromRaw(wallByte(state, index));
    if (!w || !w->built) return false;
    if (wolves) return true;
    const auto i = static_cast<std::size_t>(index);
    return state.roadAt[i] == 0 && state.nodeAt[i] == 0;
}

bool isGate(const Simulation& sim, Tile t) {
    const WorldState& state = sim.state;
    const std::optional<WallTile> w = wall(sim, t);
    if (!w || !w->built) return false;
    const auto i = static_cast<std::size_t>(state.terrain.index(t));
    return state.roadAt[i] != 0 || state.nodeAt[i] != 0;
}

std::int64_t builtWallCount(const Simulation& sim) {
    const WorldState& state = sim.state;
    if (!state.walls) return 0;
    return std::count_if(state.walls->begin(), state.walls->end(),
                         [](std::uint8_t b) { return (b & WallTile::builtBit) != 0; });
}

std::int64_t plannedWallCount(const Simulation& sim) {
    const WorldState& state = sim.state;
    if (!state.walls) return 0;
    return std::count_if(state.walls->begin(), state.walls->end(), [](std::uint8_t b) {
        const std::uint8_t kind = b & 0x0F;
        if (kind != 1 && kind != 2) return false;
        return (b & WallTile::builtBit) == 0 || (b & WallTile::toStoneBit) != 0;
    });
}

std::optional<std::pair<std::int64_t, std::int64_t>> wallHP(const Simulation& sim, Tile at) {
    return sim.wallHP(at);
}

std::optional<std::vector<Tile>> hallWolfPath(const Simulation& sim) {
    const WorldState& state = sim.state;
    const Building* hallBuilding = sim.hall();
    if (!hallBuilding) return std::nullopt;
    const std::int64_t width = state.terrain.width;
    const std::int64_t height = state.terrain.height;
    const std::int64_t count = width * height;
    if (count <= 0 || !state.terrain.contains(hallBuilding->tile)) return std::nullopt;
    const std::int64_t goal = state.terrain.index(hallBuilding->tile);

    constexpr std::int32_t unvisited = -2;
    std::vector<std::int32_t> parent(static_cast<std::size_t>(count), unvisited);
    std::vector<std::int64_t> queue;
    queue.reserve(static_cast<std::size_t>(count / 4));
    const auto seed = [&](std::int64_t x, std::int64_t y) {
        const std::int64_t i = y * width + x;
        if (parent[static_cast<std::size_t>(i)] != unvisited) return;
        parent[static_cast<std::size_t>(i)] = -1;
        queue.push_back(i);
    };
    for (std::int64_t x = 0; x < width; ++x) {
        seed(x, 0);
        seed(x, height - 1);
    }
    for (std::int64_t y = 0; y < height; ++y) {
        seed(0, y);
        seed(width - 1, y);
    }

    bool found = false;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::int64_t i = queue[head];
        if (i == goal) {
            found = true;
            break;
        }
        if (wallBlocks(sim, i, true)) continue;
        const Biome biome = state.terrain.biome[static_cast<std::size_t>(i)];
        if (biome == Biome::deepWater || biome == Biome::water || biome == Biome::mountain) continue;
        const std::int64_t x = i % width;
        const std::int64_t y = i / width;
        const auto visit = [&](std::int64_t n) {
            if (parent[static_cast<std::size_t>(n)] != unvisited) return;
            parent[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(i);
            queue.push_back(n);
        };
        if (x > 0) visit(i - 1);
        if (x < width - 1) visit(i + 1);
        if (y > 0) visit(i - width);
        if (y < height - 1) visit(i + width);
    }
    if (!found) return std::nullopt;

    std::vector<Tile> path;
    for (std::int64_t i = goal; i >= 0; i = parent[static_cast<std::size_t>(i)])
        path.push_back(state.terrain.tile(i));
    std::reverse(path.begin(), path.end());
    return path;
}

std::optional<HallGap> hallGap(const Simulation& sim) {
    if (!sim.hall()) return std::nullopt;
    const std::int64_t built = builtWallCount(sim);
    const std::optional<std::vector<Tile>> path = hallWolfPath(sim);
    HallGap gap;
    if (!path) {
        gap.message = built > 0 ? "The hall is sealed — no wolf can reach it past the walls and gates. Farms "
                                  "outside the ring are not covered."
                                : "No wolf can reach the hall, though no walls stand yet.";
        return gap;
    }
    gap.path = *path;
    gap.plannedOnPath = std::count_if(gap.path.begin(), gap.path.end(), [&](const Tile& t) {
        const std::optional<WallTile> w = wall(sim, t);
        return w && !w->built;
    });
    gap.message = built == 0 ? "No walls are built — wolves can walk straight to the hall."
                             : "The hall is not sealed: wolves can get in along the marked path.";
    if (gap.plannedOnPath > 0) {
        gap.message += " " + std::to_string(gap.plannedOnPath) + " wall tile" +
                       (gap.plannedOnPath == 1 ? " is" : "s are") +
                       " only planned there — unfinished walls don't stop wolves.";
    }
    return gap;
}

bool hallEnclosed(const Simulation& sim) {
    return sim.hall() && builtWallCount(sim) > 0 && !hallWolfPath(sim);
}

std::optional<std::string> wallSummary(const Simulation& sim, Tile at) {
    const Simulation* owner = nullptr;
    std::optional<WallTile> w = wall(sim, at);
    if (w) {
        owner = &sim;
    } else {
        for (const auto& rival : sim.rivals) {
            if (!rival) continue;
            if ((w = wall(*rival, at))) {
                owner = rival.get();
                break;
            }
        }
    }
    if (!owner) return std::nullopt;

    std::string text;
    if (owner == &sim)
        text = "Your";
    else if (owner->state.realm)
        text = owner->state.realm->name + "'s";
    else
        text = "A neighbour's";
    text += " " + AsciiText::lowerCase(name(w->kind));
    if (isGate(*owner, at)) text += " gate";
    if (!w->built) {
        text += " — planned, not yet raised";
    } else {
        if (const auto hp = wallHP(*owner, at))
            text += " · " + std::to_string(hp->first) + "/" + std::to_string(hp->second) + " hit points";
        if (w->toStone) text += " · stone ordered — it stands until the masons replace it";
    }
    return text;
}

} // namespace om::Walls
