/*
 * Runs a hunt in which banked keys open boxes laid out in a seeded random order. Creation builds
 * one box per prize and shuffles; a tap then reaches LootboxSelected, which marks the box opened,
 * finds the prize laid in it, pays it, spends a key and adds an item to the summary. When the keys
 * or the boxes run out, the popup and its buttons come up: a watched video adds three keys, while
 * continuing clears and rebuilds everything for the next hunt. `boxes_` and `opened_` are sized
 * from the prize list in CreateLootboxes, so that has to run before a tap can open anything.
 */
#include "game/meta/GameController.h"

#include <string>
#include <utility>

#include "eng/anim/Animator.h"
#include "eng/core/Log.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Show.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerKeys.h"
#include "game/kit/RunSeeds.h"
#include "game/meta/Lootbox.h"
#include "game/meta/PopupRewardItem.h"
#include "game/services/AdManager.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// Switches the whole game object that carries the component, so its children show and hide with
// it. An empty handle is skipped.
template <class T>
void ShowComponent(const eng::Handle<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject()->SetActive(shown);
}

void SetKeyUsed(const eng::Handle<eng::GameObject>& keyObject, bool used) {
    if (eng::GameObject* key = keyObject.Get())
        if (eng::Animator* animator = key->GetComponent<eng::Animator>())
            animator->SetBool(GameController::kKeyUsed, used);
}

// The slot's opened marker: the second child of the slot's parent.
eng::GameObject* OpenedMarker(const eng::Handle<eng::Transform>& slot) {
    const eng::Transform* container = slot.Get();
    const eng::Transform* holder = container ? container->parent() : nullptr;
    // A slot that is gone, has no parent, or whose parent has fewer than two children has no
    // marker; nullptr tells the callers to skip it.
    if (!holder || holder->childCount() < 2) return nullptr;
    return holder->GetChild(1)->gameObject();
}

}  // namespace

int GameController::keyCount() const {
    const PlayerKeys* keys = PlayerKeys::Instance();
    return keys ? keys->CollectedKeys() : 0;
}

void GameController::OnCreate() {
    SceneSingleton::OnCreate();
    // Has to come before Shuffle, which draws from it. The seed is taken once per component, so
    // later hunts carry on the same random sequence instead of repeating the first layout.
    random_.InitState(NextRunSeed());
    ShowKeyCount();
    eng::Show(add3KeysButton, false);
    eng::Show(continueButton, false);
    CreateLootboxes();
    Shuffle();
}

void GameController::OnEnable() {
    // The bank can change while the screen is hidden, so the count is read again each time it is
    // enabled.
    ShowKeyCount();
    ShowComponent(tapToOpenText, true);
}

void GameController::CreateLootboxes() {
    const size_t count = LootboxRewards.size();
    if (lootboxContainers.size() < count)
        eng::Debug::LogError("Treasure hunt: " + std::to_string(count) + " prizes but only " +
                             std::to_string(lootboxContainers.size()) +
                             " box slots; the prizes past them are left out");
    // One entry per prize even when slots run short, and even without a template: with 9 prizes
    // and 6 slots, entries 6 to 8 hold empty handles and Box gives nullptr for them.
    boxes_.assign(count, {});
    opened_.assign(count, false);
    if (!lootboxTemplate) return;
    for (size_t i = 0; i < count && i < lootboxContainers.size(); ++i) {
        eng::Transform* slot = lootboxContainers[i].Get();
        if (!slot) continue;
        eng::GameObject* made = eng::Objects::Instantiate(lootboxTemplate);
        if (!made) continue;
        // The box goes inside the slot, one level below the parent that holds the opened marker,
        // so it does not shift the child index OpenedMarker looks up.
        made->transform()->SetParent(slot, false);
        made->transform()->SetSiblingIndex(0);
        made->transform()->SetLocalPosition({0, 0, 0});
        boxes_[i] = made->GetComponent<Lootbox>();
        // The box's tap opens it; its index is the slot's.
        if (auto* button = made->GetComponent<eng::ui::Button>())
            button->onClick.Add(this, [self = eng::Handle<GameController>(this), index = static_cast<int>(i)] {
                if (GameController* hunt = self.Get()) hunt->LootboxSelected(index);
            });
    }
}

// Lays the prizes out afresh. With three prizes the order starts as 0, 1, 2; if step 0 draws 2,
// positions 0 and 2 swap to give 2, 1, 0, and if step 1 draws 0, nothing moves. Prize 0 is then in
// box 2, prize 1 in box 1 and prize 2 in box 0.
void GameController::Shuffle() {
    const int n = static_cast<int>(LootboxRewards.size());
    LootboxIndex.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) LootboxIndex[static_cast<size_t>(i)] = i;
    // Forward Fisher-Yates: every order of the boxes is equally likely.
    for (int i = 0; i + 1 < n; ++i) {
        // Range has to leave out its upper bound, or j could reach n and index past the end.
        const int j = i + random_.Range(0, n - i);
        std::swap(LootboxIndex[static_cast<size_t>(i)], LootboxIndex[static_cast<size_t>(j)]);
    }
    // LootboxSelected finds a prize by its `lootboxId`, so the new order takes effect only once it
    // is copied into the prizes.
    for (int i = 0; i < n; ++i) LootboxRewards[static_cast<size_t>(i)].lootboxId = LootboxIndex[static_cast<size_t>(i)];
}

