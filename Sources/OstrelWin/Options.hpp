// Options: the program's parsed command line, its parser with the exact refusal texts and the usage
// text, and the two values derived from it (the rules of a new game and whether the run opens on the
// main menu).
#pragma once

#include "OstrelCore/GameRules.hpp"
#include "OstrelGame/Scene/RealmDetail.hpp"
#include "OstrelPlatform/Render/RenderBackend.hpp"

#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace om {

struct Options {
    class ParseError;

    // The largest side `--size` takes: a frame of two such sides already needs a gigabyte of pixels.
    static constexpr std::int64_t maxSide = 16384;

    bool bringUp = false;
    bool autoplay = false;
    MapSize mapSize = MapSize::large;
    std::int64_t aiRealms = 1;
    bool preplanned = false;
    std::int64_t speed = 1;
    std::optional<std::int64_t> frames; // none: until the window closes or the player quits
    std::int64_t width = 1280;
    std::int64_t height = 720;
    std::optional<std::vector<RenderBackendKind>> backends; // none: d3d12, vulkan, null
    bool headless = false;
    bool allowHostClear = true;
    std::int64_t simTicksPerFrame = 1;
    std::uint64_t seed = 7;
    std::int64_t fps = 60;
    bool quiet = false;
    bool rasterize = true;
    bool gpuScene = true;
    std::optional<std::string> dumpFrame;
    bool warp = false;
    bool gpuDebug = false;
    bool settlement = false;
    std::optional<double> daytime;
    std::optional<float> zoom;
    std::optional<RealmDetail> detail;
    std::optional<bool> menu;  // none: startsInMenu decides
    bool explicitGame = false; // a new-game option was given, so the run skips the menu
    bool fpsExplicit = false;  // the frame cap comes from `fps`, not the player's setting
    std::optional<std::string> saveDir;

    // The arguments without the program's path. Throws ParseError: help, or bad with the exact text.
    static Options parse(std::span<const std::string> arguments);
    // One human seat, then `aiRealms` steady AI seats, on `mapSize` with `seed`.
    GameRules rules() const;
    bool startsInMenu() const;
    // The 35 lines of the usage text, joined by line feeds, without a final one.
    static const std::string& usageText();

    friend bool operator==(const Options&, const Options&) = default;
};

class Options::ParseError : public std::exception {
  public:
    static ParseError help() { return ParseError(true, usageText()); }
    static ParseError bad(std::string text) { return ParseError(false, std::move(text)); }

    bool isHelp() const { return isHelp_; }
    // The refusal's text, or the whole usage text for help.
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

  private:
    ParseError(bool isHelp, std::string description)
        : isHelp_(isHelp), description_(std::move(description)) {}
    bool isHelp_;
    std::string description_;
};

} // namespace om
