#pragma once

#include <vector>

#include "game/kit/Characters.h"
#include "game/kit/SceneSingleton.h"

namespace game {

/// Hero progression: the starting hero, the unlocked heroes (kept ordered by unlock level, the starting hero
/// first) and the owned heroes (in the order they were acquired).
class HeroUnlocker : public SceneSingleton<HeroUnlocker> {
public:
    void Init();
    /// Unlocks the heroes due at the current level.
    void CheckAndUnlockHero();
    /// `startingHero` = "DEFAULT_CHARACTER".
    void ChangeStartingHero();
    /// Appends `hero` to the unlocked list (no duplicate check), remembers it as the last one and reorders the list.
    void AddUnlockHero(Characters hero);
    bool IsCharacterUnlocked(Characters hero) const;
    bool IsCharacterOwned(Characters hero) const;

    std::vector<Characters> unlockedCharacters;
    Characters startingHero = Characters::None;
    std::vector<Characters> ownedCharacters;
    Characters lastCharacterUnlockedOrUsed = Characters::None;

private:
    void SortUnlockedCharacters();
};

}  // namespace game
