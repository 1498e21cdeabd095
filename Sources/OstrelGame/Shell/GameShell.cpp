// The shell's state machine: construction, input dispatch between the menus and the game, the menu keys
// (Escape backs out, Space and Enter activate, Tab and the arrows move the focus or step an option, Delete
// asks to delete a slot), focus and the two-pass hit test, row activation, backing out, the reaction to
// every overlay change, the per-frame step and the paint paths.
#include "OstrelGame/Shell/GameShell.hpp"

#include "OstrelGame/UI/Kit/UIPaintList.hpp"

#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Shell/ShellSeeds.hpp"
#include "OstrelGame/Shell/ShellThreads.hpp"
#include "OstrelGame/UI/Menu/MenuPainter.hpp"
#include "OstrelPlatform/Render/HostSurface.hpp"

#include <algorithm>

namespace om {

GameShell::GameShell(std::shared_ptr<GameSession> session, ShellSettings settings,
                     std::filesystem::path savesDirectory, Screen screen)
    : session_(std::move(session)), newGame_(ShellSeeds::randomSeedText()), screen_(screen),
      self_(std::make_shared<GameShell*>(this)), threads_(std::make_unique<Threads>()), pages_(*this),
      fields_(*this), coop_(*this), saving_(*this, std::move(savesDirectory)),
      choices_(*this, std::move(settings)) {
    coop_.setPort(std::to_string(HostJoin::defaultPort));
    session_->saves().setPath(saving_.savesDirectory_ / "quicksave.ostrel");
    const std::weak_ptr<GameShell*> self = self_;
    session_->orders().setPreferencesChanged([self] {
        if (const auto shell = self.lock(); shell && *shell) (*shell)->choices_.keepPreferences();
    });
    saving_.refreshSaves();
    choices_.applySettings();
    if (screen_ == Screen::mainMenu) {
        session_->clock().setSpeed(1);
        session_->view().camera().zoom = 0.9f;
        session_->view().camera().targetZoom = 0.9f;
    } else {
        saving_.readyAutosave();
    }
    focus_ = firstFocusable();
}

GameShell::~GameShell() {
    *self_ = nullptr;
    session_->orders().setPreferencesChanged(nullptr);
    coop_.shutDown(0.5);
}

void GameShell::logLine(const std::string& line) const {
    if (log_) log_(line);
}

void GameShell::setOverlay(std::optional<Overlay> overlay) {
    std::optional<Overlay> old = std::move(overlay_);
    overlay_ = std::move(overlay);
    overlayChanged(old);
}

// ---- Input ----

void GameShell::handle(const InputEvent& event) {
    // A held key's repeats act only as a text field's editing keys.
    if (const auto* down = std::get_if<KeyDownEvent>(&event); down && down->repeat && !fields_.repeats(*down))
        return;
    const std::int64_t focusBefore = focus_;
    dispatch(event);
    if (focus_ != focusBefore) fields_.forget(false);
}

void GameShell::dispatch(const InputEvent& event) {
    if (!menuOpen()) {
        if (const auto* down = std::get_if<KeyDownEvent>(&event)) {
            if (down->key == GameKey::function(9)) {
                saving_.quickLoad();
                return;
            }
            if (down->key.kind == GameKey::Case::character &&
                down->modifiers.contains(InputModifiers::control) &&
                (down->key.ch == U's' || down->key.ch == U'o')) {
                session_->input().handle(FocusLostEvent{});
                perform(Action::of(down->key.ch == U's' ? Action::Case::save : Action::Case::load));
                return;
            }
        }
        session_->input().handle(event);
        InterfaceState& hud = session_->ui();
        if (hud.panels().quitRequested || hud.panels().settingsRequested) {
            hud.panels().quitRequested = false;
            hud.panels().settingsRequested = false;
            setOverlay(Overlay::of(Overlay::Case::pause));
        }
        return;
    }

    // A key or a click moves the focus, and the page follows the focus again.
    if (std::holds_alternative<KeyDownEvent>(event) || std::holds_alternative<MouseDownEvent>(event))
        menu_.wheelScrolled = false;
    if (const auto* down = std::get_if<MouseDownEvent>(&event)) {
        if (down->button == MouseButton::right) {
            back();
            return;
        }
        if (down->button != MouseButton::left) return;
        const auto found = hit(down->point);
        if (!found) return;
        const std::vector<Item> rows = pages_.items();
        const auto [index, part] = *found;
        if (index < 0 || index >= static_cast<std::int64_t>(rows.size())) return;
        const Item& row = rows[static_cast<std::size_t>(index)];
        switch (part.kind) {
        case HitPart::Case::row:
            if (row.isHeading() || row.isNote() || !row.enabled) return;
            focus_ = index;
            // A click on a text field only gives it the focus (and the caret); Enter or the button acts.
            if (!row.field()) activate(row, 1);
            return;
        case HitPart::Case::option:
            if (!row.enabled || row.disabledOptions.contains(part.option) || !row.choice()) return;
            focus_ = index;
            choices_.choose(row.choice()->choice, part.option);
            return;
        case HitPart::Case::secondary:
            if (row.secondary) perform(row.secondary->action);
            return;
        }
        return;
    }
    if (const auto* move = std::get_if<MouseMoveEvent>(&event)) {
        menu_.pointer = move->point;
        const auto found = hit(move->point);
        if (!found) return;
        const std::vector<Item> rows = pages_.items();
        const std::int64_t index = found->first;
        if (index >= 0 && index < static_cast<std::int64_t>(rows.size()) &&
            rows[static_cast<std::size_t>(index)].focusable())
            focus_ = index;
        return;
    }
    // The wheel scrolls the page under the pointer, which keeps its focus: rowsPerNotch rows a notch, a
    // precise wheel's fractions adding up to whole rows.
    if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
        wheelNotches_ -= wheel->delta;
        const auto rows = static_cast<std::int64_t>(wheelNotches_ * static_cast<float>(rowsPerNotch));
        if (rows == 0) return;
        wheelNotches_ -= static_cast<float>(rows) / static_cast<float>(rowsPerNotch);
        menu_.wheelRows += rows;
        menu_.wheelScrolled = true;
        return;
    }
    if (const auto* down = std::get_if<KeyDownEvent>(&event)) key(down->key, down->modifiers);
    if (const auto* text = std::get_if<TextInputEvent>(&event)) fields_.type(*text);
}

