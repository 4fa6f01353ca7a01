#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "eng/core/Object.h"
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"
#include "meta/runtime/Routine.h"
#include "meta/runtime/Tween.h"
#include "meta/wallets/AmountLabel.h"
#include "meta/wallets/CurrencyData.h"

namespace eng {
class GameObject;
namespace ui {
class Image;
}
}  // namespace eng

namespace meta {

/// One currency's wallet: its icon and amount, and the place icons fly to. The wallets sit on a screen-space
/// canvas, where a screen point and a world point have the same x and y.
class CurrencyWallet : public eng::Component {
public:
    /// Where flying icons are made (the wallet itself when unset).
    eng::Handle<eng::GameObject> currencyParent;
    /// The rectangle the icons fly to.
    eng::Handle<eng::GameObject> currencyIcon;
    eng::Handle<eng::ui::Image> currencyImage;
    /// Follows the currency's amount.
    eng::Handle<AmountLabel> currencyAmount;

    /// Shows `currency`'s icon and follows its amount.
    void SetCurrency(std::shared_ptr<const CurrencyData> currency);
    const std::shared_ptr<const CurrencyData>& Currency() const { return currency_; }

    /// Pays `amount` with `count` icons that pop out at `screenPoint`, each 0.01 s after the one before: an icon
    /// scales up over `scaleDuration` while it floats to a random point within `floatScreenRadius` over
    /// `floatDuration`, then flies to `currencyIcon` over `sendDuration`. The whole amount is added once,
    /// `floatDuration` after the call, and `onOver` (when given) runs once every icon has arrived. The payment runs
    /// on the world's shared runner, so a wallet that is hidden (no icons fly then) or hidden during the flight
    /// (its icons go back to the pool and count as arrived) still pays.
    void SendCurrency(int amount, int count, eng::Vector2 screenPoint, float floatScreenRadius, float scaleDuration,
                      Tween::EasingFunction scaleEasing, float floatDuration, Tween::EasingFunction floatEasing,
                      float sendDuration, Tween::EasingFunction sendEasing, std::function<void()> onOver);

    /// Icons on their way now.
    int FlyingIcons() const;

protected:
    void OnDisable() override;

private:
    struct Flight {
        Routine routine;
        eng::Handle<eng::GameObject> icon;
        std::shared_ptr<int> remaining;  // icons of its send not arrived yet
        bool over = false;
    };
    eng::Vector3 ToWorld(eng::Vector2 screenPoint) const;
    void Arrive(Flight& flight);

    std::shared_ptr<const CurrencyData> currency_;
    std::vector<std::shared_ptr<Flight>> flights_;
};

}  // namespace meta
