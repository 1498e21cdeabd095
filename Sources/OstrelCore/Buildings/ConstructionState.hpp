// ConstructionState: the progress of raising a building site or enlarging a standing building:
// the builder, the steps done and needed, the work toward the next step and the goods built in.
#pragma once

#include "OstrelCore/Core/Json/JsonFields.hpp"
#include "OstrelCore/Economy/Goods/Good.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace om {

struct ConstructionState {
    // Work units that complete one construction step.
    static constexpr std::int64_t ticksPerStep = 44;

    std::optional<std::int64_t> builder; // the worker building here
    std::int64_t stepsDone = 0;
    std::int64_t stepsTotal = 0;
    std::int64_t stepProgress = 0; // work toward the next step
    std::vector<GoodAmount> used;  // the goods built in so far
    bool isBlueprint = false;      // planned, not yet started
    std::optional<std::int64_t> stage;
    std::optional<bool> paused;

    // The number of goods built in.
    std::int64_t usedCount() const;
    bool isPaused() const { return paused.value_or(false); }
    // Progress from 0 to 1 (not clamped), counting the step under way in part; 1 when no steps are needed.
    double fraction() const;

    friend bool operator==(const ConstructionState&, const ConstructionState&) = default;

    static constexpr auto jsonFields() {
        using C = ConstructionState;
        return json::Fields{json::field("builder", &C::builder),
                            json::field("stepsDone", &C::stepsDone),
                            json::field("stepsTotal", &C::stepsTotal),
                            json::field("stepProgress", &C::stepProgress),
                            json::field("used", &C::used),
                            json::field("isBlueprint", &C::isBlueprint),
                            json::field("stage", &C::stage),
                            json::field("paused", &C::paused)};
    }
};

} // namespace om
