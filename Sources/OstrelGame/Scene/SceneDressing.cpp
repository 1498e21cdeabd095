// What grows or lies on each visible tile in full detail: trees by growth, falling trees, stumps, rocks,
// fields and crops, the grass, bushes, reeds, clover, pebbles, mushrooms and flowers of free ground, and
// the crags and peaks of the mountains. Every choice is a threshold on a hash of the tile.
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/SceneBuildingPass.hpp"
#include "OstrelGame/Scene/ScenePass.hpp"

#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelCore/Core/Basics/SimClock.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace om {

namespace {

using Keys3 = std::array<const char*, 3>;
constexpr Keys3 conifers{"t.conifer0", "t.conifer1", "t.conifer2"};
constexpr Keys3 broadleaves{"t.broad0", "t.broad1", "t.broad2"};
constexpr Keys3 rocks{"r.rock0", "r.rock1", "r.rock2"};
constexpr Keys3 crops{"d.crop0", "d.crop1", "d.crop2"};
constexpr Keys3 grasses{"d.grass0", "d.grass1", "d.grass2"};
constexpr Keys3 flowers{"d.flower0", "d.flower1", "d.flower2"};
constexpr std::array<const char*, 2> crags{"m.crag0", "m.crag1"};
constexpr std::array<const char*, 2> peaks{"m.peak0", "m.peak1"};

// Index int(h × k) of a hash in [0, 1), kept inside the table whatever the float does.
template <std::size_t N>
const char* pick(const std::array<const char*, N>& keys, double h, double k) {
    const auto i = static_cast<std::size_t>(
        std::clamp(static_cast<std::int64_t>(h * k), std::int64_t{0}, static_cast<std::int64_t>(N - 1)));
    return keys[i];
}

} // namespace