void GameController::ShowKeyCount() {
    if (eng::ui::Label* label = keyCountText.Get()) label->SetText(std::to_string(keyCount()));
}

bool GameController::IsOpened(int index) const {
    return index >= 0 && static_cast<size_t>(index) < opened_.size() && opened_[static_cast<size_t>(index)];
}

Lootbox* GameController::Box(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= boxes_.size()) return nullptr;
    return boxes_[static_cast<size_t>(index)].Get();
}

void GameController::LootboxSelected(int index) {
    if (index < 0 || static_cast<size_t>(index) >= opened_.size()) {
        eng::Debug::LogWarning("Treasure hunt: no box " + std::to_string(index));
        return;
    }
    if (opened_[static_cast<size_t>(index)]) return;
    // ResetKeyUsed waits before it clears the flag, so starting it here does not undo the
    // SetKeyUsed below.
    if (gameObject()->activeInHierarchy()) StartRoutine(ResetKeyUsed());
    // Without a key the box is left unmarked, so it can still be opened once keys are added.
    if (keyCount() <= 0) return;

    // Marked before anything is paid, so a tap that comes in during the payout, say from a HeroWon
    // listener, is turned away by the check above.
    opened_[static_cast<size_t>(index)] = true;
    SetKeyUsed(keyObject, true);
    ++openedLootboxCount;

    // Turns the box index back into a prize: if prize 2 was laid in box 0, a tap on box 0 gives
    // entry 2. Shuffle hands out each position once, so at most one prize matches, and -1 means
    // none did.
    int entry = -1;
    for (size_t i = 0; i < LootboxRewards.size(); ++i)
        if (LootboxRewards[i].lootboxId == index) entry = static_cast<int>(i);
    Lootbox* box = Box(index);
    if (box) {
        if (eng::Animator* animator = box->GetComponent<eng::Animator>()) animator->Play(kLootBoxOpen);
        // An opened box takes no more taps.
        if (auto* button = box->GetComponent<eng::ui::Button>()) button->interactable = false;
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxOneShot(SoundContext::Gameplay, SoundType::Game_OpenTreasure);
    if (eng::GameObject* marker = OpenedMarker(lootboxContainers[static_cast<size_t>(index)])) marker->SetActive(true);

    if (entry >= 0) {
        const MultiDimensionalRewards& reward = LootboxRewards[static_cast<size_t>(entry)];
        eng::Debug::Log("Selected lootbox contains " + std::to_string(reward.rewardAmount) + " " +
                        RewardEnumName(reward.rewardType));
        PayReward(reward, box);
    }

    // The ending below reads keyCount again, so the key has to be spent before it: with one key
    // left, this brings the count to 0 and the popup opens.
    AddKeys(-1);
    if (AchievementManager* missions = AchievementManager::Instance()) missions->AddAchievementProgress("UseKey", 1);
    if (entry >= 0 && LootboxRewards[static_cast<size_t>(entry)].rewardType != RewardEnum::None)
        AddSummaryItem(LootboxRewards[static_cast<size_t>(entry)]);
    else
        eng::Debug::LogWarning(
            "Reward can not be given unless Reward Categorgy selected for this slot... Here reward index: " +
            std::to_string(entry));

    // Three more keys only while a box is still closed: with every box open they would have nothing to open,
    // and keys left over with no box to open end the hunt as spent keys do.
    const bool boxLeft = openedLootboxCount < static_cast<int>(opened_.size());
    // With three keys and nine boxes, the first two taps leave here with 2 and 1 keys left, and
    // the third goes on to the popup.
    if (keyCount() > 0 && boxLeft) {
        eng::Debug::Log("Player can continue to open lootboxes");
        return;
    }
    // The same condition as the button's below, so the placement is suggested just when its button
    // is offered.
    if (boxLeft && keyCount() <= 0)
        if (AdManager* ads = AdManager::Instance()) ads->SuggestRewarded(kGet3KeysPlacement);
    eng::Show(add3KeysButton, boxLeft && keyCount() <= 0);
    ShowComponent(tapToOpenText, false);
    eng::Show(continueButton, true);
    eng::Show(popupPanel, true);
}

// Shows the prize on its box and pays it. Only the pictures depend on `box`, so a prize whose box
// could not be built is still paid. An amount uses the small picture with its text and a hero the
// big picture alone; each case hides what the other one shows.
void GameController::PayReward(const MultiDimensionalRewards& reward, Lootbox* box) {
    switch (reward.rewardType) {
        case RewardEnum::Collectable:
            if (box) {
                if (eng::ui::Label* text = box->rewardText.Get()) text->SetText(std::to_string(reward.rewardAmount));
                if (eng::ui::Image* image = box->rewardImage.Get()) image->sprite = reward.icon;
                ShowComponent(box->rewardText, true);
                ShowComponent(box->rewardImage, true);
                ShowComponent(box->bigRewardImage, false);
            }
            if (PlayerCurrency* wallet = PlayerCurrency::Instance())
                wallet->AddDirectCurrrency(reward.rewardAmount, true);
            break;
        case RewardEnum::Hero:
            if (box) {
                if (eng::ui::Image* image = box->bigRewardImage.Get()) image->sprite = reward.icon;
                ShowComponent(box->bigRewardImage, true);
                ShowComponent(box->rewardText, false);
                ShowComponent(box->rewardImage, false);
            }
            if (HeroUnlocker* heroes = HeroUnlocker::Instance()) heroes->UnlockHero(reward.hero);
            // Comes after the unlock, because listeners count on the hero being unlocked by then.
            HeroWon.Invoke(reward.hero);
            break;
        case RewardEnum::None:
            break;
    }
}

void GameController::AddSummaryItem(const MultiDimensionalRewards& reward) {
    eng::Transform* parent = popupParent.Get();
    if (!parent || !popupRewardItem) return;
    eng::GameObject* made = eng::Objects::Instantiate(popupRewardItem);
    if (!made) return;
    made->transform()->SetParent(parent, false);
    if (auto* item = made->GetComponent<PopupRewardItem>()) {
        if (eng::ui::Image* icon = item->rewardIcon.Get()) icon->sprite = reward.icon;
        // A hero has no amount to show, so the text that came with the template is blanked.
        if (eng::ui::Label* amount = item->rewardAmount.Get())
            amount->SetText(reward.rewardType == RewardEnum::Hero ? std::string()
                                                                  : std::to_string(reward.rewardAmount));
    }
}

eng::Coroutine GameController::ResetKeyUsed() {
    co_yield eng::WaitForSeconds{kKeyUsedSeconds};
    SetKeyUsed(keyObject, false);
}

// The label is redrawn after both wallet calls, so it shows the bank as the change left it, or 0
// without a wallet.
void GameController::AddKeys(int amount) {
    if (PlayerKeys* keys = PlayerKeys::Instance()) {
        keys->AddKeysLevel(amount, true);
        keys->FinaliseKeysForLevel();
    }
    ShowKeyCount();
}

void GameController::Add3KeysOnClick() {
    AdManager* ads = AdManager::Instance();
    // Leaves before the listener is added. The completion event passes on only whether a video
    // succeeded, not its placement, so a listener left waiting would give keys for whichever video
    // ended next.
    if (!ads || !ads->IsRVReady()) return;
    // One listener whatever the presses, so one video never gives keys twice.
    ads->RewardedVideoCompleted.Remove<&GameController::OnKeysVideoCompleted>(this);
    ads->RewardedVideoCompleted.Add<&GameController::OnKeysVideoCompleted>(this);
    ads->ShowRewarded(kGet3KeysPlacement);
}

void GameController::OnKeysVideoCompleted(bool success) {
    // Unhooked on failure as well as on success, so the end of a later video is not taken for this
    // one.
    if (AdManager* ads = AdManager::Instance())
        ads->RewardedVideoCompleted.Remove<&GameController::OnKeysVideoCompleted>(this);
    if (success) Add3KeysAfterRV();
}

void GameController::Add3KeysAfterRV() {
    AddKeys(3);
    eng::Show(add3KeysButton, false);
    eng::Show(continueButton, false);
    ShowComponent(tapToOpenText, true);
}

void GameController::ContinueOnClick() {
    eng::Show(add3KeysButton, false);
    eng::Show(continueButton, false);
    eng::Show(popupPanel, false);
    if (eng::Transform* parent = popupParent.Get())
        for (eng::Transform* child : parent->children()) eng::Objects::Destroy(child->gameObject());
    // The old boxes have to go before CreateLootboxes runs: it overwrites the handles in `boxes_`,
    // and boxes still standing would stay in their slots with nothing left to remove them.
    for (size_t i = 0; i < lootboxContainers.size(); ++i) {
        if (eng::GameObject* marker = OpenedMarker(lootboxContainers[i])) marker->SetActive(false);
        if (i < boxes_.size())
            if (Lootbox* box = boxes_[i].Get()) eng::Objects::Destroy(box->gameObject());
    }
    openedLootboxCount = 0;
    CreateLootboxes();
    Shuffle();
    MiniGameCompleted.Invoke();
    // Switches off the parent, which takes this object with it, so it comes last, after the reset
    // and the event.
    if (eng::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

}  // namespace game
