// The menu actions and the game's lifecycle: beginning a new game, the demo settlement, a loaded save or
// the quick save; the main-menu backdrop and the way back to it; saving, loading and deleting slots; and
// the two play-time timers, the autosave and the rotating hints.
#include "OstrelGame/Shell/GameShell.hpp"

#include "OstrelCore/AutoPlanner/AutoPlanner.hpp"
#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/MatchSeats.hpp"
#include "OstrelCore/Coop/HostJoin/Transport.hpp"
#include "OstrelCore/Core/Text/Utf8.hpp"
#include "OstrelCore/MatchView/ClockView.hpp"
#include "OstrelCore/PlayerName.hpp"
#include "OstrelCore/PresentationSettlement/PresentationSettlement.hpp"
#include "OstrelCore/SaveGame/SaveFile.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/GameCamera.hpp"

#include <charconv>

namespace om {

namespace {

std::string inQuotes(const std::string& name) { return "\"" + name + "\""; }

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

const std::vector<std::string>& GameShell::tips() {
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

std::uint64_t GameShell::seedFrom(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
    } else if (digits.starts_with('-')) {
        digits.remove_prefix(1);
        negative = true;
    }
    std::uint64_t value = 0;
    const bool allDigits =
        !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (allDigits) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error == std::errc() && end == digits.data() + digits.size() && (!negative || value == 0))
            return value;
    }
    std::uint64_t h = 0;
    for (const char32_t scalar : Utf8::decode(text))
        h = (h * 31 + scalar) % 999999;
    return h;
}

CameraView GameShell::cameraView() {
    const GameCamera& camera = session_->view().camera();
    CameraView view;
    view.yaw = camera.targetYaw;
    view.pitch = camera.pitch;
    view.zoom = camera.targetZoom;
    view.targetX = camera.target.x;
    view.targetZ = camera.target.z;
    return view;
}

