#include "OstrelGame/UI/HUD/HUDFrameRecords.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace om {

namespace {

// Hands the frame's records to the session and keeps the session's earlier ones, emptied, for the next.
template <class T>
void handOverList(std::vector<T>& made, std::vector<T>& held, std::vector<T>& spare) {
    held.swap(made);
    spare.swap(made);
    spare.clear();
}

} // namespace

void HUDFrameRecords::click(UIRect rect, std::string_view label, std::optional<std::string_view> help,
                            HUDAction action) {
    // A record of an earlier frame is filled again: its texts keep their storage.
    HUDButton& made = buttons_.emplace_back();
    if (spareButtons_ && !spareButtons_->empty()) {
        made = std::move(spareButtons_->back());
        spareButtons_->pop_back();
    }
    made.rect = rect;
    made.label.assign(label);
    made.action = std::move(action.run);
    if (help) {
        if (made.help)
            made.help->assign(*help);
        else
            made.help.emplace(*help);
    } else {
        made.help.reset();
    }
    made.buildCard = false;
    made.order = std::move(action.order);
}

void HUDFrameRecords::markBuildCard(std::size_t since) {
    if (buttons_.size() > since) buttons_.back().buildCard = true;
}

void HUDFrameRecords::block(UIRect rect) { blocks_.push_back(rect); }

void HUDFrameRecords::blockUnder(std::size_t at) {
    std::rotate(blocks_.begin() + static_cast<std::ptrdiff_t>(at), blocks_.end() - 1, blocks_.end());
}

void HUDFrameRecords::scroll(UIRect rect, std::string_view key) {
    scrolls_.push_back({rect, std::string(key)});
}

void HUDFrameRecords::buildRow(UIRect rect, BuildingType type) { buildRows_.push_back({rect, type}); }

void HUDFrameRecords::line(std::string_view text) {
    if (!spareLines_ || spareLines_->empty()) {
        lines_.emplace_back(text);
        return;
    }
    lines_.push_back(std::move(spareLines_->back()));
    spareLines_->pop_back();
    lines_.back().assign(text);
}

void HUDFrameRecords::firstLine(std::string_view text) {
    line(text);
    std::rotate(lines_.begin(), lines_.end() - 1, lines_.end());
}

HUDFrameRecords::Mark HUDFrameRecords::mark() const {
    return {buttons_.size(), blocks_.size(), scrolls_.size(), lines_.size(), buildRows_.size()};
}

void HUDFrameRecords::rollBack(const Mark& to) {
    // Dropped records go back to be filled again, the first of them taken first.
    const auto dropped = buttons_.begin() + static_cast<std::ptrdiff_t>(to.buttons);
    if (spareButtons_)
        std::move(buttons_.rbegin(), std::make_reverse_iterator(dropped), std::back_inserter(*spareButtons_));
    buttons_.erase(dropped, buttons_.end());
    blocks_.resize(to.blocks);
    scrolls_.erase(scrolls_.begin() + static_cast<std::ptrdiff_t>(to.scrolls), scrolls_.end());
    while (lines_.size() > to.lines) {
        if (spareLines_) spareLines_->push_back(std::move(lines_.back()));
        lines_.pop_back();
    }
    buildRows_.erase(buildRows_.begin() + static_cast<std::ptrdiff_t>(to.buildRows), buildRows_.end());
}

void HUDFrameRecords::dropClicks() {
    Mark kept = mark();
    kept.buttons = kept.scrolls = 0;
    rollBack(kept);
}

void HUDFrameRecords::lend(Spare& spare, std::vector<std::string>& lines) {
    buttons_.swap(spare.buttons);
    blocks_.swap(spare.blocks);
    scrolls_.swap(spare.scrolls);
    buildRows_.swap(spare.buildRows);
    lines_.swap(lines);
    spareButtons_ = &spare.refills;
    spareLines_ = &spare.lines;
}

void HUDFrameRecords::handOver(InterfaceState::Hits& to, Spare& spare, std::vector<std::string>& lines) {
    handOverList(buildRows_, to.buildRows, spare.buildRows);
    handOverList(blocks_, to.hudBlocks, spare.blocks);
    // The records the session gives back are kept whole, to be filled again next frame in the same order
    // (in a steady frame each widget finds its own record, with room for its texts).
    to.hudButtons.swap(buttons_);
    std::move(buttons_.rbegin(), buttons_.rend(), std::back_inserter(spare.refills));
    buttons_.clear();
    spare.buttons.swap(buttons_);
    handOverList(scrolls_, to.hudScrolls, spare.scrolls);
    lines.swap(lines_);
}

} // namespace om
