// River, starts, guaranteed resources, clearings, top-ups and deposits of valley generation.
#include "OstrelCore/World/WorldGenerator/WorldGeneratorSteps.hpp"

#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelCore/Core/Math/DetMath.hpp"
#include "OstrelCore/World/WorldGenerator/ValueNoise.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <numbers>

namespace om::WorldGeneratorSteps {

namespace {

std::size_t at(const Terrain& terrain, const Tile& t) { return static_cast<std::size_t>(terrain.index(t)); }

bool farFromAll(const Tile& t, std::span<const Tile> starts, std::int64_t minimum) {
    for (const Tile& s : starts)
        if (t.hexDistance(s) < minimum) return false;
    return true;
}

bool isRockyOrMountain(Biome b) { return b == Biome::rocky || b == Biome::mountain; }

Flora plant(FloraKind kind, std::uint8_t variant, std::uint16_t growth, std::uint8_t amount) {
    Flora f;
    f.kind = kind;
    f.variant = variant;
    f.growth = growth;
    f.amount = amount;
    return f;
}

// The look variant of guaranteed and topped-up flora.
std::uint8_t plainLook(const Terrain& terrain, const Tile& t) {
    return static_cast<std::uint8_t>(hash2(t.x, t.y, terrain.seed) & 3);
}

// Calls f(t) for the tiles of the box centre ± r inside the map within hex distance r of the
// centre, rows outer and columns inner.
template <class F>
void forDisc(const Terrain& terrain, const Tile& centre, std::int64_t r, F&& f) {
    for (std::int64_t y = centre.y - r; y <= centre.y + r; ++y)
        for (std::int64_t x = centre.x - r; x <= centre.x + r; ++x) {
            const Tile t(x, y);
            if (terrain.contains(t) && t.hexDistance(centre) <= r) f(t);
        }
}

std::int64_t countFlora(const Terrain& terrain, const std::vector<Flora>& flora, const Tile& s,
                        FloraKind kind, std::int64_t r) {
    std::int64_t n = 0;
    forDisc(terrain, s, r, [&](const Tile& t) {
        if (flora[at(terrain, t)].kind == kind) ++n;
    });
    return n;
}

// One draw: a tile at about `dist` tiles from s in a random direction (offset coordinates).
Tile spot(const Tile& s, double dist, SplitMix64& random) {
    const double u = random.nextDouble();
    const double angle = (u + u) * std::numbers::pi;
    return Tile(s.x + static_cast<std::int64_t>(DetMath::cos(angle) * dist),
                s.y + static_cast<std::int64_t>(DetMath::sin(angle) * dist));
}

} // namespace

std::size_t percentileIndex(std::size_t count, double p) {
    const double raw = static_cast<double>(count) * p;
    if (!(raw > 0)) return 0;
    const auto index = static_cast<std::size_t>(raw);
    return std::min(index, count - 1);
}

double percentile(std::vector<double> values, double p) {
    const auto nth = values.begin() + static_cast<std::ptrdiff_t>(percentileIndex(values.size(), p));
    std::nth_element(values.begin(), nth, values.end());
    return *nth;
}

void carveRiver(Terrain& terrain, const std::vector<double>& e, std::span<const Tile> anchors,
                SplitMix64& random) {
    const std::int64_t w = terrain.width;
    const std::int64_t h = terrain.height;
    std::vector<Tile> sources;
    for (std::int64_t y = 4; y < h - 4; ++y)
        for (std::int64_t x = 4; x < w - 4; ++x) {
            const Tile t(x, y);
            if (terrain.biome[at(terrain, t)] == Biome::mountain && farFromAll(t, anchors, 31))
                sources.push_back(t);
        }
    if (sources.empty()) return;
    Tile c = sources[static_cast<std::size_t>(random.nextInt(static_cast<std::int64_t>(sources.size())))];

    std::vector<bool> visited(terrain.biome.size(), false);
    std::int64_t visitedCount = 0;
    for (int step = 0; step < 260; ++step) {
        if (!visited[at(terrain, c)]) {
            visited[at(terrain, c)] = true;
            ++visitedCount;
        }
        Biome& here = terrain.biome[at(terrain, c)];
        if (isWater(here) && visitedCount >= 4) return;
        if (here != Biome::mountain) here = Biome::water;

        if (hash01(c.x, c.y, terrain.seed + 77) < 0.35) {
            const int direction = hash01(c.x, c.y, terrain.seed + 78) < 0.5 ? 1 : 0;
            const Tile side = c.neighbor(direction);
            if (terrain.contains(side) && terrain.biome[at(terrain, side)] != Biome::mountain)
                terrain.biome[at(terrain, side)] = Biome::water;
        }

        bool found = false;
        Tile best;
        double bestScore = 0;
        for (const Tile& n : c.neighbors()) {
            if (n.x <= 0 || n.x >= w - 1 || n.y <= 0 || n.y >= h - 1 || visited[at(terrain, n)]) continue;
            double score = hash01(n.x, n.y, terrain.seed + 55) * 0.04 + e[at(terrain, n)];
            if (!farFromAll(n, anchors, 13)) score += 1.0;
            if (!found || score < bestScore) {
                found = true;
                best = n;
                bestScore = score;
            }
        }
        if (!found) return;
        c = best;
    }
}

Tile chooseStart(const Terrain& terrain, const std::vector<Flora>& flora, const Tile& anchor) {
    // The ring each offset of the 29 × 29 neighbourhood falls in, by squared offset length.
    enum Band : std::uint8_t { inner, near, middle, outer, beyond };
    static const auto bands = [] {
        std::array<std::array<Band, 29>, 29> table{};
        for (int dy = -14; dy <= 14; ++dy)
            for (int dx = -14; dx <= 14; ++dx) {
                const int q = dx * dx + dy * dy;
                table[static_cast<std::size_t>(dy + 14)][static_cast<std::size_t>(dx + 14)] =
                    q <= 25    ? inner
                    : q <= 36  ? near
                    : q <= 144 ? middle
                    : q <= 196 ? outer
                               : beyond;
            }
        return table;
    }();
    static constexpr std::array<double, enumCount<Biome>> biomeWeight{-3, -3, -1, 1, -1, -1, -1};

    bool found = false;
    Tile best = anchor;
    double bestScore = 0;
    for (std::int64_t ty = anchor.y - 12; ty <= anchor.y + 12; ++ty)
        for (std::int64_t tx = anchor.x - 12; tx <= anchor.x + 12; ++tx) {
            const Tile t(tx, ty);
            if (!terrain.contains(t) || terrain.biome[at(terrain, t)] != Biome::meadow) continue;
            double score = 0;
            for (std::int64_t dy = -14; dy <= 14; ++dy) {
                const std::int64_t uy = ty + dy;
                if (uy < 0 || uy >= terrain.height) continue;
                const auto& row = bands[static_cast<std::size_t>(dy + 14)];
                for (std::int64_t dx = -14; dx <= 14; ++dx) {
                    const std::int64_t ux = tx + dx;
                    if (ux < 0 || ux >= terrain.width) continue;
                    const Band band = row[static_cast<std::size_t>(dx + 14)];
                    if (band == beyond) continue;
                    const auto i = static_cast<std::size_t>(uy * terrain.width + ux);
                    const FloraKind kind = flora[i].kind;
                    if (band == inner) score += biomeWeight[static_cast<std::size_t>(terrain.biome[i])];
                    if (kind == FloraKind::rock)
                        score += 0.8;
                    else if (kind == FloraKind::tree && band != outer)
                        score += band == middle ? 0.3 : -0.6;
                }
            }
            const auto d = t.hexDistance(anchor);
            score += -0.05 * static_cast<double>(d * d);
            if (!found || score > bestScore) {
                found = true;
                best = t;
                bestScore = score;
            }
        }
    return best;
}

void guaranteeResources(Terrain& terrain, std::vector<Flora>& flora, const Tile& s, SplitMix64& random) {
    if (countFlora(terrain, flora, s, FloraKind::tree, 12) <= 29) {
        const Tile c = spot(s, 8, random);
        forDisc(terrain, c, 4, [&](const Tile& t) {
            Biome& b = terrain.biome[at(terrain, t)];
            if (t.hexDistance(s) < 5 || b < Biome::shore || b > Biome::rocky) return;
            b = Biome::forest;
            if (hash01(t.x, t.y, terrain.seed + 404) < 0.7)
                flora[at(terrain, t)] = plant(FloraKind::tree, plainLook(terrain, t), Flora::mature, 0);
        });
    }
    if (countFlora(terrain, flora, s, FloraKind::rock, 13) <= 4) {
        const Tile c = spot(s, 9, random);
        for (std::int64_t y = c.y - 2; y <= c.y + 2; ++y)
            for (std::int64_t x = c.x - 2; x <= c.x + 2; ++x) {
                const Tile t(x, y);
                if (!terrain.contains(t) || t.hexDistance(s) < 5) continue;
                Biome& b = terrain.biome[at(terrain, t)];
                if (isWater(b) || b == Biome::mountain) continue;
                b = Biome::rocky;
                if (hash01(t.x, t.y, terrain.seed + 505) < 0.55)
                    flora[at(terrain, t)] = plant(FloraKind::rock, plainLook(terrain, t), 0, 30);
            }
    }
}

void clearStarts(Terrain& terrain, std::vector<Flora>& flora, std::span<const Tile> starts) {
    for (const Tile& s : starts)
        forDisc(terrain, s, 6, [&](const Tile& t) {
            Biome& b = terrain.biome[at(terrain, t)];
            if (isWater(b)) return;
            Flora& f = flora[at(terrain, t)];
            const std::int64_t d = t.hexDistance(s);
            if (d <= 3) {
                f = Flora::empty;
                if (b == Biome::forest || b == Biome::rocky) b = Biome::meadow;
                return;
            }
            if (f.kind == FloraKind::tree && (d == 4 || hash01(t.x, t.y, terrain.seed + 606) < 0.7))
                f = Flora::empty;
            if (b == Biome::forest) b = Biome::meadow;
        });
}

void topUpStarts(const Terrain& terrain, std::vector<Flora>& flora, std::span<const Tile> starts) {
    struct Rule {
        FloraKind kind;
        std::int64_t radius;
        std::int64_t wanted;
        std::uint8_t amount;
    };
    static constexpr std::array<Rule, 2> rules{{{FloraKind::tree, 12, 30, 0}, {FloraKind::rock, 13, 5, 30}}};
    for (const Tile& s : starts)
        for (const Rule& rule : rules) {
            std::int64_t have = countFlora(terrain, flora, s, rule.kind, rule.radius);
            forDisc(terrain, s, rule.radius, [&](const Tile& t) {
                if (have >= rule.wanted) return;
                const Biome b = terrain.biome[at(terrain, t)];
                Flora& f = flora[at(terrain, t)];
                if (isWater(b) || b == Biome::mountain || f.kind != FloraKind::none ||
                    !farFromAll(t, starts, 7))
                    return;
                f = plant(rule.kind, plainLook(terrain, t), Flora::mature, rule.amount);
                ++have;
            });
        }
}

std::vector<Deposit> makeDeposits(Terrain& terrain, std::span<const Tile> starts, SplitMix64& random) {
    const std::uint64_t seed = terrain.seed;
    std::vector<Deposit> deposits(terrain.biome.size());
    const auto make = [](DepositKind kind, std::int64_t amount) {
        return Deposit{kind, static_cast<std::uint8_t>(amount)};
    };

    for (std::int64_t y = 0; y < terrain.height; ++y)
        for (std::int64_t x = 0; x < terrain.width; ++x) {
            const Tile t(x, y);
            const Biome b = terrain.biome[at(terrain, t)];
            if (!isRockyOrMountain(b) || !farFromAll(t, starts, 4)) continue;
            const auto xd = static_cast<double>(x);
            const auto yd = static_cast<double>(y);
            const double coal = ValueNoise::fractal(xd / 8, yd / 8, 3, seed, 31);
            const double iron = ValueNoise::fractal(xd / 7, yd / 7, 3, seed, 37);
            const double gold = ValueNoise::fractal(xd / 6, yd / 6, 3, seed, 41);
            const auto size = static_cast<std::int64_t>(hash2(x, y, seed + 91) % 9) + 6;
            Deposit& d = deposits[at(terrain, t)];
            if (gold > 0.68)
                d = make(DepositKind::gold, (size / 2) * 10 + 20);
            else if (iron > 0.6)
                d = make(DepositKind::iron, size * 10);
            else if (coal > 0.58)
                d = make(DepositKind::coal, size * 10);
            else if (b == Biome::mountain || hash01(x, y, seed + 92) < 0.35)
                d = make(DepositKind::granite, size * 10);
        }

    const auto isCoalOrIron = [](const Deposit& d) {
        return d.kind == DepositKind::coal || d.kind == DepositKind::iron;
    };
    for (const Tile& s : starts)
        for (const DepositKind kind : {DepositKind::coal, DepositKind::iron}) {
            bool present = false;
            bool foundNear = false;
            bool foundOther = false;
            Tile near;
            Tile other;
            std::int64_t nearDistance = 0;
            std::int64_t otherDistance = 0;
            const std::int64_t y0 = std::max<std::int64_t>(s.y - 19, 0);
            const std::int64_t y1 = std::min<std::int64_t>(s.y + 19, terrain.height - 1);
            const std::int64_t x0 = std::max<std::int64_t>(s.x - 19, 0);
            const std::int64_t x1 = std::min<std::int64_t>(s.x + 19, terrain.width - 1);
            for (std::int64_t y = y0; y <= y1 && !present; ++y)
                for (std::int64_t x = x0; x <= x1; ++x) {
                    const Tile t(x, y);
                    const std::int64_t d = t.hexDistance(s);
                    if (d > 19) continue;
                    const Deposit& deposit = deposits[at(terrain, t)];
                    if (deposit.kind == kind) {
                        present = true;
                        break;
                    }
                    const Biome b = terrain.biome[at(terrain, t)];
                    if (isCoalOrIron(deposit) || isWater(b) || !farFromAll(t, starts, 9)) continue;
                    if (isRockyOrMountain(b)) {
                        if (!foundNear || d < nearDistance) {
                            foundNear = true;
                            near = t;
                            nearDistance = d;
                        }
                    } else if (!foundOther || d < otherDistance) {
                        foundOther = true;
                        other = t;
                        otherDistance = d;
                    }
                }
            if (present || (!foundNear && !foundOther)) continue;
            const Tile site = foundNear ? near : other;
            if (!foundNear) terrain.biome[at(terrain, site)] = Biome::rocky;

            for (std::int64_t dy = -2; dy <= 2; ++dy)
                for (std::int64_t dx = -2; dx <= 2; ++dx) {
                    const Tile u(site.x + dx, site.y + dy);
                    if (!terrain.contains(u) || u.hexDistance(s) > 19 || !farFromAll(u, starts, 9)) continue;
                    Deposit& deposit = deposits[at(terrain, u)];
                    if (isCoalOrIron(deposit)) continue;
                    if (u != site && !isRockyOrMountain(terrain.biome[at(terrain, u)])) continue;
                    const std::uint64_t z = random.next();
                    deposit = make(kind, static_cast<std::int64_t>(z % 6) * 10 + 80);
                }
        }
    return deposits;
}

} // namespace om::WorldGeneratorSteps
