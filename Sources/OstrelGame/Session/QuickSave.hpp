// QuickSave: quick save and quick load of the running world, written as the save slot at its path under
// the display name "Quick Save" and read back into the running session with its camera. Main thread only.
#pragma once

#include <filesystem>

namespace om {

class GameSession;

class QuickSave {
  public:
    explicit QuickSave(GameSession& session);

    void save();
    void load();
    const std::filesystem::path& path() const { return path_; }
    void setPath(std::filesystem::path path) { path_ = std::move(path); }

  private:
    GameSession& session_;
    std::filesystem::path path_;
};

} // namespace om
