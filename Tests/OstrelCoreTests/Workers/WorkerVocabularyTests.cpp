// Professions, jobs, phases, activities and settler names.
#include "OstrelCore/Core/Json/Codec.hpp"
#include "OstrelCore/Workers/Activity.hpp"
#include "OstrelCore/Workers/Profession.hpp"
#include "OstrelCore/Workers/SettlerNames.hpp"
#include "OstrelCore/Workers/WorkerJob.hpp"
#include "OstrelCore/Workers/WorkerPhase.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

TEST(Professions, NamesPluralsAndArticles) {
    EXPECT_EQ(enumCount<Profession>, 46u);
    EXPECT_EQ(allCases<Profession>().front(), Profession::carrier);
    EXPECT_EQ(allCases<Profession>().back(), Profession::shipwright);
    EXPECT_EQ(enumFromName<Profession>("wellKeeper"), Profession::wellKeeper);
    EXPECT_EQ(enumFromName<Profession>("Carrier"), std::nullopt);
    const struct {
        Profession p;
        std::string_view name, plural, one;
    } cases[] = {
        {Profession::carrier, "Carrier", "carriers", "a carrier"},
        {Profession::host, "Festival Host", "festival hosts", "a festival host"},
        {Profession::keeper, "Shrine Keeper", "shrine keepers", "a shrine keeper"},
        {Profession::tanner, "Leatherworker", "leatherworkers", "a leatherworker"},
        {Profession::cidermaker, "Cider Maker", "cider makers", "a cider maker"},
        {Profession::swordsman, "Swordsman", "swordsmen", "a swordsman"},
        {Profession::spearman, "Spearman", "spearmen", "a spearman"},
        {Profession::crossbowman, "Crossbowman", "crossbowmen", "a crossbowman"},
        {Profession::archer, "Archer", "archers", "an archer"},
        {Profession::shipwright, "Shipwright", "shipwrights", "a shipwright"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(name(c.p), c.name);
        EXPECT_EQ(plural(c.p), c.plural);
        EXPECT_EQ(one(c.p), c.one);
    }
}

TEST(Professions, SoldierFlags) {
    int soldiers = 0;
    for (const Profession p : allCases<Profession>())
        soldiers += isSoldier(p) ? 1 : 0;
    EXPECT_EQ(soldiers, 5);
    EXPECT_FALSE(isSoldier(Profession::drillmaster));
    EXPECT_TRUE(isSoldier(Profession::ostrelguard));
    EXPECT_FALSE(isRanged(Profession::ostrelguard));
    EXPECT_TRUE(isRanged(Profession::archer));
    EXPECT_TRUE(isRanged(Profession::crossbowman));
}

TEST(WorkerJobs, CivilianAndEquality) {
    EXPECT_TRUE(WorkerJob::geologist({3, 4}).isCivilian());
    EXPECT_TRUE(WorkerJob::none().isCivilian());
    EXPECT_FALSE(WorkerJob::soldier(7).isCivilian());
    EXPECT_EQ(WorkerJob::carrier(12), WorkerJob::carrier(12));
    EXPECT_NE(WorkerJob::carrier(12), WorkerJob::carrier(13));
    EXPECT_NE(WorkerJob::carrier(12), WorkerJob::staff(12));
    ASSERT_NE(WorkerJob::staff(5).as<WorkerJob::Staff>(), nullptr);
    EXPECT_EQ(WorkerJob::staff(5).as<WorkerJob::Staff>()->building, 5);
    EXPECT_EQ(WorkerJob::staff(5).as<WorkerJob::Builder>(), nullptr);
}

TEST(WorkerJobs, SavedForm) {
    const std::pair<WorkerJob, std::string_view> forms[] = {
        {WorkerJob::none(), R"({"none":{}})"},
        {WorkerJob::carrier(12), R"({"carrier":{"segment":12}})"},
        {WorkerJob::builder(3), R"({"builder":{"site":3}})"},
        {WorkerJob::staff(4), R"({"staff":{"building":4}})"},
        {WorkerJob::geologist({5, -6}), R"({"geologist":{"center":{"x":5,"y":-6}}})"},
        {WorkerJob::soldier(9), R"({"soldier":{"barracks":9}})"},
    };
    for (const auto& [job, text] : forms) {
        EXPECT_EQ(json::encode(job), text);
        EXPECT_EQ(json::decode<WorkerJob>(text), job);
    }
    EXPECT_EQ(json::decode<WorkerJob>(R"({"staff":{"building":4},"other":1})"), WorkerJob::staff(4));
    for (const std::string_view bad :
         {R"({"none":{},"carrier":{"segment":1}})", R"({})", R"({"manager":{}})"}) {
        try {
            json::decode<WorkerJob>(bad);
            ADD_FAILURE() << bad;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.message(), "Invalid number of keys found, expected one.") << bad;
        }
    }
    EXPECT_THROW(json::decode<WorkerJob>(R"({"carrier":{}})"), json::DecodeError);
    EXPECT_THROW(json::decode<WorkerJob>(R"({"carrier":{"site":1}})"), json::DecodeError);
    EXPECT_THROW(json::decode<WorkerJob>(R"({"none":1})"), json::DecodeError);
}

TEST(WorkerPhasesAndActivities, SavedForms) {
    EXPECT_EQ(enumCount<WorkerPhase>, 18u);
    EXPECT_EQ(json::encode(WorkerPhase::waitingForMaterials), R"("waitingForMaterials")");
    EXPECT_EQ(json::decode<WorkerPhase>(R"("surveying")"), WorkerPhase::surveying);
    EXPECT_THROW(json::decode<WorkerPhase>(R"("sleeping")"), json::DecodeError);

    EXPECT_EQ(enumCount<Activity>, 16u);
    EXPECT_EQ(json::encode(Activity::aim), "15");
    EXPECT_EQ(json::decode<Activity>("10"), Activity::hidden);
    EXPECT_THROW(json::decode<Activity>("16"), json::DecodeError);
    EXPECT_THROW(json::decode<Activity>("-1"), json::DecodeError);
    EXPECT_THROW(json::decode<Activity>(R"("walk")"), json::DecodeError);
}

TEST(SettlerNames, DrawnFromTheRealmGenerator) {
    EXPECT_EQ(SettlerNames::givenNames.back(), "Stijn");
    EXPECT_EQ(SettlerNames::familyNames[12], "Pennywhistle");

    SplitMix64 rng(42);
    EXPECT_EQ(SettlerNames::name(rng), "Sanne Tallow");
    EXPECT_EQ(SettlerNames::name(rng), "Oskar Tallow");
    EXPECT_EQ(SettlerNames::name(rng), "Levi Rook");
    // Exactly two draws per name.
    SplitMix64 twin(42);
    for (int i = 0; i < 6; ++i)
        twin.next();
    EXPECT_EQ(rng, twin);

    // A state whose next draw is a multiple of 40 and the following one a multiple of 16.
    SplitMix64 first = SplitMix64::withState(1270680123050334754ULL);
    EXPECT_EQ(SettlerNames::name(first), "Tomas Ashford");
}

} // namespace
} // namespace om
