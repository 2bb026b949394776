#include "match/goalScript.h"

#include "ai/Player_AI.h"
#include "match/FPSDisplay.h"
#include "match/MainScript.h"
#include "match/PenaltyShootout.h"
#include "match/ballStart.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb {

void goalScript::start() {
    if (GameObject* main = scene().find(MainScript::kObjectName)) m_ = main->getComponent<MainScript>();
    ball_ = gameObject().getComponent<ballStart>();
}

// Decided from the deciding goal (macBittimi) or, where that leaves macBittimi unset (an endless match),
// from the end of its sequence (gameEndFlag). The goal window reopens 5 s after the deciding goal, 1.3 s
// into the win panel: the decided state, not the windows, keeps a goal or an out from counting then.
bool goalScript::decided() const {
    return m_->gameEndFlag || m_->macBittimi;
}

bool goalScript::goalOpen() const {
    return m_->canGoal && !decided() && m_->canAutTrig && ball_ && ball_->goalEnable;
}

// An out after the decision would start a round behind the win panel and let play go on.
bool goalScript::autOpen() const {
    return m_->canAutTrig && m_->canGoal && !decided() && ball_ && ball_->goalEnable;
}

void goalScript::onTriggerEnter(GameObject& other) {
    if (!m_) return;
    // A shoot-out takes every goal and out itself: none may start a match sequence.
    if (m_->penaltyShootout && m_->penaltyShootout->onBallTrigger(other.tag)) return;
    if (other.tag == "redGoalTrigger" && goalOpen()) {
        startSequence(kBlueGoal, m_->blueGoal_InFunction());
        goalExtras();
    }
    if (other.tag == "blueGoalTrigger" && goalOpen()) {
        startSequence(kRedGoal, m_->redGoal_InFunction());
        goalExtras();
    }
    if (other.tag == "redAutTrigger" && autOpen()) {
        startSequence(kRedAut, m_->redAut_InFunction());
        m_->autFlagChangerTrigger();
    }
    if (other.tag == "blueAutTrigger" && autOpen()) {
        startSequence(kBlueAut, m_->blueAut_InFunction());
        m_->autFlagChangerTrigger();
    }
}

void goalScript::stopGoalSequences() {
    stopSequence("blueGoal_InFunction");
    stopSequence("redGoal_InFunction");
}

void goalScript::stopAutSequences() {
    stopSequence(kRedAut);
    stopSequence(kBlueAut);
}

void goalScript::goalExtras() {
    if (GameObject* cam = scene().find("Main Camera"))
        if (auto* fps = cam->getComponent<FPSDisplay>()) fps->ShakeCam();
    if (GameObject* plugins = scene().find("PluginDeposu"))
        if (auto* ai = plugins->getComponent<Player_AI>()) {
            stopSequence(kCanJumpChanger);
            startSequence(kCanJumpChanger, canJumpNowChanger(ai));
        }
    m_->goalFlagChangerTrigger();
}

Sequence goalScript::canJumpNowChanger(Player_AI* ai) {
    ai->canJumpNow_ExternalFactor = false;
    co_await seconds(kNoJumpAfterGoal);
    ai->canJumpNow_ExternalFactor = true;
}

} // namespace wb