void GameShell::perform(const Action& action) {
    using C = Action::Case;
    const auto findSlot = [&](const std::string& file) -> const SaveSlotInfo* {
        for (const SaveSlotInfo& slot : saves_)
            if (slot.file == file) return &slot;
        return nullptr;
    };
    switch (action.kind) {
    case C::loadSlot:
        if (const SaveSlotInfo* slot = findSlot(action.file)) loadSlot(SaveSlotInfo(*slot));
        return;
    case C::overwriteSlot:
        if (const SaveSlotInfo* slot = findSlot(action.file)) {
            const SaveSlotInfo target = *slot;
            save([&] {
                return SaveLibrary::write(session_->world(), target.name, std::string_view(target.file),
                                          savesDirectory_, cameraView());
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
        relation(action.index, DiploStatus::war);
        return;
    case C::makePeace:
        relation(action.index, DiploStatus::peace);
        return;
    case C::signTreaty:
        relation(action.index, DiploStatus::treaty);
        return;
    case C::continueLatest:
        for (const SaveSlotInfo& slot : saves_)
            if (slot.format && *slot.format > 6) {
                loadSlot(SaveSlotInfo(slot));
                return;
            }
        return;
    case C::newGame:
        seedText = randomSeedText();
        newGameSetup.playerName = settings_.playerName;
        if (connection_ == 1) lanAddresses_ = net().lanIPv4Addresses();
        setOverlay(Overlay::of(Overlay::Case::newGame));
        return;
    case C::visitDemo:
        visitDemoSettlement();
        return;
    case C::load:
        setOverlay(Overlay::of(Overlay::Case::load));
        return;
    case C::save:
        saveName = "Day " + std::to_string(MatchView::calendarDay(session_->realm().state.tick));
        setOverlay(Overlay::of(Overlay::Case::save));
        return;
    case C::settings:
        setOverlay(Overlay::of(Overlay::Case::settings));
        return;
    case C::quit:
        if (!keepMatchLeft()) return;
        quitRequested_ = true;
        logLine("shell: quit");
        return;
    case C::resume:
        setOverlay(std::nullopt);
        return;
    case C::mainMenu:
        if (!keepMatchLeft()) return;
        returnToMainMenu();
        return;
    case C::found:
        // An empty seed field (it reads "Random") founds on a fresh random seed, which the field then shows.
        if (seedText.empty()) seedText = randomSeedText();
        if (connection_ == 0) {
            const std::uint64_t seed = seedFrom(seedText);
            const std::string name = PlayerName::clean(newGameSetup.playerName, 20).value_or("");
            if (name != settings_.playerName) update([&](ShellSettings& s) { s.playerName = name; });
            // Without a name the realm plays under the name its field shows greyed, never under none.
            NewGameSetup setup = newGameSetup;
            if (name.empty()) setup.playerName = std::string(unnamedPlayer);
            startNewGame(setup.rules(seed), preplanned);
        } else if (connection_ == 1 && joinedName_) {
            startMatch();
        } else if (!lobbyBusy()) {
            startLobby();
        }
        return;
    case C::randomSeed:
        seedText = randomSeedText();
        return;
    case C::back:
        back();
        return;
    case C::confirmDelete: {
        if (overlay_ && overlay_->kind == Overlay::Case::confirmDelete)
            if (const SaveSlotInfo* slot = findSlot(overlay_->file)) {
                const SaveSlotInfo gone = *slot;
                SaveLibrary::remove(gone, savesDirectory_);
                logLine("shell: deleted save " + inQuotes(gone.name));
            }
        refreshSaves();
        const std::optional<Overlay> next =
            deleteReturn_ ? deleteReturn_
                          : (screen_ == Screen::playing ? std::optional(Overlay::of(Overlay::Case::pause))
                                                        : std::nullopt);
        setOverlay(next);
        if (!overlay_) focus_ = firstFocusable();
        return;
    }
    case C::commitSave: {
        std::string name = trimmed(saveName);
        if (name.empty()) name = "Settlement";
        save([&] {
            return SaveLibrary::write(session_->world(), name, std::nullopt, savesDirectory_, cameraView());
        });
        return;
    }
    case C::resetSettings: {
        const std::string keep = settings_.playerName;
        update([&](ShellSettings& s) {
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
        if (fullScreen && fullScreen->toggle) fullScreen->toggle();
        return;
    case C::revealSaves:
        if (revealSaves && revealSaves->open) revealSaves->open(savesDirectory_);
        return;
    }
}

void GameShell::loadSlot(const SaveSlotInfo& slot) {
    const auto failed = [&](const std::string& message) {
        notice_ = "Could not load " + inQuotes(slot.name) + ": " + message;
        logLine("shell: load failed - " + message);
    };
    std::shared_ptr<Simulation> world;
    std::optional<CameraView> view;
    try {
        auto [loaded, camera] = SaveLibrary::loadWithCamera(slot, savesDirectory_);
        world = std::move(loaded);
        view = camera;
    } catch (const std::exception& error) {
        failed(error.what());
        return;
    }
    if (world->state.sharedMatch) {
        if (!HostJoin::canResume(*world)) {
            returnToMainMenu();
            notice_ = std::string(HostJoin::resumeRefusal);
            return;
        }
        setOverlay(Overlay::of(Overlay::Case::newGame));
        connection_ = 1;
        try {
            std::string data = SaveGame::encode(*world, std::nullopt);
            // The guest refuses a save over the match's limit; the host does not offer one.
            if (static_cast<std::int64_t>(data.size()) > HostJoin::maxResumeBytes)
                throw SaveFile::Error("The saved match is too large to share (" +
                                      std::to_string(data.size()) + " bytes).");
            resumeSave_ = ResumeSave{slot.name, std::move(data), world};
        } catch (const std::exception& error) {
            failed(error.what());
            return;
        }
        lanAddresses_ = net().lanIPv4Addresses();
        // The page opened before the match was known; Enter hosts it at once.
        focusPrimary();
        return;
    }
    const std::int64_t day = MatchView::calendarDay(world->state.tick);
    begin(std::move(world), "loaded save " + inQuotes(slot.name),
          "Loaded " + inQuotes(slot.name) + " - day " + std::to_string(day), std::nullopt, view);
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
    endMatch();
    setOverlay(std::nullopt);
    speedBeforeOverlay_.reset();
    screen_ = Screen::playing;
    session_->start(std::move(world), settings_.startSpeed, std::move(message));
    if (zoom) {
        session_->view().camera().zoom = *zoom;
        session_->view().camera().targetZoom = *zoom;
    }
    if (view) session_->view().camera().apply(*view);
    readyAutosave();
    autosaveClock_ = 0;
    hintClock_ = 0;
    logLine("shell: playing " + kind);
    if (onStart) onStart(kind);
}

void GameShell::visitDemoSettlement() {
    begin(PresentationSettlement::make(26), "demo settlement",
          "A working settlement - follow a carrier or build your next home", 1.2f, std::nullopt);
}

std::unique_ptr<Simulation> GameShell::backdrop(std::uint64_t seed) {
    auto world = std::make_unique<Simulation>(seed, 128, 128);
    AutoPlanner::setupDemo(*world, true);
    for (std::int64_t i = 0; i < 800; ++i)
        world->step();
    return world;
}

void GameShell::returnToMainMenu() {
    endMatch();
    setOverlay(std::nullopt);
    screen_ = Screen::mainMenu;
    session_->resetInteraction();
    session_->clock().setSpeed(1);
    session_->view().camera().targetZoom = 0.9f;
    refreshSaves();
    focus_ = firstFocusable();
    logLine("shell: main menu");
}

void GameShell::quickLoad() {
    refreshSaves();
    const SaveSlotInfo* quick = nullptr;
    for (const SaveSlotInfo& slot : saves_)
        if (slot.file == SaveLibrary::quicksave) quick = &slot;
    if (!quick) {
        session_->flash("Nothing to load (quicksave.ostrel)");
        return;
    }
    try {
        auto [loaded, camera] = SaveLibrary::loadWithCamera(*quick, savesDirectory_);
        std::shared_ptr<Simulation> world = std::move(loaded);
        const std::int64_t day = MatchView::calendarDay(world->state.tick);
        begin(std::move(world), "quick load", "Loaded quicksave.ostrel - day " + std::to_string(day),
              std::nullopt, camera);
    } catch (const std::exception& error) {
        session_->flash(std::string("Could not load quicksave.ostrel: ") + error.what());
        logLine(std::string("shell: quick load failed - ") + error.what());
    }
}

void GameShell::save(const std::function<SaveSlotInfo()>& body) {
    SaveSlotInfo info;
    try {
        info = body();
    } catch (const std::exception& error) {
        notice_ = std::string("Save failed: ") + error.what();
        return;
    }
    refreshSaves();
    setOverlay(std::nullopt);
    session_->flash("Saved " + inQuotes(info.name));
    logLine("shell: saved " + inQuotes(info.name) + " (" + info.file + ")");
}

bool GameShell::keepMatchLeft() {
    // A co-op match writes its shared save as it ends; the main menu's backdrop is no match of the player.
    if (screen_ != Screen::playing || match_ || hop_ || session_->link().lockstep()) return true;
    if (leaveUnsaved_) {
        leaveUnsaved_ = false;
        logLine("shell: left without keeping the match");
        return true;
    }
    finishAutosave(); // an autosave still writing the same slot ends first
    try {
        SaveLibrary::write(session_->world(), "Autosave", SaveLibrary::autosave, savesDirectory_,
                           cameraView());
    } catch (const std::exception& error) {
        notice_ = std::string("Could not keep this match: ") + error.what() +
                  " - choose again to leave without saving";
        leaveUnsaved_ = true;
        logLine(std::string("shell: keeping the match left failed - ") + error.what());
        return false;
    }
    refreshSaves();
    logLine("shell: kept the match left in the autosave (tick " +
            std::to_string(session_->world().state.tick) + ")");
    return true;
}

// The world's records are copied here, on the main thread, and encoded and written by a worker, so the
// frame waits neither for the encoder nor for the disk while play goes on; the outcome is logged on the
// main thread once the write has ended.
void GameShell::autosave() {
    if (autosaveJob_ && !autosaveJob_->done.load()) return;
    // The slot of the last autosave is written over, its records keeping their storage: the copy then
    // costs the bytes that changed hands, not an allocation per record. Its write has ended (above).
    if (!autosaveSlot_) autosaveSlot_ = std::make_shared<SaveLibrary::PreparedSlot>();
    const std::shared_ptr<SaveLibrary::PreparedSlot> slot = autosaveSlot_;
    try {
        SaveLibrary::prepare(*slot, session_->world(), "Autosave", SaveLibrary::autosave, savesDirectory_,
                             cameraView());
    } catch (const std::exception& error) {
        logLine(std::string("shell: autosave failed - ") + error.what());
        return;
    }
    auto job = std::make_shared<AutosaveJob>();
    autosaveJob_ = job;
    spawn([job, slot] {
        try {
            SaveLibrary::writePrepared(*slot);
        } catch (const std::exception& error) {
            job->failure = error.what();
        }
        job->done.store(true);
    });
}

// The slot is filled once as the match starts, before its first frame: the first autosave then writes
// over records that already have their storage, as every later one does, instead of allocating the
// whole world's records on a frame of play. A write still running holds the last match's slot until
// it ends.
void GameShell::readyAutosave() {
    autosaveSlot_.reset();
    if (settings_.autosaveMinutes <= 0) return;
    auto slot = std::make_shared<SaveLibrary::PreparedSlot>();
    try {
        SaveLibrary::prepare(*slot, session_->world(), "Autosave", SaveLibrary::autosave, savesDirectory_,
                             cameraView());
    } catch (const std::exception&) {
        return; // the autosave itself reports it
    }
    autosaveSlot_ = std::move(slot);
}

void GameShell::reportAutosave() {
    if (!autosaveJob_ || !autosaveJob_->done.load()) return;
    if (autosaveJob_->failure)
        logLine("shell: autosave failed - " + *autosaveJob_->failure);
    else
        logLine("shell: autosaved");
    autosaveJob_.reset();
}

void GameShell::tickTimers(double dt) {
    if (settings_.autosaveMinutes > 0) {
        autosaveClock_ += dt;
        if (autosaveClock_ >= static_cast<double>(settings_.autosaveMinutes) * 60.0) {
            autosaveClock_ = 0;
            autosave();
        }
    }
    if (settings_.showHints) {
        hintClock_ += dt;
        if (hintClock_ >= 45.0) {
            hintClock_ = 0;
            session_->ui().hint = tips()[static_cast<std::size_t>(hintIndex_ % 12)];
            ++hintIndex_;
        }
    }
}

} // namespace om
