// Quick save and quick load: the running world written as the save slot at the quick save's path under
// the display name "Quick Save", and read back into the running session with its camera.
#include "OstrelGame/Session/QuickSave.hpp"

#include "OstrelCore/MatchView/ClockView.hpp"
#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Shell/SaveLibrary.hpp"

#include <exception>
#include <filesystem>
#include <system_error>

namespace om {

QuickSave::QuickSave(GameSession& session) : session_(session), path_(SaveGame::defaultURL()) {}

void QuickSave::save() {
    const std::string base = path_.stem().string();
    try {
        SaveLibrary::write(session_.world(), "Quick Save", base, path_.parent_path(),
                           cameraView(session_.view().camera()));
        session_.flash("Saved to " + path_.filename().string());
    } catch (const std::exception& e) {
        session_.flash(std::string("Save failed: ") + e.what());
    }
}

void QuickSave::load() {
    const std::string file = path_.filename().string();
    // The match's world belongs to the lockstep: a loaded world would leave it stepping a world the
    // session no longer shows.
    if (session_.link().lockstep()) {
        session_.flash("Quick load is not possible in a shared match");
        return;
    }
    SaveSlotInfo slot;
    slot.file = path_.stem().string();
    std::pair<std::unique_ptr<Simulation>, std::optional<CameraView>> loaded;
    try {
        loaded = SaveLibrary::loadWithCamera(slot, path_.parent_path());
    } catch (const std::exception& error) {
        // No file is nothing to load; a file that does not load says why.
        std::error_code missing;
        if (!std::filesystem::exists(path_, missing))
            session_.flash("Nothing to load (" + file + ")");
        else
            session_.flash("Could not load " + file + ": " + error.what());
        return;
    }
    session_.adopt(std::shared_ptr<Simulation>(std::move(loaded.first)));
    if (loaded.second) session_.view().camera().apply(*loaded.second);
    session_.flash("Loaded " + file + " - day " +
                   std::to_string(MatchView::calendarDay(session_.realm().state.tick)));
}

} // namespace om
