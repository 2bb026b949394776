// How the authored scene looks: every drawn thing names a texture the game paints, the figures wear their
// Base_mesh's uniform on every part, one of the three cameras is in use, the ball's blink hides its mesh,
// the weather and the effects have their particles, and the fans bob at the crowd's speeds.
#include "support/MatchSceneFixture.h"
#include "content/FigureBuilder.h"
#include "content/GameTextures.h"
#include "content/OutfitNames.h"
#include "content/OutfitSprites.h"
#include "content/PitchMarkings.h"
#include "content/StandCrowd.h"
#include "match/ballStart.h"
#include "menus/crowdControl.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureLibrary.h"

#include <algorithm>

using namespace wb;
using ArenaFixture = wb::testing::MatchSceneFixture;

// The texture library is painted here from a default ArenaData, then the name from each renderer's
// drawnTexture() is looked up in it. Objects whose mesh is None draw nothing and are skipped, and
// an empty name passes because it asks for no texture.
TEST_F(ArenaFixture, EveryDrawnThingNamesATextureTheGamePaints) {
    TextureLibrary textures;
    content::addGameTextures(textures, content::ArenaData{});
    int drawn = 0;
    for (const auto& o : scene.objects()) {
        const auto* r = o->getComponent<MeshRenderer>();
        if (!r || r->mesh == MeshRenderer::Mesh::None) continue;
        ++drawn;
        const std::string& name = r->drawnTexture();
        if (!name.empty()) {
            EXPECT_NE(textures.image(name), nullptr) << o->name << " wants \"" << name << "\"";
        }
    }
    // Without a floor on the count, a scene that built almost nothing would pass the loop above
    // with no name to look up.
    EXPECT_GT(drawn, 50);
    // Uniform 0 is the side's own colour.
    ASSERT_TRUE(textures.image("Blue_forma0") && textures.image("Red_forma1"));
    const Color blue = textures.image("Blue_forma0")->at(64, 64),
                red = textures.image("Red_forma1")->at(64, 64);
    // The margin of 0.3 makes one channel clearly dominate, so a white or grey texel, whose
    // channels are about equal, fails.
    EXPECT_GT(blue.b, blue.r + 0.3f);
    EXPECT_GT(red.r, red.b + 0.3f);
}

