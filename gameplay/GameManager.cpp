#include "gameplay/GameManager.h"

#include "gameplay/LevelManager.h"
#include "platform/NewRun.h"

namespace QZ {

eng::Ref<GameManager> GameManager::instance;
bool GameManager::IsMissionActive = false;
static eng::NewRunHook resetGameManager([] {
    GameManager::instance = nullptr;
    GameManager::IsMissionActive = false;
});

void GameManager::Start() {}
void GameManager::Player_Child() {}
void GameManager::LvlCom() {}
void GameManager::UpdateChanceUI() {}
void GameManager::Next_Level() {}
void GameManager::skip() {}
void GameManager::ReStart() {}
void GameManager::pasue() {}
void GameManager::Resume() {}
void GameManager::Home() {}
void GameManager::Fail() {}
void GameManager::CntrlChnge() {}
void GameManager::Digger_Down() {}
void GameManager::Btn_Down() {}
void GameManager::Btn_up() {}
eng::Routine GameManager::Dly_com() {
    co_return;
}
eng::Routine GameManager::Dly_ReStart() {
    co_return;
}
eng::Routine GameManager::dlay_pasue() {
    co_return;
}
eng::Routine GameManager::LoadDlyhome() {
    co_return;
}

}  // namespace QZ
