// The building card's rows that only some buildings have: a watchtower's land and watch, a home's
// residents, a barracks' soldiers and stockpiles, a lodge's service, the keep, a donkey farm's herd
// and a village green's festival.
#include "OstrelCore/Core/Text/AsciiText.hpp"
#include "OstrelCore/Introspection/BuildingCard.hpp"
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Introspection/InspectorText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/DonkeySystem/DonkeySystem.hpp"
#include "OstrelCore/Systems/Lodge/Lodge.hpp"
#include "OstrelCore/Systems/Muster/Barracks.hpp"
#include "OstrelCore/Systems/Residency/Residency.hpp"

#include <algorithm>
#include <cstdio>

namespace om::Inspector::Card {

namespace {

using Tone = InspectorRow::Tone;

// "Archers", "Swordsmen", "Festival Hosts": every word of the plural capitalized.
std::string capitalizedPlural(Profession p) {
    std::string text(plural(p));
    bool start = true;
    for (char& c : text) {
        if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        start = c == ' ';
    }
    return text;
}

void barracksRows(const Simulation& sim, const Building& b, Rows& rows) {
    const std::vector<std::int64_t> soldiers = Barracks::soldiers(sim, b.id);
    std::string kinds;
    for (const Profession kind : Barracks::kinds) {
        const auto n = std::count_if(soldiers.begin(), soldiers.end(), [&](std::int64_t id) {
            const Worker* w = sim.state.workers.find(id);
            return w && w->profession == kind;
        });
        if (n == 0) continue;
        if (!kinds.empty()) kinds += ", ";
        kinds += cat(static_cast<std::int64_t>(n), " ",
                     n == 1 ? AsciiText::lowerCase(name(kind)) : std::string(plural(kind)));
    }
    const auto total = static_cast<std::int64_t>(soldiers.size());
    rows.emplace_back(
        "Soldiers",
        cat(kinds.empty() ? std::string_view("None yet") : kinds, " · ", total, " / ", Barracks::maxSoldiers),
        std::nullopt, total == 0 ? Tone::dim : Tone::good);

    const std::int64_t coins = countOf(sim, b.inputs, Good::coin);
    const auto belowTop = std::count_if(soldiers.begin(), soldiers.end(), [&](std::int64_t id) {
        const Worker* w = sim.state.workers.find(id);
        return !w || !w->soldier || !w->soldier->tier || *w->soldier->tier <= 1;
    });
    if (coins > 0 || belowTop > 0)
        rows.emplace_back("Gold coins",
                          cat(coins, " purse", pluralS(coins), " for ranks · rank II costs 2, rank III 4"),
                          std::nullopt, coins == 0 ? Tone::dim : Tone::good);
    if (b.training)
        rows.emplace_back("Drilling", cat("A new ", AsciiText::lowerCase(name(*b.training))), std::nullopt,
                          Tone::good);
    if (b.hire)
        rows.emplace_back(
            "Hired",
            cat("A ", AsciiText::lowerCase(name(*b.hire)), " — the drillmaster starts the drill next"),
            std::nullopt, Tone::good);

    std::string kits;
    bool anyKit = false;
    for (const Profession kind : Barracks::kinds) {
        const std::int64_t ready = Barracks::kitsReady(sim, b, kind);
        anyKit = anyKit || ready > 0;
        if (!kits.empty()) kits += ", ";
        kits += cat(ready, " ", AsciiText::lowerCase(name(kind)));
    }
    rows.emplace_back("Kits ready", std::move(kits), std::nullopt, anyKit ? Tone::normal : Tone::dim);

    const auto thirsty =
        static_cast<std::int64_t>(std::count_if(soldiers.begin(), soldiers.end(), [&](std::int64_t id) {
            const Worker* w = sim.state.workers.find(id);
            return w && w->soldier && w->soldier->thirsty;
        }));
    if (thirsty > 0)
        rows.emplace_back(
            "Thirsty",
            cat(thirsty, " soldier", pluralS(thirsty), " without beer — bring beer from a Brewery"),
            std::nullopt, Tone::bad);

    const std::vector<Profession> allowed = Barracks::allowed(b);
    std::string stockpiles;
    if (allowed.size() == Barracks::kinds.size()) {
        stockpiles = "Every kind";
    } else if (std::equal(allowed.begin(), allowed.end(), Barracks::defaultKinds.begin(),
                          Barracks::defaultKinds.end())) {
        stockpiles = "Every kind but the Ostrelguard (switch it on — it costs gold coins)";
    } else {
        for (const Profession kind : allowed) {
            if (!stockpiles.empty()) stockpiles += ", ";
            stockpiles += capitalizedPlural(kind);
        }
    }
    rows.emplace_back("Stockpiles", cat(stockpiles, " kits"));
}

void lodgeRows(const Simulation& sim, const Building& b, Rows& rows) {
    const Lodge::StatusLine line = Lodge::statusLine(sim, b);
    rows.emplace_back("Service", cat(line.en, " · ", line.cz), std::nullopt, line.tone);
    for (const std::int64_t id : Lodge::posted(sim, b.id))
        if (const Worker* w = sim.state.workers.find(id))
            rows.emplace_back("Posted", cat(w->name, " – ", name(w->profession)), EntityRef::worker(id));
    if (b.lodge) {
        const std::int64_t now = sim.state.tick;
        if (b.lodge->mealDue && *b.lodge->mealDue > now && Lodge::service(sim, b).supplies())
            rows.emplace_back("Next meal",
                              cat("in ", duration(*b.lodge->mealDue - now), " — one a minute while manned"));
        if (b.lodge->mealsServed.value_or(0) > 0)
            rows.emplace_back("Meals served", cat(*b.lodge->mealsServed), std::nullopt, Tone::dim);
    }
    rows.emplace_back("Supply",
                      cat("Posted soldiers refill sortie supplies and drink within ", fixed0(5.0), " tiles"),
                      std::nullopt, Tone::dim);
    rows.emplace_back("Land", "Does not claim land · Nezabírá území", std::nullopt, Tone::dim);
}

void donkeyFarmRows(const Simulation& sim, const Building& b, Rows& rows) {
    const std::int64_t herd = DonkeySystem::herd(sim, b);
    const std::int64_t stalled = b.herdStalls.value_or(0);
    const std::int64_t hungry = b.herdHungry.value_or(0);
    const bool fed = DonkeySystem::isFed(b);
    rows.emplace_back("Pack donkeys",
                      cat(herd, " of ", DonkeySystem::perFarm, " · ", stalled, " in the stalls, ",
                          herd - stalled, " out on the roads"),
                      std::nullopt, herd > 0 || fed ? Tone::good : Tone::warn);
    std::string trough = cat(b.trough.value_or(0), " of ", DonkeySystem::troughCap, " meals");
    if (hungry >= 1) trough += cat(" · ", hungry, " hungry, staying in");
    rows.emplace_back("Trough", std::move(trough), std::nullopt, hungry >= 1 ? Tone::warn : Tone::normal);
    if (!fed && DonkeySystem::needsFeeding(sim, b)) {
        std::string feeding = cat("A staffed farm fills the trough with ", DonkeySystem::mealsPerFeed,
                                  " meals from each sack of grain and jug of water");
        if (herd < DonkeySystem::perFarm) feeding += cat(", and raises ", DonkeySystem::perCycle, " foals");
        rows.emplace_back("Feeding", std::move(feeding), std::nullopt, Tone::warn);
    }
    rows.emplace_back("Work",
                      cat("By day donkeys haul on Paved and High Roads, ", DonkeySystem::tripCapacity,
                          " goods a trip; at night they come home to eat and sleep"),
                      std::nullopt, Tone::dim);
}

std::string_view restText(const Worker& w) {
    switch (w.rest->stage) {
    case RestState::Stage::asleep:
        return "Asleep";
    case RestState::Stage::toBed:
        return "Coming home";
    case RestState::Stage::backToWork:
        return "Off to work";
    }
    return "";
}

} // namespace

void watchtowerRows(const Simulation& sim, const Building& b, Rows& rows) {
    if (b.type != BuildingType::watchtower) return;
    rows.emplace_back("Land", cat("Claimed ", b.territoryRadius(), " tiles around"), std::nullopt,
                      Tone::good);
    if (!b.workers.empty())
        rows.emplace_back("Watch", "Drives off wolves within 7 tiles, shakes raiders nearby", std::nullopt,
                          Tone::good);
    else
        rows.emplace_back("Watch", "None — without a warden, wolves and raiders are not driven off",
                          std::nullopt, Tone::warn);
    for (InspectorRow& row : towerRows(sim, b))
        rows.push_back(std::move(row));
}

void homeRows(const Simulation& sim, const Building& b, Rows& rows) {
    if (!b.isDwelling()) return;
    std::vector<const Worker*> residents;
    sim.state.workers.forEach([&](std::int64_t, const Worker& w) {
        if (w.home == b.id) residents.push_back(&w);
    });
    const auto n = static_cast<std::int64_t>(residents.size());
    rows.emplace_back("Residents", cat(n, " / ", b.housing()), std::nullopt,
                      b.housing() <= n ? Tone::warn : Tone::normal);
    for (std::size_t i = 0; i < residents.size() && i < 8; ++i) {
        const Worker& w = *residents[i];
        rows.emplace_back("Lives here", cat(w.name, " – ", w.rest ? restText(w) : name(w.profession)),
                          EntityRef::worker(w.id));
    }
    const std::map<std::int64_t, std::int64_t> guests = Residency::idleSleepers(sim);
    if (const auto found = guests.find(b.id); found != guests.end() && found->second > 0)
        rows.emplace_back("Guests", cat(found->second, " settlers without work spending the night"));
}

void serviceRows(const Simulation& sim, const Building& b, Rows& rows) {
    switch (b.type) {
    case BuildingType::barracks:
        barracksRows(sim, b, rows);
        break;
    case BuildingType::roadwatchLodge:
        lodgeRows(sim, b, rows);
        break;
    case BuildingType::ostrelwardKeep:
        for (InspectorRow& row : keepRows(sim, b))
            rows.push_back(std::move(row));
        break;
    case BuildingType::donkeyFarm:
        donkeyFarmRows(sim, b, rows);
        break;
    default:
        break;
    }
}

void festivalRows(const Simulation& sim, const Building& b, Rows& rows) {
    if (b.spec().production.kind != ProductionKind::Case::festival) return;
    const std::int64_t now = sim.state.tick;
    const std::optional<WorldState::Festival>& festival = sim.state.festival;
    if (festival && festival->endTick > now) {
        const std::int64_t left = festival->endTick - now;
        if (festival->green == b.id) {
            char seconds[8];
            std::snprintf(seconds, sizeof seconds, "%02d", static_cast<int>(left / 20 % 60));
            rows.emplace_back("Festival",
                              cat("Under way here — ", left / 1200, ":", std::string_view(seconds), " left"),
                              std::nullopt, Tone::good);
        } else {
            rows.emplace_back("Festival", "Under way elsewhere", std::nullopt, Tone::good);
        }
        rows.emplace_back("Effect", "Everyone works a third faster");
    } else {
        rows.emplace_back("Next festival", "Needs 1 cloth, 1 mead and 2 meals");
    }
    rows.emplace_back("Festivals held", cat(b.producedCount));
}

} // namespace om::Inspector::Card
