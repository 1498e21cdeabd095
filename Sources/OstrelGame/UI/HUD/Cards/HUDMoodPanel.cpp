// The contentment card of the side column: how content the settlers are and where that is heading, the
// mood factors, and the settlement-wide policies that move it (rations, tomorrow's promise, the pantry
// reserve and the tithe). Everything follows from the realm's state on the frame it is drawn.
#include "OstrelCore/MatchView/SettlementView.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/UI/HUD/Cards/PromiseCard.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/HUD/HUDTexts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace om {

namespace {

constexpr std::uint32_t moodInk = 0x3B2B21, moodMuted = 0x6B5745, moodGreen = 0x4D8545, moodAmber = 0xC78521,
                        moodRed = 0xBD4033;

// A double as a whole number, halves away from zero.
std::string moodWhole(double v) { return std::to_string(std::llround(v)); }

std::uint32_t moodTrendRGB(double target) {
    if (target >= 65) return moodGreen;
    if (target >= 45) return moodAmber;
    return moodRed;
}

std::string_view moodNewcomerNote(const Simulation& sim) {
    switch (MatchView::migration(sim)) {
    case MigrationPace::arriving:
        return "Newcomers are arriving";
    case MigrationPace::slow:
        return "Newcomers come slowly, work drags \u2014 raise it above 50";
    case MigrationPace::trickle:
        break;
    }
    return "Only a trickle of newcomers; work and walking are slow";
}

struct MoodWorkLine {
    double work; // work factor
    double walk; // walking percentage
};

// What the popularity does to work and walking, where it does anything.
std::optional<MoodWorkLine> moodWorkLine(std::optional<double> popularity) {
    if (!popularity) return std::nullopt;
    const double p = *popularity;
    if (p >= 80) return MoodWorkLine{7.0 / 6.0, 105};
    if (p >= 50) return std::nullopt;
    if (p >= 35) return MoodWorkLine{0.9, 95};
    if (p >= 20) return MoodWorkLine{0.75, 85};
    return MoodWorkLine{2.0 / 3.0, 75};
}

// A factor's points: "0" for exactly none, else signed with no decimals ("%+.0f").
std::string moodValueText(double value) {
    if (value == 0) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%+.0f", value);
    return buf;
}

const std::string& moodPromiseHelp() {
    static const std::string text =
        "Promise at least Normal or Extra rations from the next dawn to the one after. Kept: +" +
        moodWhole(MatchView::promiseMood) +
        " contentment for a day. Broken \u2014 rations cut or stores empty for more than a moment: \u2212" +
        moodWhole(MatchView::promiseMood) +
        " for a day, and the settlers remember why. One promise at a time.";
    return text;
}

// A labelled row of segments, one per level, the current one chosen; a segment sends the order for its
// level. Returns the height used.
template <class Level, class Order>
int moodChoiceRow(HUDKit& hud, std::string_view label, std::string_view key, Level now, int x, int y,
                  int width) {
    GameSession* ses = &hud.session();
    const UIFont& font = hud.metrics().tinyBold;
    hud.canvas().text(label, x, y, font, moodInk, 1);
    int cy = y + font.lineHeight + hud.s(2);
    cy += hud.segmented(
        HUDTexts::caseNames<Level>(), static_cast<int>(enumIndex(now)), x, cy, width, key,
        [ses](int i) { ses->act(PlayerCommand(Order{allCases<Level>()[static_cast<std::size_t>(i)]})); });
    return cy + hud.s(4) - y;
}

} // namespace

