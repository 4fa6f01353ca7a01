/*
 * Creates small helper objects for play-time analytics, input and a debug console, and connects
 * them to the running game. The console hangs hidden under `canvas`, while the others have no
 * parent.
 */
#include "scenes/MetaHelpers.h"

#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/meta/InputSystemWarning.h"
#include "game/meta/NewBehaviourScript.h"
#include "game/meta/TimeSpentAnalytics.h"
#include "game/meta/UAConsole.h"
#include "game/meta/UIState.h"

namespace scenes {

void BuildMetaHelpers(eng::Scene& scene, eng::Transform* canvas) {
    auto* timeSpent = scene.CreateObject("TimeSpentAnalytics")->AddComponent<game::TimeSpentAnalytics>();
    // Without a GameManager at this moment both subscriptions are skipped and not tried again
    // here, so it should exist before this call. `levelManager` likewise keeps whatever Instance()
    // returns now.
    if (game::GameManager* flow = game::GameManager::Instance()) {
        flow->OnMenuEnterEvent.Add<&game::TimeSpentAnalytics::MenuEntered>(timeSpent);
        flow->OnGameplayEnterEvent.Add<&game::TimeSpentAnalytics::GameplayEntered>(timeSpent);
    }
    timeSpent->levelManager = game::LevelManager::Instance();

    eng::GameObject* console = scene.CreateObject("UAConsole", canvas);
    // Hidden before its components and children are added, so they all join an inactive object.
    console->SetActive(false);
    auto* days = console->AddComponent<game::UAConsole>();
    scene.CreateObject("SimulateEndOfDayButton", console->transform())
        ->AddComponent<eng::ui::Button>()
        ->onClick.Add<&game::UAConsole::SimulateEndOfDay>(days);
    console->AddComponent<game::UIState>()->logScroller = scene.CreateObject("LogScroller", console->transform());

    scene.CreateObject("InputSystemWarning")->AddComponent<game::InputSystemWarning>();
    scene.CreateObject("NewBehaviourScript")->AddComponent<game::NewBehaviourScript>();
}

}  // namespace scenes
