// The item history.
#include "OstrelCore/Economy/Goods/Item.hpp"

#include <algorithm>

namespace om {

void Item::log(std::int64_t tick, std::string_view text) {
    if (history.size() > historyLimit) history.erase(history.begin(), history.end() - historyLimit);
    if (history.size() < historyLimit) {
        history.push_back({tick, std::string(text)});
        return;
    }
    std::rotate(history.begin(), history.begin() + 1, history.end());
    history.back().tick = tick;
    history.back().text.assign(text);
}

} // namespace om
