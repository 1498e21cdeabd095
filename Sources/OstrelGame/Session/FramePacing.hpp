// FramePacing: the per-frame timings of a run (frame intervals and the seconds spent advancing, building
// the scene, painting the interface and rendering) and the summary lines the run summary prints. It does
// no timing itself: the frame loop appends one sample per frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace om {

struct FramePacing {
    struct Blocked {
        double present = 0; // milliseconds blocked in the present call, over the run
        double gpu = 0;     // milliseconds waiting for the GPU, over the run
    };

    std::vector<double> intervals; // seconds between the starts of consecutive frames
    std::vector<double> sim;
    std::vector<double> scene;
    std::vector<double> hud;
    std::vector<double> render;
    std::optional<Blocked> blocked;
    std::int64_t refreshHz = 0;
    std::int64_t syncInterval = 0;

    // Nearest rank with halves rounded up; 0 for an empty list.
    static double percentile(std::vector<double> values, double p);
    std::vector<std::string> report() const;
};

} // namespace om
