#include "match/goalScript.h"

#include "ai/Player_AI.h"
#include "match/FPSDisplay.h"
#include "match/MainScript.h"
#include "match/ballStart.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb {

void goalScript::start() {
    if (GameObject* main = scene().find(MainScript::kObjectName)) m_ = main->getComponent<MainScript>();
    ball_ = gameObject().getComponent<ballStart>();
}

bool goalScript::goalOpen() const {
    return m_->canGoal && !m_->gameEndFlag && m_->canAutTrig && ball_ && ball_->goalEnable;
}

// An out does not look at the decided state: only the two windows and goalEnable gate it.
bool goalScript::autOpen() const {
    return m_->canAutTrig && m_->canGoal && ball_ && ball_->goalEnable;
}

void goalScript::onTriggerEnter(GameObject& other) {
    if (!m_) return;
    if (other.tag == "redGoalTrigger" && goalOpen()) {
        startSequence("blueGoal_InFunction", m_->blueGoal_InFunction());
        goalExtras();
    }
    if (other.tag == "blueGoalTrigger" && goalOpen()) {
        startSequence("redGoal_InFunction", m_->redGoal_InFunction());
        goalExtras();
    }
    if (other.tag == "redAutTrigger" && autOpen()) {
        startSequence("redAut_InFunction", m_->redAut_InFunction());
        m_->autFlagChangerTrigger();
    }
    if (other.tag == "blueAutTrigger" && autOpen()) {
        startSequence("blueAut_InFunction", m_->blueAut_InFunction());
        m_->autFlagChangerTrigger();
    }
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
