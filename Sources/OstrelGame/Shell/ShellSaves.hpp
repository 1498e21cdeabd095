// ShellSaves: the shell's save files: the slots listed on the load and save pages, a save written from a
// page and a slot loaded, the quick load, the autosave written by a worker while play goes on, and the
// match being left kept in the autosave slot where "Continue" finds it. Main thread only.
#pragma once

#include "OstrelCore/SaveGame/SaveGame.hpp"
#include "OstrelGame/Shell/SaveLibrary.hpp"

#include "OstrelGame/Shell/ShellItems.hpp"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace om {

class GameShell;

// A save's name as the shell's messages and log quote it.
inline std::string inQuotes(const std::string& name) { return "\"" + name + "\""; }

class ShellSaves : public ShellNames {
  public:
    struct RevealHook {
        std::string title;
        std::function<void(const std::filesystem::path&)> open;
    };

    ShellSaves(GameShell& shell, std::filesystem::path directory);

    // The name field of the save page.
    const std::string& saveName() const { return saveName_; }
    void setSaveName(std::string name) { saveName_ = std::move(name); }
    // How the load and save pages name the saves folder, and the host's way of showing it, if any.
    void setSavesFolderLabel(std::string label) { savesFolderLabel_ = std::move(label); }
    void setRevealSaves(RevealHook hook) { revealSaves_ = std::move(hook); }

    // The slots as last listed, newest first.
    const std::vector<SaveSlotInfo>& saves() const { return saves_; }
    void refreshSaves();
    void quickLoad();
    // Waits for a running autosave's write and logs its outcome (tests and the end of a run).
    void finishAutosave();
    // Keeps the match being left (by the menu's "Main Menu" or "Quit", or by closing the window) in the
    // autosave slot, where "Continue" finds it; a co-op match writes its shared save as it ends instead.
    // False, with a notice, when it could not be written: the next try to leave then leaves unsaved.
    bool keepMatchLeft();

  private:
    friend class GameShell;
    friend class ShellPages;
    friend class ShellCoop;
    friend class ShellChoices;

    struct AutosaveJob {
        std::atomic<bool> done{false};
        std::optional<std::string> failure; // written before `done`
    };

    // The camera view stored with every save the shell writes.
    CameraView cameraView();
    void save(const std::function<SaveSlotInfo()>& body);
    void loadSlot(const SaveSlotInfo& slot);
    void autosave();
    // Fills a fresh autosave slot from the match just started (no autosave: none).
    void readyAutosave();
    void reportAutosave();

    GameShell& shell_;
    std::string saveName_;
    std::string savesFolderLabel_ = "Documents / Ostrelmoor / Saves";
    std::optional<RevealHook> revealSaves_;
    std::filesystem::path savesDirectory_;
    std::vector<SaveSlotInfo> saves_;
    bool leaveUnsaved_ = false; // the match left could not be kept: the player chose to leave anyway
    double autosaveClock_ = 0;
    // Lives as long as the shell; the match's hooks hold it weakly to reach the shell.
    std::shared_ptr<AutosaveJob> autosaveJob_;
    std::shared_ptr<SaveLibrary::PreparedSlot> autosaveSlot_; // the last autosave's, kept for the next
};

} // namespace om
