// The menu actions and the game's lifecycle: beginning a new game, the demo settlement or a loaded save;
// the way back to the main menu; and the two play-time timers, the autosave and the
// rotating hints.
#include "OstrelGame/Shell/GameShell.hpp"

#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/MatchSeats.hpp"
#include "OstrelCore/Coop/HostJoin/Transport.hpp"
#include "OstrelCore/MatchView/ClockView.hpp"
#include "OstrelCore/PlayerName.hpp"
#include "OstrelCore/PresentationSettlement/PresentationSettlement.hpp"
#include "OstrelCore/SaveGame/SaveFile.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Shell/ShellSaves.hpp"
#include "OstrelGame/Shell/ShellSeeds.hpp"

namespace om {

namespace {

// Spaces, tabs and the other horizontal blanks at both ends removed.
std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    std::size_t a = 0, b = text.size();
    while (a < b && blank(text[a]))
        ++a;
    while (b > a && blank(text[b - 1]))
        --b;
    std::string out(text.substr(a, b - a));
    // U+00A0 and the other no-break or typographic spaces at the ends.
    for (const std::string_view space :
         {"\u00a0", "\u2007", "\u202f", "\u3000", "\u2002", "\u2003", "\u2009"}) {
        while (out.starts_with(space))
            out.erase(0, space.size());
        while (out.ends_with(space))
            out.erase(out.size() - space.size());
    }
    return out;
}

} // namespace

const std::vector<std::string>& playTips() {
    static const std::vector<std::string> texts = {
        "Press R and drag from a flag to build a road \u2014 wayposts appear on their own.",
        "Click any carrier, good or building to see exactly what it is doing and why.",
        "L shows traffic: thick lines are busy roads, red dots are overflowing wayposts.",
        "Long roads get one carrier per stretch \u2014 add wayposts (F) to split a busy road.",
        "Build a Farmstead, Windmill and Bakery: a fed Ostrel Hall attracts settlers twice as fast.",
        "Press G to send a geologist onto rocky ground \u2014 coloured markers show what lies beneath.",
        "Lookout Towers extend your land; their wardens need weapons from an Armoury.",
        "Alt-click a building to build another one. Ctrl+Z undoes recent roads and sites.",
        "C turns a building's door and flag while you place it \u2014 or a selected one, before a road joins "
        "its flag. Shift+C turns it back.",
        "A Barracks turns a bow, leather armour and beer into an archer. Click soldiers, then right-click a "
        "raised wall to garrison it.",
        "Soldiers carry about 75 seconds of supplies beyond your land, then turn back \u2014 Lookout Towers "
        "push your border outward.",
        "A rival settlement grows on the far side of the valley. Walls, towers and archers on the walls keep "
        "its raiders out."};
    return texts;
}

