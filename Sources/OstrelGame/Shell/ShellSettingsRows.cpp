// The settings page: the tab chooser, the rows of the Graphics, Audio, Controls and Game tabs (each a
// stored setting shown as one of a few options), the reset and the done button.
#include "OstrelGame/Shell/ShellPages.hpp"

#include "OstrelGame/Shell/GameShell.hpp"

#include "OstrelCore/MatchView/ProgressView.hpp"
#include "OstrelGame/Scene/RealmDetail.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"

#include <algorithm>
#include <cmath>

namespace om {

namespace {

ShellItem settingRow(std::string title, ShellChoice::Case c, std::vector<std::string> options,
                     std::int64_t selected) {
    return ShellItem::choiceRow(std::move(title), ShellChoice::of(c), std::move(options), selected);
}

ShellItem settingOnOff(std::string title, ShellChoice::Case c, bool on) {
    return settingRow(std::move(title), c, {"Off", "On"}, on ? 1 : 0);
}

// The position of the first value equal to the stored one, else the fallback.
template <class T, std::size_t N>
std::int64_t position(const T (&values)[N], T stored, std::int64_t fallback) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == stored) return static_cast<std::int64_t>(i);
    return fallback;
}

std::int64_t lowMediumHigh(std::int64_t level) { return std::clamp<std::int64_t>(level, 0, 2); }

} // namespace

std::vector<std::vector<ShellItem>> ShellPages::settingsTabRows() const {
    std::vector<std::vector<Item>> tabs(4);
    for (std::size_t tab = 0; tab < tabs.size(); ++tab)
        settingsItems(tabs[tab], static_cast<std::int64_t>(tab));
    return tabs;
}

