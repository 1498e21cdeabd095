// The contentment card: the popularity's texts and colours, the factor rows, the supper forecast's
// colour, the promise buttons through a promise's life, the pantry reserve and the tithe, and the
// commands the rows send.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/Contentment/Contentment.hpp"
#include "OstrelCore/Systems/EconomySystem/PantryReserve.hpp"
#include "OstrelGame/UI/HUD/Cards/PromiseCard.hpp"

#include "OstrelGameTests/UI/DrawnText.hpp"
#include "OstrelGameTests/UI/PanelHarness.hpp"

namespace om {
namespace {

using testing::inkOf;
using testing::PanelHarness;

constexpr std::uint32_t ink = 0x3B2B21, muted = 0x6B5745, green = 0x4D8545, amber = 0xC78521, red = 0xBD4033,
                        white = 0xFFFFFF;

// The fonts and unit of the harness's canvas.
struct Fonts {
    Canvas canvas;
    HUD hud;
    explicit Fonts(PanelHarness& h) : canvas(Canvas::recording(h.width, h.height)), hud(h.s(), canvas) {}
};

int paintMood(PanelHarness& h) {
    return h.paintOnly([](HUD& hud) { return hud.settlementCards().moodPanel(0, 0, hud.kit().s(306)); });
}

// Takes every meal out of the stores and puts `meals` loaves into the hall; sets the eaters to `people`.
void setLarder(PanelHarness& h, std::int64_t meals, std::int64_t people) {
    Simulation& sim = h.realm();
    for (const std::int64_t b : sim.state.buildings.liveIds()) {
        const std::vector<std::int64_t> stored = sim.state.buildings.find(b)->storage;
        for (const std::int64_t item : stored)
            if (PantryReserve::halves(sim.state.items.find(item)->good) > 0) sim.consumeItem(item, "test");
    }
    const std::int64_t hall = sim.state.hall;
    for (std::int64_t k = 0; k < meals; ++k) {
        const std::int64_t id = sim.createItem(
            Good::bread, std::nullopt, ItemLocation::building(hall, ItemSlot::storage), ItemSource::debug);
        sim.state.buildings.modify(hall, [&](Building& b) { b.storage.push_back(id); });
    }
    const std::int64_t others = Contentment::settlers(sim) - sim.state.buildings.find(hall)->population;
    sim.state.buildings.modify(hall, [&](Building& b) { b.population = people - others; });
    ASSERT_EQ(Contentment::supperForecast(sim).meals, meals);
    ASSERT_EQ(Contentment::supperForecast(sim).population, people);
}

TEST(MoodPanel, PopularityTitleNewcomersAndWorkLine) {
    const struct {
        std::optional<double> popularity;
        const char* title;
        const char* note;
        const char* work; // "" for no line
        std::uint32_t workRGB;
    } cases[] = {
        {std::nullopt, "Contentment 60", "Newcomers are arriving", "", 0},
        {50, "Contentment 50", "Newcomers are arriving", "", 0},
        {79.5, "Contentment 80", "Newcomers are arriving", "", 0},
        {80, "Contentment 80", "Newcomers are arriving", "Work 117% \u00B7 walking 105%", green},
        {49.9, "Contentment 50", "Newcomers come slowly, work drags \u2014 raise it above 50",
         "Work 90% \u00B7 walking 95%", amber},
        {35, "Contentment 35", "Newcomers come slowly, work drags \u2014 raise it above 50",
         "Work 90% \u00B7 walking 95%", amber},
        {34, "Contentment 34", "Only a trickle of newcomers; work and walking are slow",
         "Work 75% \u00B7 walking 85%", amber},
        {19, "Contentment 19", "Only a trickle of newcomers; work and walking are slow",
         "Work 67% \u00B7 walking 75%", amber},
    };
    const char* workLines[] = {"Work 117%", "Work 90%", "Work 75%", "Work 67%"};
    for (const auto& c : cases) {
        PanelHarness h;
        Fonts f(h);
        h.realm().state.popularity = c.popularity;
        paintMood(h);
        ASSERT_GE(h.lines.size(), 2u);
        EXPECT_EQ(h.lines[0], c.title);
        EXPECT_EQ(h.lines[1], c.note);
        EXPECT_EQ(inkOf(h.drawn, c.title, f.hud.kit().metrics().title), ink);
        // The note's first line (a long one wraps after its dash).
        const std::string note(c.note);
        EXPECT_EQ(inkOf(h.drawn, note.substr(0, note.find(" \u2014")), f.hud.kit().metrics().tiny), muted)
            << c.title;
        if (*c.work) {
            EXPECT_EQ(inkOf(h.drawn, c.work, f.hud.kit().metrics().tiny), c.workRGB) << c.title;
        } else {
            for (const char* line : workLines)
                EXPECT_FALSE(inkOf(h.drawn, line, f.hud.kit().metrics().tiny)) << c.title << ": " << line;
        }
    }
}

TEST(MoodPanel, FactorValuesAndTheTrendColour) {
    const struct {
        Rations rations;
        std::optional<Tithe> tithe;
        std::int64_t gardens;
        const char* rationsRow; // the Rations factor's line
        const char* value;
        std::uint32_t valueRGB;
        const char* trend;
        std::uint32_t trendRGB;
    } cases[] = {
        {Rations::normal, std::nullopt, 0, "Rations Normal 0", "0", muted, "\u2192 50", amber},
        {Rations::extra, Tithe::gifts, 1, "Rations Extra +8", "+8", green, "\u2192 65", green},
        {Rations::normal, Tithe::fair, 1, "Rations Normal 0", "0", muted, "\u2192 45", amber},
        {Rations::half, Tithe::light, 1, "Rations Half -8", "-8", red, "\u2192 41", red},
    };
    for (const auto& c : cases) {
        PanelHarness h;
        Fonts f(h);
        Simulation& sim = h.realm();
        sim.state.rations = c.rations;
        sim.state.tithe = c.tithe;
        if (c.tithe == Tithe::gifts) {
            const std::int64_t gold =
                sim.createItem(Good::gold, std::nullopt,
                               ItemLocation::building(sim.state.hall, ItemSlot::storage), ItemSource::debug);
            sim.state.buildings.modify(sim.state.hall, [&](Building& b) { b.storage.push_back(gold); });
        }
        for (std::int64_t g = 0; g < c.gardens; ++g)
            sim.placeBuildingUnchecked(BuildingType::garden, Tile{10 + 3 * g, 10}, true, Facing::south);
        const std::vector<MoodFactor> factors = Contentment::factors(sim);
        ASSERT_FALSE(factors.empty());
        paintMood(h);
        EXPECT_TRUE(h.shows(c.rationsRow)) << c.rationsRow;
        // The Rations value is the first of its kind drawn on the card's right edge.
        const auto value = testing::drawnText(h.drawn, c.value, f.hud.kit().metrics().smallBold);
        ASSERT_TRUE(value) << c.rationsRow;
        EXPECT_EQ(value->rgb, c.valueRGB) << c.rationsRow;
        EXPECT_EQ(inkOf(h.drawn, c.trend, f.hud.kit().metrics().bold), c.trendRGB) << c.trend;
        ASSERT_TRUE(h.find("mood-trend")) << c.trend;
        EXPECT_EQ(h.find("mood-trend")->help, "Where contentment is heading");
        EXPECT_EQ(h.find("mood-trend")->rect.x + h.find("mood-trend")->rect.w, f.hud.kit().s(306));
    }
}

TEST(MoodPanel, SupperForecastColour) {
    const struct {
        Rations rations;
        std::int64_t meals;
        std::uint32_t rgb;
    } cases[] = {
        {Rations::none, 0, amber},   {Rations::none, 500, amber},  {Rations::normal, 5, red},
        {Rations::normal, 6, amber}, {Rations::normal, 15, amber}, {Rations::normal, 16, muted},
        {Rations::normal, 0, red},
    };
    for (const auto& c : cases) {
        PanelHarness h;
        Fonts f(h);
        h.realm().state.rations = c.rations;
        setLarder(h, c.meals, 30); // 2 meals a minute at normal rations
        paintMood(h);
        const std::string summary = Contentment::supperForecast(h.realm()).summary();
        const std::string firstWords = summary.substr(0, summary.find(' ', summary.find(' ') + 1));
        EXPECT_EQ(inkOf(h.drawn, firstWords, f.hud.kit().metrics().tiny), c.rgb) << summary;
        ASSERT_TRUE(h.find("supper"));
        EXPECT_EQ(
            h.find("supper")->help,
            "Free food only (nothing already promised), at today's population and rations. Harvests and "
            "bakeries still at work are not counted.");
    }
}

TEST(MoodPanel, PromiseButtonsThroughAPromisesLife) {
    PanelHarness h;
    Fonts f(h);
    WorldState& st = h.realm().state;
    st.tick = 100;
    paintMood(h);
    const HUDButton* normal = h.find("promise-normal");
    const HUDButton* extra = h.find("promise-extra");
    ASSERT_TRUE(normal && extra);
    const int w = f.hud.kit().s(306);
    EXPECT_EQ(extra->rect.x, w - f.hud.kit().s(4) - f.hud.kit().buttonWidth("Extra"));
    EXPECT_EQ(normal->rect.x, extra->rect.x - f.hud.kit().s(4) - f.hud.kit().buttonWidth("Normal"));
    EXPECT_EQ(normal->help, PromiseCard::forecastText(h.realm(), Rations::normal));
    EXPECT_FALSE(h.has("take-back-promise"));
    ASSERT_TRUE(h.find("promise-help"));
    EXPECT_EQ(
        h.find("promise-help")->help,
        "Promise at least Normal or Extra rations from the next dawn to the one after. Kept: +4 contentment "
        "for a day. Broken \u2014 rations cut or stores empty for more than a moment: \u22124 for a day, and "
        "the settlers remember why. One promise at a time.");
    ASSERT_TRUE(h.run("promise-extra"));
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{"{\"promise\":{\"_0\":3}}"});
    ASSERT_TRUE(st.promise);
    EXPECT_EQ(st.promise->level, Rations::extra);

