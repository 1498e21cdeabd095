// DelayLinePool: the storage of the plucked strings' delay lines, reserved once and handed out on the
// audio thread without allocating.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace om {

// One ring of samples from which lines are taken at the head and given back, in any order; the space of
// a given-back line is reused once every older line is given back too. Strings all last as long, so in
// practice they end in the order they began and the ring never fragments.
class DelayLinePool {
  public:
    static constexpr std::int64_t kCapacity = 131072; // samples: about three seconds at 44100 Hz
    static constexpr std::int64_t kMaxLines = 64;

    DelayLinePool();

    // A line of `length` samples (1 to kCapacity), or -1 when the ring has no room for it.
    std::int64_t acquire(std::int64_t length) noexcept;
    // Gives a line back; its samples may be handed out again.
    void release(std::int64_t line) noexcept;

    float* samples(std::int64_t line) noexcept { return storage_.data() + records_[line].start; }
    std::int64_t liveLines() const noexcept;

  private:
    struct Record {
        std::int64_t start = 0;
        std::int64_t length = 0;
        bool live = false;
    };

    std::int64_t slot(std::int64_t position) const noexcept { return (first_ + position) % kMaxLines; }

    std::vector<float> storage_;
    std::array<Record, kMaxLines> records_{}; // a ring of the lines handed out, oldest first
    std::int64_t first_ = 0;                  // slot of the oldest record
    std::int64_t count_ = 0;                  // records from the oldest to the newest, given back or not
};

} // namespace om
