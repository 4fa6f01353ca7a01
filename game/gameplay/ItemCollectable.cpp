#include "game/gameplay/ItemCollectable.h"

#include "eng/scene/Facades.h"
#include "eng/scene/Show.h"
#include "eng/tween/Tweens.h"
#include "game/economy/ShopItem.h"
#include "game/economy/ShopToggle.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/gameplay/RewardVideoInGameItemCollectable.h"
#include "game/gameplay/TrackPickups.h"
#include "game/records/GameResources.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VFXManager.h"

namespace game {

using namespace player_lookups;

void ItemCollectable::Init() {
    const LevelManager* levels = LevelManager::Instance();
    item_ = levels ? levels->OfferedItem() : ItemID::None;
    const Equipment* shown = nullptr;
    if (item_ != ItemID::None)
        for (const Equipment& e : itemsModel)
            if (e.id == item_) {
                shown = &e;
                break;
            }
    if (!shown) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    for (const Equipment& e : itemsModel) eng::Show(e.itemReference, &e == shown);
    if (CollectableAndBodyPartRotator* spin = CollectableAndBodyPartRotator::Instance())
        spin->AddObjectAndStartRotation(gameObject());
    const bool rewarded = Switch(&ABManager::ItemCollectableForRVDuringLevel);
    if (RewardVideoInGameItemCollectable* video = RVModel.Get()) video->gameObject()->SetActive(rewarded);
    if (rewarded)
        if (AdManager* ads = AdManager::Instance()) ads->SuggestRewarded(kPlacement);
}

void ItemCollectable::OnTriggerEnter(eng::Collider* other) {
    if (!track_pickups::IsRunner(other)) return;
    RewardVideoInGameItemCollectable* video = RVModel.Get();
    if (!video || !video->gameObject()->activeInHierarchy()) {
        EquipItem();
        return;
    }
    if (!video->IsRewardReady()) return;
    // A video that fails or is skipped leaves the pickup without its collider for the rest of the level.
    if (eng::Collider* c = col.Get()) c->SetEnabled(false);
    video->TriggerReward();
}

void ItemCollectable::EquipItem() {
    Player* runner = Player::Instance();
    if (!runner) return;
    // Carried by the runner now, its collider would meet the track as if it were the runner's own.
    if (eng::Collider* c = col.Get()) c->SetEnabled(false);
    transform()->SetParent(runner->transform(), true);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayBodyPartSfx(SoundContext::Gameplay, SoundType::Game_CollectGood);
    eng::Tweens::LocalMove(transform(), {0, 2.5f, 0}, kLiftSeconds).SetTarget(this).OnComplete([this] {
        eng::Tweens::LocalMove(transform(), {0, 1.5f, 0}, kLiftSeconds).SetTarget(this).OnComplete([this] { Wear(); });
    });
}

void ItemCollectable::Wear() {
    const GameResources* resources = GameResources::Instance();
    if (VFXManager* vfx = VFXManager::Instance(); vfx && resources)
        vfx->SpawnParticle(resources->itemCollectVFX, transform()->position());
    Haptic(HapticType::LightImpact);
    // One item a slot: the shop tab's equip toggles go off (hidden tiles too) before the runner puts this one on.
    const LevelManager* levels = LevelManager::Instance();
    const ShopItem* tile = levels ? levels->OfferedItemTile() : nullptr;
    ShopToggle* toggle = tile ? tile->toggleIsActive.Get() : nullptr;
    if (ShopToggleGroup* group = toggle ? toggle->group() : nullptr) group->SetAllTogglesOff();
    if (PlayerItems* items = PlayerItems::Instance()) items->TriggerItem(item_, true);
    // A rewarded pickup gave the item for good, so the shop shows it equipped.
    if (toggle && Switch(&ABManager::ItemCollectableForRVDuringLevel)) toggle->SetIsOn(true);
    gameObject()->SetActive(false);
    eng::Objects::Destroy(gameObject());
}

}  // namespace game
