#pragma once
// Small camera-facing particles: weather that falls through a box over the pitch (rain streaks, snow
// flakes) and puffs that burst once where something happened (kick smoke, the sparkle of a taken pickup).
// The ParticleSystem moves them in game time just before they are drawn, so a paused match freezes its
// rain; headless runs never move them. They have a random source of their own: drawing never changes a seeded
// game.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <vector>

namespace wb {

class ParticleEmitter : public Cloneable<ParticleEmitter> {
public:
    enum class Kind {
        Rain,    // thin streaks stretched along their fall
        Snow,    // soft round flakes that drift
        Puff,    // soft round blobs that grow and fade (smoke)
        Sparkle, // small bright dots that shrink and fade
    };
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;      // s
        float lifetime = 1; // s
        float size = 0.1f;  // m at birth
    };

    Kind kind = Kind::Rain;
    Color color{1, 1, 1, 1};
    /// Weather: particles are born anywhere on the top face of this box, centred on the object (m, half
    /// extents). Bursts: they start within this box round the object.
    Vec3 area{1, 1, 1};
    float rate = 0;          // particles a second, born continuously (weather)
    int burst = 0;           // particles born at once when the emitter first moves (effects)
    float lifetime = 1;      // s
    float size = 0.1f;       // m
    Vec3 velocity{0, -1, 0}; // m/s at birth
    float spread = 0.2f;     // m/s of random speed added on each axis
    float gravity = 0;       // m/s² pulling down
    float groundY = 0;       // particles that fall below this height are gone
    std::size_t maxParticles = 4000;

    /// Moves every particle on by dt seconds, lets the dead go and the new be born.
    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    /// The particle's colour now (fades out at the end of its life).
    Color colorOf(const Particle& p) const;
    /// The particle's size now.
    float sizeOf(const Particle& p) const;

    void onEnable() override;

private:
    float random01();
    void spawn(const Vec3& origin, bool onTop);

    std::vector<Particle> particles_;
    float owed_ = 0; // fraction of a particle carried to the next step
    bool burstDone_ = false;
    std::uint64_t rng_ = 0x2545f4914f6cdd1dull;
};

} // namespace wb
