#include "OstrelGame/UI/Kit/UIAtlas.hpp"

#include <algorithm>
#include <stdexcept>

namespace om::UIAtlas {

namespace {

struct State {
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint32_t> rgb;
    int height = 0;
    std::int64_t version = 0;
    std::int64_t epoch = 0;
    int cursorX = 0, cursorY = 0, cursorRow = 0; // next free column, shelf top, tallest item on the shelf
};

State& state() {
    static State s;
    return s;
}

} // namespace

std::optional<Place> add(std::span<const std::uint8_t> alpha, std::span<const std::uint32_t> rgb,
                         int itemWidth, int itemHeight) {
    if (itemWidth < 1 || itemWidth > width - 1 || itemHeight < 1) return Place{0, 0};
    const auto count = static_cast<std::size_t>(itemWidth) * static_cast<std::size_t>(itemHeight);
    if (alpha.size() < count || (!rgb.empty() && rgb.size() < count))
        throw std::invalid_argument("UIAtlas::add: the item's arrays are shorter than width × height");
    State& s = state();
    int x = s.cursorX, y = s.cursorY, row = s.cursorRow;
    if (x + itemWidth + 1 > width) {
        y = y + row + 1, x = 0, row = 0;
        s.cursorX = x, s.cursorY = y, s.cursorRow = row;
    }
    if (y + itemHeight > maxRows) return std::nullopt;
    if (y + itemHeight > s.height) {
        s.height = y + itemHeight;
        const auto texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(s.height);
        s.pixels.resize(texels, 0);
        s.rgb.resize(texels, 0xFFFFFFu);
    }
    for (int j = 0; j < itemHeight; ++j) {
        const auto to = static_cast<std::size_t>(y + j) * width + static_cast<std::size_t>(x);
        const auto from = static_cast<std::size_t>(j) * static_cast<std::size_t>(itemWidth);
        std::copy_n(alpha.begin() + static_cast<std::ptrdiff_t>(from), itemWidth, s.pixels.begin() + to);
        if (!rgb.empty())
            std::copy_n(rgb.begin() + static_cast<std::ptrdiff_t>(from), itemWidth, s.rgb.begin() + to);
    }
    s.cursorX = x + itemWidth + 1, s.cursorY = y, s.cursorRow = std::max(row, itemHeight);
    ++s.version;
    return Place{x, y};
}

void reset() {
    State& s = state();
    s.pixels.clear();
    s.rgb.clear();
    s.height = 0;
    s.cursorX = s.cursorY = s.cursorRow = 0;
    ++s.version;
    ++s.epoch;
}

void bgra(std::vector<std::uint32_t>& into) {
    const State& s = state();
    into.resize(s.pixels.size());
    for (std::size_t i = 0; i < s.pixels.size(); ++i)
        into[i] = (s.rgb[i] & 0xFFFFFFu) | static_cast<std::uint32_t>(s.pixels[i]) << 24;
}

std::vector<std::uint32_t> bgra() {
    std::vector<std::uint32_t> out;
    bgra(out);
    return out;
}

const std::vector<std::uint8_t>& pixels() { return state().pixels; }
const std::vector<std::uint32_t>& rgb() { return state().rgb; }
int height() { return state().height; }
std::int64_t version() { return state().version; }
std::int64_t epoch() { return state().epoch; }

} // namespace om::UIAtlas