void ShellPages::settingsItems(std::vector<Item>& rows, std::int64_t tab) const {
    const ShellSettings& s = shell_.choices_.settings();
    rows.push_back(settingRow("", Choice::Case::settingsTab, {"Graphics", "Audio", "Controls", "Game"}, tab));
    const std::vector<std::string> levels = {"Low", "Medium", "High"};
    const auto volume = [&](std::int64_t channel, std::string title, const char* noteText, double value) {
        Item row;
        row.title = std::move(title);
        row.kind = Item::ChoiceRow{Choice::of(Choice::Case::volume, channel),
                                   {"0%", "25%", "50%", "75%", "100%"},
                                   static_cast<std::int64_t>(std::round(value * 4))};
        rows.push_back(std::move(row));
        if (noteText) rows.push_back(Item::note(noteText));
    };
    switch (tab) {
    case 0: {
        if (shell_.choices_.fullScreen()) {
            Item toggle;
            toggle.title = shell_.choices_.fullScreen()->isOn && shell_.choices_.fullScreen()->isOn()
                               ? "Exit Full Screen"
                               : "Enter Full Screen";
            toggle.kind = Item::Button{Action::of(Action::Case::toggleFullScreen)};
            rows.push_back(std::move(toggle));
            rows.push_back(
                settingOnOff("Start in full screen", Choice::Case::startFullScreen, s.startFullScreen));
        }
        rows.push_back(settingRow("Shadows", Choice::Case::shadows, levels, lowMediumHigh(s.shadows)));
        rows.push_back(Item::note("Soft shadows, ambient light, haze"));
        rows.push_back(
            settingRow("Ground detail", Choice::Case::groundDetail, levels, lowMediumHigh(s.groundDetail)));
        rows.push_back(Item::note("Grass, flowers, pebbles"));
        rows.push_back(
            settingRow("Model detail", Choice::Case::modelDetail, {"Simple", "Full"},
                       shell_.session_->view().scene().settings().detail == RealmDetail::full ? 1 : 0));
        rows.push_back(Item::note("Full: every building, settler and tree as its own model; slower on the "
                                  "CPU renderer"));
        rows.push_back(settingOnOff("Soft ink outlines", Choice::Case::ink, s.inkOutlines));
        rows.push_back(Item::note("Gentle hand-drawn contours"));
        rows.push_back(settingOnOff("Weather & wildlife", Choice::Case::weather, s.weatherEffects));
        rows.push_back(Item::note("Cloud shadows, light shafts, birds, butterflies"));
        rows.push_back(settingOnOff("Day and night", Choice::Case::dayNight, s.dayNight));
        rows.push_back(settingOnOff("Building names", Choice::Case::buildingNames, s.buildingLabels));
        rows.push_back(Item::note("A soft glowing name above each building"));
        static constexpr double scales[] = {0.75, 0.9, 1.0};
        rows.push_back(settingRow("Render resolution", Choice::Case::renderScale, {"75%", "90%", "100%"},
                                  position(scales, s.renderScale, 2)));
        rows.push_back(Item::note("Lower is faster on big displays"));
        static constexpr std::int64_t caps[] = {30, 60, 0};
        rows.push_back(settingRow("Frame rate cap", Choice::Case::frameCap, {"30", "60", "Uncapped"},
                                  position(caps, s.frameCap, 1)));
        break;
    }
    case 1:
        volume(0, "Master volume", nullptr, s.masterVolume);
        volume(1, "Music", "Gentle plucked strings and flute", s.musicVolume);
        volume(2, "Work sounds", "Saws, axes, hammers, mills", s.effectsVolume);
        volume(3, "Ambience", "Wind, birds, water, the settlement", s.ambienceVolume);
        break;
    case 2: {
        rows.push_back(settingOnOff("Invert zoom direction", Choice::Case::invertZoom, s.invertZoom));
        static constexpr double pans[] = {0.5, 1.0, 1.5, 2.0};
        rows.push_back(settingRow("Keyboard pan speed", Choice::Case::panSpeed, {"0.5x", "1x", "1.5x", "2x"},
                                  position(pans, s.panSpeed, 1)));
        rows.push_back(Item::note(
            "Mouse wheel to zoom \u00b7 drag or right-drag to pan \u00b7 Q / E to turn \u00b7 click "
            "to inspect \u00b7 right-click cancels"));
        rows.push_back(
            Item::note("R road \u00b7 F waypost \u00b7 X demolish \u00b7 G survey \u00b7 Shift+1-9 buildings "
                       "\u00b7 Space pause \u00b7 1 2 3 speed \u00b7 L logistics"));
        rows.push_back(
            Item::note("C \u00b7 Shift+C turn a building's door and flag (while placing, or a selected one) "
                       "\u00b7 ? all controls"));
        break;
    }
    default: {
        static constexpr std::int64_t minutes[] = {0, 5, 10, 20};
        rows.push_back(settingRow("Autosave", Choice::Case::autosave, {"Off", "5 min", "10 min", "20 min"},
                                  position(minutes, s.autosaveMinutes, 1)));
        static constexpr double sizes[] = {0.9, 1.0, 1.15};
        rows.push_back(settingRow("Interface size", Choice::Case::uiScale, {"Compact", "Standard", "Large"},
                                  position(sizes, s.uiScale, 1)));
        rows.push_back(settingOnOff("Show hints", Choice::Case::hints, s.showHints));
        static constexpr std::int64_t speeds[] = {1, 2, 4};
        rows.push_back(settingRow("Starting speed", Choice::Case::startSpeed, {"x1", "x2", "x4"},
                                  position(speeds, s.startSpeed, 0)));
        rows.push_back(settingOnOff("Key tips bar", Choice::Case::keyTips, s.showKeyTips));
        rows.push_back(settingOnOff(std::string(MatchView::standingSettingTitle), Choice::Case::standing,
                                    s.showStanding));
        rows.push_back(Item::note(std::string(MatchView::standingSettingNote)));
        break;
    }
    }
    Item reset;
    reset.title = "Reset to defaults";
    reset.kind = Item::Button{Action::of(Action::Case::resetSettings)};
    rows.push_back(std::move(reset));
    Item done;
    done.title = "Done";
    done.kind = Item::Button{Action::of(Action::Case::back)};
    done.primary = true;
    rows.push_back(std::move(done));
}

} // namespace om
