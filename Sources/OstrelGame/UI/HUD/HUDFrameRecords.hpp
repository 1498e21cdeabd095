// HUDFrameRecords: what a frame of the in-game interface records as it is laid out: its click targets,
// blocking rectangles, scroll areas, build-menu rows and the texts it showed, in painting order. The
// storage of the frame before last serves again: lent at the start of a frame, handed back at its end when
// the records go to the session. Main thread only.
#pragma once

#include "OstrelCore/Buildings/BuildingType.hpp"
#include "OstrelGame/Session/HUDRecords.hpp"
#include "OstrelGame/Session/InterfaceState.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace om {

class HUDFrameRecords {
  public:
    // How far the records had come.
    struct Mark {
        std::size_t buttons = 0, blocks = 0, scrolls = 0, lines = 0, buildRows = 0;
    };

    // The records of the frame before last: their storage serves the next frame's records.
    struct Spare {
        std::vector<HUDButton> buttons;
        std::vector<HUDButton> refills; // emptied records whose texts' storage serves again
        std::vector<UIRect> blocks;
        std::vector<HUDScroll> scrolls;
        std::vector<HUDBuildRow> buildRows;
        std::vector<std::string> lines; // texts of the frame before, last first
    };

    // A click target; its label and help go into records kept from earlier frames.
    void click(UIRect rect, std::string_view label, std::optional<std::string_view> help, HUDAction action);
    // The click target recorded last is a card of the build menu, if one was recorded after the first
    // `since`.
    void markBuildCard(std::size_t since);
    // A rectangle that keeps clicks, wheels and the resting pointer from the world beneath.
    void block(UIRect rect);
    // Moves the block recorded last back to `at`, under those recorded after it there.
    void blockUnder(std::size_t at);
    void scroll(UIRect rect, std::string_view key);
    void buildRow(UIRect rect, BuildingType type);
    // A text the frame showed, after the others or before them all.
    void line(std::string_view text);
    void firstLine(std::string_view text);

    const std::vector<HUDButton>& buttons() const { return buttons_; }
    const std::vector<UIRect>& blocks() const { return blocks_; }
    const std::vector<HUDScroll>& scrolls() const { return scrolls_; }
    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<HUDBuildRow>& buildRows() const { return buildRows_; }

    Mark mark() const;
    // Drops what was recorded after the mark; dropped click targets and texts go back to the spare storage.
    void rollBack(const Mark& to);
    // What lies beneath answers no click and no wheel: every click target and scroll area so far is dropped.
    void dropClicks();

    // Takes the spare storage for this frame's records and the texts' storage from `lines`.
    void lend(Spare& spare, std::vector<std::string>& lines);
    // Hands the records to the session's hits and the texts to `lines`, and keeps the session's earlier
    // records, emptied, in `spare` for the next frame.
    void handOver(InterfaceState::Hits& to, Spare& spare, std::vector<std::string>& lines);

  private:
    std::vector<HUDButton> buttons_;
    std::vector<UIRect> blocks_;
    std::vector<HUDScroll> scrolls_;
    std::vector<std::string> lines_;
    std::vector<HUDBuildRow> buildRows_;
    // Records and texts of earlier frames that `click` and `line` fill again (none: they make new ones).
    std::vector<HUDButton>* spareButtons_ = nullptr;
    std::vector<std::string>* spareLines_ = nullptr;
};

} // namespace om
