#pragma once

#include <array>
#include <vector>

#include "eng/core/Event.h"
#include "game/kit/Characters.h"
#include "kit/SceneSingleton.h"

namespace game {

struct HeroData;

/// Hero progression: the starting hero, the unlocked heroes (kept ordered by unlock level, the starting hero
/// first), the owned heroes (in the order they were acquired), the waiting list of heroes still to be reached and
/// the announcement of the next one.
class HeroUnlocker : public kit::SceneSingleton<HeroUnlocker> {
public:
    /// One hero's unlock terms: the 0-based level index at which it is reached, its gem price, claimed by video.
    struct HeroUnlockData {
        Characters heroToUnlock = Characters::None;
        int atWhatLevel = 0;
        int price = 0;
        bool isVideo = false;
    };

    /// Builds `allHeroData` and the waiting list from the hero records; once, after the saved game is loaded.
    void Init();
    /// Unlocks every waiting hero whose unlock level has come or passed, then `NextHeroToUnlock`.
    void CheckAndUnlockHero();
    /// Announces the first waiting hero through `OnLevelChange`, 1 s later.
    void NextHeroToUnlock();
    /// `startingHero` = "DEFAULT_CHARACTER".
    void ChangeStartingHero();
    /// Unlocks a hero that is not unlocked yet and has the game saved at the end of the frame, so that whatever the
    /// caller does in the same frame (owning it, charging its price) is saved with it.
    void UnlockHero(Characters hero);
    /// Appends `hero` to the unlocked list, remembers it as the last one and reorders the list; false (nothing
    /// done) when it is unlocked already.
    bool AddUnlockHero(Characters hero);
    /// Takes the hero's first entry off the waiting list; its level becomes `atWhatLevelUnlockedHero`.
    void RemoveFromNextHeroList(Characters hero);
    /// Makes a hero owned (with the analytics of a new hero); saved with the next save.
    void OwnTheCharacter(Characters hero);
    bool IsCharacterUnlocked(Characters hero) const;
    bool IsCharacterOwned(Characters hero) const;
    /// The hero's unlock level on the waiting list (its last entry), or -1 when it does not wait.
    int GetHeroLevel(Characters hero) const;
    /// The record's price times "HERO_PRICES_MULTIPLIER", truncated toward zero.
    int GetPrice(Characters hero) const;
    bool GetIsVideo(Characters hero) const;
    /// A hero the player does not own, drawn uniformly after reseeding the shared random generator from the clock;
    /// None when every hero is owned.
    Characters ChooseRandomLockedHero();
    static bool SortHeroesByUnlockLevel(const HeroUnlockData& a, const HeroUnlockData& b);

    std::vector<Characters> unlockedCharacters;
    std::vector<HeroUnlockData> unlockedCharactersData;
    Characters startingHero = Characters::None;
    std::vector<HeroUnlockData> heroData;
    /// (next hero, its unlock level, the previous unlock level).
    eng::Event<HeroUnlocker, Characters, int, int> OnLevelChange;
    /// The next hero to unlock is announced to the screens through `OnLevelChange`.
    void AnnounceNextHero(Characters hero, int level, int prevLevel) { OnLevelChange.Invoke(hero, level, prevLevel); }
    /// Once in the late update of a frame that unlocked a hero: the saved game writes the unlocks.
    eng::Event<HeroUnlocker> HeroUnlocksToSave;
    Characters nextHero = Characters::None;
    std::vector<Characters> ownedCharacters;
    int atWhatLevelUnlockedHero = 0;
    std::vector<HeroUnlockData> allHeroData;
    Characters lastCharacterUnlockedOrUsed = Characters::None;

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::LateUpdate; }
    /// Counts the announcements down and raises `HeroUnlocksToSave` when an unlock asked for a save this frame.
    void OnLateUpdate() override;

private:
    struct Announcement {
        Characters hero = Characters::None;
        int level = 0;
        int prevLevel = 0;
        float remaining = 0;
        bool pending = false;
    };
    /// Announcements wait in fixed slots counted down by frame time: no routine or tween to allocate, and the
    /// tween reset at a level's start cannot drop one. Checks come a few a level, so four slots are ample.
    static constexpr size_t kAnnouncementSlots = 4;

    void SortUnlockedCharacters();
    void UpdateUnlockedHeroLevel();
    void ScheduleAnnouncement(Characters hero, int level, int prevLevel);
    void Announce(const Announcement& announcement);
    const HeroData* Record(Characters hero) const;
    int RecordUnlockLevel(Characters hero) const;
    int EffectiveUnlockLevel(const HeroData& record) const;
    HeroUnlockData EntryOf(const HeroData& record) const;
    int CurrentLevelIndex() const;

    std::array<Announcement, kAnnouncementSlots> announcements_{};
    size_t nextAnnouncementSlot_ = 0;
    bool savePending_ = false;
};

}  // namespace game
