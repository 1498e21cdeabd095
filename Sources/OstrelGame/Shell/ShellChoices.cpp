// Choices and settings changes: a picked option of the new-game page, the settings tab, or a player
// setting; `update`, the one road by which a setting changes (applied, then the whole file written); and
// `applySettings`, which holds the settings to their ranges and pushes them into the game.
#include "OstrelGame/Shell/ShellChoices.hpp"

#include "OstrelGame/Shell/GameShell.hpp"

#include "OstrelCore/Coop/HostJoin/Transport.hpp"
#include "OstrelGame/Scene/GameCamera.hpp"
#include "OstrelGame/Scene/RealmScene.hpp"
#include "OstrelGame/UI/Kit/UIScale.hpp"

#include <algorithm>
#include <cmath>

namespace om {

namespace {

// The value held to lo...hi; a value that is no number becomes the fallback.
double within(double value, double lo, double hi, double fallback) {
    if (std::isnan(value)) return fallback;
    return std::clamp(value, lo, hi);
}

} // namespace

void ShellChoices::choose(const Choice& choice, std::int64_t index) {
    using C = Choice::Case;
    switch (choice.kind) {
    case C::slotKind:
    case C::slotColour:
    case C::slotTeam:
    case C::difficulty:
    case C::valley:
    case C::connection:
    case C::trade:
    case C::diplomacy:
    case C::preplanned:
        chooseNewGame(choice, index);
        return;
    case C::volume: {
        const double value = static_cast<double>(std::clamp<std::int64_t>(index, 0, 4)) * 0.25;
        const std::int64_t channel = choice.index;
        update([&](ShellSettings& s) {
            (channel == 0   ? s.masterVolume
             : channel == 1 ? s.musicVolume
             : channel == 2 ? s.effectsVolume
                            : s.ambienceVolume) = value;
        });
        return;
    }
    case C::startSpeed: {
        static constexpr std::int64_t values[] = {1, 2, 4};
        update([&](ShellSettings& s) { s.startSpeed = values[std::clamp<std::int64_t>(index, 0, 2)]; });
        return;
    }
    case C::autosave: {
        static constexpr std::int64_t values[] = {0, 5, 10, 20};
        update([&](ShellSettings& s) { s.autosaveMinutes = values[std::clamp<std::int64_t>(index, 0, 3)]; });
        return;
    }
    case C::panSpeed: {
        static constexpr double values[] = {0.5, 1.0, 1.5, 2.0};
        update([&](ShellSettings& s) { s.panSpeed = values[std::clamp<std::int64_t>(index, 0, 3)]; });
        return;
    }
    case C::frameCap: {
        static constexpr std::int64_t values[] = {30, 60, 0};
        update([&](ShellSettings& s) { s.frameCap = values[std::clamp<std::int64_t>(index, 0, 2)]; });
        return;
    }
    case C::uiScale: {
        static constexpr double values[] = {0.9, 1.0, 1.15};
        update([&](ShellSettings& s) { s.uiScale = values[std::clamp<std::int64_t>(index, 0, 2)]; });
        return;
    }
    case C::renderScale: {
        static constexpr double values[] = {0.75, 0.9, 1.0};
        update([&](ShellSettings& s) { s.renderScale = values[std::clamp<std::int64_t>(index, 0, 2)]; });
        return;
    }
    case C::modelDetail:
        update([&](ShellSettings& s) { s.modelDetail = index == 1 ? "full" : "simple"; });
        return;
    case C::settingsTab:
        settingsTab_ = std::clamp<std::int64_t>(index, 0, 3);
        shell_.focus_ = 0;
        return;
    case C::shadows:
        update([&](ShellSettings& s) { s.shadows = index; });
        return;
    case C::groundDetail:
        update([&](ShellSettings& s) { s.groundDetail = index; });
        return;
    case C::hints:
        update([&](ShellSettings& s) { s.showHints = index == 1; });
        return;
    case C::keyTips:
        update([&](ShellSettings& s) { s.showKeyTips = index == 1; });
        return;
    case C::invertZoom:
        update([&](ShellSettings& s) { s.invertZoom = index == 1; });
        return;
    case C::dayNight:
        update([&](ShellSettings& s) { s.dayNight = index == 1; });
        return;
    case C::ink:
        update([&](ShellSettings& s) { s.inkOutlines = index == 1; });
        return;
    case C::weather:
        update([&](ShellSettings& s) { s.weatherEffects = index == 1; });
        return;
    case C::buildingNames:
        update([&](ShellSettings& s) { s.buildingLabels = index == 1; });
        return;
    case C::standing:
        update([&](ShellSettings& s) { s.showStanding = index == 1; });
        return;
    case C::startFullScreen:
        update([&](ShellSettings& s) { s.startFullScreen = index == 1; });
        return;
    }
}

void ShellChoices::chooseNewGame(const Choice& choice, std::int64_t index) {
    using C = Choice::Case;
    NewGameSetup& setup = shell_.newGame_.setup();
    const auto slotIndex = static_cast<std::size_t>(std::max<std::int64_t>(choice.index, 0));
    const bool slotExists = choice.index >= 0 && slotIndex < setup.slots().size();
    const auto changeSlot = [&](auto&& change) {
        if (!slotExists) return;
        LobbySlot slot = setup.slots()[slotIndex];
        change(slot);
        setup.setSlot(slotIndex, slot);
    };
    switch (choice.kind) {
    case C::slotKind: {
        const std::vector<LobbySlot::Kind> kinds =
            NewGameSetup::slotKinds(slotIndex, shell_.coop_.connection_ == 1);
        if (kinds.size() < 2 || index < 0 || index >= static_cast<std::int64_t>(kinds.size())) return;
        changeSlot([&](LobbySlot& s) { s.kind = kinds[static_cast<std::size_t>(index)]; });
        return;
    }
    case C::slotColour: {
        const auto colours = allCases<RealmColour>();
        if (index < 0 || index >= static_cast<std::int64_t>(colours.size())) return;
        changeSlot([&](LobbySlot& s) { s.colour = colours[static_cast<std::size_t>(index)]; });
        return;
    }
    case C::slotTeam:
        changeSlot([&](LobbySlot& s) {
            s.team = index >= 1 && index <= 4 ? std::optional<std::int64_t>(index) : std::nullopt;
        });
        return;
    case C::difficulty: {
        const auto levels = allCases<RivalDifficulty>();
        if (index < 0 || index >= static_cast<std::int64_t>(levels.size())) return;
        changeSlot([&](LobbySlot& s) { s.difficulty = levels[static_cast<std::size_t>(index)]; });
        return;
    }
    case C::valley: {
        const auto sizes = allCases<MapSize>();
        if (index < 0 || index >= static_cast<std::int64_t>(sizes.size())) return;
        const MapSize size = sizes[static_cast<std::size_t>(index)];
        if (tiles(size) < tiles(setup.minimumMapSize())) return;
        setup.mapSize = size;
        return;
    }
    case C::connection: {
        if (shell_.coop_.lobbyBusy() || index < 0 || index > 2) return;
        shell_.coop_.cancelLobby();
        shell_.coop_.connection_ = index;
        if (index == 1) {
            setup.reserveJoinSeat();
            shell_.coop_.lanAddresses_ = shell_.coop_.net().lanIPv4Addresses();
        } else {
            setup.useLocalSeats();
        }
        shell_.notice_.reset();
        const std::vector<Item> rows = shell_.pages_.items();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (const Item::ChoiceRow* c = rows[i].choice(); c && c->choice.kind == C::connection) {
                shell_.focus_ = static_cast<std::int64_t>(i);
                break;
            }
        return;
    }
    case C::trade:
        setup.tradeEnabled = index == 1;
        return;
    case C::diplomacy:
        setup.diplomacyEnabled = index == 1;
        return;
    case C::preplanned:
        shell_.newGame_.setPreplanned(index == 1);
        return;
    default:
        return;
    }
}

void ShellChoices::update(const std::function<void(ShellSettings&)>& change) {
    change(settings_);
    applySettings();
    if (!settingsURL_) return;
    if (const auto error = settings_.save(*settingsURL_))
        shell_.notice_ = "Settings could not be saved: " + *error;
}

void ShellChoices::applySettings() {
    ShellSettings& s = settings_;
    // A hand-edited file is read as it stands; the values the game works with stay in their ranges.
    s.uiScale = within(s.uiScale, 0.5, 2.0, 1.0);
    s.renderScale = within(s.renderScale, 0.5, 1.0, 1.0);
    s.startSpeed = s.startSpeed < 2 ? 1 : s.startSpeed < 4 ? 2 : 4;
    for (double* volume : {&s.masterVolume, &s.musicVolume, &s.effectsVolume, &s.ambienceVolume})
        *volume = within(*volume, 0.0, 1.0, 0.0);

    GameSession& session = *shell_.session_;
    InterfaceState& hud = session.ui();
    session.input().setInvertZoom(s.invertZoom);
    hud.panels().showKeyTips = s.showKeyTips;
    hud.panels().showHints = s.showHints;
    hud.panels().buildingLabels = s.buildingLabels;
    hud.panels().showStanding = s.showStanding;
    hud.panels().seenRotateTip = s.seenRotateTip;
    UITheme::setInterfaceScale(s.uiScale);
    session.view().camera().keyPanSpeed = static_cast<float>(s.panSpeed);
    RealmScene& scene = session.view().scene();
    SceneSettings& look = scene.settings();
    look.inkOutlines = s.inkOutlines;
    look.weather = s.weatherEffects;
    look.shadows = s.shadows > 0;
    look.effects = std::clamp<std::int64_t>(s.shadows, 0, 2);
    look.groundDetail = s.groundDetail > 0;
    // A detail the player chose; none chosen leaves the one the program started with.
    if (const auto detail = enumFromName<RealmDetail>(s.modelDetail)) scene.setDetail(*detail);
    if (pinnedDaytime_)
        look.timeOfDay = *pinnedDaytime_;
    else if (s.dayNight)
        look.timeOfDay.reset();
    else
        look.timeOfDay = 0.3;
}

void ShellChoices::setPinnedDaytime(std::optional<double> daytime) {
    pinnedDaytime_ = daytime;
    applySettings();
}

void ShellChoices::keepPreferences() {
    const InterfaceState& s = shell_.session_->ui();
    if (s.panels().buildingLabels == settings_.buildingLabels &&
        s.panels().showStanding == settings_.showStanding &&
        (!s.panels().seenRotateTip || settings_.seenRotateTip))
        return;
    const bool labels = s.panels().buildingLabels, standing = s.panels().showStanding,
               tip = s.panels().seenRotateTip;
    update([=](ShellSettings& kept) {
        kept.buildingLabels = labels;
        kept.showStanding = standing;
        kept.seenRotateTip = kept.seenRotateTip || tip;
    });
}

} // namespace om
