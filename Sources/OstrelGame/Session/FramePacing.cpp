// The frame statistics' summary lines.
#include "OstrelGame/Session/FramePacing.hpp"

#include "OstrelCore/Core/Text/Printed.hpp"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace om {

namespace {

std::string stat(const char* name, const std::vector<double>& values) {
    const double average = values.empty() ? 0
                                          : std::accumulate(values.begin(), values.end(), 0.0) /
                                                static_cast<double>(values.size());
    const double most = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    return printed("%s %.2f/%.2f/%.2f", name, average * 1000, FramePacing::percentile(values, 0.95) * 1000,
                   most * 1000);
}

// The list's slot for the sample numbered `count`, the lists' storage taken once at the first.
void keep(std::vector<double>& list, std::int64_t count, double value) {
    if (list.capacity() < FramePacing::kept) list.reserve(FramePacing::kept);
    if (list.size() < FramePacing::kept)
        list.push_back(value);
    else
        list[static_cast<std::size_t>(count) % FramePacing::kept] = value;
}

} // namespace

void FramePacing::addFrame(double simSeconds, double sceneSeconds, double hudSeconds, double renderSeconds) {
    keep(sim, frameCount, simSeconds);
    keep(scene, frameCount, sceneSeconds);
    keep(hud, frameCount, hudSeconds);
    keep(render, frameCount, renderSeconds);
    ++frameCount;
}

void FramePacing::addInterval(double seconds) { keep(intervals, intervalCount++, seconds); }

double FramePacing::percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const auto i = std::min(static_cast<std::size_t>(p * static_cast<double>(n - 1) + 0.5), n - 1);
    return values[i];
}

std::vector<std::string> FramePacing::report() const {
    std::vector<std::string> lines;
    lines.push_back("cpu per frame (avg/p95/max ms): " + stat("sim", sim) + ", " + stat("scene", scene) +
                    ", " + stat("hud", hud) + ", " + stat("render+present", render));
    if (!intervals.empty()) {
        const double p50 = percentile(intervals, 0.5);
        const auto hitches =
            std::count_if(intervals.begin(), intervals.end(), [p50](double v) { return v > 1.5 * p50; });
        lines.push_back(printed("frame interval (ms): p50 %.2f, p95 %.2f, p99 %.2f, max %.2f", p50 * 1000,
                                percentile(intervals, 0.95) * 1000, percentile(intervals, 0.99) * 1000,
                                *std::max_element(intervals.begin(), intervals.end()) * 1000) +
                        "; hitches (>1.5x p50) " + std::to_string(hitches) + " of " +
                        std::to_string(intervals.size()));
    }
    if (blocked) {
        const double frames =
            std::max(1.0, static_cast<double>(std::max<std::int64_t>(frameCount, std::ssize(sim))));
        lines.push_back(
            printed("present pacing: refresh %d Hz, sync interval %d; blocked in Present %.2f ms/frame, "
                    "waiting for the GPU %.2f ms/frame",
                    static_cast<int>(refreshHz), static_cast<int>(syncInterval), blocked->present / frames,
                    blocked->gpu / frames));
    }
    return lines;
}

} // namespace om
