// The command line as parsed: every default, the fields each accepted spelling sets, the menu rule and the
// refusals that end the parse.
#include "OstrelWin/Options.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace om {
namespace {

Options parsed(std::vector<std::string> args) { return Options::parse(args); }

std::string refusal(std::vector<std::string> args) {
    try {
        Options::parse(args);
    } catch (const Options::ParseError& e) {
        return e.isHelp() ? "<help>" : e.description();
    }
    return "<accepted>";
}

TEST(Options, NoArgumentsGiveEveryDefaultAndTheMenu) {
    const Options o = parsed({});
    EXPECT_EQ(o, Options());
    EXPECT_EQ(o.mapSize, MapSize::large);
    EXPECT_EQ(o.aiRealms, 1);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.fps, 60);
    EXPECT_TRUE(o.allowHostClear && o.rasterize && o.gpuScene);
    EXPECT_FALSE(o.frames || o.backends || o.menu || o.saveDir || o.dumpFrame);
    EXPECT_TRUE(o.startsInMenu());
    const GameRules rules = o.rules();
    ASSERT_EQ(rules.factions.size(), 2u);
    EXPECT_EQ(rules.factions[0], FactionSlot::human());
    EXPECT_EQ(rules.factions[1], FactionSlot::ai(RivalDifficulty::steady));
}

TEST(Options, AcceptedSpellingsSetTheirFields) {
    struct Case {
        std::vector<std::string> args;
        std::function<bool(const Options&)> check;
    };
    const Case cases[] = {
        {{"--size", "1280X720"}, [](const Options& o) { return o.width == 1280 && o.height == 720; }},
        {{"--size", "1280xx720"}, [](const Options& o) { return o.width == 1280 && o.height == 720; }},
        {{"--size", "16384x1"}, [](const Options& o) { return o.width == 16384 && o.height == 1; }},
        {{"--backend", "DX12,vk,NONE"},
         [](const Options& o) {
             return o.backends == std::vector{RenderBackendKind::direct3D12, RenderBackendKind::vulkan,
                                              RenderBackendKind::null};
         }},
        {{"--backend", ""}, [](const Options& o) { return o.backends && o.backends->empty(); }},
        {{"--backend", ",,d3d12,direct3d12"},
         [](const Options& o) {
             return o.backends == std::vector{RenderBackendKind::direct3D12, RenderBackendKind::direct3D12};
         }},
        {{"--map", "SMALL"},
         [](const Options& o) { return o.mapSize == MapSize::standard && o.explicitGame; }},
        {{"--map", "Huge"}, [](const Options& o) { return o.mapSize == MapSize::huge; }},
        {{"--seed", "+42"},
         [](const Options& o) { return o.seed == 42 && o.explicitGame && !o.startsInMenu(); }},
        {{"--seed", "9223372036854775807"}, [](const Options& o) { return o.seed == 9223372036854775807u; }},
        {{"--ticks", "0", "--fps", "0"},
         [](const Options& o) { return o.simTicksPerFrame == 0 && o.fps == 0 && o.fpsExplicit; }},
        {{"--daytime", "0"}, [](const Options& o) { return o.daytime == 0.0; }},
        {{"--daytime", "1"}, [](const Options& o) { return o.daytime == 1.0; }},
        {{"--zoom", "2.5"}, [](const Options& o) { return o.zoom == 2.5f; }},
        {{"--detail", "FULL"}, [](const Options& o) { return o.detail == RealmDetail::full; }},
        {{"--speed", "2"}, [](const Options& o) { return o.speed == 2 && o.startsInMenu(); }},
        {{"--settlement"},
         [](const Options& o) { return o.settlement && !o.explicitGame && !o.startsInMenu(); }},
        {{"--menu", "--play"}, [](const Options& o) { return o.menu == false; }},
        {{"--play", "--menu"}, [](const Options& o) { return o.menu == true; }},
        {{"--frames", "10", "--menu"}, [](const Options& o) { return o.frames == 10 && o.startsInMenu(); }},
        {{"--frames", "10"}, [](const Options& o) { return !o.startsInMenu(); }},
        {{"--clear-only"}, [](const Options& o) { return !o.rasterize && !o.gpuScene; }},
        {{"--cpu-raster"}, [](const Options& o) { return o.rasterize && !o.gpuScene; }},
        {{"--ai", "2"}, [](const Options& o) { return o.rules().factions.size() == 3 && o.explicitGame; }},
        {{"--no-rival"}, [](const Options& o) { return o.aiRealms == 0 && o.explicitGame; }},
        {{"-q", "--save-dir", "-odd", "--dump-frame", "x.PNG"},
         [](const Options& o) { return o.quiet && o.saveDir == "-odd" && o.dumpFrame == "x.PNG"; }},
        {{"--seed", "3", "--seed", "4"}, [](const Options& o) { return o.seed == 4; }},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args)
            joined += a + " ";
        try {
            EXPECT_TRUE(c.check(parsed(c.args))) << joined;
        } catch (const Options::ParseError& e) {
            ADD_FAILURE() << joined << "refused: " << e.description();
        }
    }
}

