// Particles3D: the scene's small particle system: chimney smoke, wood chips, sparks, dust and water
// splashes. A caller asks for particles at a point with a rate per second for the frame's time step, and
// the fraction still owed is carried per emitter position to the next call. The system draws from its own
// generator, never the simulation's, and keeps at most 4000 particles, oldest first, in a ring.
#pragma once

#include "OstrelCore/Core/Basics/SplitMix64.hpp"
#include "OstrelPlatform/Math/Vectors.hpp"

#include <cstdint>
#include <vector>

namespace om {

class Particles3D {
  public:
    enum class Kind : std::uint8_t { smoke, chip, spark, dust, splash };

    struct P {
        Float3 pos;
        Float3 vel; // world units per second
        float age = 0;
        float life = 0;
        Kind kind = Kind::smoke;
    };

    // The most particles alive at once; beyond it the oldest are dropped.
    static constexpr std::size_t cap = 4000;
    // Seconds of scene time after which an emitter position not emitted at is forgotten.
    static constexpr double carryTimeout = 10;

    Particles3D();

    // Adds rate × dt particles of the kind at p on average, carrying the fraction owed at that position.
    void emit(Float3 p, float rate, double dt, Kind kind);
    // Ages, moves and retires the particles; time is the scene's animation clock in seconds.
    void update(double dt, float time);

    // The live particles, oldest first.
    std::size_t size() const { return count_; }
    const P& operator[](std::size_t i) const { return ring_[(head_ + i) % cap]; }
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (std::size_t i = 0; i < count_; ++i)
            visit((*this)[i]);
    }

    // The emission still owed at an emitter key, none when the key is not carried.
    const float* carry(std::int64_t key) const {
        for (const Carry& c : carries_)
            if (c.key == key) return &c.owed;
        return nullptr;
    }
    std::size_t carryCount() const { return carries_.size(); }
    // The key of an emitter position: its coordinates weighed and summed in single precision, truncated.
    static std::int64_t emitterKey(Float3 p);

    SplitMix64 rng{77};

  private:
    struct Carry {
        std::int64_t key = 0;
        float owed = 0;
        double touched = 0; // the clock when last emitted at
    };

    void push(const P& p);

    std::vector<P> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::vector<Carry> carries_; // ascending by key, kept with its capacity
    double clock_ = 0;           // the scene time the system has been stepped through
    double nextPrune_ = 1;       // when the carries are next looked over
};

} // namespace om
