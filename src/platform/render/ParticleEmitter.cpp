/*
 * Runs a pool of short-lived particles. simulate moves the living, removes the dead and then
 * spawns new ones, either in one burst or at a steady rate; colorOf and sizeOf derive the look
 * from a particle's age without changing it. Enabling the emitter empties the pool and arms the
 * burst again.
 */
#include "platform/render/ParticleEmitter.h"

#include "platform/scene/GameObject.h"

#include <algorithm>

namespace wb {

void ParticleEmitter::onEnable() {
    // A burst goes off each time its object is shown: a copied effect fires as it appears.
    burstDone_ = false;
    particles_.clear();
    owed_ = 0;
}

float ParticleEmitter::random01() {
    // xorshift64*: cheap, and apart from the scene's own random source.
    rng_ ^= rng_ >> 12;
    // The state must never be 0, since shifts and xors would keep it there. The top 24 bits of the
    // product fit a float exactly, giving 0 up to but not including 1.
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<float>((rng_ * 0x2545f4914f6cdd1dull) >> 40) / static_cast<float>(1u << 24);
}

void ParticleEmitter::spawn(const Vec3& origin, bool onTop) {
    if (particles_.size() >= maxParticles) return;
    auto signedRandom = [this] { return random01() * 2 - 1; };
    Particle p;
    p.position = origin + Vec3(signedRandom() * area.x, onTop ? area.y : signedRandom() * area.y,
                               signedRandom() * area.z);
    p.velocity = velocity + spread * Vec3(signedRandom(), signedRandom(), signedRandom());
    // Lifetime varies from 0.75 to 1.25 times the set value, and size from 0.7 to 1.3, so
    // particles born together don't vanish together.
    p.lifetime = lifetime * (0.75f + 0.5f * random01());
    p.size = size * (0.7f + 0.6f * random01());
    particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt) {
    // With no time passing, even a waiting burst stays unfired.
    if (dt <= 0) return;
    const Vec3 origin = transform().position();
    for (Particle& p : particles_) {
        p.velocity.y -= gravity * dt;
        if (kind == Kind::Snow) p.velocity.x += (random01() - 0.5f) * 2.0f * dt; // flakes wander
        // The cap at 1 stops a long step from reversing the velocity.
        if (kind == Kind::Puff) p.velocity *= 1.0f - std::min(1.0f, 3.0f * dt);  // smoke slows in the air
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_,
                  [this](const Particle& p) { return p.age >= p.lifetime || p.position.y < groundY; });

    if (burst > 0 && !burstDone_) {
        burstDone_ = true;
        for (int i = 0; i < burst; ++i)
            spawn(origin, false);
    }
    if (rate > 0) {
        // At 90 a second and a step of 1/60 s, 1.5 are owed: one is born and 0.5 carries over.
        // Births refused by a full pool are not owed again.
        owed_ += rate * dt;
        const int born = static_cast<int>(owed_);
        owed_ -= static_cast<float>(born);
        for (int i = 0; i < born; ++i)
            spawn(origin, true);
    }
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    const float life = clamp01(p.age / p.lifetime);
    Color c = color;
    switch (kind) {
    case Kind::Rain:
    case Kind::Snow:
        // Full strength comes after 1/8 s, and fading starts at 5/6 of the lifetime.
        c.a *= clamp01(p.age * 8) * clamp01((1 - life) * 6); // no popping in or out
        break;
    case Kind::Puff:
    case Kind::Sparkle:
        c.a *= 1 - life * life;
        break;
    }
    return c;
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    const float life = clamp01(p.age / p.lifetime);
    switch (kind) {
    case Kind::Puff:
        return p.size * (1 + 1.5f * life);
    case Kind::Sparkle:
        return p.size * (1 - 0.7f * life);
    default:
        return p.size;
    }
}

} // namespace wb