void GameShell::key(const GameKey& key, InputModifiers modifiers) {
    const std::vector<Item> rows = pages_.items();
    const Item* focused = focus_ >= 0 && focus_ < static_cast<std::int64_t>(rows.size())
                              ? &rows[static_cast<std::size_t>(focus_)]
                              : nullptr;
    // A character key never types here: the letters come as typed text (type), laid out by the system.
    // Its shortcuts (select all, paste) reach the field.
    if (focused && focused->enabled && (key.kind != GameKey::Case::character || isShortcut(modifiers)))
        if (const Item::FieldRow* f = focused->field(); f && fields_.edit(f->field, key, modifiers)) return;
    switch (key.kind) {
    case GameKey::Case::f:
    case GameKey::Case::character:
    case GameKey::Case::backspace:
    case GameKey::Case::home:
    case GameKey::Case::end:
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
                choices_.choose(c->choice, k);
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

void GameShell::focusPrimary() {
    const std::vector<Item> rows = pages_.items();
    const auto primary = std::find_if(rows.begin(), rows.end(), [](const Item& r) { return r.primary; });
    if (primary != rows.end()) focus_ = primary - rows.begin();
}

std::int64_t GameShell::firstFocusable() const {
    const std::vector<Item> rows = pages_.items();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].focusable()) return static_cast<std::int64_t>(i);
    return 0;
}

std::int64_t GameShell::startFocus() const {
    const std::vector<Item> rows = pages_.items();
    const auto start = std::find_if(rows.begin(), rows.end(), [&](const Item& row) {
        if (!overlay_ || !row.focusable()) return false;
        const Action* action = row.action();
        switch (overlay_->kind) {
        case Overlay::Case::confirmDelete:
        case Overlay::Case::confirmWar:
            return row.primary;
        case Overlay::Case::pause:
            return action && action->kind == Action::Case::resume;
        case Overlay::Case::relations:
            return action && action->kind == Action::Case::back;
        default:
            return false;
        }
    });
    return start != rows.end() ? start - rows.begin() : firstFocusable();
}

void GameShell::moveFocus(std::int64_t step) {
    const std::vector<Item> rows = pages_.items();
    const auto n = static_cast<std::int64_t>(rows.size());
    if (std::none_of(rows.begin(), rows.end(), [](const Item& r) { return r.focusable(); })) return;
    std::int64_t i = focus_;
    for (std::int64_t k = 0; k < n; ++k) {
        i = (((i + step) % n) + n) % n;
        if (rows[static_cast<std::size_t>(i)].focusable()) {
            focus_ = i;
            return;
        }
    }
}

