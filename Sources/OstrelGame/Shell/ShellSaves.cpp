// The shell's save files: the slots listed for the load and save pages, a save written from a page and a
// slot loaded, the quick load, the autosave written by a worker while play goes on, and the match being
// left kept in the autosave slot.
#include "OstrelGame/Shell/ShellSaves.hpp"

#include "OstrelCore/Coop/HostJoin/HostJoinConstants.hpp"
#include "OstrelCore/Coop/HostJoin/MatchSeats.hpp"
#include "OstrelCore/Coop/HostJoin/Transport.hpp"
#include "OstrelCore/MatchView/ClockView.hpp"
#include "OstrelCore/SaveGame/SaveFile.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Shell/GameShell.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace om {

ShellSaves::ShellSaves(GameShell& shell, std::filesystem::path directory)
    : shell_(shell), savesDirectory_(std::move(directory)) {}

void ShellSaves::refreshSaves() {
    std::vector<SaveSlotInfo> listed = SaveLibrary::list(savesDirectory_);
    // A damaged summary is reported when it is first seen.
    for (const SaveSlotInfo& slot : listed) {
        if (!slot.damage) continue;
        const bool known = std::any_of(saves_.begin(), saves_.end(), [&](const SaveSlotInfo& was) {
            return was.file == slot.file && was.damage == slot.damage;
        });
        if (!known)
            shell_.logLine("shell: the summary of save " + slot.file + ".meta is damaged - " + *slot.damage);
    }
    saves_ = std::move(listed);
}

CameraView ShellSaves::cameraView() {
    const GameCamera& camera = shell_.session_->view().camera();
    CameraView view;
    view.yaw = camera.targetYaw;
    view.pitch = camera.pitch;
    view.zoom = camera.targetZoom;
    view.targetX = camera.target.x;
    view.targetZ = camera.target.z;
    return view;
}

void ShellSaves::loadSlot(const SaveSlotInfo& slot) {
    const auto failed = [&](const std::string& message) {
        shell_.notice_ = "Could not load " + inQuotes(slot.name) + ": " + message;
        shell_.logLine("shell: load failed - " + message);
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
            shell_.returnToMainMenu();
            shell_.notice_ = std::string(HostJoin::resumeRefusal);
            return;
        }
        shell_.setOverlay(Overlay::of(Overlay::Case::newGame));
        shell_.coop_.connection_ = 1;
        try {
            std::string data = SaveGame::encode(*world, std::nullopt);
            // The guest refuses a save over the match's limit; the host does not offer one.
            if (static_cast<std::int64_t>(data.size()) > HostJoin::maxResumeBytes)
                throw SaveFile::Error("The saved match is too large to share (" +
                                      std::to_string(data.size()) + " bytes).");
            shell_.coop_.resumeSave_ = ShellCoop::ResumeSave{slot.name, std::move(data), world};
        } catch (const std::exception& error) {
            failed(error.what());
            return;
        }
        shell_.coop_.lanAddresses_ = shell_.coop_.net().lanIPv4Addresses();
        // The page opened before the match was known; Enter hosts it at once.
        shell_.focusPrimary();
        return;
    }
    const std::int64_t day = MatchView::calendarDay(world->state.tick);
    shell_.begin(std::move(world), "loaded save " + inQuotes(slot.name),
                 "Loaded " + inQuotes(slot.name) + " - day " + std::to_string(day), std::nullopt, view);
}

void ShellSaves::quickLoad() {
    refreshSaves();
    const SaveSlotInfo* quick = nullptr;
    for (const SaveSlotInfo& slot : saves_)
        if (slot.file == SaveLibrary::quicksave) quick = &slot;
    if (!quick) {
        shell_.session_->flash("Nothing to load (quicksave.ostrel)");
        return;
    }
    try {
        auto [loaded, camera] = SaveLibrary::loadWithCamera(*quick, savesDirectory_);
        std::shared_ptr<Simulation> world = std::move(loaded);
        const std::int64_t day = MatchView::calendarDay(world->state.tick);
        shell_.begin(std::move(world), "quick load", "Loaded quicksave.ostrel - day " + std::to_string(day),
                     std::nullopt, camera);
    } catch (const std::exception& error) {
        shell_.session_->flash(std::string("Could not load quicksave.ostrel: ") + error.what());
        shell_.logLine(std::string("shell: quick load failed - ") + error.what());
    }
}

