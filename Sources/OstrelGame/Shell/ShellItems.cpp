// The rows of the shell's pages, made by kind.
#include "OstrelGame/Shell/ShellItems.hpp"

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

} // namespace om
