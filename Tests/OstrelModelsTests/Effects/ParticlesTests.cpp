// Particles: carried emission, lifetimes and motion, the cap, and forgetting emitters that moved on.
#include "OstrelModels/Effects/Particles3D.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

using Kind = Particles3D::Kind;

TEST(Particles, EmissionIsCarriedPerPosition) {
    Particles3D ps;
    const Float3 at{1, 0.5f, 2};
    const std::int64_t key = Particles3D::emitterKey(at);
    ps.emit(at, 0, 0.1, Kind::smoke);
    EXPECT_EQ(ps.size(), 0u);
    ASSERT_NE(ps.carry(key), nullptr);
    const float phase = *ps.carry(key);
    EXPECT_EQ(phase, static_cast<float>(SplitMix64(77).nextDouble()));
    // 30 a second for 0.1 s is 3 particles whatever the phase, and the phase stays owed.
    ps.emit(at, 30, 0.1, Kind::chip);
    EXPECT_EQ(ps.size(), 3u);
    EXPECT_NEAR(*ps.carry(key), phase, 1e-6f);
    // Another kind at the same point advances the same carry.
    ps.emit(at, 10, 0.1, Kind::spark);
    EXPECT_EQ(ps.size(), phase + 1.0f >= 2 ? 5u : 4u);
    EXPECT_EQ(ps.carryCount(), 1u);
}

TEST(Particles, LifetimesAndMotion) {
    Particles3D ps;
    ps.emit({0, 0, 0}, 10, 0.1, Kind::chip);
    ps.emit({5, 0, 5}, 10, 0.2, Kind::smoke);
    ASSERT_GE(ps.size(), 2u);
    for (std::size_t i = 0; i < ps.size(); ++i)
        if (ps[i].kind == Kind::smoke) {
            EXPECT_GE(ps[i].life, 3.5f);
            EXPECT_LT(ps[i].life, 4.5f);
        }
    const Float3 vel = ps[0].vel;
    ps.update(0.3, 0);
    ASSERT_EQ(ps[0].kind, Kind::chip);
    EXPECT_FLOAT_EQ(ps[0].pos.y, vel.y * 0.3f);
    EXPECT_FLOAT_EQ(ps[0].vel.y, vel.y - 3.5f * 0.3f);
    ps.update(0.3, 0.3f); // a chip lives exactly 0.6 s
    for (std::size_t i = 0; i < ps.size(); ++i)
        EXPECT_NE(ps[i].kind, Kind::chip);
    EXPECT_GE(ps.size(), 1u);
}

TEST(Particles, TheOldestAreDroppedAtTheCap) {
    Particles3D ps;
    ps.emit({0, 0, 0}, 4000, 1, Kind::smoke);
    ps.emit({0, 0, 0}, 0.5f, 1, Kind::smoke); // use up the random phase
    const std::size_t before = ps.size();
    ASSERT_GE(before, 4000u);
    ps.emit({3, 0, 3}, 10.99f, 1, Kind::splash);
    EXPECT_EQ(ps.size(), Particles3D::cap);
    std::size_t splashes = 0;
    for (std::size_t i = 0; i < ps.size(); ++i)
        splashes += ps[i].kind == Kind::splash ? 1 : 0;
    EXPECT_GE(splashes, 10u);
    for (std::size_t i = ps.size() - splashes; i < ps.size(); ++i)
        EXPECT_EQ(ps[i].kind, Kind::splash) << "the newest are the last emitted";
    ps.update(0.05, 0);
    EXPECT_EQ(ps.size(), Particles3D::cap); // nothing has lived its life yet
    EXPECT_EQ(ps[ps.size() - 1].kind, Kind::splash);
}

TEST(Particles, EmittersThatMoveOnAreForgottenThoseThatStayAreKept) {
    Particles3D ps;
    const Float3 chimney{2, 1, 2};
    // A boat rows along for 30 s, splashing at a new point every frame, beside a smoking chimney.
    for (int frame = 0; frame < 600; ++frame) {
        const float x = 10 + 0.05f * static_cast<float>(frame);
        ps.emit({x, 0, 7}, 8, 0.05, Kind::splash);
        ps.emit(chimney, 2, 0.05, Kind::smoke);
        ps.update(0.05, 0.05f * static_cast<float>(frame));
    }
    // Without forgetting there would be one carry per frame; now at most 11 s of them remain.
    EXPECT_LT(ps.carryCount(), 11u * 20 + 2);
    EXPECT_GT(ps.carryCount(), 100u);
    EXPECT_NE(ps.carry(Particles3D::emitterKey(chimney)), nullptr);
    // The chimney's emission was carried all along: 2 a second for 30 s, give or take the start phase.
    Particles3D fresh;
    for (int frame = 0; frame < 600; ++frame)
        fresh.emit(chimney, 2, 0.05, Kind::smoke);
    std::size_t smoke = 0;
    for (std::size_t i = 0; i < fresh.size(); ++i)
        smoke += fresh[i].kind == Kind::smoke ? 1 : 0;
    EXPECT_GE(smoke, 59u);
    EXPECT_LE(smoke, 61u);
}

} // namespace
} // namespace om
