// ModelLibrary: every model of the game built once, in a fixed order, under its key, and the key of the
// model that shows a placed building. The registration is one table of rows; a row registers `count`
// keys, each from its index.
#pragma once

#include "OstrelCore/Buildings/Building.hpp"
#include "OstrelModels/Library/ModelDef.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace om::ModelLibrary {

struct Row {
    int count = 0;
    // The key and the model of index i, 0 ≤ i < count; both throw std::invalid_argument for any other
    // index.
    std::string (*key)(int i) = nullptr;
    ModelDef (*build)(int i) = nullptr;
};

// The rows in registration order.
std::span<const Row> rows();

// Every key in registration order.
std::vector<std::string> keys();

// Builds every model in registration order and hands each to the body with its key, on the caller's
// thread; keeps nothing.
template <class Body>
void forEach(Body&& body) {
    for (const Row& row : rows())
        for (int i = 0; i < row.count; ++i) {
            const std::string key = row.key(i);
            body(key, row.build(i));
        }
}

// The key of the model of a placed, finished building, from its type, level and store id.
std::string modelName(const Building& b);
std::string modelName(BuildingType type, std::int64_t level, std::int64_t id);

} // namespace om::ModelLibrary
