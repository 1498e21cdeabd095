// GameAudio: the audio director. It owns the synthesising engine and steers it from the running game: at
// most four times a second the mix (the volume settings, how far the camera is zoomed out, forest and
// settlement around the camera, night, pause and festival), and every frame the positional sounds of
// settlers at work, paced stroke by stroke, and the creak of working windmills. Main thread only; the
// engine takes its own lock.
#pragma once

#include "OstrelModels/Sound/WorkSoundPacer.hpp"
#include "OstrelPlatform/Audio/AudioEngine.hpp"

#include <cstdint>
#include <map>
#include <memory>

namespace om {

class GameSession;
struct ShellSettings;

class GameAudio {
  public:
    explicit GameAudio(std::shared_ptr<AudioSink> sink);

    void start() { engine.start(); }
    void stop() { engine.stop(); }
    // One frame: the mix when due, then (unless paused) work sounds and creaks.
    void update(const GameSession& session, const ShellSettings& settings, bool paused, double dt);

    // The share of the sampled tiles around the camera that hold trees, times 2.5, at most 1; the
    // samples are every second tile of the square around the camera's map column and row.
    static float forest(const GameSession& session);

    AudioEngine engine;
    WorkSoundPacer pacer;
    std::map<std::int64_t, double> lastCreak;
    double accum = 0;
};

} // namespace om
