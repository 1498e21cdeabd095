// Keys and typed text while a menu is open: the focused text field takes a key first (Space, or the last
// character removed) and every typed character (within the field's characters and length), then Escape
// backs out, Space and Enter activate, Tab and the arrows move the focus or step an option, and Delete
// asks to delete a slot.
#include "OstrelGame/Shell/GameShell.hpp"

#include "OstrelCore/Core/Text/GraphemeBreaker.hpp"
#include "OstrelCore/Core/Text/UnicodeCase.hpp"
#include "OstrelCore/Core/Text/Utf8.hpp"

namespace om {

namespace {

std::size_t fieldMaxLength(const ShellField& field) {
    switch (field.kind) {
    case ShellField::Case::seed:
        return 12;
    case ShellField::Case::saveName:
        return 32;
    case ShellField::Case::address:
        return 253;
    case ShellField::Case::port:
        return 5;
    default:
        return 20;
    }
}

bool asciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool asciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Whether the field takes the character. Names take letters and numbers of any script, "-" and the
// space; the seed takes digits; the address and the port take ASCII only.
bool fieldTakes(const ShellField& field, char32_t c) {
    switch (field.kind) {
    case ShellField::Case::seed:
        return asciiDigit(c);
    case ShellField::Case::address:
        return asciiDigit(c) || asciiLetter(c) || c == U'.' || c == U'-' || c == U':';
    case ShellField::Case::port:
        return asciiDigit(c);
    default:
        return c == U'-' || c == U' ' || UnicodeCase::isLetterOrNumber(c);
    }
}

// The upper case of a letter typed with Shift: ASCII and Latin-1 letters; any other is added as typed.
char32_t shifted(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

// The text cut to its first `clusters` user-perceived characters.
std::string cut(const std::string& text, std::size_t clusters) {
    const std::u32string scalars = Utf8::decode(text);
    const std::size_t keep = graphemePrefixLength(scalars, clusters);
    if (keep >= scalars.size()) return text;
    return Utf8::encode(std::u32string_view(scalars).substr(0, keep));
}

// The text without its last user-perceived character.
std::string dropLast(const std::string& text) {
    const std::u32string scalars = Utf8::decode(text);
    GraphemeBreaker breaker;
    std::size_t lastStart = 0;
    for (std::size_t i = 0; i < scalars.size(); ++i)
        if (breaker.startsCluster(scalars[i])) lastStart = i;
    return Utf8::encode(std::u32string_view(scalars).substr(0, lastStart));
}

} // namespace

void GameShell::key(const GameKey& key, InputModifiers modifiers) {
    const std::vector<Item> rows = items();
    const Item* focused = focus_ >= 0 && focus_ < static_cast<std::int64_t>(rows.size())
                              ? &rows[static_cast<std::size_t>(focus_)]
                              : nullptr;
    // A character key never types here: the letters come as typed text (type), laid out by the system.
    if (focused && focused->enabled && key.kind != GameKey::Case::character)
        if (const Item::FieldRow* f = focused->field(); f && edit(f->field, key, modifiers)) return;
    switch (key.kind) {
    case GameKey::Case::f:
    case GameKey::Case::character:
    case GameKey::Case::backspace:
        return;
    case GameKey::Case::escape:
        back();
        return;
    case GameKey::Case::space:
    case GameKey::Case::enter:
        if (focused && focused->focusable()) activate(*focused, 1);
        return;
    case GameKey::Case::tab:
        moveFocus(modifiers.contains(InputModifiers::shift) ? -1 : 1);
        return;
    case GameKey::Case::up:
        moveFocus(-1);
        return;
    case GameKey::Case::down:
        moveFocus(1);
        return;
    case GameKey::Case::left:
    case GameKey::Case::right: {
        if (!focused || !focused->enabled) return;
        const Item::ChoiceRow* c = focused->choice();
        if (!c) return;
        const std::int64_t step = key.kind == GameKey::Case::left ? -1 : 1;
        const auto n = static_cast<std::int64_t>(c->options.size());
        for (std::int64_t k = c->selected + step; k >= 0 && k < n; k += step)
            if (!focused->disabledOptions.contains(k)) {
                choose(c->choice, k);
                return;
            }
        return;
    }
    case GameKey::Case::del:
        if (focused && focused->secondary && focused->secondary->action.kind == Action::Case::deleteSlot)
            perform(focused->secondary->action);
        return;
    }
}

void GameShell::type(const TextInputEvent& text) {
    if (!textFieldFocused() || !isTypedCharacter(text.ch) || text.ch == U' ') return;
    const std::vector<Item> rows = items();
    // The system has already applied Shift to the character.
    edit(rows[static_cast<std::size_t>(focus_)].field()->field, GameKey::character(text.ch),
         text.modifiers - InputModifiers::shift);
}

bool GameShell::textFieldFocused() const {
    if (!menuOpen()) return false;
    const std::vector<Item> rows = items();
    if (focus_ < 0 || focus_ >= static_cast<std::int64_t>(rows.size())) return false;
    const Item& row = rows[static_cast<std::size_t>(focus_)];
    return row.enabled && row.field() != nullptr;
}

bool GameShell::edit(const Field& field, const GameKey& key, InputModifiers modifiers) {
    std::string text;
    switch (field.kind) {
    case Field::Case::slotName: {
        const auto& slots = newGameSetup.slots();
        if (field.slot < 0 || field.slot >= static_cast<std::int64_t>(slots.size())) return true;
        text = slots[static_cast<std::size_t>(field.slot)].name;
        break;
    }
    case Field::Case::seed:
        text = seedText;
        break;
    case Field::Case::saveName:
        text = saveName;
        break;
    case Field::Case::playerName:
        text = newGameSetup.playerName;
        break;
    case Field::Case::address:
        text = address;
        break;
    case Field::Case::port:
        text = port;
        break;
    }
    switch (key.kind) {
    case GameKey::Case::character:
        if (isShortcut(modifiers) || !fieldTakes(field, key.ch)) return true;
        Utf8::append(text, modifiers.contains(InputModifiers::shift) ? shifted(key.ch) : key.ch);
        break;
    case GameKey::Case::space:
        if (field.kind != Field::Case::slotName && field.kind != Field::Case::saveName &&
            field.kind != Field::Case::playerName)
            return false;
        text += ' ';
        break;
    case GameKey::Case::del:
    case GameKey::Case::backspace:
        text = dropLast(text);
        break;
    default:
        return false;
    }
    text = cut(text, fieldMaxLength(field));
    switch (field.kind) {
    case Field::Case::slotName: {
        LobbySlot slot = newGameSetup.slots()[static_cast<std::size_t>(field.slot)];
        slot.name = std::move(text);
        newGameSetup.setSlot(static_cast<std::size_t>(field.slot), slot);
        break;
    }
    case Field::Case::seed:
        seedText = std::move(text);
        break;
    case Field::Case::saveName:
        saveName = std::move(text);
        break;
    case Field::Case::playerName:
        newGameSetup.playerName = std::move(text);
        break;
    case Field::Case::address:
        address = std::move(text);
        break;
    case Field::Case::port:
        port = std::move(text);
        break;
    }
    return true;
}

} // namespace om
