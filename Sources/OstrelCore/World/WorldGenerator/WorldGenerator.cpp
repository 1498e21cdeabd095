// The start anchors of each layout and the generation of a valley from seed, size and layout.
#include "OstrelCore/World/WorldGenerator/WorldGenerator.hpp"

#include "OstrelCore/Core/Basics/Hash.hpp"
#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelCore/Core/Basics/SplitMix64.hpp"
#include "OstrelCore/Core/Basics/Vec2.hpp"
#include "OstrelCore/Core/Math/DetMath.hpp"
#include "OstrelCore/World/WorldGenerator/ValueNoise.hpp"
#include "OstrelCore/World/WorldGenerator/WorldGeneratorSteps.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace om {

std::vector<Tile> WorldGenerator::anchors() const {
    switch (layout.kind) {
    case WorldLayout::Kind::single:
        return {Tile(width / 2, height / 2)};
    case WorldLayout::Kind::rivals:
        return {Tile(width * 3 / 10, height / 2), Tile(width * 7 / 10, height / 2)};
    case WorldLayout::Kind::ring:
        break;
    }
    std::vector<Tile> result;
    const std::int64_t n = layout.count;
    if (n <= 0) return result;
    result.reserve(static_cast<std::size_t>(n));
    constexpr double pi = std::numbers::pi;
    const double phase = hash01(0, 0, seed + 2024);
    const std::int64_t cx = width / 2;
    const std::int64_t cy = height / 2;
    const double x0 = (static_cast<double>(cx) + 0.5) * HexGrid::colPitch;
    const double y0 = (static_cast<double>(cy) + 0.5) + ((cx & 1) == 1 ? 0.5 : 0.0);
    const double r =
        std::min(static_cast<double>(height), static_cast<double>(width) * HexGrid::colPitch) * 0.35;
    for (std::int64_t i = 0; i < n; ++i) {
        const double a = (static_cast<double>(i + i) * pi) / static_cast<double>(n) + (phase + phase) * pi;
        result.push_back(Vec2{DetMath::cos(a) * r + x0, DetMath::sin(a) * r + y0}.tile());
    }
    return result;
}

