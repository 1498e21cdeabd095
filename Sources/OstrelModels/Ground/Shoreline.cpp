// The bank between land and water: wetness, the jittered bank line, the coast strip and the water sheet.
#include "OstrelModels/Ground/Shoreline.hpp"

#include "OstrelCore/Core/Basics/HexGrid.hpp"
#include "OstrelModels/Ground/FinePointCache.hpp"
#include "OstrelModels/Ground/TerrainNoise.hpp"
#include "OstrelPlatform/Services/UsableProcessors.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <thread>

namespace om {

namespace {

// The tiles near a lattice cell, each once, kept in place: at most 7 near tiles and their neighbours.
struct CellTiles {
    std::array<Tile, 64> tiles;
    std::size_t count = 0;

    void add(const Tile& t) {
        for (std::size_t i = 0; i < count; ++i)
            if (tiles[i] == t) return;
        tiles[count++] = t;
    }
};

CellTiles cellTiles(std::int64_t x, std::int64_t y) {
    CellTiles near;
    for (const auto& [i, j] : {std::pair{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}})
        for (const Tile& t : Terrain::tilesAround(i, j))
            near.add(t);
    CellTiles all = near;
    for (std::size_t k = 0; k < near.count; ++k)
        for (const Tile& n : near.tiles[k].neighbors())
            all.add(n);
    return all;
}

float smoothstep01(float t) { return t * t * (3 - 2 * t); }

// Runs work(i) once for every i of 0 … count − 1, on the calling thread and up to seven more (as many as
// the process has processors), each taking the next i in turn: for work whose results do not depend on
// which thread made them.
template <class Work>
void shareOut(std::int64_t count, const Work& work) {
    std::atomic<std::int64_t> next{0};
    const auto run = [&] {
        for (std::int64_t i = next++; i < count; i = next++)
            work(i);
    };
    const auto threads = std::min<std::int64_t>({8, usableProcessors(), count});
    std::vector<std::thread> pool;
    for (std::int64_t t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& worker : pool)
        worker.join();
}

} // namespace

Shoreline::Shoreline(const Terrain& t) : width(t.width), height(t.height), seed(t.seed) {
    water.reserve(t.biome.size());
    for (const Biome b : t.biome)
        water.push_back(isWater(b) ? 1.0f : 0.0f);
    base.reserve(t.cornerElevation.size());
    for (const float e : t.cornerElevation)
        base.push_back(e <= TerrainNoise::cornerFloor ? TerrainNoise::cornerFloor * TerrainNoise::heightScale
                                                      : e * TerrainNoise::heightScale);
}

float Shoreline::waterAt(std::int64_t x, std::int64_t y) const {
    const std::int64_t cx = std::clamp<std::int64_t>(x, 0, width - 1);
    const std::int64_t cy = std::clamp<std::int64_t>(y, 0, height - 1);
    return water[static_cast<std::size_t>(cy * width + cx)];
}

bool Shoreline::isWaterCell(std::int64_t x, std::int64_t y) const { return waterAt(x, y) > 0.5f; }

std::vector<Tile> Shoreline::cellHexes(std::int64_t x, std::int64_t y) {
    const CellTiles all = cellTiles(x, y);
    return {all.tiles.begin(), all.tiles.begin() + static_cast<std::ptrdiff_t>(all.count)};
}

bool Shoreline::isCoastal(std::int64_t x, std::int64_t y) const {
    // Whether all the tiles agree needs no list of them: a tile met twice is simply asked twice.
    const float first = waterAt(x - 1, y - 1);
    for (const auto& [i, j] : {std::pair{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}})
        for (const Tile& t : Terrain::tilesAround(i, j)) {
            if (waterAt(t.x, t.y) != first) return true;
            for (const Tile& n : t.neighbors())
                if (waterAt(n.x, n.y) != first) return true;
        }
    return false;
}

float Shoreline::wetness(float x, float y) const {
    const Tile home = Vec2{x, y}.tile();
    float sum = 0, wsum = 0;
    const auto visit = [&](const Tile& t) {
        const double cx = (static_cast<double>(t.x) + 0.5) * HexGrid::colPitch;
        const double cy = static_cast<double>(t.y) + 0.5 + ((t.x & 1) == 1 ? 0.5 : 0.0);
        const double dx = cx - static_cast<double>(x), dy = cy - static_cast<double>(y);
        const auto d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        if (d < 1) {
            const float k = 1 - d * d;
            const float w = k * k;
            wsum += w;
            sum += w * waterAt(t.x, t.y);
        }
    };
    visit(home);
    for (const Tile& n : home.neighbors())
        visit(n);
    return wsum > 0 ? sum / wsum : waterAt(home.x, home.y);
}

float Shoreline::signedBank(float x, float y) const {
    const float w = wetness(x, y);
    if (w <= 0) return 0.5f;
    if (w >= 1) return -0.5f;
    const auto n = static_cast<float>(
        TerrainNoise::smooth(static_cast<double>(x) * 1.4, static_cast<double>(y) * 1.4, seed + 71));
    return (n - 0.5f) * 0.55f * 4 * w * (1 - w) + (0.5f - w);
}

float Shoreline::baseHeight(float wx, float y) const {
    float x = wx / TerrainNoise::colPitch;
    const auto fw = static_cast<float>(width), fh = static_cast<float>(height);
    x = !(x > 0) ? 0 : std::min(x, fw);
    const float yc = !(y > 0) ? 0 : std::min(y, fh);
    const std::int64_t tx = std::min(static_cast<std::int64_t>(x), width - 1);
    const std::int64_t ty = std::min(static_cast<std::int64_t>(yc), height - 1);
    const float u = x - static_cast<float>(tx), v = yc - static_cast<float>(ty);
    const auto b = [&](std::int64_t cx, std::int64_t cy) {
        return base[static_cast<std::size_t>(cy * (width + 1) + cx)];
    };
    return (b(tx, ty) * (1 - u) + b(tx + 1, ty) * u) * (1 - v) +
           (b(tx, ty + 1) * (1 - u) + b(tx + 1, ty + 1) * u) * v;
}

float Shoreline::groundHeightWith(float x, float y, float g) const {
    const float hb = baseHeight(x, y);
    const float t = std::clamp(std::fabs(g) / 0.4f, 0.0f, 1.0f);
    const float k = 1 - smoothstep01(t);
    float h = hb + ((waterY + 0.28f * g) - hb) * k;
    if (g > 0)
        h = std::max(h, waterY + 0.08f * std::min(g, 0.1f));
    else
        h = std::min(h, waterY + 0.3f * std::max(g, -0.1f));
    return h;
}

float Shoreline::groundHeight(float x, float y) const { return groundHeightWith(x, y, signedBank(x, y)); }

float Shoreline::beachiness(float x, float y, std::uint64_t seed) {
    const auto n = static_cast<float>(
        TerrainNoise::smooth(static_cast<double>(x) / 7, static_cast<double>(y) / 7, seed + 41));
    const float t = std::clamp((n - 0.46f) / 0.16f, 0.0f, 1.0f);
    return smoothstep01(t);
}

Shoreline::CoastGeometry Shoreline::buildGeometry(const Terrain&) const {
    CoastGeometry geo;
    const std::int64_t fineW = sub * width, fineH = sub * height;

    std::vector<std::uint8_t> coastalCells(static_cast<std::size_t>(width * height));
    std::size_t coastal = 0, open = 0;
    for (std::int64_t y = 0; y < height; ++y)
        for (std::int64_t x = 0; x < width; ++x) {
            const bool c = isCoastal(x, y);
            coastalCells[static_cast<std::size_t>(y * width + x)] = c ? 1 : 0;
            coastal += c ? 1 : 0;
            open += !c && isWaterCell(x, y) ? 1 : 0;
        }
    // A coastal cell's points and their neighbours for the normals fall in its own and the eight cells
    // around it: room for all of those at once, so the blocks are never moved.
    std::size_t near = 0;
    for (std::int64_t y = 0; y < height; ++y)
        for (std::int64_t x = 0; x < width; ++x) {
            bool any = false;
            for (std::int64_t j = std::max<std::int64_t>(y - 1, 0); j <= std::min(y + 1, height - 1) && !any;
                 ++j)
                for (std::int64_t i = std::max<std::int64_t>(x - 1, 0); i <= std::min(x + 1, width - 1); ++i)
                    any = any || coastalCells[static_cast<std::size_t>(j * width + i)] != 0;
            near += any ? 1 : 0;
        }
    FinePointCache cache(width, height, near);
    for (std::int64_t y = 0; y < height; ++y)
        for (std::int64_t x = 0; x < width; ++x)
            if (coastalCells[static_cast<std::size_t>(y * width + x)] != 0)
                for (std::int64_t j = std::max<std::int64_t>(y - 1, 0); j <= std::min(y + 1, height - 1); ++j)
                    for (std::int64_t i = std::max<std::int64_t>(x - 1, 0); i <= std::min(x + 1, width - 1);
                         ++i)
                        cache.make(i, j);
    geo.vertices.reserve(coastal * 40);
    geo.indices.reserve(coastal * 36 * 6);
    geo.water.vertices.reserve(open + coastal * 25);
    geo.water.indices.reserve((open + coastal * 18) * 6);
    const auto worldOf = [](std::int64_t fx, std::int64_t fy) {
        return Float2{static_cast<float>(fx) / 6.0f * TerrainNoise::colPitch, static_cast<float>(fy) / 6.0f};
    };
    // The height and bank value of a fine point, worked out on first use.
    const auto point = [&](std::int64_t fx, std::int64_t fy) -> const FinePointCache::Entry& {
        FinePointCache::Entry& e = cache.at(fx, fy);
        if (!e.hasHeight) {
            const Float2 w = worldOf(fx, fy);
            e.bank = signedBank(w.x, w.y);
            e.height = groundHeightWith(w.x, w.y, e.bank);
            e.hasHeight = true;
        }
        return e;
    };
    const auto fh = [&](std::int64_t fx, std::int64_t fy) { return point(fx, fy).height; };

    // The heights and bank values first, over the processors: a point's values depend on its place alone,
    // so they are the same bits whichever thread works them out. Each thread takes a row of cells and
    // works out the points of that row's blocks (fine rows 6 × row … 6 × row + 5, the last row's to the
    // edge) that the coastal cells of it and of the rows beside it reach: their own points, and one beyond
    // on each side for the normals. The strip below is then laid in order on this thread, as before.
    shareOut(height, [&](std::int64_t row) {
        const std::int64_t fy0 = sub * row, fy1 = row == height - 1 ? fineH : sub * row + sub - 1;
        for (std::int64_t y = std::max<std::int64_t>(row - 1, 0); y <= std::min(row + 1, height - 1); ++y)
            for (std::int64_t x = 0; x < width; ++x) {
                if (coastalCells[static_cast<std::size_t>(y * width + x)] == 0) continue;
                for (std::int64_t fy = std::max(sub * y - 1, fy0); fy <= std::min(sub * y + sub + 1, fy1);
                     ++fy) {
                    const bool beside = fy == sub * y - 1 || fy == sub * y + sub + 1;
                    const std::int64_t fx0 = std::max<std::int64_t>(beside ? sub * x : sub * x - 1, 0);
                    const std::int64_t fx1 = std::min(beside ? sub * x + sub : sub * x + sub + 1, fineW);
                    for (std::int64_t fx = fx0; fx <= fx1; ++fx)
                        point(fx, fy);
                }
            }
    });

    const auto fv = [&](std::int64_t fx, std::int64_t fy) -> std::uint32_t {
        if (const std::uint32_t index = cache.at(fx, fy).coast; index != FinePointCache::none) return index;
        const Float2 w = worldOf(fx, fy);
        const FinePointCache::Entry here = point(fx, fy);
        const float nx = (fh(std::max<std::int64_t>(fx - 1, 0), fy) - fh(std::min(fx + 1, fineW), fy)) * 6 *
                         0.5f / TerrainNoise::colPitch;
        const float nz =
            (fh(fx, std::max<std::int64_t>(fy - 1, 0)) - fh(fx, std::min(fy + 1, fineH))) * 6 * 0.5f;
        CoastVertex v;
        v.position = {w.x, here.height, w.y};
        v.normal = OMath::normalize(Float3(nx, 1, nz));
        v.signedBank = here.bank;
        geo.vertices.push_back(v); // beach and grain below
        const auto index = static_cast<std::uint32_t>(geo.vertices.size() - 1);
        cache.at(fx, fy).coast = index;
        return index;
    };

    std::vector<RenderVertex>& wverts = geo.water.vertices;
    std::vector<std::uint32_t>& windices = geo.water.indices;
    const auto wv = [&](std::int64_t fx, std::int64_t fy) -> std::uint32_t {
        if (const std::uint32_t index = cache.at(fx, fy).water; index != FinePointCache::none) return index;
        const Float2 w = worldOf(fx, fy);
        const FinePointCache::Entry here = point(fx, fy);
        const float depth = std::max(waterY - here.height, 0.0f);
        const float out = std::clamp(-1.25f * here.bank, 0.0f, 1.0f);
        wverts.push_back({{w.x, waterY, w.y}, {0, 1, 0}, {1, 1, 1, 1}, {depth, out, 0, 0}});
        const auto index = static_cast<std::uint32_t>(wverts.size() - 1);
        cache.at(fx, fy).water = index;
        return index;
    };
    const auto waterQuad = [&](std::int64_t fx, std::int64_t fy, std::int64_t step) {
        const std::uint32_t wa = wv(fx, fy), wb = wv(fx + step, fy);
        const std::uint32_t wc = wv(fx, fy + step), wd = wv(fx + step, fy + step);
        windices.insert(windices.end(), {wa, wc, wd, wa, wd, wb});
    };

    for (std::int64_t y = 0; y < height; ++y) {
        for (std::int64_t x = 0; x < width; ++x) {
            if (coastalCells[static_cast<std::size_t>(y * width + x)] != 0) {
                for (std::int64_t sy = 0; sy < sub; ++sy) {
                    for (std::int64_t sx = 0; sx < sub; ++sx) {
                        const std::int64_t fx = sub * x + sx, fy = sub * y + sy;
                        const std::uint32_t a = fv(fx, fy), b = fv(fx + 1, fy);
                        const std::uint32_t c = fv(fx, fy + 1), d = fv(fx + 1, fy + 1);
                        const float ha = fh(fx, fy), hb = fh(fx + 1, fy);
                        const float hc = fh(fx, fy + 1), hd = fh(fx + 1, fy + 1);
                        if (std::fabs(ha - hd) <= std::fabs(hb - hc))
                            geo.indices.insert(geo.indices.end(), {a, c, d, a, d, b});
                        else
                            geo.indices.insert(geo.indices.end(), {a, c, b, b, c, d});
                        if (std::min({ha, hb, hc, hd}) < waterY) waterQuad(fx, fy, 1);
                    }
                }
            } else if (isWaterCell(x, y)) {
                waterQuad(sub * x, sub * y, sub);
            }
        }
    }

    // Sand and grain of every coast vertex, over the processors in runs of vertices: each from the vertex's
    // world point (x, z) alone.
    constexpr std::int64_t run = 4096;
    const auto count = static_cast<std::int64_t>(geo.vertices.size());
    shareOut((count + run - 1) / run, [&](std::int64_t r) {
        for (std::int64_t i = r * run; i < std::min(count, r * run + run); ++i) {
            CoastVertex& v = geo.vertices[static_cast<std::size_t>(i)];
            const float wx = v.position.x, wy = v.position.z;
            v.beach = beachiness(wx, wy, seed);
            v.grain = static_cast<float>(TerrainNoise::smooth(static_cast<double>(wx * 2.3f),
                                                              static_cast<double>(wy * 2.3f), seed + 77));
        }
    });
    return geo;
}

} // namespace om
