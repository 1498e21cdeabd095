// The audio director: the mix it sets four times a second and the forest it hears around the camera.
#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameAudio.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/Shell/ShellSettings.hpp"
#include "OstrelPlatform/Audio/NullAudioSink.hpp"

#include "OstrelGameTests/Session/SessionWorlds.hpp"

#include <gtest/gtest.h>

namespace om {
namespace {

AudioEngine::Params paramsOf(AudioEngine& engine) {
    AudioEngine::Params copy;
    engine.update([&](AudioEngine::Params& p) { copy = p; });
    return copy;
}

TEST(GameAudio, TheMixIsSetOnlyWhileRunningAndAtMostFourTimesASecond) {
    GameSession session(testing::standardGame());
    ShellSettings settings;
    settings.masterVolume = 0.5;
    settings.dayNight = false;
    GameAudio audio(std::make_shared<NullAudioSink>(44100.0));
    const AudioEngine::Params before = paramsOf(audio.engine);
    audio.update(session, settings, false, 0.3);
    EXPECT_EQ(audio.accum, 0);
    EXPECT_EQ(paramsOf(audio.engine), before);

    audio.start();
    ASSERT_TRUE(audio.engine.running());
    audio.update(session, settings, true, 0.2);
    EXPECT_EQ(paramsOf(audio.engine), before);
    audio.update(session, settings, true, 0.2);
    EXPECT_EQ(audio.accum, 0);
    const AudioEngine::Params mixed = paramsOf(audio.engine);
    EXPECT_EQ(mixed.master, 0.5f);
    EXPECT_TRUE(mixed.paused);
    EXPECT_EQ(mixed.night, 0);
    audio.stop();
}

TEST(GameAudio, TheForestIsSampledAroundTheCamerasColumn) {
    const std::shared_ptr<Simulation> world = testing::standardGame();
    GameSession session(world);
    WorldState& s = world->state;
    for (Flora& f : s.flora)
        f.kind = FloraKind::none;
    // Trees on columns 110 to 114 only; the camera stands over column 100 (world x 86.6), row 60.
    for (std::int64_t y = 0; y < s.terrain.height; ++y)
        for (std::int64_t x = 110; x <= 114; ++x)
            s.flora[static_cast<std::size_t>(y * s.terrain.width + x)].kind = FloraKind::tree;
    session.view().camera().zoom = 1;
    session.view().camera().target = {86.61f, 0, 60.2f};
    // Radius 0.6 × 18 + 4 = 14: columns 86 to 114 and rows 46 to 74 in steps of 2; 3 of 15 columns hold
    // trees, so 0.2 × 2.5. Centred on world x 86 instead, no sample would reach a tree.
    EXPECT_FLOAT_EQ(GameAudio::forest(session), 0.5f);
    session.view().camera().target = {-100, 0, -100};
    EXPECT_EQ(GameAudio::forest(session), 0);
}

} // namespace
} // namespace om