WorldGenerator::Result WorldGenerator::generate() const {
    namespace Steps = WorldGeneratorSteps;
    const std::int64_t w = width;
    const std::int64_t h = height;
    const auto tileCount = static_cast<std::size_t>(w * h);
    const auto wd = static_cast<double>(w);
    const auto hd = static_cast<double>(h);

    SplitMix64 random(seed);
    const std::vector<Tile> anchorTiles = anchors();

    // The elevation and moisture fields.
    std::vector<double> e(tileCount);
    std::vector<double> m(tileCount);
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x) {
            const auto xd = static_cast<double>(x);
            const auto yd = static_cast<double>(y);
            const double base = ValueNoise::fractal(xd / 38, yd / 38, 5, seed, 1);
            const double crest = ValueNoise::fractal(xd / 52, yd / 52, 4, seed, 7);
            const double ridge = DetMath::pow(1 - std::fabs(2 * crest - 1), 2.2);
            const double dx = (xd - wd * 0.5) / wd;
            const double dy = (yd - hd * 0.5) / hd;
            const auto i = static_cast<std::size_t>(y * w + x);
            e[i] = (dx * dx + dy * dy) * 0.25 + (0.6 * base + 0.55 * ridge);
            m[i] = ValueNoise::fractal(xd / 22 + 40, yd / 22 - 17, 4, seed, 13);
        }

    // Levels, taken before the ground round the anchors is flattened.
    const double deepLevel = Steps::percentile(e, 0.05);
    const double waterLevel = Steps::percentile(e, 0.11);
    const double shoreLevel = Steps::percentile(e, 0.14);
    const double rockyLevel = Steps::percentile(e, 0.8);
    const double mountainLevel = Steps::percentile(e, 0.89);
    const double startLevel = Steps::percentile(e, 0.4);

    for (const Tile& anchor : anchorTiles)
        for (std::int64_t y = 0; y < h; ++y)
            for (std::int64_t x = 0; x < w; ++x) {
                const auto d = static_cast<double>(Tile(x, y).hexDistance(anchor));
                const double weight = std::clamp((15 - d) / 7, 0.0, 1.0);
                double& value = e[static_cast<std::size_t>(y * w + x)];
                value = (1 - weight) * value + weight * startLevel;
            }

    const double forestLevel = Steps::percentile(m, 0.56);

    Result result;
    Terrain& terrain = result.terrain;
    terrain.width = w;
    terrain.height = h;
    terrain.seed = seed;
    terrain.biome.resize(tileCount);
    for (std::size_t i = 0; i < tileCount; ++i) {
        const double v = e[i];
        terrain.biome[i] = v < deepLevel        ? Biome::deepWater
                           : v < waterLevel     ? Biome::water
                           : v < shoreLevel     ? Biome::shore
                           : v > mountainLevel  ? Biome::mountain
                           : v > rockyLevel     ? Biome::rocky
                           : m[i] > forestLevel ? Biome::forest
                                                : Biome::meadow;
    }

    Steps::carveRiver(terrain, e, anchorTiles, random);

    // Tile heights by biome.
    const double landSpan = std::max(rockyLevel - shoreLevel, 0.001);
    const double rockySpan = std::max(mountainLevel - rockyLevel, 0.001);
    const double mountainSpan = std::max(1.2 - mountainLevel, 0.001);
    std::vector<double> tileHeight(tileCount);
    for (std::size_t i = 0; i < tileCount; ++i) {
        switch (terrain.biome[i]) {
        case Biome::deepWater:
        case Biome::water:
            tileHeight[i] = -0.22;
            break;
        case Biome::shore:
            tileHeight[i] = -0.02;
            break;
        case Biome::meadow:
        case Biome::forest:
            tileHeight[i] = std::max(e[i] - shoreLevel, 0.0) / landSpan * 0.45;
            break;
        case Biome::rocky:
            tileHeight[i] = (e[i] - rockyLevel) / rockySpan * 0.55 + 0.45;
            break;
        case Biome::mountain:
            tileHeight[i] = DetMath::pow((e[i] - mountainLevel) / mountainSpan, 0.8) * 2.6 + 1.0;
            break;
        }
    }

    // Corner heights: the mean of the tiles meeting there, held below the water line next to water.
    terrain.cornerElevation.resize(static_cast<std::size_t>((w + 1) * (h + 1)));
    for (std::int64_t j = 0; j <= h; ++j)
        for (std::int64_t i = 0; i <= w; ++i) {
            double sum = 0;
            int count = 0;
            bool wet = false;
            for (const Tile& t : Terrain::tilesAround(i, j)) {
                if (!terrain.contains(t)) continue;
                const auto k = static_cast<std::size_t>(terrain.index(t));
                sum += tileHeight[k];
                ++count;
                wet = wet || isWater(terrain.biome[k]);
            }
            double corner = 0;
            if (count > 0) {
                const double mean = sum / count;
                corner = wet ? std::min(-0.05, mean) : mean;
            }
            terrain.cornerElevation[static_cast<std::size_t>(j * (w + 1) + i)] = static_cast<float>(corner);
        }

    terrain.fertility.assign(tileCount, 0.0f);
    for (std::size_t i = 0; i < tileCount; ++i)
        if (terrain.biome[i] == Biome::meadow) terrain.fertility[i] = static_cast<float>(m[i] * 0.6 + 0.4);

    // Generated plants, rocks and fish.
    std::vector<Flora>& flora = result.flora;
    flora.assign(tileCount, Flora::empty);
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            const double r = hash01(x, y, seed + 991);
            const auto look = static_cast<std::uint8_t>(hash2(x, y, seed + 5) & 3);
            Flora& f = flora[i];
            switch (terrain.biome[i]) {
            case Biome::deepWater:
            case Biome::water:
                f.amount = 4;
                break;
            case Biome::shore:
            case Biome::mountain:
                break;
            case Biome::meadow:
                if (r < 0.025) {
                    f.kind = FloraKind::tree;
                    f.variant = static_cast<std::uint8_t>(look | 2);
                    f.growth = Flora::mature;
                } else if (r < 0.03) {
                    f.kind = FloraKind::rock;
                    f.variant = look;
                    f.amount = 15;
                }
                break;
            case Biome::forest:
                if (r < 0.5) {
                    f.kind = FloraKind::tree;
                    f.variant = look;
                    f.growth = Flora::mature;
                } else if (r < 0.57) {
                    f.kind = FloraKind::tree;
                    f.variant = look;
                    f.growth = static_cast<std::uint16_t>(200 + hash2(x, y, seed + 3) % 700);
                }
                break;
            case Biome::rocky:
                if (r < 0.3) {
                    f.kind = FloraKind::rock;
                    f.variant = look;
                    f.amount = static_cast<std::uint8_t>(25 + 5 * (hash2(x, y, seed + 8) & 3));
                } else if (r < 0.36) {
                    f.kind = FloraKind::tree;
                    f.variant = static_cast<std::uint8_t>(look & 1);
                    f.growth = Flora::mature;
                }
                break;
            }
        }

    std::vector<Tile>& starts = result.starts;
    starts.reserve(anchorTiles.size());
    for (const Tile& anchor : anchorTiles)
        starts.push_back(Steps::chooseStart(terrain, flora, anchor));

    for (const Tile& s : starts)
        Steps::guaranteeResources(terrain, flora, s, random);
    Steps::clearStarts(terrain, flora, starts);
    Steps::topUpStarts(terrain, flora, starts);
    result.deposits = Steps::makeDeposits(terrain, starts, random);
    return result;
}

} // namespace om