void GameShell::perform(const Action& action) {
    using C = Action::Case;
    const auto findSlot = [&](const std::string& file) -> const SaveSlotInfo* {
        for (const SaveSlotInfo& slot : saving_.saves_)
            if (slot.file == file) return &slot;
        return nullptr;
    };
    switch (action.kind) {
    case C::loadSlot:
        if (const SaveSlotInfo* slot = findSlot(action.file)) saving_.loadSlot(SaveSlotInfo(*slot));
        return;
    case C::overwriteSlot:
        if (const SaveSlotInfo* slot = findSlot(action.file)) {
            const SaveSlotInfo target = *slot;
            saving_.save([&] {
                return SaveLibrary::write(session_->world(), target.name, std::string_view(target.file),
                                          saving_.savesDirectory_, saving_.cameraView());
            });
        }
        return;
    case C::deleteSlot:
        deleteReturn_ = overlay_;
        setOverlay(Overlay::confirmDelete(action.file));
        return;
    case C::declareWar:
        // A war is declared only once the player has confirmed it.
        setOverlay(Overlay::confirmWar(action.index));
        return;
    case C::confirmWar:
        setOverlay(Overlay::of(Overlay::Case::relations));
        coop_.relation(action.index, DiploStatus::war);
        return;
    case C::makePeace:
        coop_.relation(action.index, DiploStatus::peace);
        return;
    case C::signTreaty:
        coop_.relation(action.index, DiploStatus::treaty);
        return;
    case C::continueLatest:
        for (const SaveSlotInfo& slot : saving_.saves_)
            if (slot.format && *slot.format > 6) {
                saving_.loadSlot(SaveSlotInfo(slot));
                return;
            }
        return;
    case C::newGame:
        newGame_.setSeedText(ShellSeeds::randomSeedText());
        newGame_.setup().playerName = choices_.settings().playerName;
        if (coop_.connection_ == 1) coop_.lanAddresses_ = coop_.net().lanIPv4Addresses();
        setOverlay(Overlay::of(Overlay::Case::newGame));
        return;
    case C::visitDemo:
        visitDemoSettlement();
        return;
    case C::load:
        setOverlay(Overlay::of(Overlay::Case::load));
        return;
    case C::save:
        saving_.setSaveName("Day " + std::to_string(MatchView::calendarDay(session_->realm().state.tick)));
        setOverlay(Overlay::of(Overlay::Case::save));
        return;
    case C::settings:
        setOverlay(Overlay::of(Overlay::Case::settings));
        return;
    case C::quit:
        if (!saving_.keepMatchLeft()) return;
        quitRequested_ = true;
        logLine("shell: quit");
        return;
    case C::resume:
        setOverlay(std::nullopt);
        return;
    case C::mainMenu:
        if (!saving_.keepMatchLeft()) return;
        returnToMainMenu();
        return;
    case C::found:
        // An empty seed field (it reads "Random") founds on a fresh random seed, which the field then shows.
        if (newGame_.seedText().empty()) newGame_.setSeedText(ShellSeeds::randomSeedText());
        if (coop_.connection_ == 0) {
            const std::uint64_t seed = ShellSeeds::seedFrom(newGame_.seedText());
            const std::string name = PlayerName::clean(newGame_.setup().playerName, 20).value_or("");
            if (name != choices_.settings().playerName)
                choices_.update([&](ShellSettings& s) { s.playerName = name; });
            // Without a name the realm plays under the name its field shows greyed, never under none.
            NewGameSetup setup = newGame_.setup();
            if (name.empty()) setup.playerName = std::string(unnamedPlayer);
            startNewGame(setup.rules(seed), newGame_.preplanned());
        } else if (coop_.connection_ == 1 && coop_.joinedName_) {
            coop_.startMatch();
        } else if (!coop_.lobbyBusy()) {
            coop_.startLobby();
        }
        return;
    case C::randomSeed:
        newGame_.setSeedText(ShellSeeds::randomSeedText());
        return;
    case C::back:
        back();
        return;
    case C::confirmDelete: {
        if (overlay_ && overlay_->kind == Overlay::Case::confirmDelete)
            if (const SaveSlotInfo* slot = findSlot(overlay_->file)) {
                const SaveSlotInfo gone = *slot;
                SaveLibrary::remove(gone, saving_.savesDirectory_);
                logLine("shell: deleted save " + inQuotes(gone.name));
            }
        saving_.refreshSaves();
        const std::optional<Overlay> next =
            deleteReturn_ ? deleteReturn_
                          : (screen_ == Screen::playing ? std::optional(Overlay::of(Overlay::Case::pause))
                                                        : std::nullopt);
        setOverlay(next);
        if (!overlay_) focus_ = firstFocusable();
        return;
    }
    case C::commitSave: {
        std::string name = trimmed(saving_.saveName());
        if (name.empty()) name = "Settlement";
        saving_.save([&] {
            return SaveLibrary::write(session_->world(), name, std::nullopt, saving_.savesDirectory_,
                                      saving_.cameraView());
        });
        return;
    }
    case C::resetSettings: {
        const std::string keep = choices_.settings().playerName;
        choices_.update([&](ShellSettings& s) {
            s = ShellSettings();
            s.playerName = keep;
        });
        return;
    }
    case C::relations:
        if (screen_ == Screen::playing && session_->world().state.diplomacy)
            setOverlay(Overlay::of(Overlay::Case::relations));
        return;
    case C::toggleFullScreen:
        if (const auto& hook = choices_.fullScreen(); hook && hook->toggle) hook->toggle();
        return;
    case C::revealSaves:
        if (saving_.revealSaves_ && saving_.revealSaves_->open)
            saving_.revealSaves_->open(saving_.savesDirectory_);
        return;
    }
}

void GameShell::startNewGame(const GameRules& rules, bool preplan) {
    GameSession::NewGame game;
    try {
        rules.validateLocal();
        game = GameSession::newGame(rules, preplan);
    } catch (const std::exception& error) {
        notice_ = error.what();
        return;
    }
    begin(std::move(game.sim), "new game", std::move(game.message), std::nullopt, std::nullopt);
}

void GameShell::begin(std::shared_ptr<Simulation> world, const std::string& kind,
                      std::optional<std::string> message, std::optional<float> zoom,
                      std::optional<CameraView> view) {
    coop_.endMatch();
    setOverlay(std::nullopt);
    speedBeforeOverlay_.reset();
    screen_ = Screen::playing;
    session_->start(std::move(world), choices_.settings().startSpeed, std::move(message));
    if (zoom) {
        session_->view().camera().zoom = *zoom;
        session_->view().camera().targetZoom = *zoom;
    }
    if (view) session_->view().camera().apply(*view);
    saving_.readyAutosave();
    saving_.autosaveClock_ = 0;
    hintClock_ = 0;
    logLine("shell: playing " + kind);
    if (onStart_) onStart_(kind);
}

void GameShell::visitDemoSettlement() {
    begin(PresentationSettlement::make(26), "demo settlement",
          "A working settlement - follow a carrier or build your next home", 1.2f, std::nullopt);
}

void GameShell::returnToMainMenu() {
    coop_.endMatch();
    setOverlay(std::nullopt);
    screen_ = Screen::mainMenu;
    session_->resetInteraction();
    session_->clock().setSpeed(1);
    session_->view().camera().targetZoom = 0.9f;
    saving_.refreshSaves();
    focus_ = firstFocusable();
    logLine("shell: main menu");
}

void GameShell::tickTimers(double dt) {
    if (choices_.settings().autosaveMinutes > 0) {
        saving_.autosaveClock_ += dt;
        if (saving_.autosaveClock_ >= static_cast<double>(choices_.settings().autosaveMinutes) * 60.0) {
            saving_.autosaveClock_ = 0;
            saving_.autosave();
        }
    }
    if (choices_.settings().showHints) {
        hintClock_ += dt;
        if (hintClock_ >= 45.0) {
            hintClock_ = 0;
            session_->ui().toast().hint = playTips()[static_cast<std::size_t>(hintIndex_ % 12)];
            ++hintIndex_;
        }
    }
}

} // namespace om
