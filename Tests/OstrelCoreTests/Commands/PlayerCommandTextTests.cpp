// The order vocabulary's text form: every order written and read back, golden texts, the reader's
// refusals and the bounds it keeps on untrusted text.
#include "OstrelCore/Commands/PlayerCommand.hpp"
#include "OstrelCore/Core/Json/Json.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace om {
namespace {

namespace O = Orders;

// One order of each kind, with payloads away from their defaults and every optional present.
std::vector<PlayerCommand> everyOrder() {
    const std::vector<std::int64_t> ids{12, 15};
    return {
        O::Build{BuildingType::sawmill, {3, 4}, Facing::northWest},
        O::Road{{3, 4}, {9, 4}, true},
        O::Waypost{{-2, 7}},
        O::Wall{{1, 2}, {5, 2}, WallKind::stone},
        O::RemoveWall{{6, 6}},
        O::TradeFlag{{7, 1}},
        O::Survey{{11, 12}},
        O::Rotate{5, Facing::north},
        O::Demolish{9},
        O::RemoveRoad{4},
        O::RemoveFlag{8},
        O::Undo{},
        O::CycleOneWay{3},
        O::UpgradeRoad{2},
        O::OrderRoadUpgrade{2, true},
        O::AutoPave{RoadLevel::highRoad},
        O::UpgradeSoldiers{ids},
        O::GarrisonKeep{ids, 7},
        O::GarrisonTower{ids, 8},
        O::OccupyTower{ids, 2, 31},
        O::March{ids, {20, 21}},
        O::GarrisonWalls{ids},
        O::PostToLodge{ids, 6},
        O::DismissSoldier{12},
        O::HireSoldier{4, Profession::crossbowman},
        O::Training{4, std::vector<Profession>{Profession::archer, Profession::spearman}},
        O::ReleaseLodge{6},
        O::StandDownTower{8},
        O::StandDownKeep{7},
        O::TowerUpgrade{8, true},
        O::Construction{3, true},
        O::Work{3, true},
        O::Policy{5, Good::plank, StoragePolicy::prefer},
        O::Accepts{5, Good::stone, false},
        O::WorkRate{6, WorkRate::quarter},
        O::WorkplaceUpgrade{10, true},
        O::Makes{11, std::vector<Good>{Good::axe, Good::saw}},
        O::HallUpgrade{true},
        O::HomeUpgrade{12, true},
        O::Priority{13, BuildingPriority::critical},
        O::WorkPriority{{EntityRef::Kind::segment, 14}, WorkPriority::high},
        O::ActivateBlueprint{15},
        O::TradeRoad{16, 1, Good::bread, Good::iron},
        O::StopTradeRoute{2},
        O::PauseTradeRoute{2, true},
        O::TradeGoods{2, Good::fish, Good::coal},
        O::AcceptTrade{1, 3},
        O::DeclineTrade{2, 4},
        O::GlobalPriority{PriorityCategory::equipment, PriorityLevel::high},
        O::PantryReserve{24},
        O::Rations{Rations::extra},
        O::Tithe{Tithe::gifts},
        O::AdvanceChapter{},
        O::Promise{Rations::normal},
        O::WithdrawPromise{},
        O::Relation{2, DiploStatus::treaty},
        O::Pace{4},
        O::AiPlays{true},
    };
}

TEST(PlayerCommandText, EveryOrderReadsBackEqualAndInDeclarationOrder) {
    const std::vector<PlayerCommand> orders = everyOrder();
    ASSERT_EQ(orders.size(), PlayerCommand::orderCount);
    ASSERT_EQ(PlayerCommand::orderCount, 58u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const PlayerCommand& order = orders[i];
        EXPECT_EQ(order.order.index(), i) << order.name();
        names.insert(std::string(order.name()));
        const std::string text = order.text();
        EXPECT_EQ(text.find(' '), std::string::npos) << text;
        const std::optional<PlayerCommand> back = PlayerCommand::fromText(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, order) << text;
        EXPECT_EQ(back->text(), text);
    }
    EXPECT_EQ(names.size(), 58u);
}

TEST(PlayerCommandText, GoldenTexts) {
    const std::vector<std::pair<PlayerCommand, std::string>> cases{
        {O::Road{{3, 4}, {9, 4}, false},
         R"({"road":{"from":{"x":3,"y":4},"to":{"x":9,"y":4},"oneWay":false}})"},
        {O::GarrisonKeep{{12, 15}, 7}, R"({"garrisonKeep":{"_0":[12,15],"keep":7}})"},
        {O::Build{BuildingType::woodcutter, {5, 6}, Facing::southWest},
         R"({"build":{"_0":"woodcutter","_1":{"x":5,"y":6},"_2":5}})"},
        {O::Undo{}, R"({"undo":{}})"},
        {O::Relation{1, DiploStatus::war}, R"({"relation":{"realm":1,"_1":"war"}})"},
        {O::Training{3, std::nullopt}, R"({"training":{"barracks":3}})"},
        {O::TradeGoods{2, Good::bread, std::nullopt}, R"({"tradeGoods":{"_0":2,"give":"bread"}})"},
        {O::WorkPriority{{EntityRef::Kind::building, 4}, WorkPriority::low},
         R"({"workPriority":{"_0":{"building":{"_0":4}},"_1":0}})"},
        {O::Wall{{0, 0}, {2, 0}, WallKind::palisade},
         R"({"wall":{"from":{"x":0,"y":0},"to":{"x":2,"y":0},"_2":1}})"},
        {O::Tithe{Tithe::gifts}, R"({"tithe":{"_0":-1}})"},
        {O::WorkRate{6, WorkRate::half}, R"({"workRate":{"_0":6,"_1":50}})"},
        {O::GlobalPriority{PriorityCategory::storage, PriorityLevel::low},
         R"({"globalPriority":{"_0":"storage","_1":0}})"},
    };
    for (const auto& [order, text] : cases) {
        EXPECT_EQ(order.text(), text);
        EXPECT_EQ(PlayerCommand::fromText(text), order) << text;
    }
}

// Every case of each enumeration an order carries survives the text form.
TEST(PlayerCommandText, EveryEnumerationValueReadsBack) {
    std::vector<PlayerCommand> orders;
    for (const BuildingType t : allCases<BuildingType>())
        orders.push_back(O::Build{t, {1, 1}, Facing::south});
    for (const Facing f : allCases<Facing>())
        orders.push_back(O::Rotate{1, f});
    for (const WallKind k : allCases<WallKind>())
        orders.push_back(O::Wall{{0, 0}, {1, 0}, k});
    for (const RoadLevel l : allCases<RoadLevel>())
        orders.push_back(O::AutoPave{l});
    for (const WorkRate r : allCases<WorkRate>())
        orders.push_back(O::WorkRate{1, r});
    for (const BuildingPriority p : allCases<BuildingPriority>())
        orders.push_back(O::Priority{1, p});
    for (const WorkPriority p : allCases<WorkPriority>())
        for (const EntityRef::Kind k : allCases<EntityRef::Kind>())
            orders.push_back(O::WorkPriority{{k, 3}, p});
    for (const PriorityCategory c : allCases<PriorityCategory>())
        for (const PriorityLevel l : allCases<PriorityLevel>())
            orders.push_back(O::GlobalPriority{c, l});
    for (const Rations r : allCases<Rations>())
        orders.push_back(O::Rations{r});
    for (const Tithe t : allCases<Tithe>())
        orders.push_back(O::Tithe{t});
    for (const DiploStatus s : allCases<DiploStatus>())
        orders.push_back(O::Relation{1, s});
    for (const Profession p : allCases<Profession>())
        orders.push_back(O::HireSoldier{1, p});
    for (const Good g : allCases<Good>())
        for (const StoragePolicy p : allCases<StoragePolicy>())
            orders.push_back(O::Policy{1, g, p});
    for (const PlayerCommand& order : orders)
        EXPECT_EQ(PlayerCommand::fromText(order.text()), order) << order.text();
}

TEST(PlayerCommandText, AbsentOptionalsAreLeftOutAndNullReadsAsAbsent) {
    const std::vector<std::pair<std::string, PlayerCommand>> cases{
        {R"({"training":{"barracks":3}})", O::Training{3, std::nullopt}},
        {R"({"training":{"barracks":3,"_1":null}})", O::Training{3, std::nullopt}},
        {R"({"makes":{"_0":2}})", O::Makes{2, std::nullopt}},
        {R"({"tradeRoad":{"post":1,"realm":2,"give":"log"}})", O::TradeRoad{1, 2, Good::log, std::nullopt}},
        {R"({"tradeGoods":{"take":null,"give":"log","_0":1}})", O::TradeGoods{1, Good::log, std::nullopt}},
    };
    for (const auto& [text, order] : cases) {
        EXPECT_EQ(PlayerCommand::fromText(text), order) << text;
        EXPECT_EQ(PlayerCommand::fromText(order.text()), order);
    }
    EXPECT_EQ(PlayerCommand(O::Training{3, std::nullopt}).text(), R"({"training":{"barracks":3}})");
}

TEST(PlayerCommandText, KeysInAnyOrderAndStrangersArePassedOver) {
    EXPECT_EQ(PlayerCommand::fromText(
                  R"({"x":1,"road":{"oneWay":true,"to":{"y":4,"x":9},"from":{"x":3,"y":4},"q":0}})"),
              PlayerCommand(O::Road{{3, 4}, {9, 4}, true}));
    EXPECT_EQ(PlayerCommand::fromText(R"({"undo":{},"notAnOrder":5})"), PlayerCommand(O::Undo{}));
}

TEST(PlayerCommandText, TextsThatAreNoOrder) {
    const std::vector<std::string> texts{
        "",
        "not json",
        "[]",
        "{}",
        R"({"undo":null})",
        R"({"undo":true})",
        R"({"undo":{},"advanceChapter":{}})",
        R"({"build":{"_0":"woodcutter","_1":{"x":1,"y":1}}})",              // "_2" missing
        R"({"build":{"_0":"woodcutter","_1":{"x":1,"y":1},"_2":"south"}})", // a facing by name
        R"({"build":{"_0":"castle","_1":{"x":1,"y":1},"_2":0}})",           // no such type
        R"({"wall":{"from":{"x":0,"y":0},"to":{"x":1,"y":0},"_2":0}})",     // no wall kind 0
        R"({"demolish":{"building":"7"}})",
        R"({"demolish":{"building":1.5}})",
        R"({"pace":{"_0":true}})",
        R"({"workPriority":{"_0":{"building":{"_0":1},"worker":{"_0":1}},"_1":1}})",
        R"({"undo":{}} trailing)",
    };
    for (const std::string& text : texts)
        EXPECT_FALSE(PlayerCommand::fromText(text)) << text;
}

TEST(PlayerCommandText, TheOneKeyMessage) {
    for (const std::string text : {"{}", R"({"undo":{},"advanceChapter":{}})", R"({"nothing":{}})"}) {
        try {
            PlayerCommand::decode(text);
            ADD_FAILURE() << text;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.message(), "Invalid number of keys found, expected one.") << text;
        }
    }
}

