// HUDChronicle: the civic chapter's card (in full, compact or as one row) with what the next chapter needs,
// and the chronicle's goals in the left column.
#pragma once

#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelGame/UI/HUD/HUDPart.hpp"

#include <span>
#include <string>
#include <string_view>

namespace om {

class HUDChronicle : HUDPart {
  public:
    HUDChronicle(HUD& hud, HUDKit& kit) : HUDPart(hud, kit) {}

    // The civic chapter's card: in full, compact (the chronicle's) or as one row of its name and "Advance".
    int chapterCard(int x, int y, int width, bool compact, bool oneRow = false);
    // "12/20 planks · 3/15 stone": the hall's free stock against the next chapter's cost.
    static std::string needsSummary(const Simulation& sim);
    // The same from requirements already read, written into `into`.
    static void needsSummary(std::span<const MatchView::ChapterRequirement> reqs, std::string& into);
    // "Gift: 2 planks, 1 stone": a chronicle goal's reward, in a text made once per goal.
    static std::string_view giftText(const ChronicleGoal& goal);
    // A chronicle goal's counter: "3/5" (progress clamped), "done" or empty for a target of 1.
    static std::string goalCounter(std::int64_t progress, std::int64_t target);
    int chronicleTracker(int x, int y, int maxBottom);

  private:
    int needsRow(int x, int y, int width);
};

} // namespace om