// The uniform is changed on the Base_mesh alone, then the figure's tree is walked to see which
// parts follow. A part is an object carrying the root's tag.
TEST_F(ArenaFixture, EveryPartOfAFigureIsDrawnAndWearsTheUniformOfItsBaseMesh) {
    for (const char* name : {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"}) {
        SCOPED_TRACE(name);
        GameObject& root = object(name);
        auto* skin = root.child("Base_mesh")->getComponent<MeshRenderer>();
        ASSERT_NE(skin, nullptr);
        // No frame runs between this change and the walk, so a part passes only if drawnTexture()
        // follows the Base_mesh at the moment it is asked.
        skin->material.mainTexture = "Blue_forma5"; // both sides sell the same uniforms from 1 on
        int wearing = 0, parts = 0;
        // The walk uses its own stack and starts with the root, which trivially has the root's
        // tag. The root therefore counts as one of the nine parts and needs a drawn mesh like the
        // others.
        std::vector<Transform*> todo{&root.transform()};
        while (!todo.empty()) {
            GameObject& o = todo.back()->gameObject();
            todo.pop_back();
            // Children are pushed before the tag check, so an object with another tag is left out
            // of the count while its descendants are still visited.
            for (Transform* c : o.transform().children())
                todo.push_back(c);
            if (o.tag != root.tag) continue; // the shadow, its reference and the Base_mesh itself
            ++parts;
            const auto* r = o.getComponent<MeshRenderer>();
            ASSERT_NE(r, nullptr) << o.name;
            EXPECT_NE(r->mesh, MeshRenderer::Mesh::None) << o.name;
            if (r->drawnTexture() == skin->material.mainTexture) ++wearing;
        }
        EXPECT_EQ(parts, 9);   // torso, chest, head, two arms, two thighs, two shins
        // Of the 9 parts, the head and two shins keep their own look: 9 - 1 - 2 = 6.
        EXPECT_EQ(wearing, 6); // all but the head and the shins
    }
}

TEST_F(ArenaFixture, OneOfTheThreeCamerasIsInUseAndTheBallsBlinkHidesItsMesh) {
    int cameras = 0;
    for (const auto& o : scene.objects())
        if (o->getComponent<Camera>()) ++cameras;
    EXPECT_EQ(cameras, 3);
    ASSERT_NE(Camera::active(scene), nullptr);
    EXPECT_EQ(Camera::active(scene)->gameObject().name, "Main Camera");

    GameObject& ball = object("SoccerBall");
    auto* look = ball.getComponent<MeshRenderer>();
    ASSERT_NE(look, nullptr);
    driver.frames(10);
    ball.getComponent<ballStart>()->startFade();
    const bool shown[] = {true, false, true, false, true, false, true}; // at 0.08, 0.24, … 1.04 s
    // Sampling starts half a step in and goes on in steps of 0.16 s, so a mesh that toggles every
    // 0.16 s is read in the middle of each phase and not at a switch. The seventh sample, at 0.08
    // + 6 * 0.16 = 1.04 s, must find the ball shown.
    driver.advanceGameTime(0.08);
    for (bool on : shown) {
        EXPECT_EQ(look->enabled(), on);
        driver.advanceGameTime(0.16);
    }
}

TEST_F(ArenaFixture, WeatherAndEffectsHaveTheirParticles) {
    for (const char* name : {"rainObj", "snowObj"}) {
        GameObject& o = object(name);
        EXPECT_FALSE(o.activeSelf()) << name; // until the match settings choose it
        auto* e = o.getComponent<ParticleEmitter>();
        ASSERT_NE(e, nullptr) << name;
        // The emitter is stepped by hand because its object is inactive. A single step of one
        // second has to yield more than 100 particles.
        e->simulate(1.0f);
        EXPECT_GT(e->particles().size(), 100u) << name;
    }
    // A copied kick puff or pickup sparkle bursts as it appears and is gone after its lifetime.
    for (const char* name : {"HitSmoke", "takenObj"}) {
        // Copies keep the template's name: count them (a copy that is gone can no longer be asked).
        auto named = [&] {
            // The isDestroyed() test keeps an object that is destroyed but still listed by the
            // scene out of the count.
            return std::count_if(scene.objects().begin(), scene.objects().end(),
                                 [&](const auto& o) { return o->name == name && !o->isDestroyed(); });
        };
        // The baseline is taken before the copy exists, so the checks below hold however many
        // objects already bear the name.
        const auto templates = named();
        GameObject& copy = scene.instantiate(object(name), {0, 1, 2}, Quat(1, 0, 0, 0));
        copy.setActive(true);
        auto* e = copy.getComponent<ParticleEmitter>();
        ASSERT_NE(e, nullptr) << name;
        // Ten particles after only 0.01 s can come from a burst but not from a slow stream, and in
        // so short a time they are still within half a metre of the spot where the copy was
        // placed.
        e->simulate(0.01f);
        EXPECT_GE(e->particles().size(), 10u) << name;
        for (const auto& p : e->particles())
            EXPECT_LT(glm::length(p.position - Vec3(0, 1, 2)), 0.5f) << name;
        EXPECT_EQ(named(), templates + 1) << name;
        // One second is the upper bound on the copy's lifetime. From here only the count is read,
        // since copy and e may refer to something that no longer exists.
        driver.advanceGameTime(1.0);
        EXPECT_EQ(named(), templates) << name << " is gone after its lifetime";
    }
}

// StandCrowd's height() is compared with crowdControl's bob offset as a fraction of kBobHeight.
// The front rows follow that fraction, the back rows its complement, and the object's local y
// follows it scaled by lift.
TEST_F(ArenaFixture, TheDrawnFansBobWithTheirSidesStandRows) {
    auto* crowd = object("PluginDeposu").getComponent<crowdControl>();
    auto* blue = object("fans1").getComponent<content::StandCrowd>();
    auto* blueBack = object("fans1_1").getComponent<content::StandCrowd>();
    auto* red = object("fans2").getComponent<content::StandCrowd>();
    ASSERT_TRUE(blue && blueBack && red);
    // The rest position is worked out by taking the present lift off the present y, so the test
    // does not depend on where in its bob the stand starts.
    const float low = object("fans1").transform().localPosition().y - blue->lift * blue->height();
    for (int i = 0; i < 90; ++i) {
        driver.frames(1);
        // If the offset is a quarter of kBobHeight, front is 0.25: the front rows must be at 0.25,
        // the back rows at 0.75, and fans1 a quarter of its lift above low.
        const float front = crowd->bobOffset(crowdControl::Side::Blue) / crowdControl::kBobHeight;
        EXPECT_NEAR(blue->height(), front, 1e-4f);
        EXPECT_NEAR(blueBack->height(), 1 - front, 1e-4f) << "the back rows move the other way";
        EXPECT_NEAR(object("fans1").transform().localPosition().y, low + blue->lift * front, 1e-4f);
    }
    EXPECT_NE(red->height(), blue->height()) << "Red's stand starts 0.12 s later";
    // A goal for Blue: from its next turn Blue's fans jump seven times faster.
    crowd->blueCrowdSpeed = 0.085f;
    // The move under way keeps its old length of up to 0.6 s, so 0.7 s carries the crowd past its
    // next turn and the new speed is in force before counting starts.
    driver.advanceGameTime(0.7);
    int turns = 0;
    float last = blue->height();
    bool rising = false;
    for (int i = 0; i < 60; ++i) { // one second
        driver.frames(1);
        const bool up = blue->height() > last;
        // A turn is a change of direction between two frames. The first frame only sets the
        // direction, as the initial value of rising is arbitrary.
        if (i > 0 && up != rising) ++turns;
        rising = up;
        last = blue->height();
    }
    // At 0.085 s a move, a second holds about eleven moves, so six turns leave room for sampling
    // by whole frames while still ruling out the old speed.
    EXPECT_GE(turns, 6) << "at 0.6 s a move there are at most two turns a second";
}

TEST(PitchMarkings, LinesWhereAPitchHasThem) {
    const content::PitchMarkings p{content::ArenaData{}};
    struct Case {
        // x runs across the pitch and z along it, with the goal lines at z = 9.74 and -9.74. The
        // penalty spot at -7.74 is thus 2 m in from Blue's line. These positions belong to the
        // default ArenaData.
        float x, z;
        bool line;
        const char* what;
    } cases[] = {
        {0, 0, true, "centre spot"},
        {2.0f, 0, true, "halfway line"},
        {0, 1.5f, true, "centre circle"},
        {1.0f, 9.74f, true, "Red's goal line"},
        {-1.0f, -9.74f, true, "Blue's goal line"},
        {2.92f, 5, true, "touchline"},
        {0, -7.74f, true, "penalty spot"},
        {1.0f, 4.0f, false, "open grass"},
        {0, 12, false, "behind the goal"},
        {2.92f, 12, false, "no touchline behind the goal line"},
    };
    // The touchline's x is tried at z = 5 and again at z = 12, so isLine must respect where a line
    // ends as well as its distance from the point.
    for (const Case& c : cases)
        EXPECT_EQ(p.isLine(c.x, c.z), c.line) << c.what;
}

// Each holder is found by a tag made of the figure and the part, such as "red2ShirtOutline". Its
// SpriteRenderer is checked first, then the MeshRenderer that has to show that sprite after a
// frame.
TEST_F(ArenaFixture, EveryFigureWearsItsSidesAuthoredHairShirtAndShoesOnHoldersTheShopFinds) {
    TextureLibrary textures;
    content::addGameTextures(textures, content::ArenaData{});
    for (const char* who : {"blue1", "blue2", "red1", "red2"}) {
        const bool red = who[0] == 'r';
        const auto outfit = content::FigureBuilder::authoredOutfit(red);
        // Hair and shirt each have a separate outline sprite, while both shoes share one picture
        // and have no outline.
        const std::pair<const char*, std::string> parts[] = {
            {"Hair", content::hairSprite(outfit.hair)},
            {"HairOutline", content::hairOutlineSprite(outfit.hair)},
            {"Shirt", content::shirtSprite(outfit.shirt)},
            {"ShirtOutline", content::shirtOutlineSprite(outfit.shirt)},
            {"Shoes1", content::shoesSprite(outfit.shoes)},
            {"Shoes2", content::shoesSprite(outfit.shoes)}};
        for (const auto& [part, authored] : parts) {
            const std::string tag = std::string(who) + part;
            GameObject* holder = scene.findWithTag(tag);
            ASSERT_NE(holder, nullptr) << tag;
            const bool outline = tag.ends_with("Outline");
            EXPECT_EQ(holder->name.ends_with("Outline"), outline)
                << tag << ": the shop tells outlines by name";
            auto* sprite = holder->getComponent<SpriteRenderer>();
            auto* mesh = holder->getComponent<MeshRenderer>();
            ASSERT_TRUE(sprite && mesh) << tag;
            EXPECT_EQ(sprite->sprite, authored) << tag;
            EXPECT_NE(textures.image(authored), nullptr) << tag << " wears a picture the game paints";
            EXPECT_EQ(sprite->flipX, red) << tag << ": the pictures face +z; Red's are mirrored to face -z";

            // The MeshRenderer is read only after a frame, which gives the holder the chance to
            // carry its sprite over to the mesh.
            driver.frames(1);
            EXPECT_EQ(mesh->mesh, MeshRenderer::Mesh::Plane) << tag;
            EXPECT_EQ(mesh->material.mainTexture, authored) << tag;
            EXPECT_EQ(mesh->sortingOrder, outline ? 0 : 1) << tag << ": a sprite draws over its outline";
            // Upright and facing the cameras' side: the picture's left to right runs along +z (left to
            // right on screen), its bottom to top up +y.
            const Vec3 facing = mesh->rotation * Vec3(0, 1, 0), across = mesh->rotation * Vec3(1, 0, 0),
                       up = mesh->rotation * Vec3(0, 0, 1);
            // The plane's own +y is its normal, +x the picture's width and +z its height. The
            // rotation must take y to x, x to z and z to y, a cyclic swap that mirrors nothing;
            // Red's mirroring shows in the negative tiling instead.
            EXPECT_NEAR(facing.x, 1, 1e-5f) << tag;
            EXPECT_NEAR(across.z, 1, 1e-5f) << tag;
            EXPECT_NEAR(up.y, 1, 1e-5f) << tag;
            EXPECT_EQ(mesh->material.tiling.x, red ? -1.0f : 1.0f) << tag;

            // Clearing comes last because the holder stays bare afterwards. The next frame must
            // take the mesh away as well.
            sprite->sprite.clear();
            driver.frames(1);
            EXPECT_EQ(mesh->mesh, MeshRenderer::Mesh::None) << tag << " shows nothing without a sprite";
        }
    }
}

// Positions are read without running a frame, so the figures have not moved from their marks. One
// figure of each side covers both facing directions.
TEST_F(ArenaFixture, HairSitsOnTheHeadTheShirtOverTheBodyAndTheShoesOnTheGroundJustOutsideTheFigure) {
    // As the figures stand on their marks before the first step (roots 0.36 m above the ground, the torso
    // from 0.32 m to 0.66 m over the root and the chest on it up to 0.96 m).
    const std::pair<const char*, const char*> figures[] = {{"blue1", "BluePlayer1"}, {"red2", "RedPlayer2"}};
    for (const auto& [who, name] : figures) {
        SCOPED_TRACE(who);
        // The init-capture makes an ordinary variable of who, because a structured binding cannot
        // be captured portably by a plain default capture.
        auto holder = [&, who = who](const char* part) -> GameObject& {
            return *scene.findWithTag(std::string(who) + part);
        };
        const Vec3 figure = object(name).transform().position();
        const Vec3 hair = holder("Hair").transform().position(),
                   shirt = holder("Shirt").transform().position(),
                   shoe = holder("Shoes2").transform().position();
        // This is the sprite's full height, so the checks below take half of it from the holder's
        // centre to reach the picture's upper or lower edge.
        auto height = [&](const char* part) { return holder(part).getComponent<SpriteRenderer>()->size.y; };

        const Transform* head = holder("Hair").transform().parent();
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->gameObject().name, "Head_jnt");
        EXPECT_NEAR(hair.y - head->position().y, content::kHairAboveHead, 0.005f);
        EXPECT_GT(hair.x - head->position().x, content::kHeadRadius)
            << "outside the head, towards the cameras";
        EXPECT_LT(holder("HairOutline").transform().position().x, hair.x) << "the outline behind its sprite";
        EXPECT_LT(holder("ShirtOutline").transform().position().x, shirt.x);

        // With edges at 0.32 m and 0.96 m over the root, the shirt is 0.64 m high and its centre
        // also lies 0.64 m over the root, each within the tolerance.
        EXPECT_NEAR(shirt.y - height("Shirt") / 2, figure.y + 0.32f, 0.02f) << "from the torso's foot";
        EXPECT_NEAR(shirt.y + height("Shirt") / 2, figure.y + 0.96f, 0.02f) << "to the chest's top";
        EXPECT_GT(shirt.x - figure.x, 0.24f) << "just outside the chest";

        EXPECT_NEAR(shoe.y - height("Shoes2") / 2, figure.y - 0.36f, 0.02f) << "the sole on the ground";
        // Blue faces +z and Red -z. Multiplying the offset from the shin by this sign makes it
        // positive for a toe that points forward on either side.
        const float ahead = std::string(who).starts_with("blue") ? 1.0f : -1.0f;
        const Transform* shin = holder("Shoes2").transform().parent();
        ASSERT_NE(shin, nullptr);
        EXPECT_GT((shoe.z - shin->position().z) * ahead, 0) << "the toe ahead";
    }
}
