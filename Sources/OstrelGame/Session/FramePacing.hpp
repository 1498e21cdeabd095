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

    // The latest frames the lists keep (about 18 minutes at 60 frames a second): a longer run's figures are
    // those of its last frames, and the lists never grow past this.
    static constexpr std::size_t kept = std::size_t{1} << 16;

    std::vector<double> intervals; // seconds between the starts of consecutive frames
    std::vector<double> sim;
    std::vector<double> scene;
    std::vector<double> hud;
    std::vector<double> render;
    std::int64_t intervalCount = 0; // every interval and frame added, also those no longer kept
    std::int64_t frameCount = 0;
    std::optional<Blocked> blocked;
    std::int64_t refreshHz = 0;
    std::int64_t syncInterval = 0;

    // One frame's seconds of advancing, scene, interface and render; one interval between frame starts.
    // Once `kept` are held, each takes the place of the oldest.
    void addFrame(double simSeconds, double sceneSeconds, double hudSeconds, double renderSeconds);
    void addInterval(double seconds);

    // Nearest rank with halves rounded up; 0 for an empty list.
    static double percentile(std::vector<double> values, double p);
    std::vector<std::string> report() const;
};

} // namespace om