    // Pending, with the rations below the promise: "Take back" and the amber reminder.
    st.rations = Rations::half;
    paintMood(h);
    EXPECT_FALSE(h.has("promise-normal"));
    ASSERT_TRUE(h.find("take-back-promise"));
    EXPECT_EQ(h.find("take-back-promise")->rect.x, w - f.hud.kit().buttonWidth("Take back"));
    EXPECT_EQ(h.find("take-back-promise")->help, "Free until dawn; once the day begins your word stands");
    EXPECT_EQ(inkOf(h.drawn, "Raise rations to Extra before dawn", f.hud.kit().metrics().tiny), amber);
    EXPECT_EQ(inkOf(h.drawn, "Promised:", f.hud.kit().metrics().tiny), muted);

    // Running: no button, the red warning instead.
    st.tick = st.promise->startTick + 10;
    paintMood(h);
    EXPECT_FALSE(h.has("take-back-promise"));
    EXPECT_FALSE(h.has("promise-extra"));
    EXPECT_FALSE(inkOf(h.drawn, "Raise rations", f.hud.kit().metrics().tiny));
    EXPECT_EQ(inkOf(h.drawn, "Rations are below your promise", f.hud.kit().metrics().tiny), red);

    // Broken and over: the outcome in red while it is reported, and the buttons are back.
    st.promise.reset();
    st.promiseOutcome = PromiseOutcome{Rations::extra, 2, false, st.tick, st.tick + 100, std::nullopt};
    paintMood(h);
    EXPECT_TRUE(h.has("promise-normal"));
    // (The mood factor's note says it too; the paragraph is the whole first line.)
    const auto statusLine = [&] {
        return f.hud.kit()
            .wrap(*PromiseCard::statusText(h.realm()), f.hud.kit().s(306), f.hud.kit().metrics().tiny)
            .front();
    };
    EXPECT_EQ(inkOf(h.drawn, statusLine(), f.hud.kit().metrics().tiny), red);
    st.promiseOutcome->kept = true;
    paintMood(h);
    EXPECT_EQ(inkOf(h.drawn, statusLine(), f.hud.kit().metrics().tiny), muted);

