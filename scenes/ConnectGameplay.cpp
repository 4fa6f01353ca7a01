#include "scenes/ConnectGameplay.h"

#include "game/flow/GameManager.h"
#include "game/flow/SaveGameManager.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"

namespace scenes {

using namespace game;

namespace {

// The phase machine above, looked up at each raise as the calls it replaces did.
void ConnectFlow() {
    if (auto* levels = LevelManager::InstanceIfPresent()) {
        levels->LevelResultApplied.Add([] { SaveGameManager::SaveProgress(); });
        levels->gamePhaseSource = [] {
            const GameManager* flow = GameManager::Instance();
            return flow ? flow->GetState() : EGamePhase::None;
        };
    }
    if (auto* battle = BattleManager::InstanceIfPresent())
        battle->BonusStageWon.Add([] {
            if (GameManager* flow = GameManager::InstanceIfPresent()) flow->ChangeState(EGamePhase::BonusStageSuccess);
        });
    if (auto* player = Player::InstanceIfPresent()) {
        player->Revived.Add([] {
            if (GameManager* flow = GameManager::InstanceIfPresent()) flow->ChangeState(EGamePhase::Gameplay);
        });
        player->MidBossInterstitialDue.Add([] {
            if (GameManager* flow = GameManager::InstanceIfPresent()) flow->ShowInterstitialMidLevel();
        });
        player->EndFightInterstitialDue.Add([] {
            GameManager* flow = GameManager::InstanceIfPresent();
            if (!flow) return;
            flow->isCurrentlyPlaying = true;
            flow->ShowInterstitialBeforeEndFight();
        });
        player->endFightInterstitialPlaying = [] {
            const GameManager* flow = GameManager::InstanceIfPresent();
            return flow && flow->isCurrentlyPlaying;
        };
    }
}

}  // namespace

void ConnectGameplay() { ConnectFlow(); }

}  // namespace scenes
