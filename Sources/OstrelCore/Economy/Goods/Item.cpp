// The item history.
#include "OstrelCore/Economy/Goods/Item.hpp"

namespace om {

void Item::log(std::int64_t tick, std::string text) {
    if (history.size() >= historyLimit) history.erase(history.begin(), history.end() - (historyLimit - 1));
    history.push_back({tick, std::move(text)});
}

} // namespace om
