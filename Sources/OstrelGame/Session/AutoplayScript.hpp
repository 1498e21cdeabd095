// AutoplayScript: the scripted smoke run of the interface. Every frame the host asks it for that frame's
// input events, which go through the same input handling as a player's; between its actions it checks
// the session and records a report line per passed step and a failure per failed one. The run opens the
// build list, picks the woodcutter, places it by a click, draws a road to the hall, clicks the hall,
// pauses and resumes, zooms with the wheel and pans with a right-button drag.
#pragma once

#include "OstrelCore/Core/Basics/Tile.hpp"
#include "OstrelGame/Scene/InputEvent.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace om {

class GameSession;

class AutoplayScript {
  public:
    // The frames the script needs; an autoplay run lasts at least this long.
    static constexpr std::int64_t length = 44;

    std::vector<std::string> report;
    std::vector<std::string> failures;
    bool finished = false;
    std::optional<Tile> site;
    std::optional<Tile> siteFlag;
    std::optional<Float3> cameraBefore;
    std::optional<float> zoomBefore;

    bool passed() const { return finished && failures.empty(); }

    // The events of frame `frame` (the first frame is 1).
    std::vector<InputEvent> events(std::int64_t frame, GameSession& session);

    // A free woodcutter site near the hall that the script can click, with its screen point.
    static std::optional<std::pair<Tile, Float2>> findSite(GameSession& session);

  private:
    void ok(const std::string& text);
    void fail(const std::string& text);
};

} // namespace om
