/*
 * Moves heroes from a waiting list to an unlocked list as the level index advances or on direct
 * request, and announces which hero comes next. Both lists are kept in ascending unlock level, and
 * the checks rely on that order. Init derives the waiting list from unlockedCharacters and
 * startingHero, so both must be set before it runs. CheckAndUnlockHero then moves the heroes that
 * are due and hands over to NextHeroToUnlock, which queues an announcement. OnLateUpdate sends out
 * the queued announcements after their delay, as well as the saves requested by UnlockHero.
 * Ownership is a separate list that unlocking leaves alone.
 */
#include "game/economy/HeroUnlocker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "game/gameplay/LevelManager.h"
#include "game/records/HeroData.h"
#include "game/services/ABManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {

namespace {

constexpr float kAnnouncementDelay = 1.0f;

// The low 32 bits of the local time in 100-nanosecond ticks.
int32_t ClockSeed() {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(eng::Clock::Now().Ticks())));
}

}  // namespace

void HeroUnlocker::Init() {
    allHeroData.clear();
    heroData.clear();
    const LevelManager* levels = LevelManager::Instance();
    if (levels)
        for (const HeroData& record : levels->allHeroes) allHeroData.push_back(EntryOf(record));
    std::stable_sort(allHeroData.begin(), allHeroData.end(), SortHeroesByUnlockLevel);

    // Comes before the waiting list is sorted out because later steps read unlockedCharacters in
    // level order, and saved heroes may arrive in another order.
    SortUnlockedCharacters();
    if (levels)
        for (const HeroData& record : levels->allHeroes)
            if (record.hero != startingHero && !IsCharacterUnlocked(record.hero)) heroData.push_back(EntryOf(record));

    if (unlockedCharacters.size() > 1) UpdateUnlockedHeroLevel();

    // A new player's first waiting hero comes early, so the first levels already lead to a hero.
    if (unlockedCharacters.size() == 1 && !heroData.empty()) {
        const ABManager* ab = ABManager::Instance();
        const int64_t unlockingTime = ab ? ab->UnlockTimeForCharacter() : 1;
        int level = 2;
        // With an unlock time of 1 or less, or no ABManager, the level comes from the starting
        // hero's record, and a 0 there becomes 1. A time of 3, for example, keeps level 2.
        if (unlockingTime <= 1) {
            level = RecordUnlockLevel(startingHero);
            if (level == 0) level = 1;
        }
        // The list is still in record order here, so the early level goes to the first waiting
        // hero in allHeroes, not to the one with the lowest level. The sort must follow, as this
        // change can move the entry.
        heroData.front().atWhatLevel = level;
    }
    std::stable_sort(heroData.begin(), heroData.end(), SortHeroesByUnlockLevel);
}

void HeroUnlocker::CheckAndUnlockHero() {
    if (!unlockedCharacters.empty() && !heroData.empty()) {
        // A hero unlocks once its level has come or passed: a level index that went by while no check ran (a saved
        // index, a skipped level) must not leave the hero locked. The list is ascending, so the due heroes lead it
        // and the last removed is the highest level reached.
        const int current = CurrentLevelIndex();
        size_t i = 0;
        // Removing an entry brings the next one to position i, so i advances only past heroes that
        // are already unlocked. With levels 2, 4 and 9 and a current index of 5, the first two are
        // unlocked in turn at position 0 and the loop stops at 9.
        while (i < heroData.size() && heroData[i].atWhatLevel <= current) {
            const Characters hero = heroData[i].heroToUnlock;
            if (IsCharacterUnlocked(hero)) {
                ++i;
                continue;
            }
            AddUnlockHero(hero);
            RemoveFromNextHeroList(hero);
        }
    }
    NextHeroToUnlock();
}

void HeroUnlocker::NextHeroToUnlock() {
    if (unlockedCharacters.empty()) {
        eng::Debug::LogWarning("NextHeroToUnlocked called when unlocked chars list hasn't been made yet");
        return;
    }
    if (heroData.empty()) {
        nextHero = Characters::None;
        ScheduleAnnouncement(Characters::None, 0, 1);
        return;
    }
    const HeroUnlockData& first = heroData.front();
    // Reached when the first waiting hero is also the last unlocked one, since CheckAndUnlockHero
    // skips such an entry without removing it. It is announced only while it is the sole unlocked
    // hero.
    if (unlockedCharacters.back() == first.heroToUnlock) {
        if (unlockedCharacters.size() == 1) ScheduleAnnouncement(first.heroToUnlock, first.atWhatLevel, 0);
        return;
    }
    // Replaces the level left by RemoveFromNextHeroList, which may belong to a hero unlocked ahead
    // of its level, with one the player has reached where there is one.
    UpdateUnlockedHeroLevel();
    if (unlockedCharacters.size() == 1)
        ScheduleAnnouncement(first.heroToUnlock, first.atWhatLevel, 0);
    else
        ScheduleAnnouncement(first.heroToUnlock, first.atWhatLevel, atWhatLevelUnlockedHero);
}

