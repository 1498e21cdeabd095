// ShellFields: the text fields of the shell's pages: the focused field's caret and selection, typed
// characters and pasted text taken as far as the field takes them and has room, the editing keys, and
// the notice a refused character leaves. Main thread only.
#pragma once

#include "OstrelGame/Scene/InputEvent.hpp"
#include "OstrelGame/Shell/ShellItems.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace om {

class GameShell;

class ShellFields : public ShellNames {
  public:
    // The caret of a text field: before which of its characters (counted as the player sees them) it
    // stands, and where the selection it drew with Shift (or Ctrl+A) started: the characters between the
    // two are selected. A field not edited since it took the focus has its caret at the end.
    struct Caret {
        std::int64_t at = 0;
        std::int64_t anchor = 0;
        bool selects() const { return anchor != at; }
        std::int64_t from() const { return std::min(at, anchor); }
        std::int64_t to() const { return std::max(at, anchor); }
    };

    explicit ShellFields(GameShell& shell) : shell_(shell) {}

    Caret caret(const Field& field, std::string_view text) const;
    // The longest text a field takes, in characters as the player sees them.
    static std::int64_t fieldLimit(const Field& field);
    // The text on the system's clipboard (the host's), for Ctrl+V in a text field; none without one.
    void setClipboard(std::function<std::optional<std::string>()> clipboard) {
        clipboard_ = std::move(clipboard);
    }
    // Puts text into the focused text field at its caret (over its selection), as far as the field takes
    // its characters and has room; line breaks and tabs become spaces.
    void paste(std::string_view text);
    // Whether a held key's repeat acts: the editing keys (Backspace, Delete and the caret keys) of a
    // focused text field.
    bool repeats(const KeyDownEvent& down) const;
    bool edit(const Field& field, const GameKey& key, InputModifiers modifiers);
    // One character of typed text: added to the focused text field when it takes it; a shortcut's
    // character, a control character and the space (which comes as its key) add nothing.
    void type(const TextInputEvent& text);
    // Whether a menu is open with an enabled text field focused, so the host's text input is wanted.
    bool textFieldFocused() const;
    std::string fieldText(const Field& field) const;
    // Forgets the caret and a field's notice: the focus moved, or the page changed.
    void forget(bool notice);

  private:
    // Writes a field's text back to where it lives (a realm name through the setup's slots setter).
    void setFieldText(const Field& field, std::string text);
    // Puts characters into a field at its caret, leaving a notice for those refused or past its length.
    void insert(const Field& field, std::u32string_view chars);
    // Shows a field's notice, or takes down the one a field left.
    void fieldNotice(std::optional<std::string> text);

    GameShell& shell_;
    std::function<std::optional<std::string>()> clipboard_;
    // The caret of the field last edited, while it keeps the focus and its text (a text changed from
    // elsewhere, such as a new random seed, puts the caret at its end).
    struct FieldCaret {
        Field field;
        Caret caret;
        std::string text;
    };
    std::optional<FieldCaret> caret_;
    std::optional<std::string> fieldNotice_; // the notice a field left, while it shows
};

} // namespace om