void ShellSaves::save(const std::function<SaveSlotInfo()>& body) {
    SaveSlotInfo info;
    try {
        info = body();
    } catch (const std::exception& error) {
        shell_.notice_ = std::string("Save failed: ") + error.what();
        return;
    }
    refreshSaves();
    shell_.setOverlay(std::nullopt);
    shell_.session_->flash("Saved " + inQuotes(info.name));
    shell_.logLine("shell: saved " + inQuotes(info.name) + " (" + info.file + ")");
}

bool ShellSaves::keepMatchLeft() {
    // A co-op match writes its shared save as it ends; the main menu's backdrop is no match of the player.
    if (shell_.screen_ != Screen::playing || shell_.coop_.match_ || shell_.coop_.hop_ ||
        shell_.session_->link().lockstep())
        return true;
    if (leaveUnsaved_) {
        leaveUnsaved_ = false;
        shell_.logLine("shell: left without keeping the match");
        return true;
    }
    finishAutosave(); // an autosave still writing the same slot ends first
    try {
        SaveLibrary::write(shell_.session_->world(), "Autosave", SaveLibrary::autosave, savesDirectory_,
                           cameraView());
    } catch (const std::exception& error) {
        shell_.notice_ = std::string("Could not keep this match: ") + error.what() +
                         " - choose again to leave without saving";
        leaveUnsaved_ = true;
        shell_.logLine(std::string("shell: keeping the match left failed - ") + error.what());
        return false;
    }
    refreshSaves();
    shell_.logLine("shell: kept the match left in the autosave (tick " +
                   std::to_string(shell_.session_->world().state.tick) + ")");
    return true;
}

// The world's records are copied here, on the main thread, and encoded and written by a worker, so the
// frame waits neither for the encoder nor for the disk while play goes on; the outcome is logged on the
// main thread once the write has ended.
void ShellSaves::autosave() {
    if (autosaveJob_ && !autosaveJob_->done.load()) return;
    // The slot of the last autosave is written over, its records keeping their storage: the copy then
    // costs the bytes that changed hands, not an allocation per record. Its write has ended (above).
    if (!autosaveSlot_) autosaveSlot_ = std::make_shared<SaveLibrary::PreparedSlot>();
    const std::shared_ptr<SaveLibrary::PreparedSlot> slot = autosaveSlot_;
    try {
        SaveLibrary::prepare(*slot, shell_.session_->world(), "Autosave", SaveLibrary::autosave,
                             savesDirectory_, cameraView());
    } catch (const std::exception& error) {
        shell_.logLine(std::string("shell: autosave failed - ") + error.what());
        return;
    }
    auto job = std::make_shared<AutosaveJob>();
    autosaveJob_ = job;
    shell_.spawn([job, slot] {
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
void ShellSaves::readyAutosave() {
    autosaveSlot_.reset();
    if (shell_.choices_.settings().autosaveMinutes <= 0) return;
    auto slot = std::make_shared<SaveLibrary::PreparedSlot>();
    try {
        SaveLibrary::prepare(*slot, shell_.session_->world(), "Autosave", SaveLibrary::autosave,
                             savesDirectory_, cameraView());
    } catch (const std::exception&) {
        return; // the autosave itself reports it
    }
    autosaveSlot_ = std::move(slot);
}

void ShellSaves::reportAutosave() {
    if (!autosaveJob_ || !autosaveJob_->done.load()) return;
    if (autosaveJob_->failure)
        shell_.logLine("shell: autosave failed - " + *autosaveJob_->failure);
    else
        shell_.logLine("shell: autosaved");
    autosaveJob_.reset();
}

void ShellSaves::finishAutosave() {
    while (autosaveJob_ && !autosaveJob_->done.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    reportAutosave();
}

} // namespace om
