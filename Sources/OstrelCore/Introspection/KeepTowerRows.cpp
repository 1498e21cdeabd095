// The rows of the two defence buildings that soldiers man: the keep's construction stages, the
// finished keep's garrison and supplies, and a lookout tower's archers and enlargement.
#include "OstrelCore/Introspection/Inspector.hpp"
#include "OstrelCore/Introspection/InspectorText.hpp"
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelCore/Systems/LookoutWatch/LookoutWatch.hpp"
#include "OstrelCore/Systems/OstrelwardKeep/OstrelwardKeep.hpp"
#include "OstrelCore/Systems/WorldSystems/StagedConstruction.hpp"

#include <array>

namespace om::Inspector {

namespace {

using Tone = InspectorRow::Tone;

// One "Posted" row per soldier that still exists, linked to him; `note` may add to the text.
template <class Note>
void postedRows(const Simulation& sim, const std::vector<std::int64_t>& ids, std::vector<InspectorRow>& rows,
                Note note) {
    for (const std::int64_t id : ids) {
        const Worker* w = sim.state.workers.find(id);
        if (!w) continue;
        rows.emplace_back("Posted", cat(w->name, " – ", name(w->profession), note(*w)),
                          EntityRef::worker(id));
    }
}

// The keep's service in the garrison row, by `KeepService::Kind` (the grace's English is written with
// the time left).
struct KeepWords {
    std::string_view english;
    std::string_view czech;
    Tone tone;
};
constexpr std::array<KeepWords, 5> keepWords{{{"", "došlo jídlo", Tone::warn},
                                              {"under construction", "ve výstavbě", Tone::dim},
                                              {"unmanned", "neobsazena", Tone::dim},
                                              {"supplied", "zásobena", Tone::good},
                                              {"supply stopped", "zásobování zastaveno", Tone::bad}}};

} // namespace

std::vector<InspectorRow> keepStageRows(const Simulation& sim, const Building& keep,
                                        const ConstructionState& state) {
    std::vector<InspectorRow> rows;
    const StagedConstruction::Stages* stages =
        BuildingCatalog::constructionStages(BuildingType::ostrelwardKeep);
    const std::vector<OstrelwardKeep::Stage>& names = OstrelwardKeep::stages();
    const std::int64_t current = stages ? StagedConstruction::stage(*stages, state) : -1;
    for (std::size_t i = 0; stages && i < stages->size() && i < names.size(); ++i) {
        const auto index = static_cast<std::int64_t>(i);
        std::string caption = cat(names[i].name, " · ", names[i].czech);
        if (index < current) {
            rows.emplace_back(std::move(caption), "Built · Hotovo", std::nullopt, Tone::good);
        } else if (index == current) {
            const std::vector<GoodAmount> missing = StagedConstruction::stageMissing(sim, keep);
            if (missing.empty())
                rows.emplace_back(std::move(caption), "Materials on site — building · Stavba probíhá",
                                  std::nullopt, Tone::good);
            else
                rows.emplace_back(std::move(caption),
                                  cat(names[i].name, ": ", goodsList(missing, true), " missing"),
                                  std::nullopt, Tone::warn);
        } else {
            rows.emplace_back(std::move(caption), cat("Later: ", goodsList((*stages)[i], false)),
                              std::nullopt, Tone::dim);
        }
    }
    if (state.isPaused())
        rows.emplace_back("Paused", "Construction paused · Stavba pozastavena", std::nullopt, Tone::warn);
    rows.emplace_back("Garrison", "Opens when the walkway is finished — no land claimed · Nezabírá území",
                      std::nullopt, Tone::dim);
    return rows;
}

std::vector<InspectorRow> keepRows(const Simulation& sim, const Building& keep) {
    using K = KeepService::Kind;
    std::vector<InspectorRow> rows;
    const std::vector<std::int64_t>& garrison = sim.keepGarrison(keep.id);
    const auto n = static_cast<std::int64_t>(garrison.size());
    const std::int64_t meals = sim.units(keep.inputs, Goods::meals) / 2;
    const std::int64_t drinks = sim.units(keep.inputs, Goods::soldiersDrink) / 2;
    const KeepService service = sim.keepService(keep.id);

    const KeepWords& words = keepWords[static_cast<std::size_t>(service.kind)];
    const std::string english =
        service.kind == K::grace
            ? cat("out of meals — ", duration(service.until - sim.state.tick), " of grace")
            : std::string(words.english);
    const std::string_view czech = words.czech;
    const Tone tone = words.tone;
    const std::int64_t cap = OstrelwardKeep::garrisonCap;
    rows.emplace_back("Garrison",
                      cat("Garrison ", n, "/", cap, " · ", english, " · Posádka ", n, "/", cap, " · ", czech),
                      std::nullopt, tone);

    std::string mealText = cat(meals, " / ", OstrelwardKeep::mealTarget);
    if (n > 0)
        mealText += cat(" · about ", OstrelwardKeep::mealInterval / 20 * meals / 60, " min of supplies");
    rows.emplace_back("Meals", std::move(mealText), std::nullopt, meals == 0 ? Tone::warn : Tone::normal);
    rows.emplace_back(
        "Beer",
        cat(drinks, " / ", OstrelwardKeep::beerTarget,
            service.inService() ? " · the garrison drinks here" : " · soldiers drink at the barracks"),
        std::nullopt, drinks == 0 ? Tone::warn : Tone::normal);
    postedRows(sim, garrison, rows, [](const Worker&) { return ""; });
    rows.emplace_back("Land", "Does not claim land · Nezabírá území", std::nullopt, Tone::dim);
    return rows;
}

std::vector<InspectorRow> towerRows(const Simulation& sim, const Building& tower) {
    std::vector<InspectorRow> rows;
    const std::vector<std::int64_t>& archers = sim.towerGarrison(tower.id);
    const auto count = static_cast<std::int64_t>(archers.size());
    std::string value = cat(count, " / ", LookoutWatch::capacity(tower.level), " · shoot up to ",
                            fixed0(LookoutWatch::archerReach(tower.level)), " tiles from the platform");
    if (count == 0) value += " · select archers and post them here";
    rows.emplace_back("Archers", std::move(value), std::nullopt, count == 0 ? Tone::dim : Tone::good);
    postedRows(sim, archers, rows,
               [&](const Worker& w) { return sim.towerAboard(w) ? std::string_view() : " (climbing up)"; });
    if (tower.level > 0) {
        rows.emplace_back("Built of", "Stone · Kamenná strážní věž", std::nullopt, Tone::good);
    } else if (!tower.upgrade) {
        if (const std::optional<std::vector<GoodAmount>> cost = tower.upgradeCost())
            rows.emplace_back("Upgrade",
                              cat("Stone Watchtower · Kamenná strážní věž: ", goodsList(*cost, false),
                                  " · room for ", LookoutWatch::capacity(1), " archers, +6 tiles of land"),
                              std::nullopt, Tone::dim);
    }
    return rows;
}

} // namespace om::Inspector
