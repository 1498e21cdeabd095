// The command-line parser, its refusal texts, the usage text and the rules of a new game.
#include "OstrelWin/Options.hpp"

#include "OstrelCore/Core/Text/UnicodeCase.hpp"
#include "OstrelWin/PlatformWords.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace om {

namespace {

// An optional "+" or "-", then decimal digits and nothing else; none when it does not fit 64 bits.
std::optional<std::int64_t> readInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The whole text as a floating-point number (an optional "+", no blanks); none otherwise.
template <class F>
std::optional<F> readFloating(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    F value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> pieces(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::optional<RenderBackendKind> backendNamed(const std::string& lower) {
    if (lower == "d3d12" || lower == "dx12" || lower == "direct3d12") return RenderBackendKind::direct3D12;
    if (lower == "vulkan" || lower == "vk") return RenderBackendKind::vulkan;
    if (lower == "null" || lower == "none") return RenderBackendKind::null;
    return std::nullopt;
}

std::string makeUsage() {
    const std::string lines[] = {
        std::string(PlatformWords::usageTitle),
        "Settlement, Load, Settings, Quit); in a game: LMB select/place, drag or RMB pan, wheel zoom, B "
        "build "
        "list,",
        "R road, Space pause, F1 controls, Esc the pause menu (Resume, Save, Load, Settings, Main Menu, "
        "Quit).",
        "Scripted runs (--frames, --autoplay, --headless) and the new-game flags below skip the menu.",
        "",
        "  --frames N         render N frames, then exit (headless default: 120); fixed 1/60 s steps",
        "  --seed N           world seed (default 7)",
        "  --map standard|large|huge  map size (default large; 3-4 realms need large, 5-6 huge)",
        "  --ai N             AI realms besides yours, 0-5 (default 1; all AI realms play)",
        "  --no-rival         no rival settlement on the far side (same as --ai 0)",
        "  --preplanned       start with the first sites staked out (like the menu's preplanned start)",
        "  --speed N          game speed at start: 0 (paused), 1, 2 or 4 (default 1)",
        "  --autoplay         scripted smoke: build list, place a Woodcutter, road, select, pause, camera",
        "  --settlement       the authored presentation settlement (same as the snapshot proofs) instead of "
        "a "
        "new game",
        "  --daytime T        pin the time of day, 0\u20261 (0 = morning, 0.65 = dusk, 0.8 = night)",
        "  --zoom Z           camera zoom at start (default 1)",
        "  --menu             always open on the main menu (also with --frames / --headless)",
        "  --play             skip the main menu: start a new game (or --settlement) right away",
        "  --save-dir PATH    save slots folder (default " + std::string(PlatformWords::savesFolder) +
            "); settings are kept next to it",
        "  --bring-up         the old bring-up scene (ground + boxes over a small world) instead of the game",
        "",
        "  --size WxH         drawable size (default 1280x720)",
        "  --backend LIST     comma list of d3d12, vulkan, null (default: d3d12,vulkan,null)",
        "  --no-host-clear    don't fall back to the CPU host-clear mode; a missing GPU device drops to null",
        "  --headless         no window even on Windows",
        "  --ticks N          bring-up only: simulation ticks per frame (default 1, 0 = frozen world)",
        "  --fps N            windowed frame cap (default 60, 0 = uncapped)",
        "  --cpu-raster       D3D12: present the CPU soft-rasterized frame instead of drawing on the GPU",
        "  --detail simple|full  realm models: the full model library (default on the GPU mesh pass) or the "
        "light",
        "                     stand-ins (default on the CPU rasterizer)",
        "  --clear-only       skip the CPU mesh rasterizer: frames are the flat clear colour",
        "  --dump-frame PATH  write the last frame as an image (.png, otherwise PPM); the GPU path reads it "
        "back",
        "  --warp             D3D12 on the WARP software adapter (no GPU needed; CI, RDP)",
        "  --d3d12-debug      enable the D3D12 debug layer (needs Windows \"Graphics Tools\")",
        "  --quiet            only print the summary",
    };
    static_assert(std::size(lines) == 35);
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty() || &line != &lines[0]) text += '\n';
        text += line;
    }
    return text;
}

} // namespace

const std::string& Options::usageText() {
    static const std::string text = makeUsage();
    return text;
}

