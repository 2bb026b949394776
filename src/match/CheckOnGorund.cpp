/*
 * Sits on one body part of a player and turns its collisions into state on that player's
 * PlayerController2. Touching the ground sets or clears the flag of that part, while being struck
 * by a shooting player's lower leg gives a punch sound and calls the kick changers on both the
 * player and the match object. start must run first, since it resolves the player from the part's
 * tag and looks up the match object; without a controller every collision handler returns at once.
 */
#include "match/CheckOnGorund.h"

#include "match/MainScript.h"
#include "menus/effectController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "players/PlayerController2.h"

namespace wb {

namespace {

bool isBlueTag(const std::string& tag) {
    return tag == "player1_1" || tag == "player1_2";
}
bool isRedTag(const std::string& tag) {
    return tag == "player2_1" || tag == "player2_2";
}

const char* rootOf(const std::string& tag) {
    if (tag == "player1_1") return "BluePlayer1";
    if (tag == "player1_2") return "BluePlayer2";
    if (tag == "player2_1") return "RedPlayer1";
    if (tag == "player2_2") return "RedPlayer2";
    return nullptr;
}

} // namespace

void CheckOnGorund::start() {
    blue1 = scene().find("BluePlayer1");
    blue2 = scene().find("BluePlayer2");
    red1 = scene().find("RedPlayer1");
    red2 = scene().find("RedPlayer2");
    // A part with none of the four player tags leaves thisParent unset, so pc becomes null through
    // controller and the part stays inert.
    if (const char* root = rootOf(gameObject().tag)) thisParent = scene().find(root);
    pc = controller(thisParent);
    if (GameObject* main = scene().find(MainScript::kObjectName)) m = main->getComponent<MainScript>();
}

PlayerController2* CheckOnGorund::controller(GameObject* player) const {
    return player ? player->getComponent<PlayerController2>() : nullptr;
}

effectController* CheckOnGorund::sounds() const {
    // Looked up at each use, so a scene without the tagged object just plays no sound.
    GameObject* source = scene().findWithTag(effectController::kTag);
    return source ? source->getComponent<effectController>() : nullptr;
}

// Finds the one controller flag this part owns. The kinds are tried in the order leg, arm, spine,
// head, and a leg or arm named neither "Left" nor "Right" owns none, which is why callers test for
// null.
bool* CheckOnGorund::groundFlag() const {
    if (!pc) return nullptr;
    if (isThisLeg) {
        if (thisLegName == "Left") return &pc->leftLegOnGround;
        if (thisLegName == "Right") return &pc->rightLegOnGround;
        return nullptr;
    }
    if (isThisArm) {
        if (thisArmName == "Left") return &pc->leftArmOnGround;
        if (thisArmName == "Right") return &pc->rightArmOnGround;
        return nullptr;
    }
    if (isThisSpine) return &pc->spineOnGround;
    if (isThisHead) return &pc->headOnGround;
    return nullptr;
}

void CheckOnGorund::onCollisionEnter(const Collision& collision) {
    if (!pc || !collision.other) return;
    if (collision.other->tag == "Ground") {
        if (bool* flag = groundFlag()) *flag = true;
        if (isThisLeg) {
            pc->balanceFlagFuncChanger();
            // Works as a one-shot: the first leg to land clears it, so the second leg does not
            // play the landing sound again until the flag has been set once more.
            if (pc->isOnGroundCertainlyFlag) {
                pc->isOnGroundCertainlyFlag = false;
                pc->isOnGroundCertainly = true;
                if (effectController* s = sounds()) s->playJumpDown();
            }
        }
    }
    // Both run for every contact, ground included, and sort out by the other object's name whether
    // it was a kick.
    kickByOpponent(collision);
    kickByTeammate(collision);
}

void CheckOnGorund::onCollisionStay(const Collision& collision) {
    // A leg resting on the ground stays flagged even if the start of its contact went unseen.
    if (!pc || !isThisLeg || !collision.other || collision.other->tag != "Ground") return;
    // Only the flag is renewed here; the balance call and landing sound belong to the start of a
    // contact.
    if (bool* flag = groundFlag()) *flag = true;
}

void CheckOnGorund::onCollisionExit(const Collision& collision) {
    if (!pc || !collision.other || collision.other->tag != "Ground") return;
    if (bool* flag = groundFlag()) *flag = false;
}

void CheckOnGorund::kickByOpponent(const Collision& collision) {
    // The struck player and the match must both allow a kick; either one being off drops the hit
    // before sound or smoke.
    if (!m || !pc->kickSoundEnableFlag || !m->kickFlagEnable) return;
    const std::string& tag = gameObject().tag;
    const std::string& leg = collision.other->name;
    bool counts = false;
    // Blue kicks with its right lower legs, Red with its left ones.
    if (isRedTag(tag)) {
        // The striking leg's name picks which opponent to ask, and the touch counts only while
        // that one is shooting. A part tagged "player2_1" touched by
        // "BluePlayer1LowerLeg_Right_jnt" thus depends on blue1, and brushing an idle leg does
        // nothing.
        if (leg == "BluePlayer2LowerLeg_Right_jnt")
            counts = controller(blue2) && controller(blue2)->isShootingNow;
        if (leg == "BluePlayer1LowerLeg_Right_jnt")
            counts = controller(blue1) && controller(blue1)->isShootingNow;
    } else if (isBlueTag(tag)) {
        if (leg == "RedPlayer2LowerLeg_Left_jnt")
            counts = controller(red2) && controller(red2)->isShootingNow;
        if (leg == "RedPlayer1LowerLeg_Left_jnt")
            counts = controller(red1) && controller(red1)->isShootingNow;
    }
    if (!counts) return;
    if (effectController* s = sounds()) s->playPunch();
    if (m->hitSmokeObj) {
        // With no contact points reported, the smoke appears at this part's own position.
        const Vec3 at =
            collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
        GameObject& smoke = scene().instantiate(*m->hitSmokeObj, at, Quat(1, 0, 0, 0));
        smoke.setActive(true);
    }
    pc->shootSoundFuncChanger();
    m->kickFlagFuncChanger();
}

void CheckOnGorund::kickByTeammate(const Collision& collision) {
    if (!m || !pc->FriendlyFireTekme) return;
    // thisParent needs no check: the handler has already found pc, which can only come from it.
    const std::string& root = thisParent->name;
    const std::string& leg = collision.other->name;
    GameObject* kicker = nullptr;
    // Each pair joins a player with the other one of the same side, so a player's own leg never
    // counts as the kicker.
    if (root == "BluePlayer1" && leg == "BluePlayer2LowerLeg_Right_jnt") kicker = blue2;
    if (root == "BluePlayer2" && leg == "BluePlayer1LowerLeg_Right_jnt") kicker = blue1;
    if (root == "RedPlayer1" && leg == "RedPlayer2LowerLeg_Left_jnt") kicker = red2;
    if (root == "RedPlayer2" && leg == "RedPlayer1LowerLeg_Left_jnt") kicker = red1;
    PlayerController2* kpc = controller(kicker);
    if (!kpc || !pc->kickFriendSoundEnableFlag || !kpc->isShootingNow || !m->kickFriendFlagEnable) return;
    // Only a teammate standing ahead of the kicker, towards the goal they attack, is kicked on.
    const float struckZ = thisParent->transform().position().z;
    const float kickerZ = kicker->transform().position().z;
    // Blue attacks towards larger z and Red towards smaller. A Blue player at z 5 struck by a
    // teammate at z 3 counts, the reverse does not, and equal z counts for neither side.
    const bool ahead = isBlueTag(gameObject().tag) ? struckZ > kickerZ : struckZ < kickerZ;
    if (!ahead) return;
    if (effectController* s = sounds()) s->playPunch();
    pc->shootFriendSoundFuncChanger();
    m->kickFriendFlagFuncChanger();
}

} // namespace wb
