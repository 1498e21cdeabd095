// Test helper: renders a synthesiser for a number of frames in fixed blocks, with events before chosen
// blocks, and digests the samples.
#pragma once

#include "OstrelPlatform/Audio/Synth.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <vector>

namespace om::test {

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;
};

// Renders `frames` frames in blocks of `blockFrames`; `events` maps a block number to the events queued
// before it.
inline Stereo renderSynth(Synth& synth, std::int64_t frames, std::int64_t blockFrames,
                          const AudioParams& params,
                          const std::map<std::int64_t, std::vector<AudioEvent>>& events = {}) {
    Stereo out{std::vector<float>(static_cast<std::size_t>(frames)),
               std::vector<float>(static_cast<std::size_t>(frames))};
    const std::vector<AudioEvent> none;
    std::int64_t done = 0;
    std::int64_t block = 0;
    do {
        const std::int64_t count = std::min(blockFrames, frames - done);
        const auto found = events.find(block);
        const std::vector<AudioEvent>& queued = found == events.end() ? none : found->second;
        synth.render(out.left.data() + done, out.right.data() + done, count, params, queued);
        done += count;
        ++block;
    } while (done < frames);
    return out;
}

// FNV-1a over the bit patterns of both sides, interleaved.
inline std::uint64_t digest(const Stereo& s) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < s.left.size(); ++i) {
        for (const float x : {s.left[i], s.right[i]}) {
            const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
            for (int b = 0; b < 4; ++b) {
                h ^= (bits >> (8 * b)) & 0xff;
                h *= 0x100000001b3ULL;
            }
        }
    }
    return h;
}

// Parameters that leave only the voices: no ambience, no music and no birds.
inline AudioParams voicesOnly() {
    AudioParams p;
    p.night = 1.0f;
    p.ambience = 0.0f;
    p.music = 0.0f;
    p.master = 1.0f;
    p.effects = 1.0f;
    p.distance = 0.0f;
    return p;
}

} // namespace om::test
