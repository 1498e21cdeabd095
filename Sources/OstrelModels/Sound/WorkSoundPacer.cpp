// The work-sound pacer's rhythm table and its stroke rule.
#include "OstrelModels/Sound/WorkSoundPacer.hpp"

namespace om {

std::optional<WorkSoundPacer::Paced> WorkSoundPacer::rhythm(Activity activity, Profession profession) {
    using S = Sound;
    switch (activity) {
    case Activity::chop:
        return Paced{S::chop, {0.8975979010256552}};
    case Activity::saw:
        return Paced{S::saw, {0.3739991254273563, 3, 4.5, 0.3, 0.44f}};
    case Activity::dig:
        return Paced{S::dig, {1.121997376282069}};
    case Activity::hammer:
        return Paced{profession == Profession::smith ? S::anvil : S::hammer, {0.5609986881410345}};
    case Activity::reap:
        return Paced{S::dig, {0.8159980918415046}};
    case Activity::knead:
        return Paced{S::thud, {0.6904599238658886}};
    default:
        return std::nullopt;
    }
}

bool WorkSoundPacer::shouldPlay(Sound sound, const Rhythm& r, std::int64_t worker, double time) {
    std::optional<double>& kind = lastOfKind_[static_cast<std::size_t>(sound)];
    if (kind && time - *kind < r.gap) return false;
    std::int64_t strokes = 1;
    const auto it = last_.find(worker);
    if (it != last_.end()) {
        const double elapsed = time - it->second.time;
        if (elapsed >= r.stroke + r.pause) {
            strokes = 1;
        } else if (elapsed < r.stroke || it->second.strokes >= r.burst) {
            return false;
        } else {
            strokes = it->second.strokes + 1;
        }
        it->second = {time, strokes};
    } else {
        last_.emplace(worker, LastStroke{time, strokes});
    }
    kind = time;
    return true;
}

std::optional<WorkSoundPacer::LastStroke> WorkSoundPacer::last(std::int64_t worker) const {
    const auto it = last_.find(worker);
    if (it == last_.end()) return std::nullopt;
    return it->second;
}

} // namespace om
