// MinHeap: the binary min-heap of (cost, id) pairs shared by the road router, the terrain
// pathfinder and the planner; its tie order is part of every search's result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace om {

class MinHeap {
  public:
    // Two parallel arrays in heap order: the children of i are 2i + 1 and 2i + 2.
    std::vector<double> keys;
    std::vector<std::int64_t> vals;

    bool empty() const { return keys.empty(); }
    std::size_t size() const { return keys.size(); }

    // Inserts a pair; it rises only past parents with a strictly greater key.
    void push(double key, std::int64_t value) {
        keys.push_back(key);
        vals.push_back(value);
        // The new pair moves up as a hole: each greater parent steps down into it.
        std::size_t i = keys.size() - 1;
        while (i >= 1) {
            const std::size_t p = (i - 1) / 2;
            if (key >= keys[p]) break;
            keys[i] = keys[p];
            vals[i] = vals[p];
            i = p;
        }
        keys[i] = key;
        vals[i] = value;
    }

    // Removes and returns the pair with the smallest key; none when empty. Of two children with
    // equal keys the left one moves up, and a parent stays above a child with an equal key.
    std::optional<std::pair<double, std::int64_t>> pop() {
        if (keys.empty()) return std::nullopt;
        const std::pair<double, std::int64_t> top{keys[0], vals[0]};
        const double key = keys.back();
        const std::int64_t value = vals.back();
        keys.pop_back();
        vals.pop_back();
        const std::size_t count = keys.size();
        if (count == 0) return top;
        // The last pair sinks from the top as a hole: the lesser child steps up into it.
        // Written as selections rather than branches: which child is less is a coin toss.
        std::size_t i = 0;
        for (;;) {
            const std::size_t l = 2 * i + 1;
            if (l >= count) break;
            const std::size_t r = l + 1;
            const double leftKey = keys[l];
            const bool left = key > leftKey;
            const double least = left ? leftKey : key;
            std::size_t m = left ? l : i;
            if (r < count) {
                const double rightKey = keys[r];
                m = least > rightKey ? r : m;
            }
            if (m == i) break;
            keys[i] = keys[m];
            vals[i] = vals[m];
            i = m;
        }
        keys[i] = key;
        vals[i] = value;
        return top;
    }

    // Empties the heap, keeping its storage.
    void removeAll() {
        keys.clear();
        vals.clear();
    }
};

} // namespace om
