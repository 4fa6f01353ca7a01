#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/assets/Assets.h"
#include "eng/json/Json.h"
#include "meta/dailyrewards/DailyRewardData.h"
#include "meta/dailyrewards/DailyRewardsParams.h"

namespace game {

/// A day's gems (not counted as gems collected in a level), shown by the button template named `buttonTemplate`
/// (kit::TemplateRegistry).
class DailyRewardMoney : public meta::DailyRewardData {
public:
    void OnClaimed() const override;
    meta::IDailyRewardButton* CreatePanelButton(int week, int day, eng::Transform* parent) const override;

    int amount = 0;
    std::string buttonTemplate;
};

/// Gems and one random shop item.
class DailyRewardMoneyAndItem : public DailyRewardMoney {
public:
    void OnClaimed() const override;
};

/// Gems, one random locked hero and one random shop item.
class DailyRewardMoneyAndItemAndHero : public DailyRewardMoney {
public:
    void OnClaimed() const override;
};

/// A calendar of daily rewards as designers write it ("DailyRewards/<name>"): {"weeks": [{"rewards": [{"kind":
/// "Money" | "MoneyAndItem" | "MoneyAndItemAndHero", "amount": gems, "icon", "replaceIconGo", "button"}]}]}. The
/// weeks are read whole: a reward of another kind, or a negative amount, fails the calendar.
struct DailyRewardsCalendar {
    std::string name;
    std::vector<meta::DailyRewardsSet> weeks;
};

bool ReadAsset(const eng::Json& json, DailyRewardsCalendar& record, std::string& error);

}  // namespace game

template <>
inline constexpr bool eng::kNamedByFile<game::DailyRewardsCalendar> = true;
