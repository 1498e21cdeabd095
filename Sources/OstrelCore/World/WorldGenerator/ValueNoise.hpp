// Value noise for the world generator: smooth random fields built from hashes of lattice points,
// computed with plain IEEE arithmetic so every machine gets the same bits.
#pragma once

#include <cstdint>

namespace om::ValueNoise {

// The noise at a point of noise space for hash seed s, in [0, 1): the four surrounding lattice
// values blended with smoothstep weights.
double value(double px, double py, std::uint64_t s);

// `octaves` layers of value noise, amplitude halved and frequency × 2.03 per layer, the layer o
// hashed with mapSeed + offset + 101 × o; normalised to [0, 1).
double fractal(double px, double py, int octaves, std::uint64_t mapSeed, std::uint64_t offset);

} // namespace om::ValueNoise
