// Particles: weather born at the top of its box falls and is gone at the ground; an effect bursts once
// each time it is shown; drawing them never touches the scene's random source.
#include "platform/render/ParticleEmitter.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

using namespace wb;

TEST(ParticleEmitter, RainFallsFromTheTopOfItsBoxAndIsGoneAtTheGround) {
    Scene scene;
    GameObject& o = scene.create("rainObj");
    o.transform().setPosition({2, 0, 0});
    auto& rain = o.addComponent<ParticleEmitter>();
    rain.area = {9, 10, 15};
    rain.rate = 1000;
    rain.velocity = {0, -14, 0};
    rain.spread = 0;
    rain.lifetime = 5;

    rain.simulate(0.1f); // 100 born on the top face
    ASSERT_EQ(rain.particles().size(), 100u);
    for (const auto& p : rain.particles()) {
        EXPECT_FLOAT_EQ(p.position.y, 10);
        EXPECT_LE(std::abs(p.position.x - 2), 9);
        EXPECT_LE(std::abs(p.position.z), 15);
    }
    scene.random().setSeed(5);
    const std::uint32_t untouched = Random(5).nextU32();
    for (int i = 0; i < 10; ++i) // 1 s: those first ones fell 14 m, past the ground
        rain.simulate(0.1f);
    EXPECT_EQ(scene.random().nextU32(), untouched); // a seeded game plays the same with or without rain
    for (const auto& p : rain.particles())
        EXPECT_GE(p.position.y, 0);
    // A steady state: as many born a second as reach the ground in their 10/14 s of fall.
    EXPECT_NEAR(static_cast<double>(rain.particles().size()), 1000 * 10.0 / 14.0, 120);

    // A cap on how many live at once: a long frame cannot flood the picture.
    rain.maxParticles = 800;
    rain.simulate(2.0f);
    EXPECT_LE(rain.particles().size(), 800u);
}

TEST(ParticleEmitter, ABurstGoesOffOnceEachTimeItsObjectIsShownAndFades) {
    Scene scene;
    GameObject& o = scene.create("HitSmoke");
    auto& puff = o.addComponent<ParticleEmitter>();
    puff.kind = ParticleEmitter::Kind::Puff;
    puff.burst = 10;
    puff.rate = 0;
    puff.lifetime = 0.5f;
    puff.velocity = {0, 0.5f, 0};
    o.transform().setPosition({0, 1, 3});

    puff.simulate(0.01f);
    ASSERT_EQ(puff.particles().size(), 10u);
    const auto& first = puff.particles().front();
    EXPECT_GT(puff.colorOf(first).a, 0.9f * puff.color.a);
    puff.simulate(0.01f);
    EXPECT_EQ(puff.particles().size(), 10u); // no second burst
    for (int i = 0; i < 30; ++i)
        puff.simulate(0.01f);
    for (const auto& p : puff.particles()) {
        EXPECT_LT(puff.colorOf(p).a, puff.color.a); // fading as it ages
        EXPECT_GT(puff.sizeOf(p), p.size);          // smoke grows
    }
    for (int i = 0; i < 100; ++i)
        puff.simulate(0.01f);
    EXPECT_TRUE(puff.particles().empty());

    o.setActive(false);
    o.setActive(true);
    puff.simulate(0.01f);
    EXPECT_EQ(puff.particles().size(), 10u);
    puff.simulate(0); // a paused frame moves nothing
    EXPECT_EQ(puff.particles().size(), 10u);
}
