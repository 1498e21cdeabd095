// HUDFlowHelp: the help the flow buttons of one frame show by label: what the frame's parts wrote at run
// time, and, once the inspector's actions are laid out, the fixed help of those actions for the labels the
// parts left without. Main thread only.
#pragma once

#include "OstrelGame/UI/HUD/HUDHelpTable.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace om {

class HUDFlowHelp {
  public:
    // The help of the label, made empty if it has none yet.
    std::string& operator[](std::string_view label) { return written[label]; }
    // The inspector's actions follow: what was written goes, and their fixed help answers from now on.
    void forActions();
    // The help a flow button with the label shows, if any.
    std::optional<std::string_view> of(std::string_view label) const;
    // Swaps what was written with `spare` (whose storage serves the next frame).
    void swap(HUDHelpTable& spare) noexcept { written.swap(spare); }
    void clear() { written.clear(); }
    // What was written, in the order it was made.
    const HUDHelpTable& table() const { return written; }

  private:
    HUDHelpTable written;
    bool actions = false;
};

} // namespace om
