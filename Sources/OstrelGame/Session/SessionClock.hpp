// SessionClock: the session's time and the world's pace: the clock of toasts, tooltips and animation,
// the speed the world is stepped at and the pause, and each frame's steps of the world with the
// interface's refresh six times a second. Main thread only.
#pragma once

#include <cstdint>

namespace om {

class GameSession;

class SessionClock {
  public:
    static constexpr double maxFrameTime = 0.1;
    static constexpr double tickSeconds = 0.05;
    static constexpr std::int64_t maxTicksPerFrame = 12;

    explicit SessionClock(GameSession& session) : session_(session) {}

    // One frame: moves the clock and the camera, steps the world at the speed, refreshes the reports six
    // times a second; the interpolation fraction.
    float advance(double dt);
    // In a shared match the speed is asked of the match; the match's pace comes back through `mirrorPace`.
    void setSpeed(std::int64_t s);
    void mirrorPace(std::int64_t s);
    void togglePause();

    // Seconds of play shown, the clock of toasts, tooltips and animation.
    double time() const { return time_; }
    // Sets the clock (tests and tools that need a fixed moment).
    void setTime(double seconds) { time_ = seconds; }
    std::int64_t speed() const { return speed_; }
    // The speed before the last pause, which the pause key goes back to.
    std::int64_t lastSpeed() const { return lastSpeed_; }
    // The part of a tick the clock has run past the last step.
    double accumulator() const { return accumulator_; }

  private:
    GameSession& session_;
    double time_ = 0;
    double accumulator_ = 0;
    std::int64_t speed_ = 1;
    std::int64_t lastSpeed_ = 1;
};

} // namespace om
