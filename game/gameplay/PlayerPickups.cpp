/*
 * Takes a touched body-part pickup from contact to worn armor. CollectBodyPart hangs the piece
 * under the runner and fills a slot in pickups_, two chained tweens raise and lower the spawner's
 * holder, and LandPickedPart frees the slot and passes its values to the matching wear method.
 * Several pickups can be in flight together, so the steps find theirs by index. The wear methods
 * assemble the armor first and only then send the piece back to its old parent and height.
 */
#include "game/gameplay/PlayerPickups.h"

#include <algorithm>
#include <vector>

#include "eng/tween/Tweens.h"
#include "eng/ui/Canvas.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BonusBodyPartSpawner.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerArmorSwitcher.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/kit/Helper.h"
#include "game/records/GameConfiguration.h"
#include "game/services/ABManager.h"
#include "game/services/SoundManager.h"

namespace game {

using namespace player_lookups;

// The runner's position is turned into a canvas position once and shared by both calls, which
// differ only in their third argument, 0.1 against 0.2. Without a configuration the flight time is
// 0.
void PlayerPickups::FlyTwoGems() {
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    const GameConfiguration* config = Config();
    if (!wallet) return;
    const eng::Camera* cam = nullptr;
    const eng::ui::Canvas* canvas = nullptr;
    if (Cameras* cams = Cams()) {
        cam = cams->mainCam.Get();
        if (eng::GameObject* root = cams->ScreensCanvas()) canvas = root->GetComponent<eng::ui::Canvas>();
    }
    const eng::Vector2 start =
        Helper::WorldPositionToScreenSpaceCameraPosition(cam, canvas, player_.transform()->position());
    const float flight = config ? config->timeToReach : 0.0f;
    wallet->CollectCurrencyVisually(start, 1, 0.1f, flight, 100.0f, true, false);
    wallet->CollectCurrencyVisually(start, 1, 0.2f, flight, 100.0f, true, false);
}

// Room for the pickups that overlap on a track.
constexpr size_t kPickupsReserved = 8;

// The reserve is no limit: the vector can grow past it and move its slots, which is why the tween
// callbacks carry an index and not a Pickup pointer.
PlayerPickups::PlayerPickups(Player& player) : player_(player) { pickups_.reserve(kPickupsReserved); }

// A lift still under way would call back into this object.
PlayerPickups::~PlayerPickups() {
    for (Pickup& p : pickups_)
        if (p.used) p.lift.Kill();
}

// Takes the first unused slot and appends only when none is free: with 0 and 2 busy and 1 free, it
// returns 1. Appending may reallocate, so a Pickup reference taken before this call must not be
// used after it.
size_t PlayerPickups::NewPickup() {
    for (size_t i = 0; i < pickups_.size(); ++i)
        if (!pickups_[i].used) {
            pickups_[i].used = true;
            return i;
        }
    pickups_.emplace_back().used = true;
    return pickups_.size() - 1;
}

size_t PlayerPickups::TakeOntoRunner(eng::GameObject* piece) {
    const size_t pickup = NewPickup();
    Pickup& p = pickups_[pickup];
    // Where the piece hung and how high, before it moves onto the runner: a drop puts it back there.
    eng::Transform* holder = piece ? piece->transform()->parent() : nullptr;
    // A piece that hung under nothing leaves this handle empty, and the reset after wearing then
    // gets a null parent.
    p.parent = eng::Handle<eng::GameObject>(holder ? holder->gameObject() : nullptr);
    p.height = piece ? piece->transform()->position().y : 0.0f;
    if (piece) piece->transform()->SetParent(player_.transform());
    return pickup;
}

// The hero-part spawner is looked for first, then the bonus one. An object with neither is just
// hidden, followed by a hero check.
void PlayerPickups::CollectBodyPart(eng::GameObject* other) {
    BodyPartSpawner* spawner = other->GetComponent<BodyPartSpawner>();
    BonusBodyPartSpawner* bonus = other->GetComponent<BonusBodyPartSpawner>();
    if (spawner) {
        spawner->RemoveVFX();
        const Characters levelHero = LevelHeroId();
        // A transformed runner takes only parts of the level's own hero, so a slot with
        // transformed set holds a matching part.
        if (player_.isHero && spawner->character != levelHero) return;  // the pickup stays on the track

        const size_t pickup = TakeOntoRunner(spawner->part.Get());
        spawner->ToggleGoodCollectableVFX(false);
        // A wrong part sounds at the base pitch. A right one keeps the pitch last set, which
        // pitchUp in WearPickedPart raises as parts add up.
        if (!player_.isHero && spawner->character != levelHero) SetBodyPartPitch(1.0f);
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayBodyPartSfx(SoundContext::Gameplay, spawner->partType);

        Pickup& p = pickups_[pickup];
        p.bonus = false;
        p.spawner = spawner;
        // Recorded at contact, so the landing follows the case chosen here even if the runner's
        // state changes during the 0.3 s of lift and drop.
        p.transformed = player_.isHero;
        LiftPickedPart(spawner->partHolder.Get(), pickup);
        return;
    }
    if (bonus) {
        const size_t pickup = TakeOntoRunner(bonus->part.Get());
        bonus->ToggleGoodCollectableVFX(false);
        SetBodyPartPitch(1.0f);
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayBodyPartSfx(SoundContext::Gameplay, SoundType::Game_CollectGood);
        Pickup& p = pickups_[pickup];
        p.bonus = true;
        p.bonusSpawner = bonus;
        LiftPickedPart(bonus->partHolder.Get(), pickup);
        return;
    }
    other->SetActive(false);
    player_.CheckHero();
}

// With no holder there is nothing to animate, and the part lands within this same call. Otherwise
// the holder rises to local height 2.5, then settles at 1.5 before landing, 0.15 s for each move.
void PlayerPickups::LiftPickedPart(eng::GameObject* holder, size_t pickup) {
    if (!holder) {
        LandPickedPart(pickup);
        return;
    }
    Pickup& p = pickups_[pickup];
    p.holder = holder->transform();
    p.lift =
        eng::Tweens::LocalMove(p.holder, {0, 2.5f, 0}, 0.15f).OnComplete([this, pickup] { DropPickedPart(pickup); });
}

// Storing the second tween over the finished first one keeps p.lift the one in motion, the one the
// destructor has to kill.
void PlayerPickups::DropPickedPart(size_t pickup) {
    Pickup& p = pickups_[pickup];
    p.lift =
        eng::Tweens::LocalMove(p.holder, {0, 1.5f, 0}, 0.15f).OnComplete([this, pickup] { LandPickedPart(pickup); });
}

// The wearing happens only while the runner is still there.
void PlayerPickups::LandPickedPart(size_t pickup) {
    Pickup& p = pickups_[pickup];
    // The values are copied out first because the reset below wipes the slot, and a pickup made
    // during the wearing may reuse it or move the vector.
    const bool bonus = p.bonus;
    const eng::Handle<BodyPartSpawner> spawner = p.spawner;
    const eng::Handle<BonusBodyPartSpawner> bonusSpawner = p.bonusSpawner;
    const eng::Handle<eng::GameObject> parent = p.parent;
    const float height = p.height;
    const bool transformed = p.transformed;
    p = Pickup{};  // free before the wearing, which may pick up again
    // A runner who died during the flight wears nothing, but the slot is already free by now.
    if (!player_.IsAlive()) return;
    if (bonus)
        WearPickedBonusPart(bonusSpawner, parent, height);
    else
        WearPickedPart(spawner, parent, height, transformed);
}

// Three outcomes: a part taken while transformed pays gems, a part of the level's hero or any part
// in a bonus level gets the good feedback, and another hero's part slows the runner. A spawner
// destroyed during the flight ends the call with nothing worn.
void PlayerPickups::WearPickedPart(eng::Handle<BodyPartSpawner> spawner, eng::Handle<eng::GameObject> parent,
                                   float height, bool transformed) {
    BodyPartSpawner* sp = spawner.Get();
    if (!sp) return;
    Player& p = player_;
    eng::Transform* initialParent = parent ? parent.Get()->transform() : nullptr;
    const Characters hero = LevelHeroId();
    PlayerArmorSwitcher* armor = PlayerArmorSwitcher::Instance();
    const GameConfiguration* config = Config();
    // The pitch climbs with the number of enabled parts of the level's hero: with a growth of 0.1,
    // one part gives 1.0 and four give 1.3. It is called after AssembleArmor, so the count is the
    // one that call leaves.
    auto pitchUp = [&] {
        const int n = static_cast<int>(p.enabledBodyParts[hero].size());
        const float growth = config ? config->bodyPartCollectPitchGrowth : 0.0f;
        SetBodyPartPitch(1.0f + growth * static_cast<float>(n - 1));
    };
    if (transformed) {
        FlyTwoGems();
        if (armor) armor->AssembleArmor(*sp);
        sp->ResetCurrentPart(height, initialParent);
        Haptic(HapticType::LightImpact);
        Play(p.refs.correctPartFeedback);
        if (AchievementManager* missions = AchievementManager::Instance())
            missions->AddAchievementProgress("BdyPrtTans", 1);
        p.CheckHero();
        return;
    }
    if (armor) armor->AssembleArmor(*sp);
    if (sp->character == hero) {
        Haptic(HapticType::LightImpact);
        pitchUp();
        Play(p.refs.correctPartFeedback);
        if (AchievementManager* missions = AchievementManager::Instance())
            missions->AddAchievementProgress("BdyPart", 1);
        if (Switch(&ABManager::StopLimpingAfterOneGoodItem)) p.lastArmorCollectedIsGood = true;
    } else if (InBonusLevel()) {
        Haptic(HapticType::LightImpact);
        pitchUp();
        Play(p.refs.correctPartFeedback);
    } else {
        if (Level* level = CurrentLevel()) level->UpdateSafetyBodyparts(hero, sp->bodyPart);
        p.WrongPartSpeedDecay();
        // Removes each entry equal to this body part, so the spot taken by the wrong piece no
        // longer counts as collected.
        std::erase(p.ActualCollectedBodyParts, sp->bodyPart);
        p.lastArmorCollectedIsGood = false;
    }
    // Comes after the armor and the checks have read the spawner, since it hides both the piece
    // and the pickup.
    sp->ResetCurrentPart(height, initialParent);
    if (!InBonusLevel()) p.CheckHero();
}

// A bonus part has no wrong case: if its spawner still exists on landing, it gets the good
// feedback whatever the model.
void PlayerPickups::WearPickedBonusPart(eng::Handle<BonusBodyPartSpawner> spawner, eng::Handle<eng::GameObject> parent,
                                        float height) {
    BonusBodyPartSpawner* bp = spawner.Get();
    if (!bp) return;
    PlayerArmorSwitcher* armor = PlayerArmorSwitcher::Instance();
    // Asked before this part is worn: a full bonus body pays for every further part.
    if (armor && armor->CheckIfBonusHeroIsFull()) FlyTwoGems();
    if (armor) armor->AssembleArmor(*bp);
    bp->ResetCurrentPart(height, parent ? parent.Get()->transform() : nullptr);
    Haptic(HapticType::LightImpact);
    Play(player_.refs.correctPartFeedback);
}

}  // namespace game