Options Options::parse(std::span<const std::string> arguments) {
    Options o;
    std::size_t cursor = 0;
    const auto value = [&](std::string_view option) -> const std::string& {
        if (cursor >= arguments.size()) throw ParseError::bad(std::string(option) + " needs a value");
        return arguments[cursor++];
    };
    const auto integer = [&](std::string_view option, std::int64_t min) {
        const std::string& text = value(option);
        const std::optional<std::int64_t> n = readInteger(text);
        if (!n || *n < min)
            throw ParseError::bad(std::string(option) + ": expected an integer \u2265 " +
                                  std::to_string(min) + ", got " + text);
        return *n;
    };

    while (cursor < arguments.size()) {
        const std::string& arg = arguments[cursor++];
        if (arg == "--help" || arg == "-h") throw ParseError::help();
        if (arg == "--frames") {
            o.frames = integer(arg, 1);
        } else if (arg == "--size") {
            // Sides above maxSide are refused too: such a frame cannot be allocated.
            std::vector<std::int64_t> sides;
            const std::string lowered = UnicodeCase::lowerCase(value(arg));
            for (const std::string_view piece : pieces(lowered, 'x'))
                if (const auto n = readInteger(piece)) sides.push_back(*n);
            if (sides.size() != 2 || sides[0] <= 0 || sides[1] <= 0 || sides[0] > maxSide ||
                sides[1] > maxSide)
                throw ParseError::bad("--size: expected WxH, e.g. 1280x720");
            o.width = sides[0];
            o.height = sides[1];
        } else if (arg == "--backend") {
            std::vector<RenderBackendKind> kinds;
            for (const std::string_view piece : pieces(value(arg), ',')) {
                const auto kind = backendNamed(UnicodeCase::lowerCase(piece));
                if (!kind)
                    throw ParseError::bad("--backend: unknown " + std::string(piece) +
                                          " (d3d12, vulkan, null)");
                kinds.push_back(*kind);
            }
            o.backends = std::move(kinds);
        } else if (arg == "--no-host-clear") {
            o.allowHostClear = false;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--ticks") {
            o.simTicksPerFrame = integer(arg, 0);
        } else if (arg == "--seed") {
            o.seed = static_cast<std::uint64_t>(integer(arg, 0));
            o.explicitGame = true;
        } else if (arg == "--fps") {
            o.fps = integer(arg, 0);
            o.fpsExplicit = true;
        } else if (arg == "--menu") {
            o.menu = true;
        } else if (arg == "--play") {
            o.menu = false;
        } else if (arg == "--save-dir") {
            o.saveDir = value(arg);
        } else if (arg == "--clear-only") {
            o.rasterize = false;
            o.gpuScene = false;
        } else if (arg == "--cpu-raster") {
            o.gpuScene = false;
        } else if (arg == "--dump-frame") {
            o.dumpFrame = value(arg);
        } else if (arg == "--warp") {
            o.warp = true;
        } else if (arg == "--d3d12-debug") {
            o.gpuDebug = true;
        } else if (arg == "--bring-up") {
            o.bringUp = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--no-rival") {
            o.aiRealms = 0;
            o.explicitGame = true;
        } else if (arg == "--ai") {
            o.aiRealms = integer(arg, 0);
            o.explicitGame = true;
        } else if (arg == "--preplanned") {
            o.preplanned = true;
            o.explicitGame = true;
        } else if (arg == "--settlement") {
            o.settlement = true;
        } else if (arg == "--daytime") {
            const std::string& text = value(arg);
            const auto t = readFloating<double>(text);
            if (!t || !(*t >= 0.0 && *t <= 1.0))
                throw ParseError::bad("--daytime: a number 0\u20261, got " + text);
            o.daytime = *t;
        } else if (arg == "--zoom") {
            // An infinite zoom is refused like any other unusable one: it would put the camera nowhere.
            const std::string& text = value(arg);
            const auto z = readFloating<float>(text);
            if (!z || !(*z > 0.0f) || !std::isfinite(*z))
                throw ParseError::bad("--zoom: a positive number, got " + text);
            o.zoom = *z;
        } else if (arg == "--detail") {
            const std::string lower = UnicodeCase::lowerCase(value(arg));
            const auto detail = enumFromName<RealmDetail>(lower);
            if (!detail) throw ParseError::bad("--detail: simple or full, got " + lower);
            o.detail = *detail;
        } else if (arg == "--map") {
            const std::string lower = UnicodeCase::lowerCase(value(arg));
            if (lower == "standard" || lower == "small")
                o.mapSize = MapSize::standard;
            else if (lower == "large")
                o.mapSize = MapSize::large;
            else if (lower == "huge")
                o.mapSize = MapSize::huge;
            else
                throw ParseError::bad("--map: unknown " + lower + " (standard, large, huge)");
            o.explicitGame = true;
        } else if (arg == "--speed") {
            const std::int64_t n = integer(arg, 0);
            if (n != 0 && n != 1 && n != 2 && n != 4) throw ParseError::bad("--speed: 0, 1, 2 or 4");
            o.speed = n;
        } else if (arg == "--quiet" || arg == "-q") {
            o.quiet = true;
        } else {
            throw ParseError::bad("unknown argument " + arg + "\n\n" + usageText());
        }
    }
    // A realm count beyond any match is refused before a seat list that long is built.
    if (o.aiRealms >= GameRules::maxFactions) {
        const std::int64_t count =
            o.aiRealms < std::numeric_limits<std::int64_t>::max() ? o.aiRealms + 1 : o.aiRealms;
        throw ParseError::bad(GameRules::Invalid::factionCount(count).description());
    }
    try {
        o.rules().validate();
    } catch (const GameRules::Invalid& invalid) {
        throw ParseError::bad(invalid.description());
    }
    return o;
}

GameRules Options::rules() const {
    std::vector<FactionSlot> factions{FactionSlot::human()};
    for (std::int64_t i = 0; i < aiRealms; ++i)
        factions.push_back(FactionSlot::ai(RivalDifficulty::steady));
    return GameRules(seed, mapSize, std::move(factions));
}

bool Options::startsInMenu() const {
    if (menu) return *menu;
    return !frames && !autoplay && !headless && !settlement && !explicitGame;
}

} // namespace om
