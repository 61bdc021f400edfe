#pragma once
// Engine time. Internal time is integer microseconds ("ticks"), so a 4 s wait fires on the frame
// it should; game time = real time x time scale.
#include <cstdint>

namespace eng {

using Ticks = int64_t;
inline constexpr Ticks kTicksPerSecond = 1'000'000;
Ticks SecondsToTicks(double seconds);
double TicksToSeconds(Ticks t);

class TimeState {
  public:
    // Seconds of game time this frame (0 while the time scale is 0).
    float deltaTime() const { return static_cast<float>(TicksToSeconds(gameDelta_)); }
    float unscaledDeltaTime() const { return static_cast<float>(TicksToSeconds(realDelta_)); }
    float fixedDeltaTime() const { return static_cast<float>(TicksToSeconds(fixedStep_)); }
    // Game seconds since boot.
    double time() const { return TicksToSeconds(game_); }
    double realtimeSinceStartup() const { return TicksToSeconds(real_); }
    float timeScale() const { return timeScale_; }
    // Takes effect from the next frame's time advance; entries already due this frame still fire.
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    int64_t frameCount() const { return frame_; }

    Ticks gameTicks() const { return game_; }
    Ticks realTicks() const { return real_; }

    // Wall clocks in microseconds since 1970-01-01 UTC. The local clock is the UTC clock plus a
    // zone offset plus any shift the user made; both advance with real time.
    int64_t utcNowMicros() const { return utcStart_ + real_ + utcShift_; }
    int64_t localNowMicros() const { return utcNowMicros() + localOffset_ + localShift_; }
    // Whole seconds of the local clock (fraction dropped).
    int64_t localNowSeconds() const;
    void SetUtcNow(int64_t micros) { utcShift_ = micros - utcStart_ - real_; }
    void ShiftUtc(double seconds) { utcShift_ += SecondsToTicks(seconds); }
    void SetLocalNow(int64_t micros) { localShift_ = micros - utcNowMicros() - localOffset_; }
    void ShiftLocal(double seconds) { localShift_ += SecondsToTicks(seconds); }
    void SetLocalZoneOffset(double seconds) { localOffset_ = SecondsToTicks(seconds); }

  private:
    friend class Engine;
    Ticks game_ = 0, real_ = 0, gameDelta_ = 0, realDelta_ = 0;
    Ticks fixedStep_ = 20'000;
    Ticks fixedAccumulator_ = 0;
    float timeScale_ = 1.0f;
    int64_t frame_ = 0;
    int64_t utcStart_ = 0, utcShift_ = 0, localOffset_ = 0, localShift_ = 0;
};

}  // namespace eng
