// The shell's state machine: construction, input dispatch between the menus and the game, focus and the
// two-pass hit test, row activation, backing out, the reaction to every overlay change, the per-frame
// step and the paint paths.
#include "OstrelGame/Shell/GameShell.hpp"

#include "OstrelGame/UI/Kit/UIPaintList.hpp"

#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/Lockstep.hpp"
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Shell/ShellThreads.hpp"
#include "OstrelGame/UI/Menu/MenuPainter.hpp"
#include "OstrelPlatform/Render/HostSurface.hpp"

#include <algorithm>
#include <random>

namespace om {

std::string GameShell::randomSeedText() {
    std::random_device source;
    std::uniform_int_distribution<std::int64_t> pick(1, 999999);
    return std::to_string(pick(source));
}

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

GameShell::GameShell(std::shared_ptr<GameSession> session, ShellSettings settings,
                     std::filesystem::path savesDirectory, Screen screen)
    : seedText(randomSeedText()), port(std::to_string(HostJoin::defaultPort)), session_(std::move(session)),
      settings_(std::move(settings)), savesDirectory_(std::move(savesDirectory)), screen_(screen),
      self_(std::make_shared<GameShell*>(this)), threads_(std::make_unique<Threads>()) {
    session_->saves().setPath(savesDirectory_ / "quicksave.ostrel");
    const std::weak_ptr<GameShell*> self = self_;
    session_->preferencesChanged = [self] {
        if (const auto shell = self.lock(); shell && *shell) (*shell)->keepPreferences();
    };
    refreshSaves();
    applySettings();
    if (screen_ == Screen::mainMenu) {
        session_->clock().setSpeed(1);
        session_->view().camera().zoom = 0.9f;
        session_->view().camera().targetZoom = 0.9f;
    } else {
        readyAutosave();
    }
    focus_ = firstFocusable();
}

GameShell::~GameShell() {
    *self_ = nullptr;
    session_->preferencesChanged = nullptr;
    shutDown(0.5);
}

void GameShell::logLine(const std::string& line) const {
    if (log) log(line);
}

void GameShell::setOverlay(std::optional<Overlay> overlay) {
    std::optional<Overlay> old = std::move(overlay_);
    overlay_ = std::move(overlay);
    overlayChanged(old);
}

void GameShell::setPinnedDaytime(std::optional<double> daytime) {
    pinnedDaytime_ = daytime;
    applySettings();
}

void GameShell::keepPreferences() {
    const InterfaceState& s = session_->ui();
    if (s.buildingLabels == settings_.buildingLabels && s.showStanding == settings_.showStanding &&
        (!s.seenRotateTip || settings_.seenRotateTip))
        return;
    const bool labels = s.buildingLabels, standing = s.showStanding, tip = s.seenRotateTip;
    update([=](ShellSettings& kept) {
        kept.buildingLabels = labels;
        kept.showStanding = standing;
        kept.seenRotateTip = kept.seenRotateTip || tip;
    });
}

void GameShell::refreshSaves() {
    std::vector<SaveSlotInfo> listed = SaveLibrary::list(savesDirectory_);
    // A damaged summary is reported when it is first seen.
    for (const SaveSlotInfo& slot : listed) {
        if (!slot.damage) continue;
        const bool known = std::any_of(saves_.begin(), saves_.end(), [&](const SaveSlotInfo& was) {
            return was.file == slot.file && was.damage == slot.damage;
        });
        if (!known) logLine("shell: the summary of save " + slot.file + ".meta is damaged - " + *slot.damage);
    }
    saves_ = std::move(listed);
}

// ---- Input ----

void GameShell::handle(const InputEvent& event) {
    // A held key's repeats act only as a text field's editing keys.
    if (const auto* down = std::get_if<KeyDownEvent>(&event); down && down->repeat && !repeats(*down)) return;
    const std::int64_t focusBefore = focus_;
    dispatch(event);
    if (focus_ != focusBefore) caret_.reset();
}

void GameShell::dispatch(const InputEvent& event) {
    if (!menuOpen()) {
        if (const auto* down = std::get_if<KeyDownEvent>(&event)) {
            if (down->key == GameKey::function(9)) {
                quickLoad();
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
        if (hud.quitRequested || hud.settingsRequested) {
            hud.quitRequested = false;
            hud.settingsRequested = false;
            setOverlay(Overlay::of(Overlay::Case::pause));
        }
        return;
    }

    if (const auto* down = std::get_if<MouseDownEvent>(&event)) {
        if (down->button == MouseButton::right) {
            back();
            return;
        }
        if (down->button != MouseButton::left) return;
        const auto found = hit(down->point);
        if (!found) return;
        const std::vector<Item> rows = items();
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
            choose(row.choice()->choice, part.option);
            return;
        case HitPart::Case::secondary:
            if (row.secondary) perform(row.secondary->action);
            return;
        }
        return;
    }
    if (const auto* move = std::get_if<MouseMoveEvent>(&event)) {
        pointer = move->point;
        const auto found = hit(move->point);
        if (!found) return;
        const std::vector<Item> rows = items();
        const std::int64_t index = found->first;
        if (index >= 0 && index < static_cast<std::int64_t>(rows.size()) &&
            rows[static_cast<std::size_t>(index)].focusable())
            focus_ = index;
        return;
    }
    if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
        moveFocus(wheel->delta > 0 ? -1 : 1);
        return;
    }
    if (const auto* down = std::get_if<KeyDownEvent>(&event)) key(down->key, down->modifiers);
    if (const auto* text = std::get_if<TextInputEvent>(&event)) type(*text);
}

std::optional<std::pair<std::int64_t, GameShell::HitPart>> GameShell::hit(Float2 point) const {
    const auto contains = [&](const Hit::Rect& r) { return inside(point, UIRect{r.x, r.y, r.w, r.h}); };
    for (const Hit& h : hits)
        if (h.part.kind != HitPart::Case::row && contains(h.rect)) return std::pair{h.item, h.part};
    for (const Hit& h : hits)
        if (contains(h.rect)) return std::pair{h.item, h.part};
    return std::nullopt;
}

void GameShell::focusPrimary() {
    const std::vector<Item> rows = items();
    const auto primary = std::find_if(rows.begin(), rows.end(), [](const Item& r) { return r.primary; });
    if (primary != rows.end()) focus_ = primary - rows.begin();
}

std::int64_t GameShell::firstFocusable() const {
    const std::vector<Item> rows = items();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].focusable()) return static_cast<std::int64_t>(i);
    return 0;
}

