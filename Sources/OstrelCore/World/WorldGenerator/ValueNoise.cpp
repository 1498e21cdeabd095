// Value noise and its fractal sum.
#include "OstrelCore/World/WorldGenerator/ValueNoise.hpp"

#include "OstrelCore/Core/Basics/Hash.hpp"

#include <cmath>

namespace om::ValueNoise {

double value(double px, double py, std::uint64_t s) {
    const auto x0 = static_cast<std::int64_t>(std::floor(px));
    const auto y0 = static_cast<std::int64_t>(std::floor(py));
    const double fx = px - static_cast<double>(x0);
    const double fy = py - static_cast<double>(y0);
    const double sx = (fx * fx) * (3 - (fx + fx));
    const double sy = (fy * fy) * (3 - (fy + fy));
    const double h00 = hash01(x0, y0, s);
    const double h10 = hash01(x0 + 1, y0, s);
    const double h01 = hash01(x0, y0 + 1, s);
    const double h11 = hash01(x0 + 1, y0 + 1, s);
    const double top = (h10 - h00) * sx + h00;
    const double bottom = (h11 - h01) * sx + h01;
    return sy * bottom + (1 - sy) * top;
}

double fractal(double px, double py, int octaves, std::uint64_t mapSeed, std::uint64_t offset) {
    double sum = 0;
    double norm = 0;
    double amplitude = 0.5;
    double frequency = 1;
    for (int o = 0; o < octaves; ++o) {
        const std::uint64_t s = mapSeed + offset + 101 * static_cast<std::uint64_t>(o);
        sum += value(px * frequency, py * frequency, s) * amplitude;
        norm += amplitude;
        amplitude *= 0.5;
        frequency *= 2.03;
    }
    return sum / norm;
}

} // namespace om::ValueNoise
