#pragma once

#include <string>
#include <vector>

#include "eng/core/Event.h"
#include "eng/core/Random.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Widgets.h"
#include "game/meta/MultiDimensionalRewards.h"
#include "kit/ObjectTemplate.h"
#include "kit/SceneSingleton.h"

namespace game {

class Lootbox;

/// The treasure hunt that three banked keys open after a won level: one closed box per prize, in an order
/// shuffled at each hunt; each box opened spends a key and pays what it holds. Out of keys, the player continues
/// to the level's success, or takes three more keys by video while a box is still closed.
class GameController : public kit::SceneSingleton<GameController> {
public:
    using RewardEnum = game::RewardEnum;
    using MultiDimensionalRewards = game::MultiDimensionalRewards;

    /// The rewarded placement of the three more keys.
    static constexpr const char* kGet3KeysPlacement = "Get3Keys";
    /// The animator bool of the key picture and the open state of a box.
    static constexpr const char* kKeyUsed = "KeyUsed";
    static constexpr const char* kLootBoxOpen = "Loot Box Open";
    static constexpr float kKeyUsedSeconds = 1.0f;

    /// A box paid a hero (already unlocked): the menu in use buys it for the gallery (connected by the composition
    /// root).
    eng::Event<GameController, Characters> HeroWon;

    /// `PlayerKeys`' banked keys (0 without a key wallet).
    int keyCount() const;

    /// The tap on box `index`: with a key, opens it (once) and pays its prize.
    void LootboxSelected(int index);
    /// The add-keys control's own video: with a video ready, asks for "Get3Keys" and gives three keys if watched.
    void Add3KeysOnClick();
    /// Three more keys, as a watched "Get3Keys" video gives them.
    void Add3KeysAfterRV();
    /// Ends the hunt: everything reset and reshuffled for the next one, `MiniGameCompleted`, the screen hidden.
    void ContinueOnClick();
    /// Adds `amount` banked keys (signed, the bank clamped to 0..3) and shows the count.
    void AddKeys(int amount);

    /// Whether box `index` has been opened in this hunt.
    bool IsOpened(int index) const;
    /// The box built in slot `index`, or nullptr.
    Lootbox* Box(int index) const;

    /// The hunt ended (`ContinueOnClick`), after the reset and before its screen hides: the flow moves on to the
    /// level's success.
    eng::Event<GameController> MiniGameCompleted;

    std::vector<MultiDimensionalRewards> LootboxRewards;
    kit::ObjectTemplate lootboxTemplate;
    /// Box slots, indexed like the boxes; the second child of each slot's parent is its opened marker.
    std::vector<eng::Handle<eng::Transform>> lootboxContainers;
    eng::Handle<eng::GameObject> popupPanel;
    eng::Handle<eng::Transform> popupParent;
    kit::ObjectTemplate popupRewardItem;
    eng::Handle<eng::GameObject> keyObject;
    eng::Handle<eng::GameObject> add3KeysButton;
    eng::Handle<eng::GameObject> continueButton;
    eng::Handle<eng::ui::Label> tapToOpenText;
    eng::Handle<eng::ui::Label> keyCountText;
    /// The shuffled box positions: prize i is in box `LootboxIndex[i]`.
    std::vector<int> LootboxIndex;
    int openedLootboxCount = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void CreateLootboxes();
    void Shuffle();
    void ShowKeyCount();
    void PayReward(const MultiDimensionalRewards& reward, Lootbox* box);
    void AddSummaryItem(const MultiDimensionalRewards& reward);
    void OnKeysVideoCompleted(bool success);
    eng::Coroutine ResetKeyUsed();

    // Seeded from the run, so the same seed lays the boxes out the same way.
    eng::RandomGenerator random_;
    std::vector<eng::Handle<Lootbox>> boxes_;
    // Each box pays once: a second tap on an opened box spends nothing.
    std::vector<bool> opened_;
};

}  // namespace game