void GameShell::activate(const Item& item, std::int64_t step) {
    if (const Action* action = item.action()) {
        perform(*action);
        return;
    }
    if (const Item::ChoiceRow* c = item.choice()) {
        const auto n = static_cast<std::int64_t>(c->options.size());
        for (std::int64_t k = 1; k <= n; ++k) {
            const std::int64_t candidate = (((c->selected + step * k) % n) + n) % n;
            if (!item.disabledOptions.contains(candidate)) {
                choices_.choose(c->choice, candidate);
                return;
            }
        }
        return;
    }
    if (item.field()) {
        const std::vector<Item> rows = pages_.items();
        const auto primary = std::find_if(rows.begin(), rows.end(), [](const Item& r) { return r.primary; });
        if (primary != rows.end())
            if (const Action* action = primary->action()) perform(*action);
    }
}

void GameShell::back() {
    if (!overlay_) return;
    const std::optional<Overlay> fallback =
        screen_ == Screen::playing ? std::optional(Overlay::of(Overlay::Case::pause)) : std::nullopt;
    switch (overlay_->kind) {
    case Overlay::Case::pause:
    case Overlay::Case::newGame:
        setOverlay(std::nullopt);
        return;
    case Overlay::Case::load:
    case Overlay::Case::save:
    case Overlay::Case::settings:
    case Overlay::Case::relations:
        setOverlay(fallback);
        return;
    case Overlay::Case::confirmDelete:
        setOverlay(deleteReturn_ ? deleteReturn_ : fallback);
        return;
    case Overlay::Case::confirmWar:
        setOverlay(Overlay::of(Overlay::Case::relations));
        return;
    }
}

void GameShell::overlayChanged(const std::optional<Overlay>& old) {
    if (old == overlay_) return;
    if (old && old->kind == Overlay::Case::newGame) {
        coop_.cancelLobby();
        coop_.resumeSave_.reset();
    }
    if (overlay_ && (overlay_->kind == Overlay::Case::load || overlay_->kind == Overlay::Case::save))
        saving_.refreshSaves();
    if (overlay_ && overlay_->kind == Overlay::Case::settings) choices_.settingsTab_ = 0;
    notice_.reset();
    saving_.leaveUnsaved_ = false;
    fields_.forget(true);
    menu_.scrollOffset = 0;
    menu_.wheelRows = 0;
    menu_.wheelScrolled = false;
    wheelNotches_ = 0;
    menu_.cardPlace.reset();
    focus_ = startFocus();
    if (screen_ != Screen::playing) return;
    if (session_->link().lockstep()) {
        session_->input().handle(FocusLostEvent{});
        speedBeforeOverlay_.reset();
    } else if (!old && overlay_) {
        speedBeforeOverlay_ = session_->clock().speed();
        session_->input().handle(FocusLostEvent{});
        if (session_->clock().speed() != 0) session_->clock().setSpeed(0);
    } else if (old && !overlay_ && speedBeforeOverlay_) {
        session_->clock().setSpeed(*speedBeforeOverlay_);
        speedBeforeOverlay_.reset();
    }
}

// ---- Step and paint ----

float GameShell::advance(double dt) {
    coop_.pollLobby();
    coop_.pollMatch();
    if (screen_ == Screen::mainMenu)
        session_->view().camera().targetYaw += static_cast<float>(std::min(dt, 0.1) * 0.05);
    const float alpha = session_->clock().advance(dt);
    if (screen_ == Screen::playing && !overlay_) tickTimers(std::min(dt, 0.1));
    saving_.reportAutosave();
    threads_->reap();
    return alpha;
}

void GameShell::paintInterface(UIPaintList& list, int width, int height, HUDPainter::Result& into) {
    list.reset(width, height);
    Canvas canvas = Canvas::deferring(list);
    into.inkedPixels = 0;
    if (screen_ == Screen::playing) {
        HUDPainter::build(*session_, canvas, into);
    } else {
        into.lines.clear();
        session_->ui().hits().buildRows.clear();
        session_->ui().hits().hudBlocks.clear();
    }
    if (menuOpen()) {
        HUDPainter::Result menu = MenuPainter::paint(*this, canvas);
        into.lines.insert(into.lines.end(), menu.lines.begin(), menu.lines.end());
    } else {
        menu_.hits.clear();
    }
}

HUDPainter::Result GameShell::paint(Canvas& canvas) {
    static UIPaintList list;
    HUDPainter::Result result;
    paintInterface(list, canvas.width, canvas.height, result);
    const std::int64_t before = canvas.inked;
    list.paint(canvas);
    result.inkedPixels = canvas.inked - before;
    return result;
}

} // namespace om
