// The text fields while a menu is open: the focused text field takes a key first (typed characters and
// pasted text at its caret within the field's characters and length, Backspace and Delete, the caret keys
// Left, Right (by words with Ctrl), Home and End, Ctrl+A and Ctrl+V). A character a field refuses, or one
// past its length, leaves a notice saying so.
#include "OstrelGame/Shell/ShellFields.hpp"

#include "OstrelGame/Shell/GameShell.hpp"

#include "OstrelCore/Core/Text/GraphemeBreaker.hpp"
#include "OstrelCore/Core/Text/UnicodeCase.hpp"
#include "OstrelCore/Core/Text/Utf8.hpp"
#include "OstrelGame/UI/Kit/Text/UIFont.hpp"

#include <algorithm>

namespace om {

namespace {

bool asciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool asciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

bool namesSomething(const ShellField& field) {
    return field.kind == ShellField::Case::slotName || field.kind == ShellField::Case::saveName ||
           field.kind == ShellField::Case::playerName;
}

// Whether the field takes the character. Names take every printable character the interface's fonts
// draw (letters of any script, punctuation, the space); the seed takes digits; the address and the port
// take ASCII only.
bool fieldTakes(const ShellField& field, char32_t c) {
    switch (field.kind) {
    case ShellField::Case::seed:
    case ShellField::Case::port:
        return asciiDigit(c);
    case ShellField::Case::address:
        return asciiDigit(c) || asciiLetter(c) || c == U'.' || c == U'-' || c == U':';
    default:
        return isTypedCharacter(c) && UIFont::draws(c);
    }
}

// What the notice says when a field refuses a character.
std::string refusal(const ShellField& field, char32_t c) {
    switch (field.kind) {
    case ShellField::Case::seed:
        return "The seed takes the digits 0 to 9 only";
    case ShellField::Case::port:
        return "The port takes the digits 0 to 9 only";
    case ShellField::Case::address:
        return "The address takes letters, digits, \".\", \"-\" and \":\" only";
    default: {
        if (!isTypedCharacter(c)) return "Control characters are left out of names";
        std::string shown = "\"";
        Utf8::append(shown, c);
        return shown + "\" cannot be shown in a name, so it was left out";
    }
    }
}

// The upper case of a letter typed with Shift: ASCII and Latin-1 letters; any other is added as typed.
char32_t shifted(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

// The text's user-perceived characters, each as its own UTF-8 text.
std::vector<std::string> clustersOf(std::string_view text) {
    std::vector<std::string> out;
    GraphemeBreaker breaker;
    for (const char32_t c : Utf8::decode(text)) {
        if (breaker.startsCluster(c) || out.empty()) out.emplace_back();
        Utf8::append(out.back(), c);
    }
    return out;
}

std::string joined(const std::vector<std::string>& clusters, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < clusters.size(); ++i)
        out += clusters[i];
    return out;
}

bool spaceAt(const std::vector<std::string>& clusters, std::int64_t i) {
    return clusters[static_cast<std::size_t>(i)] == " ";
}

// Ctrl+Left: the start of the word before the caret (over the spaces first); Ctrl+Right: the end of the
// word after it (and over the spaces that follow).
std::int64_t wordStart(const std::vector<std::string>& clusters, std::int64_t at) {
    while (at > 0 && spaceAt(clusters, at - 1))
        --at;
    while (at > 0 && !spaceAt(clusters, at - 1))
        --at;
    return at;
}
std::int64_t wordEnd(const std::vector<std::string>& clusters, std::int64_t at) {
    const auto length = static_cast<std::int64_t>(clusters.size());
    while (at < length && !spaceAt(clusters, at))
        ++at;
    while (at < length && spaceAt(clusters, at))
        ++at;
    return at;
}

bool editingKey(const GameKey& key) {
    switch (key.kind) {
    case GameKey::Case::backspace:
    case GameKey::Case::del:
    case GameKey::Case::left:
    case GameKey::Case::right:
    case GameKey::Case::home:
    case GameKey::Case::end:
        return true;
    default:
        return false;
    }
}

} // namespace

std::int64_t ShellFields::fieldLimit(const Field& field) {
    switch (field.kind) {
    case Field::Case::seed:
        return 12;
    case Field::Case::saveName:
        return 32;
    case Field::Case::address:
        return 253;
    case Field::Case::port:
        return 5;
    default:
        return 20;
    }
}

ShellFields::Caret ShellFields::caret(const Field& field, std::string_view text) const {
    const auto length = static_cast<std::int64_t>(clustersOf(text).size());
    if (!caret_ || !(caret_->field == field) || caret_->text != text) return Caret{length, length};
    return Caret{std::clamp<std::int64_t>(caret_->caret.at, 0, length),
                 std::clamp<std::int64_t>(caret_->caret.anchor, 0, length)};
}

bool ShellFields::repeats(const KeyDownEvent& down) const {
    return editingKey(down.key) && textFieldFocused();
}

void ShellFields::type(const TextInputEvent& text) {
    if (!textFieldFocused() || !isTypedCharacter(text.ch) || text.ch == U' ') return;
    const std::vector<Item> rows = shell_.pages_.items();
    // The system has already applied Shift to the character.
    edit(rows[static_cast<std::size_t>(shell_.focus_)].field()->field, GameKey::character(text.ch),
         text.modifiers - InputModifiers::shift);
}

bool ShellFields::textFieldFocused() const {
    if (!shell_.menuOpen()) return false;
    const std::vector<Item> rows = shell_.pages_.items();
    if (shell_.focus_ < 0 || shell_.focus_ >= static_cast<std::int64_t>(rows.size())) return false;
    const Item& row = rows[static_cast<std::size_t>(shell_.focus_)];
    return row.enabled && row.field() != nullptr;
}

void ShellFields::paste(std::string_view text) {
    if (!textFieldFocused()) return;
    const std::vector<Item> rows = shell_.pages_.items();
    const Field field = rows[static_cast<std::size_t>(shell_.focus_)].field()->field;
    std::u32string chars;
    for (char32_t c : Utf8::decode(text)) {
        // Line breaks and tabs of a copied text become spaces; "\r\n" one space.
        if (c == U'\r') continue;
        if (c == U'\n' || c == U'\t') c = U' ';
        chars += c;
    }
    insert(field, chars);
}

std::string ShellFields::fieldText(const Field& field) const {
    switch (field.kind) {
    case Field::Case::slotName: {
        const auto& slots = shell_.newGame_.setup().slots();
        if (field.slot < 0 || field.slot >= static_cast<std::int64_t>(slots.size())) return {};
        return slots[static_cast<std::size_t>(field.slot)].name;
    }
    case Field::Case::seed:
        return shell_.newGame_.seedText();
    case Field::Case::saveName:
        return shell_.saving_.saveName();
    case Field::Case::playerName:
        return shell_.newGame_.setup().playerName;
    case Field::Case::address:
        return shell_.coop_.address();
    case Field::Case::port:
        return shell_.coop_.port();
    }
    return {};
}

void ShellFields::setFieldText(const Field& field, std::string text) {
    switch (field.kind) {
    case Field::Case::slotName: {
        if (field.slot < 0 || field.slot >= static_cast<std::int64_t>(shell_.newGame_.setup().slots().size()))
            return;
        LobbySlot slot = shell_.newGame_.setup().slots()[static_cast<std::size_t>(field.slot)];
        slot.name = std::move(text);
        shell_.newGame_.setup().setSlot(static_cast<std::size_t>(field.slot), slot);
        return;
    }
    case Field::Case::seed:
        shell_.newGame_.setSeedText(std::move(text));
        return;
    case Field::Case::saveName:
        shell_.saving_.setSaveName(std::move(text));
        return;
    case Field::Case::playerName:
        shell_.newGame_.setup().playerName = std::move(text);
        return;
    case Field::Case::address:
        shell_.coop_.setAddress(std::move(text));
        return;
    case Field::Case::port:
        shell_.coop_.setPort(std::move(text));
        return;
    }
}

void ShellFields::fieldNotice(std::optional<std::string> text) {
    if (text) {
        shell_.notice_ = text;
        fieldNotice_ = std::move(text);
        return;
    }
    // Another notice that took its place stays.
    if (fieldNotice_ && shell_.notice_ == fieldNotice_) shell_.notice_.reset();
    fieldNotice_.reset();
}

void ShellFields::insert(const Field& field, std::u32string_view chars) {
    const std::string text = fieldText(field);
    std::vector<std::string> clusters = clustersOf(text);
    Caret at = caret(field, text);
    // What is typed or pasted takes the selection's place.
    if (at.selects()) {
        clusters.erase(clusters.begin() + at.from(), clusters.begin() + at.to());
        at = Caret{at.from(), at.from()};
    }
    std::string added;
    std::optional<std::string> refused;
    for (const char32_t c : chars) {
        if (fieldTakes(field, c))
            Utf8::append(added, c);
        else if (!refused)
            refused = refusal(field, c);
    }
    // The characters beyond the field's length are dropped, and the notice says how long it may be.
    const std::int64_t room = fieldLimit(field) - static_cast<std::int64_t>(clusters.size());
    std::u32string scalars = Utf8::decode(added);
    const std::size_t keep =
        graphemePrefixLength(scalars, static_cast<std::size_t>(std::max<std::int64_t>(room, 0)));
    if (keep < scalars.size()) {
        scalars.resize(keep);
        added = Utf8::encode(scalars);
        refused = "This field holds " + std::to_string(fieldLimit(field)) + " characters at most";
    }
    const auto before = static_cast<std::size_t>(at.at);
    const std::string head = joined(clusters, 0, before) + added;
    const auto placed = static_cast<std::int64_t>(clustersOf(head).size());
    setFieldText(field, head + joined(clusters, before, clusters.size()));
    caret_ = FieldCaret{field, Caret{placed, placed}, fieldText(field)};
    fieldNotice(std::move(refused));
}

bool ShellFields::edit(const Field& field, const GameKey& key, InputModifiers modifiers) {
    if (field.kind == Field::Case::slotName &&
        (field.slot < 0 || field.slot >= static_cast<std::int64_t>(shell_.newGame_.setup().slots().size())))
        return true;
    const std::string text = fieldText(field);
    std::vector<std::string> clusters = clustersOf(text);
    const auto length = static_cast<std::int64_t>(clusters.size());
    const Caret at = caret(field, text);
    // The caret goes to `to`; with Shift held the selection's start stays where it was, else none is left.
    const bool drawing = modifiers.contains(InputModifiers::shift);
    const auto place = [&](std::int64_t to) {
        to = std::clamp<std::int64_t>(to, 0, length);
        caret_ = FieldCaret{field, Caret{to, drawing ? at.anchor : to}, text};
    };
    const auto erase = [&](std::int64_t from, std::int64_t to) {
        clusters.erase(clusters.begin() + from, clusters.begin() + to);
        setFieldText(field, joined(clusters, 0, clusters.size()));
        caret_ = FieldCaret{field, Caret{from, from}, fieldText(field)};
        fieldNotice(std::nullopt);
    };
    switch (key.kind) {
    case GameKey::Case::character:
        if (isShortcut(modifiers)) {
            // Ctrl+A selects the whole text; Ctrl+V pastes the system's clipboard; other shortcuts type
            // nothing.
            if (modifiers.contains(InputModifiers::control) && key.ch == U'a')
                caret_ = FieldCaret{field, Caret{length, 0}, text};
            if (modifiers.contains(InputModifiers::control) && key.ch == U'v' && clipboard_)
                if (const std::optional<std::string> pasted = clipboard_()) paste(*pasted);
            return true;
        }
        insert(field, std::u32string(1, drawing ? shifted(key.ch) : key.ch));
        return true;
    case GameKey::Case::space:
        if (!namesSomething(field)) return false;
        insert(field, U" ");
        return true;
    case GameKey::Case::backspace:
        if (at.selects())
            erase(at.from(), at.to());
        else if (at.at > 0)
            erase(at.at - 1, at.at);
        return true;
    case GameKey::Case::del:
        if (at.selects())
            erase(at.from(), at.to());
        else if (at.at < length)
            erase(at.at, at.at + 1);
        return true;
    // Left and Right without Shift leave a selection at its start or its end.
    case GameKey::Case::left:
        if (at.selects() && !drawing)
            place(at.from());
        else
            place(modifiers.contains(InputModifiers::control) ? wordStart(clusters, at.at) : at.at - 1);
        return true;
    case GameKey::Case::right:
        if (at.selects() && !drawing)
            place(at.to());
        else
            place(modifiers.contains(InputModifiers::control) ? wordEnd(clusters, at.at) : at.at + 1);
        return true;
    case GameKey::Case::home:
        place(0);
        return true;
    case GameKey::Case::end:
        place(length);
        return true;
    default:
        return false;
    }
}

void ShellFields::forget(bool notice) {
    if (notice) fieldNotice_.reset();
    caret_.reset();
}

} // namespace om
