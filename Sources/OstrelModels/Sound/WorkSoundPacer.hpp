// WorkSoundPacer: decides frame by frame whether a working settler's tool sound plays now, so that the
// sounds follow the strokes the figures show: one stroke per period, or bursts with a pause (the saw),
// with an optional least gap between two plays of one sound by anybody. It remembers per settler its
// last stroke and per sound its last play; its owner, the audio director, reads its audio clock (one
// monotonic clock in seconds) into every call and prunes the settlers that are gone.
#pragma once

#include "OstrelCore/Workers/Activity.hpp"
#include "OstrelCore/Workers/Profession.hpp"
#include "OstrelPlatform/Audio/AudioTypes.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

namespace om {

class WorkSoundPacer {
  public:
    struct Rhythm {
        double stroke = 0;      // seconds between two strokes
        std::int64_t burst = 1; // strokes in one burst
        double pause = 0;       // extra seconds after a full burst
        double gap = 0;         // least seconds between two plays of the sound, across all settlers
        float gain = 1;         // relative loudness

        friend bool operator==(const Rhythm&, const Rhythm&) = default;
    };

    struct Paced {
        Sound sound;
        Rhythm rhythm;

        friend bool operator==(const Paced&, const Paced&) = default;
    };

    struct LastStroke {
        double time = 0;
        std::int64_t strokes = 0; // strokes of the current burst so far

        friend bool operator==(const LastStroke&, const LastStroke&) = default;
    };

    // The sound and rhythm of an activity (hammering sounds the anvil for a smith); none when silent.
    static std::optional<Paced> rhythm(Activity activity, Profession profession);

    // Whether the settler's stroke sounds now; when it does, the stroke is recorded.
    bool shouldPlay(Sound sound, const Rhythm& r, std::int64_t worker, double time);

    // Forgets every settler for which alive(worker id) is false; the sounds' last plays stay.
    template <class Alive>
    void prune(Alive&& alive) {
        std::erase_if(last_, [&](const auto& entry) { return !alive(entry.first); });
    }

    std::int64_t trackedWorkers() const { return static_cast<std::int64_t>(last_.size()); }
    std::optional<LastStroke> last(std::int64_t worker) const;
    std::optional<double> lastOfKind(Sound sound) const {
        return lastOfKind_[static_cast<std::size_t>(sound)];
    }

  private:
    std::map<std::int64_t, LastStroke> last_;
    std::array<std::optional<double>, kSoundCount> lastOfKind_{};
};

} // namespace om