void HeroUnlocker::ChangeStartingHero() {
    if (const ABManager* ab = ABManager::Instance()) startingHero = static_cast<Characters>(ab->DefaultCharacter());
}

void HeroUnlocker::UnlockHero(Characters hero) {
    if (IsCharacterUnlocked(hero)) return;
    AddUnlockHero(hero);
    RemoveFromNextHeroList(hero);
    // The save waits for OnLateUpdate, so several unlocks in one frame lead to a single save
    // event.
    savePending_ = true;
}

bool HeroUnlocker::AddUnlockHero(Characters hero) {
    // A hero held twice would take two gallery places and two save slots.
    if (IsCharacterUnlocked(hero)) return false;
    unlockedCharacters.push_back(hero);
    // Sorting loses the order of arrival: afterwards back() is the hero with the highest level, so
    // the latest one is remembered here.
    lastCharacterUnlockedOrUsed = hero;
    SortUnlockedCharacters();
    return true;
}

void HeroUnlocker::RemoveFromNextHeroList(Characters hero) {
    const auto it = std::find_if(heroData.begin(), heroData.end(),
                                 [hero](const HeroUnlockData& entry) { return entry.heroToUnlock == hero; });
    if (it == heroData.end()) return;
    // Read before the erase, which invalidates the iterator. A hero that is not waiting leaves the
    // previous level untouched.
    atWhatLevelUnlockedHero = it->atWhatLevel;
    heroData.erase(it);
}

void HeroUnlocker::OwnTheCharacter(Characters hero) {
    if (IsCharacterOwned(hero)) return;
    ownedCharacters.push_back(hero);
    // The check above limits this event to the first time a hero enters the owned list.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->NewHeroUnlocked(hero);
}

bool HeroUnlocker::IsCharacterUnlocked(Characters hero) const {
    return std::find(unlockedCharacters.begin(), unlockedCharacters.end(), hero) != unlockedCharacters.end();
}

bool HeroUnlocker::IsCharacterOwned(Characters hero) const {
    return std::find(ownedCharacters.begin(), ownedCharacters.end(), hero) != ownedCharacters.end();
}

// Answers for waiting heroes only: one that has been unlocked and removed from the list gives -1.
int HeroUnlocker::GetHeroLevel(Characters hero) const {
    for (auto it = heroData.rbegin(); it != heroData.rend(); ++it)
        if (it->heroToUnlock == hero) return it->atWhatLevel;
    return -1;
}