int HUDSettlementCards::moodPanel(int x, int y, int width) {
    GameSession* ses = &session;
    const Simulation& realm = sim();
    const WorldState& st = realm.state;

    // The card's texts are written into storage kept from frame to frame.
    static std::string titleText, trend, workText, supper;
    titleText.assign("Contentment ").append(moodWhole(st.popularity.value_or(60.0)));
    c->text(titleText, x, y, title, moodInk, 1);
    const double target = MatchView::targetPopularity(realm);
    trend.assign("\u2192 ").append(moodWhole(target));
    const int trendW = bold.width(trend);
    c->text(trend, x + width - trendW, y + s(2), bold, moodTrendRGB(target), 1);
    hit({x + width - trendW, y, trendW, title.lineHeight}, "mood-trend", "Where contentment is heading",
        [] {});
    int cy = y + title.lineHeight;

    const std::string_view newcomerNote = moodNewcomerNote(realm);
    cy += para(newcomerNote, x, cy, width, nullptr, moodMuted, true);
    if (const auto work = moodWorkLine(st.popularity)) {
        workText.assign("Work ")
            .append(moodWhole(100 * work->work))
            .append("% \u00B7 walking ")
            .append(moodWhole(work->walk))
            .append("%");
        cy += para(workText, x, cy, width, nullptr, work->work < 1 ? moodAmber : moodGreen, true);
    }
    cy += s(6);
    note(titleText);
    note(newcomerNote);

    static std::vector<MoodFactor> factors; // kept from frame to frame
    MatchView::moodFactors(realm, factors);
    for (const MoodFactor& f : factors) {
        const std::string value = moodValueText(f.value);
        const int valueW = smallBold.width(value);
        c->text(f.name, x, cy, smallBold, moodInk, 1, false, s(68));
        c->text(value, x + width - valueW, cy, smallBold,
                f.value > 0 ? moodGreen : (f.value < 0 ? moodRed : moodMuted), 1);
        c->text(f.note, x + s(72), cy + s(1), tiny, moodMuted, 1, false, width - s(72) - valueW - s(6));
        cy += smallBold.lineHeight + s(2);
        note(join({f.name, " ", f.note, " ", value}));
    }
    divider(x, cy + s(3), width);
    cy += s(8);

    cy += moodChoiceRow<Rations, Orders::Rations>(kit, "Rations", "rations",
                                                  st.rations.value_or(Rations::normal), x, cy, width);

    // Supper forecast.
    {
        const SupperForecast f = MatchView::supperForecast(realm);
        std::uint32_t rgb = moodAmber;
        if (f.perMinute > 0) {
            const double minutes = static_cast<double>(f.meals) / f.perMinute;
            rgb = minutes < 3 ? moodRed : (minutes < 8 ? moodAmber : moodMuted);
        }
        f.summary(supper);
        const int ph = para(supper, x, cy, width, nullptr, rgb, true);
        hit({x, cy, width, ph}, "supper",
            "Free food only (nothing already promised), at today's population and rations. "
            "Harvests and bakeries still at work are not counted.",
            [] {});
        cy += ph + s(6);
    }

    // Tomorrow's promise: its label, the buttons on the same line, then its texts.
    constexpr std::string_view promiseLabel = "Tomorrow\u2019s promise";
    c->text(promiseLabel, x, cy, tinyBold, moodInk, 1);
    hit({x, cy, tinyBold.width(promiseLabel), tinyBold.lineHeight}, "promise-help", moodPromiseHelp(), [] {});
    const auto& promise = st.promise;
    if (!promise) {
        int edge = x + width;
        for (auto level = MatchView::promiseLevels.rbegin(); level != MatchView::promiseLevels.rend();
             ++level) {
            const std::string_view levelName = name(*level);
            edge -= buttonWidth(levelName) + s(4);
            static std::array<std::string, enumCount<Rations>> forecasts; // kept, one per level
            std::string& forecast = forecasts[enumIndex(*level)];
            PromiseCard::forecastText(realm, *level, forecast);
            button(levelName, edge, cy - s(3), std::nullopt, std::nullopt, nullptr, Style::plain, true,
                   join({"promise-", caseName(*level)}), forecast,
                   [ses, r = *level] { ses->orders().makePromise(r); });
        }
    } else if (promise->isPending(st.tick)) {
        button("Take back", x + width - buttonWidth("Take back"), cy - s(3), std::nullopt, std::nullopt,
               nullptr, Style::plain, true, "take-back-promise",
               "Free until dawn; once the day begins your word stands",
               [ses] { ses->orders().withdrawPromise(); });
    }
    cy += smallBold.lineHeight + s(8);
    static std::string status, forecast;
    if (PromiseCard::statusText(realm, status)) {
        const auto& outcome = st.promiseOutcome;
        const bool broken = !promise && outcome && outcome->isRecent(st.tick) && !outcome->kept;
        cy += para(status, x, cy, width, nullptr, broken ? moodRed : moodMuted, true) + s(2);
    }
    if (promise) {
        const MatchView::PromiseForecast f = MatchView::promiseForecast(realm, promise->level);
        PromiseCard::forecastText(realm, promise->level, forecast);
        cy += para(forecast, x, cy, width, nullptr, f.have < f.need ? moodAmber : moodMuted, true) + s(2);
        if (st.rations.value_or(Rations::normal) < promise->level) {
            if (promise->isPending(st.tick))
                cy += para(join({"Raise rations to ", name(promise->level), " before dawn"}), x, cy, width,
                           nullptr, moodAmber, true) +
                      s(2);
            else
                cy += para("Rations are below your promise \u2014 it breaks at the next meal", x, cy, width,
                           nullptr, moodRed, true) +
                      s(2);
        }
    }

    // Pantry reserve.
    cy += s(4);
    const std::int64_t reserve = MatchView::pantryReserve(realm);
    c->text("Pantry reserve", x, cy + s(4), tinyBold, moodInk, 1);
    hit({x, cy, tinyBold.width("Pantry reserve"), tinyBold.lineHeight + s(8)}, "pantry-reserve-help",
        "Meals workshops, mines and festivals may not take from the stores. The settlers still eat "
        "them; meals already on their way are not called back.",
        [] {});
    {
        static const std::vector<std::string> options = [] { // made once
            std::vector<std::string> all;
            for (const std::int64_t step : MatchView::pantryReserveSteps)
                all.push_back(step == 0 ? "Off" : std::to_string(step));
            return all;
        }();
        std::optional<int> selected;
        for (std::size_t i = 0; i < MatchView::pantryReserveSteps.size(); ++i)
            if (MatchView::pantryReserveSteps[i] == reserve) selected = static_cast<int>(i);
        cy += segmented(options, selected, x + width - s(170), cy, s(170), "pantry-reserve",
                        [ses](int i) {
                            ses->act(PlayerCommand(Orders::PantryReserve{
                                MatchView::pantryReserveSteps[static_cast<std::size_t>(i)]}));
                        }) +
              s(4);
    }
    if (reserve > 0) {
        const std::vector<MatchView::PantryWaiting> waiting = MatchView::pantryWaiting(realm);
        if (!waiting.empty()) {
            std::string text = "Waiting on the reserve: ";
            for (std::size_t i = 0; i < waiting.size() && i < 4; ++i) {
                if (i > 0) text += ", ";
                text += waiting[i].name;
            }
            if (waiting.size() > 4) text += " and " + std::to_string(waiting.size() - 4) + " more";
            cy += para(text, x, cy, width, nullptr, moodAmber, true) + s(2);
            const std::int64_t lower = MatchView::pantryReserveBelow(reserve);
            const UIRect b =
                button(join({"Lower reserve to ", lower == 0 ? std::string("off") : std::to_string(lower)}),
                       x, cy, std::nullopt, std::nullopt, nullptr, Style::plain, true, "lower-pantry-reserve",
                       std::nullopt, cmd(PlayerCommand(Orders::PantryReserve{lower})));
            cy += b.h + s(4);
        } else {
            const std::int64_t spare = MatchView::pantrySpare(realm);
            cy += para(join({std::to_string(spare), " meal", spare == 1 ? "" : "s",
                             " above the reserve for workshops and mines"}),
                       x, cy, width, nullptr, moodMuted, true) +
                  s(4);
        }
    }

    cy += moodChoiceRow<Tithe, Orders::Tithe>(kit, "Tithe", "tithe", st.tithe.value_or(Tithe::none), x, cy,
                                              width);
    cy += para(
        "A tithe brings gold bars to the hall but sours the mood; gifts cost gold and cheer everyone up. "
        "Bigger rations eat through the stores faster.",
        x, cy, width, nullptr, moodMuted, true);

    note("Rations");
    note(promiseLabel);
    note("Pantry reserve");
    note("Tithe");
    return cy - y;
}

} // namespace om
