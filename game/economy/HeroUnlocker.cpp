#include "game/economy/HeroUnlocker.h"

#include <algorithm>

#include "game/flow/ABManager.h"
#include "game/flow/LevelManager.h"

namespace game {

void HeroUnlocker::Init() {}

void HeroUnlocker::CheckAndUnlockHero() {}

void HeroUnlocker::ChangeStartingHero() {
    if (const ABManager* ab = ABManager::Instance()) startingHero = static_cast<Characters>(ab->DefaultCharacter());
}

void HeroUnlocker::AddUnlockHero(Characters hero) {
    unlockedCharacters.push_back(hero);
    lastCharacterUnlockedOrUsed = hero;
    SortUnlockedCharacters();
}

bool HeroUnlocker::IsCharacterUnlocked(Characters hero) const {
    return std::find(unlockedCharacters.begin(), unlockedCharacters.end(), hero) != unlockedCharacters.end();
}

bool HeroUnlocker::IsCharacterOwned(Characters hero) const {
    return std::find(ownedCharacters.begin(), ownedCharacters.end(), hero) != ownedCharacters.end();
}

void HeroUnlocker::SortUnlockedCharacters() {
    if (unlockedCharacters.size() < 2) return;
    const LevelManager* levels = LevelManager::Instance();
    auto unlockLevel = [&](Characters hero) {
        if (hero == startingHero) return 0;
        if (levels)
            for (const HeroData& record : levels->allHeroes)
                if (record.hero == hero) return record.atWhatLevelToUnlock;
        return 0;
    };
    // The saved game never writes slot 0 because it holds the starting hero, so a hero that ties with it on
    // level 0 must sort after it, or that hero would be dropped at the next save.
    std::stable_sort(unlockedCharacters.begin(), unlockedCharacters.end(), [&](Characters a, Characters b) {
        const int la = unlockLevel(a);
        const int lb = unlockLevel(b);
        if (la != lb) return la < lb;
        return a == startingHero && b != startingHero;
    });
}

}  // namespace game