    // "Take back" withdraws a pending promise.
    st.promise = RationPromise{Rations::normal, st.tick, st.tick + 50, st.tick + 50 + 14400, std::nullopt};
    paintMood(h);
    ASSERT_TRUE(h.run("take-back-promise"));
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{"{\"withdrawPromise\":{}}"});
    EXPECT_FALSE(st.promise);
}

TEST(MoodPanel, PantryReserveRowAndNotes) {
    PanelHarness h;
    Fonts f(h);
    Simulation& sim = h.realm();
    setLarder(h, 13, 30);
    // Off by default: the "Off" segment is chosen and no note is shown.
    paintMood(h);
    EXPECT_EQ(inkOf(h.drawn, "Off", f.hud.kit().metrics().small), white);
    EXPECT_FALSE(inkOf(h.drawn, "meals above", f.hud.kit().metrics().tiny));
    ASSERT_TRUE(h.run("pantry-reserve-2"));
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{"{\"pantryReserve\":{\"_0\":24}}"});
    EXPECT_EQ(
        h.find("pantry-reserve-help")->help,
        "Meals workshops, mines and festivals may not take from the stores. The settlers still eat them; "
        "meals already on their way are not called back.");

    const struct {
        std::int64_t reserve;
        const char* spare;
    } spares[] = {{12, "1 meal above the reserve"}, {24, "0 meals above the reserve"}};
    for (const auto& c : spares) {
        sim.setPantryReserve(c.reserve);
        paintMood(h);
        EXPECT_EQ(inkOf(h.drawn, c.spare, f.hud.kit().metrics().tiny), muted) << c.spare;
        EXPECT_EQ(inkOf(h.drawn, std::to_string(c.reserve), f.hud.kit().metrics().small), white);
    }

    // A reserve that is not a step chooses no segment; buildings waiting on it offer the next step down.
    std::vector<std::int64_t> waiting;
    for (std::int64_t k = 0; k < 6; ++k)
        waiting.push_back(
            sim.placeBuildingUnchecked(BuildingType::woodcutter, Tile{6 + 3 * k, 6}, true, Facing::south));
    sim.setPantryReserve(30);
    sim.caches.reserveHeld = waiting;
    paintMood(h);
    for (const char* option : {"Off", "12", "24", "48"})
        EXPECT_EQ(inkOf(h.drawn, option, f.hud.kit().metrics().small), ink) << option;
    std::string names;
    for (std::size_t k = 0; k < 4; ++k)
        names += (k ? ", " : "") + std::string(h.building(waiting[k]).displayName()) + " #" +
                 std::to_string(waiting[k]);
    const std::string text = "Waiting on the reserve: " + names + " and 2 more";
    EXPECT_EQ(PantryReserve::waiting(sim).size(), 6u);
    const std::vector<std::string> wrapped =
        f.hud.kit().wrap(text, f.hud.kit().s(306), f.hud.kit().metrics().tiny);
    EXPECT_EQ(inkOf(h.drawn, wrapped.front(), f.hud.kit().metrics().tiny), amber);
    EXPECT_EQ(inkOf(h.drawn, wrapped.back(), f.hud.kit().metrics().tiny), amber);
    EXPECT_TRUE(wrapped.back().ends_with("and 2 more"));
    EXPECT_TRUE(h.shows("Lower reserve to 24"));
    ASSERT_TRUE(h.run("lower-pantry-reserve"));
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{"{\"pantryReserve\":{\"_0\":24}}"});
    EXPECT_EQ(PantryReserve::level(sim), 24);

    sim.setPantryReserve(12);
    sim.caches.reserveHeld = {waiting[0]};
    paintMood(h);
    EXPECT_TRUE(h.shows("Lower reserve to off"));
    ASSERT_TRUE(h.run("lower-pantry-reserve"));
    EXPECT_EQ(h.takeSent(), std::vector<std::string>{"{\"pantryReserve\":{\"_0\":0}}"});
    EXPECT_EQ(PantryReserve::level(sim), 0);
}

