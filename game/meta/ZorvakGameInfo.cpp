/*
 * Reports a level counted from 1 and finds level changes by comparing it, on each run of the
 * watch, with the last value seen.
 */
#include "game/meta/ZorvakGameInfo.h"

#include "eng/app/Application.h"
#include "game/gameplay/LevelManager.h"

namespace game {

int ZorvakGameInfo::CurrentLevel() const {
    // Quietly: the splash and the tools scenes have no level sequence.
    const LevelManager* levels = LevelManager::InstanceIfPresent();
    // Index 4 gives level 5.
    return levels ? levels->CurrentLevelIndex() + 1 : 1;
}

void ZorvakGameInfo::Initialize() {
    // Taken before the watch starts, so the starting level is not announced as a change.
    previousCurrentLevelValue = CurrentLevel();
    if (currentLevelRoutine) currentLevelRoutine->Stop();
    currentLevelRoutine.emplace();
    currentLevelRoutine->While([] { return !eng::Application::isQuitting(); }, [this] { Watch(); }).Start();
}

void ZorvakGameInfo::Watch() {
    const int level = CurrentLevel();
    if (level == previousCurrentLevelValue) return;
    // Stored before the event, so a listener already finds the new level here.
    previousCurrentLevelValue = level;
    currentLevelChanged_.Invoke(level);
}

void ZorvakGameInfo::Dispose() {
    if (!currentLevelRoutine) return;
    currentLevelRoutine->Stop();
    currentLevelRoutine.reset();
}

}  // namespace game