void SceneBuildingPass::addDressing(const ScenePass& pass) {
    const WorldState& s = pass.local;
    const Terrain& t = s.terrain;
    const std::uint64_t seed = t.seed;
    const bool gate = pass.camera.zoom > 0.55f && pass.groundDetail;
    const bool close = pass.camera.zoom > 1.2f;
    const SceneGrid::Bounds& b = pass.bounds;

    // A tile with a wall, building, flag or road, or beside a flag or building, gets no dressing.
    const auto busy = [&](const Tile& tile, std::size_t i) {
        if (s.walls && i < s.walls->size() && (*s.walls)[i] != 0) return true;
        if (SceneGrid::holds(s.buildingAt, i) || SceneGrid::holds(s.nodeAt, i) ||
            SceneGrid::holds(s.roadAt, i))
            return true;
        for (const Tile& n : tile.neighbors()) {
            if (!t.contains(n)) continue;
            const std::size_t j = SceneGrid::indexOf(s, n);
            if (SceneGrid::holds(s.nodeAt, j) || SceneGrid::holds(s.buildingAt, j)) return true;
        }
        return false;
    };

    for (std::int64_t y = b.minY; y <= b.maxY; ++y)
        for (std::int64_t x = b.minX; x <= b.maxX; ++x) {
            const Tile tile(x, y);
            if (!pass.explored(tile)) continue;
            const std::size_t i = SceneGrid::indexOf(s, tile);
            if (i >= s.flora.size()) continue;
            const Flora& f = s.flora[i];
            const Biome biome = t.biome[i];
            const double h1 = hash01(x, y, seed + 301), h2 = hash01(x, y, seed + 302);
            const double h3 = hash01(x, y, seed + 303), h5 = hash01(x, y, seed + 305);
            const double h6 = hash01(x, y, seed + 306), h7 = hash01(x, y, seed + 307);
            const auto yaw = static_cast<float>(h1 * 6.283);
            const Vec2 j{(h1 - 0.5) * 0.3, (h2 - 0.5) * 0.3};
            const Vec2 c = tile.center();
            const auto at = [&](const Vec2& p) { return pass.ground(p); };
            const auto treeKey = [&] { return pick(f.variant <= 1 ? conifers : broadleaves, h2, 2.99); };

            const auto mountain = [&] {
                if (biome != Biome::mountain || !(h5 < 0.3)) return;
                const char* key = t.corner(x, y) > 2.3f ? pick(peaks, h1, 1.99) : pick(crags, h2, 1.99);
                pass.put(key, placed(at(c + j), yaw, static_cast<float>(h1 * 0.6 + 0.7)));
            };

            switch (f.kind) {
            case FloraKind::tree: {
                const float g = static_cast<float>(f.growth) / 1000;
                const Float3 p = at(c + j);
                if (g < 0.3f) {
                    pass.put("t.sapling", placed(p, yaw, g * 1.5f + 0.8f), yaw);
                } else {
                    const float scale = (g * 0.6f + 0.4f) * static_cast<float>(h1 * 0.2 + 0.72);
                    pass.put(treeKey(), placed(p, yaw, scale), yaw * 3);
                }
                if (g > 0.6f && gate) {
                    const double a = 2 * static_cast<double>(yaw);
                    const Vec2 o{std::cos(a) * 0.24, std::sin(a) * 0.24};
                    if (h7 < 0.3)
                        pass.put("d.bush", placed(at(c + j + o), yaw * 2, static_cast<float>(h7 + 0.7)), yaw);
                    else if (h7 < 0.65)
                        pass.put(grasses[static_cast<std::size_t>(static_cast<std::int64_t>(h7 * 10) % 3)],
                                 placed(at(c + j - o), yaw, 1), yaw);
                }
                break;
            }
            case FloraKind::fallingTree: {
                const float fall = std::clamp(
                    1 - static_cast<float>(f.timer) / static_cast<float>(SimClock::ticks(1.4)), 0.0f, 1.0f);
                pass.put(treeKey(), Mat4::translation(at(c + j)) * Mat4::rotationY(yaw) *
                                        Mat4::rotationZ(-1.5f * fall * fall));
                break;
            }
            case FloraKind::stump:
                pass.put("t.stump", placed(at(c + j), yaw, 1));
                break;
            case FloraKind::rock: {
                const float sz = std::fmin(static_cast<float>(f.amount) / 35, 1.0f);
                pass.put(rocks[f.variant % 3], placed(at(c + j * 0.5), yaw, (sz * 0.45f + 0.55f) * 1.3f));
                break;
            }
            case FloraKind::field: {
                const Float3 p = at(c);
                pass.put("d.field", placed(p, 0, 1));
                const float g = static_cast<float>(f.growth) / 1000;
                if (g > 0.06f) {
                    const std::size_t stage = g < 0.35f ? 0 : g < 1 ? 1 : 2;
                    const float sy = stage == 1 ? g * 0.5f + 0.55f : 1.0f;
                    pass.put(crops[stage], Mat4::translation(p) * Mat4::scale({1, sy, 1}), yaw);
                }
                break;
            }
            case FloraKind::none:
                if (busy(tile, i) || !gate) {
                    mountain();
                    break;
                }
                if (biome == Biome::meadow || biome == Biome::forest) {
                    const bool meadow = biome == Biome::meadow;
                    if (h3 < 0.62)
                        pass.put(pick(grasses, h1, 2.99), placed(at(c + j), yaw, 1), yaw);
                    else if (meadow && h3 < 0.66)
                        pass.put("d.bush", placed(at(c + j), yaw, static_cast<float>(h2 * 0.5 + 0.8)), yaw);
                    if (close) {
                        if (h6 < 0.22 && meadow)
                            pass.put("d.clover", placed(at(c - j), yaw * 2, 1));
                        else if (h6 < 0.3)
                            pass.put("d.pebbles", placed(at(c - j), yaw * 3, 1));
                        else if (h6 < 0.36 && !meadow)
                            pass.put("d.mushrooms", placed(at(c - j), yaw, 1));
                        else if (h6 > 0.55)
                            pass.put(pick(grasses, h2, 2.99), placed(at(c - j * 1.5), yaw + 2, 1), yaw);
                    }
                    if (meadow && h3 > 0.66 && h3 < 0.71)
                        pass.put(pick(flowers, h2, 2.99), placed(at(c - j), yaw, 1), yaw);
                } else if (biome == Biome::shore) {
                    if (h3 < 0.14) pass.put("d.reeds", placed(at(c + j), yaw, 1), yaw);
                } else {
                    mountain();
                }
                break;
            }
        }
}

} // namespace om
