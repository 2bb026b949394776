/*
 * Puts pickups on the pitch and runs their timed effects as named sequences on the ball's object.
 * The generator loop waits, draws a point and a kind, copies the template and keeps the copy in
 * currentPowerUpList until it is taken or cleared. An effect first goes through stopGroup, which
 * ends whatever its group was running, then starts a sequence that applies the change, waits and
 * restores it. A stopped sequence never reaches its restoring half, so stopGroup (for the other
 * side) and the cancel methods put things back themselves. Players and goals are looked up by name
 * at each use, and a missing one is skipped.
 */
#include "powerups/powerUps_.h"

#include "menus/effectController.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "players/PlayerController2.h"

#include <vector>

namespace wb {

namespace {

// Null when nothing carries the tag or the object lacks the component; the spawn then goes on
// without its pop.
effectController* sounds(const Scene& scene) {
    GameObject* o = scene.findWithTag(effectController::kTag);
    return o ? o->getComponent<effectController>() : nullptr;
}

// These three tables are indexed by side number, so Red must stay first and Blue second.
constexpr const char* kStrikers[2] = {"RedPlayer2", "BluePlayer2"};
constexpr const char* kGoalkeepers[2] = {"RedPlayer1", "BluePlayer1"};
constexpr const char* kGoals[2] = {"Kale_Red", "Kale_Blue"};

// Keeps -1, which lastHitSide returns for nobody, from being used as an index into the name
// tables.
bool isSide(int side) {
    return side == powerUps_::kRed || side == powerUps_::kBlue;
}

} // namespace

// ---- the generator ----

void powerUps_::startpowerUpSpawn() {
    stopSequence(kSpawn);
    startSequence(kSpawn, powerUpSpawn());
}

void powerUps_::stoppowerUpSpawn() {
    stopSequence(kSpawn);
    deleteCurrentPowerUps();
    // Back at -1, the first draw of the next match may take any kind. Effects already running are
    // not touched here; fullReset cancels those.
    randYellowLast = randRedLast = randGreenLast = randlastSpawnLocation = -1;
    lastSpawnLocation = Vec3(0);
}

void powerUps_::deleteCurrentPowerUps() {
    for (GameObject* pickup : currentPowerUpList)
        scene().destroy(*pickup);
    // The list must be emptied along with the objects, or the next call would destroy the same
    // pickups again through stale pointers.
    currentPowerUpList.clear();
}

// Matches by address, so copies of the same kind stay listed, and a pickup that is not in the list
// changes nothing. Without this call deleteCurrentPowerUps would later destroy an object that is
// already gone.
void powerUps_::forgetPowerUp(const GameObject& pickup) {
    std::erase(currentPowerUpList, &pickup);
}

Sequence powerUps_::powerUpSpawn() {
    for (;;) {
        // The wait comes first, so a fresh generator shows nothing for at least 6 s. The loop has
        // no exit of its own and runs until stopSequence(kSpawn).
        co_await seconds(random().range(kSpawnWaitMin, kSpawnWaitMax));
        spawnPowerUp();
    }
}

// Draws an index from 0 to count - 1 and repeats until it differs from last; -1 accepts the first
// draw. With count 2 and last 0 the result can only be 1. Count must be at least 2, since with a
// single choice equal to last the loop would never end.
int powerUps_::drawAgainst(int count, int last) {
    int draw = random().range(0, count);
    while (last != -1 && draw == last)
        draw = random().range(0, count);
    return draw;
}

void powerUps_::spawnPowerUp() {
    Random& r = random();
    // Saved before SpawnLocation is overwritten below, so it holds the point of the spawn before
    // this one.
    lastSpawnLocation = SpawnLocation;
    const float y = r.range(kSpawnYMin, kSpawnYMax);
    const float z = r.range(kSpawnZMin, kSpawnZMax);
    SpawnLocation = {kSpawnX, y, z};

    // Every colour draws at every spawn, so none repeats its previous kind and yellow alternates.
    randYellow = randYellowLast = drawAgainst(2, randYellowLast);
    randRed = randRedLast = drawAgainst(4, randRedLast);
    randGreen = randGreenLast = drawAgainst(4, randGreenLast);

    // The order fixes which kind a draw means, and the array sizes must match the counts given to
    // drawAgainst above: four greens, four reds and two yellows.
    GameObject* const green[] = {GREENpowerupPlayerJumpIncrease, GREENpowerupPlayerOppFreeze,
                                 GREENpowerupHeadOwnIncrease, GREENpowerupHeadOppDecrease};
    GameObject* const red[] = {REDpowerupPlayerJumpDecrease, REDpowerupPlayerOwnFreeze,
                               REDpowerupHeadOppIncrease, REDpowerupHeadOwnDecrease};
    GameObject* const yellow[] = {YELLOWpowerupballBiggerObj, YELLOWpowerupballSmallerObj};
    // 2 is green, 1 red and 0 yellow. With randRed at 1, for example, colour 1 picks
    // REDpowerupPlayerOwnFreeze.
    const int colour = r.range(0, 3);
    GameObject* chosen = colour == 2 ? green[randGreen] : colour == 1 ? red[randRed] : yellow[randYellow];
    // An unset template skips this spawn, although its draws are already remembered; the generator
    // tries again after the next wait.
    if (!chosen) return;

    const std::string kind = chosen->name; // the template's own name is the kind's
    GameObject& copy = scene().instantiate(*chosen, SpawnLocation, quatFromEuler({0, 0, 90}));
    // The copy needs the exact template name, because powerUps_Taken::applyEffect finds the effect
    // by comparing it.
    copy.name = kind;
    if (effectController* fx = sounds(scene())) fx->playPopInst();
    copy.setActive(true);
    currentPowerUpList.push_back(&copy);
}

// Also searches the four basket templates that spawnPowerUp never draws. Unset templates are
// passed over.
GameObject* powerUps_::templateNamed(std::string_view kind) const {
    for (GameObject* t :
         {YELLOWpowerupballBiggerObj, YELLOWpowerupballSmallerObj, GREENpowerupPlayerJumpIncrease,
          GREENpowerupPlayerOppFreeze, GREENpowerupHeadOwnIncrease, GREENpowerupHeadOppDecrease,
          GREENpowerupBasketOwnDecrease, GREENpowerupBasketOppIncrease, REDpowerupPlayerJumpDecrease,
          REDpowerupPlayerOwnFreeze, REDpowerupHeadOppIncrease, REDpowerupHeadOwnDecrease,
          REDpowerupBasketOppDecrease, REDpowerupBasketOwnIncrease})
        if (t && t->name == kind) return t;
    return nullptr;
}

// Any text other than "red" or "blue", the empty one included, counts as nobody.
int powerUps_::lastHitSide() const {
    if (lastHit == "red") return kRed;
    if (lastHit == "blue") return kBlue;
    return -1;
}

// ---- groups ----

powerUps_::GroupState& powerUps_::state(Group g) {
    switch (g) {
    case Group::Ball:
        return ball_;
    case Group::Head:
        return head_;
    case Group::Jump:
        return jump_;
    case Group::Freeze:
        return freeze_;
    case Group::Basket:
        break;
    }
    return basket_;
}

// Must run before the caller records its own side, because it ends by setting the group's side to
// -1. The same side is not undone, as the new effect builds on or overwrites what is there. If
// Red's heads are big (side 0) and Blue takes a head decrease (side 1), Red's heads return to 1 at
// once.
void powerUps_::stopGroup(Group g, int side) {
    static constexpr const char* kNames[][2] = {{kBallBig, kBallSmall},
                                                {kHeadIncrease, kHeadDecrease},
                                                {kJumpIncrease, kJumpDecrease},
                                                {kFreeze, kFreeze},
                                                {kBasketIncrease, kBasketDecrease}};
    // Indexed by the enum's value, so the rows must keep the order Ball, Head, Jump, Freeze,
    // Basket. Freeze has a single sequence and lists it twice to fill its row.
    const auto& names = kNames[static_cast<int>(g)];
    stopSequence(names[0]);
    stopSequence(names[1]);
    GroupState& s = state(g);
    if (isSide(s.side) && s.side != side) undo(g, s.side);
    s.side = -1;
}

void powerUps_::undo(Group g, int side) {
    switch (g) {
    case Group::Ball:
        setBallScale(BallnormalVector3);
        break;
    case Group::Head:
        setHeads(side, 1);
        break;
    case Group::Jump:
        setNormalJumps(side);
        break;
    case Group::Freeze:
        for (PlayerController2* p : {striker(side), goalkeeper(side)})
            if (p) p->unfreezePlayer();
        break;
    case Group::Basket:
        springGoalBack(side);
        break;
    }
}

// ---- effects ----

void powerUps_::ballBig() {
    // The ball belongs to no side: ball_.side stays -1, stopGroup has nothing to undo, and the new
    // scale overwrites the old one.
    stopGroup(Group::Ball, -1);
    startSequence(kBallBig, ballMeasure(BallbigVector3, kBallBigTime));
}

void powerUps_::ballSmall() {
    stopGroup(Group::Ball, -1);
    startSequence(kBallSmall, ballMeasure(BallsmallVector3, kBallSmallTime));
}

Sequence powerUps_::ballMeasure(Vec3 scale, double wait) {
    setBallScale(scale);
    co_await seconds(wait);
    setBallScale(BallnormalVector3);
}

void powerUps_::PlayerHeadIncrease(int side) {
    if (!isSide(side)) return;
    stopGroup(Group::Head, side);
    // Set after stopGroup, which clears it. A later head effect reads it to learn whose heads need
    // restoring.
    head_.side = side;
    startSequence(kHeadIncrease, headMeasure(side, kHeadBig));
}

void powerUps_::PlayerHeadDecrease(int side) {
    if (!isSide(side)) return;
    stopGroup(Group::Head, side);
    head_.side = side;
    startSequence(kHeadDecrease, headMeasure(side, kHeadSmall));
}

Sequence powerUps_::headMeasure(int side, float scale) {
    setHeads(side, scale);
    co_await seconds(kHeadTime);
    setHeads(side, 1);
    // Cleared once the heads are normal again, so the next head effect does not undo one that has
    // already ended.
    head_.side = -1;
}

void powerUps_::PlayerJumpIncrease(int side) {
    if (!isSide(side)) return;
    stopGroup(Group::Jump, side);
    jump_.side = side;
    startSequence(kJumpIncrease, jumpIncrease(side));
}

void powerUps_::PlayerJumpDecrease(int side) {
    if (!isSide(side)) return;
    stopGroup(Group::Jump, side);
    jump_.side = side;
    startSequence(kJumpDecrease, jumpDecrease(side));
}

// Sets fixed forces instead of multiplying, so taking a second increase restarts the time but does
// not raise the jump further.
Sequence powerUps_::jumpIncrease(int side) {
    if (PlayerController2* s = striker(side)) s->ziplama_factor = kStrikerJumpRaised;
    if (PlayerController2* k = goalkeeper(side)) k->ziplama_factor = kGoalkeeperJumpRaised;
    co_await seconds(kJumpTime);
    setNormalJumps(side);
    jump_.side = -1;
}

Sequence powerUps_::jumpDecrease(int side) {
    // Halved from what they are now: taken during a jump increase of the same side, 8800/11500 become
    // 4400/5750.
    for (PlayerController2* p : {striker(side), goalkeeper(side)})
        if (p) p->ziplama_factor *= 0.5f;
    co_await seconds(kJumpTime);
    // Goes back to the normal constants and does not double the halved value: 4400, halved from a
    // raised 8800, would otherwise return to the raised force.
    setNormalJumps(side);
    jump_.side = -1;
}

void powerUps_::PlayerFreeze(int side) {
    if (!isSide(side)) return;
    // A second freeze of the same side leaves the players frozen and starts a new full 3 s; a
    // freeze of the other side releases the first one's players here.
    stopGroup(Group::Freeze, side);
    freeze_.side = side;
    startSequence(kFreeze, freeze(side));
}

Sequence powerUps_::freeze(int side) {
    for (PlayerController2* p : {striker(side), goalkeeper(side)})
        if (p) p->freezePlayer();
    co_await seconds(kFreezeTime);
    for (PlayerController2* p : {striker(side), goalkeeper(side)})
        if (p) p->unfreezePlayer();
    freeze_.side = -1;
}

void powerUps_::PlayerBasketIncrease(int side) {
    if (!isSide(side)) return;
    stopGroup(Group::Basket, side);
    basket_.side = side;
    startSequence(kBasketIncrease, basketMeasure(side, BasketbigVector3, kBasketIncreaseTime));
}

void powerUps_::PlayerBasketDecrease(int side) {
    if (!isSide(side)) return;
    stopGroup(Group::Basket, side);
    basket_.side = side;
    startSequence(kBasketDecrease, basketMeasure(side, BasketsmallVector3, kBasketDecreaseTime));
}

// The goal takes its new size at once and is tweened back after the wait. The side is cleared when
// that tween starts, not when it ends.
Sequence powerUps_::basketMeasure(int side, Vec3 scale, double wait) {
    setGoal(side, scale);
    co_await seconds(wait);
    springGoalBack(side);
    basket_.side = -1;
}

// ---- cancellations ----

void powerUps_::fullReset() {
    cancelHeadMeasures();
    cancelPlayerJumpEffect();
    cancelPlayerFreeze();
    cancelBallMeasures();
    log::debug("fullReset");
}

// Restores both sides whatever head_.side says, so it also works when no effect is running. The
// other cancel methods do the same.
void powerUps_::cancelHeadMeasures() {
    stopSequence(kHeadIncrease);
    stopSequence(kHeadDecrease);
    head_.side = -1;
    for (const char* name : {"RedPlayer2", "RedPlayer1", "BluePlayer2", "BluePlayer1"})
        if (PlayerController2* p = player(name))
            if (p->physicsParts_.size() > 1 && p->physicsParts_[1])
                p->physicsParts_[1]->transform().setLocalScale(Vec3(1));
}

void powerUps_::cancelPlayerJumpEffect() {
    stopSequence(kJumpIncrease);
    stopSequence(kJumpDecrease);
    jump_.side = -1;
    for (const char* name : {"RedPlayer2", "RedPlayer1", "BluePlayer2", "BluePlayer1"})
        if (PlayerController2* p = player(name))
            p->ziplama_factor = p->isGoalkeeper() ? PlayerController2::kGoalkeeperJumpForce
                                                  : PlayerController2::kStrikerJumpForce;
}

void powerUps_::cancelPlayerFreeze() {
    stopSequence(kFreeze);
    freeze_.side = -1;
    for (const char* name : {"RedPlayer2", "RedPlayer1", "BluePlayer2", "BluePlayer1"})
        if (PlayerController2* p = player(name)) p->unfreezePlayer();
}

void powerUps_::cancelBallMeasures() {
    stopSequence(kBallBig);
    stopSequence(kBallSmall);
    setBallScale(BallnormalVector3);
}

// ---- what the effects change ----

void powerUps_::setBallScale(const Vec3& scale) {
    transform().setLocalScale(scale);
}

// Entry 1 of physicsParts_ is the part scaled as the head; a player with fewer parts, or with that
// entry null, is skipped.
void powerUps_::setHeads(int side, float scale) {
    for (PlayerController2* p : {striker(side), goalkeeper(side)})
        if (p && p->physicsParts_.size() > 1 && p->physicsParts_[1])
            p->physicsParts_[1]->transform().setLocalScale(Vec3(scale));
}

void powerUps_::setNormalJumps(int side) {
    if (PlayerController2* s = striker(side)) s->ziplama_factor = PlayerController2::kStrikerJumpForce;
    if (PlayerController2* k = goalkeeper(side)) k->ziplama_factor = PlayerController2::kGoalkeeperJumpForce;
}

void powerUps_::setGoal(int side, const Vec3& scale) {
    GameObject* g = goal(side);
    if (!g) return;
    // Ends tweens on this goal first, since a spring-back still under way would go on writing the
    // scale and override the new size.
    scene().tweens().killTarget(g);
    g->transform().setLocalScale(scale);
}

void powerUps_::springGoalBack(int side) {
    // With resetTimer at 0.01 the tween lasts 0.005 s, so the goal practically snaps back.
    if (GameObject* g = goal(side)) scaleTo(g->transform(), BasketnormalVector3, resetTimer * 0.5f);
}

PlayerController2* powerUps_::player(const char* name) const {
    GameObject* o = scene().find(name);
    return o ? o->getComponent<PlayerController2>() : nullptr;
}

PlayerController2* powerUps_::striker(int side) const {
    return isSide(side) ? player(kStrikers[side]) : nullptr;
}

PlayerController2* powerUps_::goalkeeper(int side) const {
    return isSide(side) ? player(kGoalkeepers[side]) : nullptr;
}

GameObject* powerUps_::goal(int side) const {
    return isSide(side) ? scene().find(kGoals[side]) : nullptr;
}

} // namespace wb