TEST(PlayerCommandText, UntrustedTextIsBounded) {
    // Over the length limit, however well formed.
    std::string longText = R"({"upgradeSoldiers":{"_0":[1)";
    while (longText.size() <= PlayerCommand::maxTextLength)
        longText += ",1";
    longText += "]}}";
    EXPECT_FALSE(PlayerCommand::fromText(longText));
    // Nested deeper than any order needs.
    std::string deep = R"({"undo":{"a":)";
    for (int i = 0; i < 20; ++i)
        deep += "[";
    deep += std::string(20, ']') + "}}";
    EXPECT_FALSE(PlayerCommand::fromText(deep));
    // Tiles beyond any map.
    const std::int64_t far = PlayerCommand::maxCoordinate;
    EXPECT_TRUE(PlayerCommand::fromText(PlayerCommand(O::Survey{{far, -far}}).text()));
    EXPECT_FALSE(PlayerCommand::fromText(PlayerCommand(O::Survey{{far + 1, 0}}).text()));
    EXPECT_FALSE(PlayerCommand::fromText(PlayerCommand(O::March{{1}, {0, -far - 1}}).text()));
    EXPECT_FALSE(PlayerCommand::fromText(
        R"({"road":{"from":{"x":0,"y":0},"to":{"x":9223372036854775807,"y":0},"oneWay":false}})"));
}

TEST(PlayerCommandText, OutcomesAndDone) {
    const PlayerCommand::Outcome plain(std::nullopt, true);
    EXPECT_FALSE(plain.message);
    EXPECT_TRUE(plain.ok);
    EXPECT_FALSE(plain.building);
    EXPECT_EQ(plain.count, 0);
    EXPECT_EQ(PlayerCommand::done(std::nullopt, "X"), PlayerCommand::Outcome("X", true));
    EXPECT_EQ(PlayerCommand::done("Y", "X"), PlayerCommand::Outcome("Y", false));
}

} // namespace
} // namespace om
