/*
 * Pays out claimed daily rewards and turns the designers' JSON into reward objects. Each kind pays
 * its gems straight into the wallet and, where it gives more, asks the panel for random items and
 * heroes. Reading goes from calendar to week to reward and stops at the first error, leaving a
 * message in `error`. The objects read this way later build their own panel buttons from the
 * template named in the JSON.
 */
#include "game/screens/DailyRewardKinds.h"

#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "game/economy/PlayerCurrency.h"
#include "game/screens/DailyRewardButtons.h"
#include "game/screens/DailyRewardsPanel.h"
#include "game/screens/UIManager.h"
#include "kit/TemplateRegistry.h"

namespace game {

namespace {

void PayGems(int amount) {
    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) wallet->IncreaseCurrency(amount, false);
}

// The panel plays grants one at a time. Without a UI manager or a panel this does nothing, while
// the gems, paid before it, stay paid.
void Grant(int items, int heroes) {
    UIManager* ui = UIManager::Instance();
    if (DailyRewardsPanel* panel = ui ? ui->refs.dailyRewardsPanel.Get() : nullptr)
        panel->UnlockItemsAndHeroes(items, heroes);
}

}  // namespace

void DailyRewardMoney::OnClaimed() const { PayGems(amount); }

meta::IDailyRewardButton* DailyRewardMoney::CreatePanelButton(int week, int day, eng::Transform* parent) const {
    const kit::ObjectTemplate build = kit::TemplateRegistry::Find(buttonTemplate);
    if (!build) return nullptr;
    eng::GameObject* object = eng::Objects::Instantiate(build);
    if (!object) return nullptr;
    object->transform()->SetParent(parent, false);
    auto* button = object->GetComponent<DailyRewardButtonBase>();
    if (!button) return nullptr;
    button->Init(this, week, day);
    return button;
}

void DailyRewardMoneyAndItem::OnClaimed() const {
    PayGems(amount);
    Grant(1, 0);
}

void DailyRewardMoneyAndItemAndHero::OnClaimed() const {
    PayGems(amount);
    Grant(1, 1);
}

namespace {

bool ReadReward(const eng::Json& json, std::shared_ptr<const meta::DailyRewardData>& out, std::string& error) {
    if (!json.is_object()) {
        error = "a reward must be an object";
        return false;
    }
    std::string kind;
    if (!eng::ReadRequiredField(json, "kind", kind, error)) return false;
    std::shared_ptr<DailyRewardMoney> reward;
    if (kind == "Money")
        reward = std::make_shared<DailyRewardMoney>();
    else if (kind == "MoneyAndItem")
        reward = std::make_shared<DailyRewardMoneyAndItem>();
    else if (kind == "MoneyAndItemAndHero")
        reward = std::make_shared<DailyRewardMoneyAndItemAndHero>();
    else {
        error = "unknown reward kind '" + kind + "'";
        return false;
    }
    // The chain stops at the first field that fails, so `error` speaks of that field alone. The
    // amount and the button template are required.
    if (!eng::ReadRequiredField(json, "amount", reward->amount, error) ||
        !eng::ReadField(json, "icon", reward->icon, error) ||
        !eng::ReadField(json, "replaceIconGo", reward->replaceIconGo, error) ||
        !eng::ReadRequiredField(json, "button", reward->buttonTemplate, error))
        return false;
    if (reward->amount < 0) {
        error = "a reward's amount must not be negative";
        return false;
    }
    // Handed over only once all checks have passed, so a failed read leaves `out` as it was.
    out = std::move(reward);
    return true;
}

}  // namespace

bool ReadAsset(const eng::Json& json, DailyRewardsCalendar& record, std::string& error) {
    if (!json.is_object() || !json.contains("weeks") || !json["weeks"].is_array()) {
        error = "expected an object with an array 'weeks'";
        return false;
    }
    for (const auto& week : json["weeks"]) {
        if (!week.is_object() || !week.contains("rewards") || !week["rewards"].is_array()) {
            error = "each week needs an array 'rewards'";
            return false;
        }
        // An empty 'rewards' array still yields a set, and so still counts as a week.
        meta::DailyRewardsSet set;
        for (const auto& entry : week["rewards"]) {
            std::shared_ptr<const meta::DailyRewardData> reward;
            if (!ReadReward(entry, reward, error)) return false;
            set.rewards.push_back(std::move(reward));
        }
        // Weeks are appended as they are read: an error in the third leaves two in `record`, so
        // its contents count only when this returns true.
        record.weeks.push_back(std::move(set));
    }
    return true;
}

}  // namespace game
