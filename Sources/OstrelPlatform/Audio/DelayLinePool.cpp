// DelayLinePool: taking lines from the ring of samples and giving them back.
#include "OstrelPlatform/Audio/DelayLinePool.hpp"

namespace om {

DelayLinePool::DelayLinePool() : storage_(kCapacity, 0.0f) {}

std::int64_t DelayLinePool::acquire(std::int64_t length) noexcept {
    if (length < 1 || length > kCapacity || count_ == kMaxLines) return -1;
    std::int64_t start = 0;
    if (count_ > 0) {
        const Record& oldest = records_[slot(0)];
        const Record& newest = records_[slot(count_ - 1)];
        const std::int64_t newestEnd = newest.start + newest.length;
        if (newest.start >= oldest.start) { // in use: [oldest.start, newestEnd)
            if (kCapacity - newestEnd >= length)
                start = newestEnd;
            else if (oldest.start >= length)
                start = 0;
            else
                return -1;
        } else { // wrapped round: in use up to newestEnd and from oldest.start
            if (oldest.start - newestEnd < length) return -1;
            start = newestEnd;
        }
    }
    const std::int64_t line = slot(count_);
    records_[line] = Record{start, length, true};
    ++count_;
    return line;
}

void DelayLinePool::release(std::int64_t line) noexcept {
    if (line < 0 || line >= kMaxLines) return;
    records_[line].live = false;
    while (count_ > 0 && !records_[slot(0)].live) {
        first_ = slot(1);
        --count_;
    }
    while (count_ > 0 && !records_[slot(count_ - 1)].live)
        --count_;
}

std::int64_t DelayLinePool::liveLines() const noexcept {
    std::int64_t live = 0;
    for (std::int64_t i = 0; i < count_; ++i)
        live += records_[slot(i)].live ? 1 : 0;
    return live;
}

} // namespace om
