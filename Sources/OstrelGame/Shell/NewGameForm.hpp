// NewGameForm: what the New Settlement page holds until a settlement is founded: the world seed as typed,
// the setup (the player's name, the seats and the rules picked), and whether it starts pre-planned. The
// lobby of a shared game keeps it the same on every side. Main thread only.
#pragma once

#include "OstrelCore/NewGameSetup.hpp"

#include <string>
#include <utility>

namespace om {

class NewGameForm {
  public:
    explicit NewGameForm(std::string seedText) : seedText_(std::move(seedText)) {}

    const std::string& seedText() const { return seedText_; }
    void setSeedText(std::string text) { seedText_ = std::move(text); }
    const NewGameSetup& setup() const { return setup_; }
    NewGameSetup& setup() { return setup_; }
    void setPlayerName(std::string name) { setup_.playerName = std::move(name); }
    bool preplanned() const { return preplanned_; }
    void setPreplanned(bool on) { preplanned_ = on; }
    // Takes the whole form as another side of a shared game holds it.
    void adopt(const NewGameSetup& setup, std::string seedText, bool preplanned) {
        setup_ = setup;
        seedText_ = std::move(seedText);
        preplanned_ = preplanned;
    }

  private:
    std::string seedText_;
    NewGameSetup setup_;
    bool preplanned_ = true;
};

} // namespace om
