// The float loops whose counts the building models depend on, written once so that the models and
// their tests step the same single-precision numbers, and the hook through which tests count passes.
#pragma once

#include <string_view>

namespace om::ModelLoops {

// A test-only hook: when set, the models report each pass of the loops whose counts tests check by name
// ("keep.merlon", "orchard.tree", …). Null in the game; models build on one thread.
using TraceHook = void (*)(std::string_view loop);
inline TraceHook traceHook = nullptr;
inline void trace(std::string_view loop) {
    if (traceHook) traceHook(loop);
}

// Board centres across a clad face of width w: from 0.035 − w/2, 0.07 apart (a running float sum),
// while below w/2.
template <class F>
void boards(float w, F&& body) {
    for (float x = 0.035f - w / 2; x < w / 2; x += 0.07f)
        body(x);
}

// Board centres of a plank wall of length l: 0.035 − l/2 + 0.07k for k = 0, 1, … while below l/2.
template <class F>
void plankWall(float l, F&& body) {
    for (int k = 0;; ++k) {
        const float x = 0.035f - l / 2 + 0.07f * static_cast<float>(k);
        if (!(x < l / 2)) return;
        body(x);
    }
}

// Rafter positions of a frame of half-width w: −w, −w + step, … (a running float sum) while at most
// w + 0.001, so that the last pair at +w is drawn whatever the rounding.
template <class F>
void rafters(float w, float step, F&& body) {
    for (float x = -w; x <= w + 0.001f; x += step)
        body(x);
}

// Ladder rung heights: 0.08, 0.17, … (a running float sum) while below the top.
template <class F>
void rungs(float top, F&& body) {
    for (float y = 0.08f; y < top; y += 0.09f)
        body(y);
}

} // namespace om::ModelLoops