TEST(MoodPanel, RationsAndTitheRowsAndTheirOrders) {
    PanelHarness h;
    Fonts f(h);
    paintMood(h);
    // Unset rations count as normal, an unset tithe as none.
    EXPECT_EQ(inkOf(h.drawn, "Normal", f.hud.kit().metrics().small), white);
    EXPECT_EQ(inkOf(h.drawn, "No tithe", f.hud.kit().metrics().small), white);
    EXPECT_EQ(inkOf(h.drawn, "Gifts", f.hud.kit().metrics().small), ink);
    const std::vector<std::string> tail(h.lines.end() - 4, h.lines.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"Rations", "Tomorrow\u2019s promise", "Pantry reserve", "Tithe"}));
    const struct {
        const char* record;
        const char* sends;
    } rows[] = {
        {"rations-0", "{\"rations\":{\"_0\":0}}"},
        {"rations-3", "{\"rations\":{\"_0\":3}}"},
        {"tithe-0", "{\"tithe\":{\"_0\":-1}}"},
        {"tithe-4", "{\"tithe\":{\"_0\":3}}"},
        {"pantry-reserve-0", "{\"pantryReserve\":{\"_0\":0}}"},
    };
    for (const auto& r : rows) {
        ASSERT_TRUE(h.run(r.record)) << r.record;
        EXPECT_EQ(h.takeSent(), std::vector<std::string>{r.sends}) << r.record;
    }
    EXPECT_EQ(h.realm().state.tithe, Tithe::heavy);
    paintMood(h);
    EXPECT_EQ(inkOf(h.drawn, "Heavy", f.hud.kit().metrics().small), white);
    EXPECT_EQ(inkOf(h.drawn, "Extra", f.hud.kit().metrics().small), white);
}

TEST(MoodPanel, OpensInTheSideColumnAndScrollsWhenShort) {
    PanelHarness h;
    h.s().ui().panels().showMood = true;
    h.paint();
    EXPECT_TRUE(h.shows("Contentment 60"));
    EXPECT_TRUE(h.has("promise-extra"));
    PanelHarness low(testing::panelWorld(), 1280, 360);
    low.s().ui().panels().showMood = true;
    low.paint();
    EXPECT_TRUE(low.shows("Contentment 60"));
    EXPECT_TRUE(std::any_of(low.s().ui().hits().hudScrolls.begin(), low.s().ui().hits().hudScrolls.end(),
                            [](const HUDScroll& sc) { return sc.key == "mood"; }));
}

} // namespace
} // namespace om
