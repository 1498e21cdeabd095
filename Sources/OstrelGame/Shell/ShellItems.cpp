// The rows of the shell's pages, made by kind, and the hit areas of a painted menu searched at a point.
#include "OstrelGame/Shell/ShellItems.hpp"

#include "OstrelGame/Session/HUDRecords.hpp"

#include <utility>

namespace om {

ShellItem ShellItem::button(std::string title, ShellAction action) {
    ShellItem item;
    item.title = std::move(title);
    item.kind = Button{std::move(action)};
    return item;
}

ShellItem ShellItem::note(std::string title) {
    ShellItem item;
    item.title = std::move(title);
    item.kind = Note{};
    return item;
}

ShellItem ShellItem::heading(std::string title) {
    ShellItem item;
    item.title = std::move(title);
    item.kind = Heading{};
    return item;
}

ShellItem ShellItem::choiceRow(std::string title, ShellChoice choice, std::vector<std::string> options,
                               std::int64_t selected) {
    ShellItem item;
    item.title = std::move(title);
    item.kind = ChoiceRow{choice, std::move(options), selected};
    return item;
}

ShellItem ShellItem::fieldRow(std::string title, ShellField field, std::string text) {
    ShellItem item;
    item.title = std::move(title);
    item.kind = FieldRow{field, std::move(text)};
    return item;
}

bool ShellItem::focusable() const { return enabled && !isHeading() && !isNote(); }

std::optional<std::pair<std::int64_t, ShellHitPart>> ShellHit::find(const std::vector<ShellHit>& hits,
                                                                    Float2 point) {
    const auto contains = [&](const Rect& r) { return inside(point, UIRect{r.x, r.y, r.w, r.h}); };
    for (const ShellHit& h : hits)
        if (h.part.kind != ShellHitPart::Case::row && contains(h.rect)) return std::pair{h.item, h.part};
    for (const ShellHit& h : hits)
        if (contains(h.rect)) return std::pair{h.item, h.part};
    return std::nullopt;
}

} // namespace om
