// Quick save and quick load: the running world written as the save slot named by `saveURL` under the
// display name "Quick Save", and read back into the running session with its camera.
#include "OstrelCore/MatchView/ClockView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Shell/SaveLibrary.hpp"

#include <exception>
#include <filesystem>
#include <system_error>

namespace om {

void GameSession::quickSave() {
    const std::string base = saveURL.stem().string();
    try {
        SaveLibrary::write(world(), "Quick Save", base, saveURL.parent_path(), cameraView(camera_));
        flash("Saved to " + saveURL.filename().string());
    } catch (const std::exception& e) {
        flash(std::string("Save failed: ") + e.what());
    }
}

void GameSession::quickLoad() {
    const std::string file = saveURL.filename().string();
    // The match's world belongs to the lockstep: a loaded world would leave it stepping a world the
    // session no longer shows.
    if (link_.lockstep()) {
        flash("Quick load is not possible in a shared match");
        return;
    }
    SaveSlotInfo slot;
    slot.file = saveURL.stem().string();
    std::pair<std::unique_ptr<Simulation>, std::optional<CameraView>> loaded;
    try {
        loaded = SaveLibrary::loadWithCamera(slot, saveURL.parent_path());
    } catch (const std::exception& error) {
        // No file is nothing to load; a file that does not load says why.
        std::error_code missing;
        if (!std::filesystem::exists(saveURL, missing))
            flash("Nothing to load (" + file + ")");
        else
            flash("Could not load " + file + ": " + error.what());
        return;
    }
    adopt(std::shared_ptr<Simulation>(std::move(loaded.first)));
    if (loaded.second) camera_.apply(*loaded.second);
    flash("Loaded " + file + " - day " + std::to_string(MatchView::calendarDay(realm().state.tick)));
}

} // namespace om
