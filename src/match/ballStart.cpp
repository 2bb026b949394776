/*
 * Runs the match ball: its blinking kick-off, its speed limits at each physics step, its shadow
 * and bounce at each frame, and what its contacts set off. start() gathers the body, the figures
 * and the controllers the other methods use. fade() sets the first-touch flags, onCollisionEnter()
 * clears or flips them as the ball meets the ground and the players, and fixedUpdate() reads them
 * to decide whether a slow ball must keep rolling. The contact steps run in a fixed order, because
 * later ones read what the previous contact left behind.
 */
#include "match/ballStart.h"

#include "ai/Player_AI.h"
#include "match/FPSDisplay.h"
#include "match/MainScript.h"
#include "menus/effectControllerBall.h"
#include "platform/log/Log.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "players/PlayerController2.h"
#include "powerups/powerUps_.h"

#include <array>
#include <cmath>
#include <string_view>

namespace wb {

namespace {

constexpr double kMinZSyncOff = 0.2;   // s a kick may leave the ball below the midfield minimum
constexpr float kShadowSlant = 0.65f;  // shadow shift towards -x and -z per metre of ball height
constexpr float kShadowHeight = 0.02f; // m, just above the grass
constexpr float kHighBallY = 0.52f;    // m: above this a falling (or topping) ball bounces livelier
constexpr float kLiveBounce = 0.98f;
constexpr float kDeadBounce = 0.86f;

bool isBlueTag(std::string_view tag) {
    return tag == "player1_1" || tag == "player1_2";
}
bool isRedTag(std::string_view tag) {
    return tag == "player2_1" || tag == "player2_2";
}
bool isPlayerTag(std::string_view tag) {
    return isBlueTag(tag) || isRedTag(tag);
}

/// A touch by one of the side's kicking legs: Blue kicks with its right legs, Red, facing the other way,
/// with its left.
bool isKickingLeg(std::string_view tag, std::string_view name) {
    static constexpr std::array<std::string_view, 4> kBlue = {
        "BluePlayer1UpperLeg_Right_jnt", "BluePlayer1LowerLeg_Right_jnt", "BluePlayer2UpperLeg_Right_jnt",
        "BluePlayer2LowerLeg_Right_jnt"};
    static constexpr std::array<std::string_view, 4> kRed = {
        "RedPlayer1UpperLeg_Left_jnt", "RedPlayer1LowerLeg_Left_jnt", "RedPlayer2UpperLeg_Left_jnt",
        "RedPlayer2LowerLeg_Left_jnt"};
    // Any tag that is not Blue's picks Red's list, so the caller has to check isPlayerTag first.
    const auto& legs = isBlueTag(tag) ? kBlue : kRed;
    for (std::string_view leg : legs)
        if (leg == name) return true;
    return false;
}

} // namespace

// ---- kick-off ----

void ballStart::startFade() {
    // Kinematic while it blinks, so neither gravity nor a figure moves the ball before play opens;
    // fixedUpdate() skips it for the same time.
    if (body_) body_->setKinematic(true);
    startSequence(kFade, fade());
}

void ballStart::stopFade() {
    stopSequence(kFade);
}

// A fade stopped halfway never reaches its own last steps and may leave the ball hidden and
// kinematic, so both are put right here. stopFade() alone does not do that.
void ballStart::stopKickOff() {
    stopFade();
    show(true);
    if (body_) body_->setKinematic(false);
}

void ballStart::show(bool shown) {
    meshRendererEnabled = shown;
    if (auto* look = gameObject().getComponent<MeshRenderer>()) look->setEnabled(shown);
}

Sequence ballStart::fade() {
    ilkVurus = true;
    ilkCarpis = true;
    topYereCarpti = false;
    // The kick-off mass stays until the first ground contact, where onCollisionEnter() changes it
    // to ballGamePlayMass.
    if (body_) body_->setMass(ballStartMass);
    // One wait here and six in the loop: the ball is released seven blink steps after the fade
    // begins.
    co_await seconds(kBlinkStep);
    for (int i = 0; i < 6; ++i) { // off, on, off, on, off, on
        show(i % 2 == 1);
        co_await seconds(kBlinkStep);
    }
    if (body_) body_->setKinematic(false);
}

void ballStart::ballMinZSyncFunc() {
    // While the flag is off, another touch by a kicking leg neither restarts nor lengthens the
    // pause.
    if (ballMinZSync) startSequence(kMinZSyncChanger, minZSyncOff());
}

Sequence ballStart::minZSyncOff() {
    return switchOff(&ballMinZSync, kMinZSyncOff);
}

// ---- lifecycle ----

void ballStart::start() {
    body_ = gameObject().getComponent<Rigidbody3D>();
    if (GameObject* main = scene().find(MainScript::kObjectName)) m_ = main->getComponent<MainScript>();
    if (GameObject* plugins = scene().find("PluginDeposu")) ai_ = plugins->getComponent<Player_AI>();
    u_ = gameObject().getComponent<powerUps_>();
    // Figures assigned before the scene starts are kept; only empty ones are looked up by name.
    if (!blue1) blue1 = scene().find("BluePlayer1");
    if (!blue2) blue2 = scene().find("BluePlayer2");
    if (!red1) red1 = scene().find("RedPlayer1");
    if (!red2) red2 = scene().find("RedPlayer2");
    // Points into the ball's own collider, so the bounciness written in update() acts there
    // directly. It must not be used after the collider is gone.
    if (!pmat)
        if (auto* collider = gameObject().getComponent<Collider3D>()) pmat = &collider->material;
    if (body_) body_->setMaxAngularVelocity(kMaxSpin);
}

void ballStart::fixedUpdate() {
    if (!body_ || body_->isKinematic()) return;
    Vec3 v = body_->velocity();
    const Vec3 before = v;
    // Height speed is capped upwards only and z both ways; falling speed and x are left as they
    // are.
    if (v.y >= maxBallYVelo) v.y = maxBallYVelo;
    if (v.z >= maxBallZVelo) v.z = maxBallZVelo;
    if (v.z <= -maxBallZVelo) v.z = -maxBallZVelo;

    const float z = transform().position().z;
    // Both start true and each figure can only disprove them. With figures at z -8, -3, 3 and 8, a
    // ball at 1 is between them, while one at 9 is beyond all and may come to rest. With no
    // figures both stay true, which also turns the minimum off.
    bool beyondAll = true, shortOfAll = true;
    for (GameObject* p : {blue1, blue2, red1, red2}) {
        if (!p) continue;
        const float pz = p->transform().position().z;
        beyondAll = beyondAll && z > pz;
        shortOfAll = shortOfAll && z < pz;
    }
    ballCanMinZSync = !(beyondAll || shortOfAll);

    // Once bounced and touched, a loose ball between the players in midfield never dies: it keeps rolling
    // along the pitch (towards Red's goal when it has stopped).
    if (topYereCarpti && !ilkVurus && ballCanMinZSync) {
        cezaSahasiIcinde = z <= -kGoalAreaZ || z >= kGoalAreaZ;
        if (std::abs(v.z) <= minBallZVelo && !cezaSahasiIcinde && ballMinZSync)
            v.z = v.z < 0 ? -minBallZVelo : minBallZVelo;
    }
    // Written back only when a limit or the minimum changed something, so an untouched ball is
    // left to the physics.
    if (v != before) body_->setVelocity(v);
}

void ballStart::update() {
    const Vec3 p = transform().position();
    // A ball 2 m up has its shadow 1.3 m towards -x and -z.
    if (_ballShadow)
        _ballShadow->setPosition({p.x - kShadowSlant * p.y, kShadowHeight, p.z - kShadowSlant * p.y});
    if (pmat) {
        const float vy = body_ ? body_->velocity().y : 0.0f;
        // Under 1 m/s upwards counts as topping: at 1 m height a ball rising at 0.5 m/s gets the
        // lively bounce, one rising at 3 m/s the dead one.
        pmat->bounciness = p.y > kHighBallY && vy < 1 ? kLiveBounce : kDeadBounce;
    }
}

// ---- contacts ----

PlayerController2* ballStart::controller(GameObject* player) const {
    return player ? player->getComponent<PlayerController2>() : nullptr;
}

// The tag sits on the touching body part, not only on the figure; the first of each side is its
// keeper, the second its striker. Ground, posts and other tags give null.
PlayerController2* ballStart::controllerOf(const std::string& playerTag) const {
    if (playerTag == "player1_1") return controller(blue1);
    if (playerTag == "player1_2") return controller(blue2);
    if (playerTag == "player2_1") return controller(red1);
    if (playerTag == "player2_2") return controller(red2);
    return nullptr;
}

effectControllerBall* ballStart::sounds() const {
    GameObject* source = scene().findWithTag(effectControllerBall::kTag);
    return source ? source->getComponent<effectControllerBall>() : nullptr;
}

void ballStart::strikerPowerShot(const GameObject& part) {
    GameObject* striker = nullptr;
    float direction = 0;
    if (part.tag == "player1_2") {
        log::debug("yo blue2");
        striker = blue2;
        direction = 1;
    } else if (part.tag == "player2_2") {
        striker = red2;
        direction = -1;
    }
    PlayerController2* p = controller(striker);
    // For any tag but a striker's, striker is still null and so is p; this return has to come
    // before striker is dereferenced below.
    if (!p || !body_) return;
    // The sign lets one test serve both sides: Red's striker at z 4 with the ball at z 3 gives (3
    // - 4) * -1 = 1, so the ball is ahead of him.
    const float ahead = (transform().position().z - striker->transform().position().z) * direction;
    if (!p->shootForceEnableFlag || !p->isShootingNow || ahead <= 0 || p->isStunnedKafaPunch) return;
    const Vec3 v = body_->velocity();
    // Only a ball already going towards the other goal is boosted, and abs() treats a falling ball
    // like a rising one. The spin below is added either way.
    if (v.z * direction > 0) {
        body_->setVelocity({v.x, std::abs(v.y) * strikerCritShootVector.y, v.z * strikerCritShootVector.z});
        p->shootForceFuncChanger();
    }
    Random& rnd = random();
    const float x = rnd.range(-ballShowTorque, ballShowTorque);
    const float y = rnd.range(-ballShowTorque, ballShowTorque);
    const float zt = rnd.range(-ballShowTorque, ballShowTorque);
    body_->addTorque({x, y, zt});
}

void ballStart::goalkeeperClearance(const GameObject& part) {
    if (!body_ || !blue1 || !blue2 || !red1 || !red2) return;
    const float ballZ = transform().position().z;
    const float partZ = part.transform().position().z;
    const Vec3 v = body_->velocity();
    if (part.tag == "player1_1") {
        const Vec3 keeper = blue1->transform().position();
        const Vec3 striker = blue2->transform().position();
        // The ball must be past the touching part, and the keeper behind his own striker and
        // within 5 m of him. A keeper at z -9 with the striker straight ahead at -5 qualifies;
        // with the striker at -3 he does not.
        if (ballZ > partZ && keeper.z < striker.z && glm::distance(keeper, striker) <= 5) {
            log::debug("yo blue1 gk");
            if (v.z > 0) {
                body_->setVelocity({v.x, std::abs(v.y) * gkCritShootVector.y, v.z * gkCritShootVector.z});
                if (PlayerController2* p = controller(blue1)) p->shootForceFuncChanger();
            }
        }
    } else if (part.tag == "player2_1") {
        const Vec3 keeper = red1->transform().position();
        const Vec3 striker = red2->transform().position();
        // Red attacks towards -z, so each z comparison is the reverse of Blue's; the distance
        // limit is the same.
        if (ballZ < partZ && keeper.z > striker.z && glm::distance(keeper, striker) <= 5) {
            log::debug("yo red1 gk");
            if (v.z < 0) {
                body_->setVelocity({v.x, std::abs(v.y) * gkCritShootVector.y, v.z * gkCritShootVector.z});
                if (PlayerController2* p = controller(red1)) p->shootForceFuncChanger();
            }
        }
    }
}

void ballStart::onCollisionEnter(const Collision& collision) {
    if (!collision.other) return;
    GameObject& part = *collision.other;
    const std::string& tag = part.tag;
    const std::string& name = part.name;
    effectControllerBall* sound = sounds();

    // 1. Who touched it.
    if (isPlayerTag(tag)) {
        if (u_) u_->lastHit = isBlueTag(tag) ? "blue" : "red";
        if (isKickingLeg(tag, name)) ballMinZSyncFunc();
    }
    // 2. Ground.
    if (tag == "Ground") {
        if (sound) sound->PlayTopYereCarpma();
        if (!topYereCarpti) {
            if (body_) body_->setMass(ballGamePlayMass);
            // Also one of the conditions in fixedUpdate() for keeping a slow ball rolling; the
            // other flag, ilkVurus, is cleared by a player's touch in step 6.
            topYereCarpti = true;
        }
    }
    // 3. The hard-hit layers.
    if (part.layer >= 26 && part.layer <= 29 && sound) sound->PlayPuckCarpma();
    // 4. Striker power shot.
    if (externalEffectsStriker && name != "Head_jnt") strikerPowerShot(part);
    // 5. Goalkeeper clearance.
    if (externalEffectsGK) goalkeeperClearance(part);
    // 6. Any player.
    if (isPlayerTag(tag)) {
        ilkVurus = false;
        if (sound) sound->BallKickSound();
    }
    // 7. Crossbar.
    if (tag == "kaleDirekUst") {
        if (sound) {
            sound->PlayTopDirek();
            sound->PlayTopDirek();
        }
        if (GameObject* cam = scene().find("Main Camera"))
            if (auto* fps = cam->getComponent<FPSDisplay>()) fps->ShakeCamDirek();
    }
    // 8. A hard ball to the head from another player (a teammate too) knocks the header down.
    if (name == "Head_jnt" && !ilkCarpis && body_) {
        // balllastHitTagName still holds the contact before this one. A ball straight from
        // player1_2 to a player2_1 head can knock him down; after a bounce in between it holds
        // "Ground" and does not.
        if (std::abs(body_->velocity().z) > kafaPunchForce && isPlayerTag(balllastHitTagName) &&
            balllastHitTagName != tag)
            if (PlayerController2* p = controllerOf(tag)) p->yikilFunc();
    }
    // 9. The first touch after a kick-off hands the computer players over to regular play.
    if (ilkCarpis && m_) {
        // Acts only when the touching side is the one sira_Red names; each side stops its own
        // start delay before its hand-over call.
        if (isRedTag(tag) && m_->sira_Red) {
            if (ai_) {
                ai_->stopSequence(Player_AI::kStartDelay);
                ai_->defence_FirstRedAttack();
            }
            log::debug("kırmızı ilk carpıs yaptı");
        } else if (isBlueTag(tag) && !m_->sira_Red) {
            if (ai_) {
                ai_->stopSequence(Player_AI::kStartDelay_);
                ai_->defence_FirstRedAttack_();
            }
            log::debug("mavi ilk carpıs yaptı");
        }
    }
    // 10, 11.
    if (name != "awwwwwww") ilkCarpis = false;
    // Has to stay last: set any earlier, step 8 would compare this contact's tag with itself and
    // never find another player.
    balllastHitTagName = tag;
}

} // namespace wb