TEST(Options, RefusalsNameTheirCause) {
    struct Case {
        std::vector<std::string> args;
        std::string text;
    };
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames: expected an integer \u2265 1, got 0"},
        {{"--frames", "--seed"}, "--frames: expected an integer \u2265 1, got --seed"},
        {{"--speed", "3"}, "--speed: 0, 1, 2 or 4"},
        {{"--speed", "-1"}, "--speed: expected an integer \u2265 0, got -1"},
        {{"--seed", "-5"}, "--seed: expected an integer \u2265 0, got -5"},
        {{"--seed", "18446744073709551615"},
         "--seed: expected an integer \u2265 0, got 18446744073709551615"},
        {{"--seed", " 4"}, "--seed: expected an integer \u2265 0, got  4"},
        {{"--seed", "+-4"}, "--seed: expected an integer \u2265 0, got +-4"},
        {{"--size", "1280x0"}, "--size: expected WxH, e.g. 1280x720"},
        {{"--size", "1280"}, "--size: expected WxH, e.g. 1280x720"},
        {{"--size", "1280x720x2"}, "--size: expected WxH, e.g. 1280x720"},
        {{"--size", "wide"}, "--size: expected WxH, e.g. 1280x720"},
        {{"--size", "16385x720"}, "--size: expected WxH, e.g. 1280x720"},
        {{"--size", "1280x99999999999"}, "--size: expected WxH, e.g. 1280x720"},
        {{"--backend", "d3d12, vulkan"}, "--backend: unknown  vulkan (d3d12, vulkan, null)"},
        {{"--backend", "Metal"}, "--backend: unknown Metal (d3d12, vulkan, null)"},
        {{"--daytime", "1.01"}, "--daytime: a number 0\u20261, got 1.01"},
        {{"--daytime", "nan"}, "--daytime: a number 0\u20261, got nan"},
        {{"--zoom", "0"}, "--zoom: a positive number, got 0"},
        {{"--zoom", "inf"}, "--zoom: a positive number, got inf"},
        {{"--zoom", "1e39"}, "--zoom: a positive number, got 1e39"},
        {{"--detail", "Medium"}, "--detail: simple or full, got medium"},
        {{"--map", "Enormous"}, "--map: unknown enormous (standard, large, huge)"},
        {{"--map", "\u00c9NORME"}, "--map: unknown \u00e9norme (standard, large, huge)"},
        {{"--ai", "6"}, "A game needs 1 to 6 realms, not 7."},
        {{"--ai", "9223372036854775807"}, "A game needs 1 to 6 realms, not 9223372036854775807."},
        {{"--ai", "2", "--map", "standard"},
         "A Standard map is too small for that many realms (at least Large)."},
        {{"--help", "--bogus"}, "<help>"},
        {{"-h"}, "<help>"},
        {{"--bogus", "--help"}, "unknown argument --bogus\n\n" + Options::usageText()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.args), c.text) << c.args.front();
}

TEST(Options, UsageTextHasItsThirtyFiveLines) {
    const std::string& usage = Options::usageText();
    EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 34);
    EXPECT_NE(usage.back(), '\n');
    EXPECT_NE(usage.find("\n\n  --frames N "), std::string::npos);
    EXPECT_NE(
        usage.find("the old bring-up scene (ground + boxes over a small world) instead of the game\n\n"),
        std::string::npos);
}

} // namespace
} // namespace om