int HeroUnlocker::GetPrice(Characters hero) const {
    const HeroData* record = Record(hero);
    if (!record) return 0;
    const ABManager* ab = ABManager::Instance();
    const double multiplier = ab ? ab->HeroPriceMulti() : 1.5;
    // The fraction is dropped: 333 at 1.5 gives 499.5 and costs 499. The upper check is written as
    // a negated comparison so that a NaN product, which compares false with everything, also ends
    // at the cap instead of reaching the integer cast.
    const double price = std::trunc(static_cast<double>(record->price) * multiplier);
    // A remote multiplier out of all reason must not overflow the price.
    if (!(price < static_cast<double>(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
    if (price < static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(price);
}

bool HeroUnlocker::GetIsVideo(Characters hero) const {
    const HeroData* record = Record(hero);
    return record && record->isVideoUnlock;
}

Characters HeroUnlocker::ChooseRandomLockedHero() {
    std::array<Characters, 16> candidates{};
    int32_t count = 0;
    for (const auto& named : NamesOf(Characters::None)) {
        const Characters hero = named.value;
        if (hero == Characters::None || count == static_cast<int32_t>(candidates.size())) continue;
        // A hero counts as a candidate until it is both unlocked and owned, so one that is
        // unlocked but not yet owned can still be drawn.
        if (!IsCharacterUnlocked(hero) || !IsCharacterOwned(hero)) candidates[static_cast<size_t>(count++)] = hero;
    }
    if (count == 0) return Characters::None;
    // Seeds the generator from the clock just before the draw, so the pick does not depend on how
    // many random numbers were drawn earlier.
    eng::Random::InitState(ClockSeed());
    return candidates[static_cast<size_t>(eng::Random::Range(0, count))];
}

bool HeroUnlocker::SortHeroesByUnlockLevel(const HeroUnlockData& a, const HeroUnlockData& b) {
    return a.atWhatLevel < b.atWhatLevel;
}

void HeroUnlocker::OnLateUpdate() {
    const float dt = eng::Time::DeltaTime();
    for (Announcement& announcement : announcements_) {
        if (!announcement.pending) continue;
        announcement.remaining -= dt;
        if (announcement.remaining > 0) continue;
        // Cleared before the call, so that if a listener queues a new announcement into this same
        // slot, its pending mark is not wiped afterwards.
        announcement.pending = false;
        Announce(announcement);
    }
    if (savePending_) {
        // Cleared before the event for the same reason: an unlock made by a listener asks for
        // another save on the next late update.
        savePending_ = false;
        HeroUnlocksToSave.Invoke();
    }
}

void HeroUnlocker::SortUnlockedCharacters() {
    if (unlockedCharacters.size() < 2) return;
    auto unlockLevel = [&](Characters hero) { return hero == startingHero ? 0 : RecordUnlockLevel(hero); };
    // The saved game never writes slot 0 because it holds the starting hero, so a hero that ties with it on
    // level 0 must sort after it, or that hero would be dropped at the next save.
    std::stable_sort(unlockedCharacters.begin(), unlockedCharacters.end(), [&](Characters a, Characters b) {
        const int la = unlockLevel(a);
        const int lb = unlockLevel(b);
        if (la != lb) return la < lb;
        return a == startingHero && b != startingHero;
    });
}

// Walks down from the highest unlocked hero past those whose level is still ahead. With record
// levels 0, 3 and 8 and a current index of 5, it skips 8 and stores 3. The first hero ends the
// walk whatever its level, and its record level is used even if it is the starting hero.
void HeroUnlocker::UpdateUnlockedHeroLevel() {
    if (unlockedCharacters.empty()) {
        atWhatLevelUnlockedHero = 0;
        return;
    }
    const int current = CurrentLevelIndex();
    size_t i = unlockedCharacters.size() - 1;
    while (i > 0 && RecordUnlockLevel(unlockedCharacters[i]) > current) --i;
    atWhatLevelUnlockedHero = RecordUnlockLevel(unlockedCharacters[i]);
}

void HeroUnlocker::ScheduleAnnouncement(Characters hero, int level, int prevLevel) {
    // A later check overwrites the oldest slot when all are taken; the later announcement wins either way.
    Announcement& slot = announcements_[nextAnnouncementSlot_];
    nextAnnouncementSlot_ = (nextAnnouncementSlot_ + 1) % kAnnouncementSlots;
    slot = Announcement{
        .hero = hero, .level = level, .prevLevel = prevLevel, .remaining = kAnnouncementDelay, .pending = true};
}

void HeroUnlocker::Announce(const Announcement& announcement) {
    int prevLevel = announcement.prevLevel;
    // The previous level may have changed during the delay, so a newly announced hero takes the
    // current one. A repeat of the same hero keeps the value it was queued with. The comparison
    // needs the old nextHero, which is why that is assigned afterwards.
    if (announcement.hero != nextHero && unlockedCharacters.size() > 1) prevLevel = atWhatLevelUnlockedHero;
    nextHero = announcement.hero;
    AnnounceNextHero(announcement.hero, announcement.level, prevLevel);
}

const HeroData* HeroUnlocker::Record(Characters hero) const {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->GetHeroDataFromCharacter(hero) : nullptr;
}

int HeroUnlocker::RecordUnlockLevel(Characters hero) const {
    const HeroData* record = Record(hero);
    return record ? record->atWhatLevelToUnlock : 0;
}

int HeroUnlocker::EffectiveUnlockLevel(const HeroData& record) const {
    // Tested first, so if Vexmoor is itself the starting hero it gets 0 and not its record level.
    if (record.hero == startingHero) return 0;
    // Vexmoor stands for the starting hero in the first level, so it takes the starting hero's place in the order.
    if (record.hero == Characters::Vexmoor) return RecordUnlockLevel(startingHero);
    return record.atWhatLevelToUnlock;
}

// The price is fixed when the entry is built, while GetPrice works it out again with the
// multiplier in force at each call.
HeroUnlocker::HeroUnlockData HeroUnlocker::EntryOf(const HeroData& record) const {
    return HeroUnlockData{.heroToUnlock = record.hero,
                          .atWhatLevel = EffectiveUnlockLevel(record),
                          .price = GetPrice(record.hero),
                          .isVideo = record.isVideoUnlock};
}

int HeroUnlocker::CurrentLevelIndex() const {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelIndex() : 0;
}

}  // namespace game