std::int64_t GameShell::startFocus() const {
    const std::vector<Item> rows = items();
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
    const std::vector<Item> rows = items();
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
                choose(c->choice, candidate);
                return;
            }
        }
        return;
    }
    if (item.field()) {
        const std::vector<Item> rows = items();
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
        cancelLobby();
        resumeSave_.reset();
    }
    if (overlay_ && (overlay_->kind == Overlay::Case::load || overlay_->kind == Overlay::Case::save))
        refreshSaves();
    if (overlay_ && overlay_->kind == Overlay::Case::settings) settingsTab_ = 0;
    notice_.reset();
    leaveUnsaved_ = false;
    fieldNotice_.reset();
    caret_.reset();
    scrollOffset = 0;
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
    pollLobby();
    pollMatch();
    if (screen_ == Screen::mainMenu)
        session_->view().camera().targetYaw += static_cast<float>(std::min(dt, 0.1) * 0.05);
    const float alpha = session_->clock().advance(dt);
    if (screen_ == Screen::playing && !overlay_) tickTimers(std::min(dt, 0.1));
    reportAutosave();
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
        session_->ui().buildRows.clear();
        session_->ui().hudBlocks.clear();
    }
    if (menuOpen()) {
        HUDPainter::Result menu = MenuPainter::paint(*this, canvas);
        into.lines.insert(into.lines.end(), menu.lines.begin(), menu.lines.end());
    } else {
        hits.clear();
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
