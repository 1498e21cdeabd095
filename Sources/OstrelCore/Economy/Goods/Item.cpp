// The item history.
#include "OstrelCore/Economy/Goods/Item.hpp"

#include <algorithm>

namespace om {
namespace {

thread_local std::int64_t storageTaken = 0;

// Whether a text of this length needs storage of its own in a string of that capacity.
bool outgrows(std::size_t length, std::size_t capacity) { return length > capacity; }

} // namespace

std::int64_t Item::textStorageTaken() { return storageTaken; }

void Item::log(std::int64_t tick, std::string_view text) {
    if (history.size() > historyLimit) history.erase(history.begin(), history.end() - historyLimit);
    if (history.size() < historyLimit) {
        if (history.capacity() < historyLimit) {
            history.reserve(historyLimit); // once: later lines take at most their own text's storage
            storageTaken += 1;
        }
        if (outgrows(text.size(), std::string().capacity())) storageTaken += 1;
        history.push_back({tick, std::string(text)});
        return;
    }
    std::rotate(history.begin(), history.begin() + 1, history.end());
    history.back().tick = tick;
    if (outgrows(text.size(), history.back().text.capacity())) storageTaken += 1;
    history.back().text.assign(text);
}

void Item::setReason(std::string_view text) {
    if (!reason) reason.emplace();
    if (outgrows(text.size(), reason->capacity())) storageTaken += 1;
    reason->assign(text);
}

} // namespace om
