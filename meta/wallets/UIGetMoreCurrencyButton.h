#pragma once

#include <memory>

#include "eng/core/Object.h"
#include "eng/scene/Component.h"
#include "meta/wallets/AmountLabel.h"
#include "meta/wallets/CurrencyData.h"
#include "meta/wallets/UISendToWallet.h"

namespace eng::ui {
class Image;
}

namespace meta {

/// A control that gives more of a currency: each use pays `getMoreCurrencyValue` through `sendToWallet`. The
/// amount one use gives is a persisted data-bank value that starts at `defaultAmount`.
class UIGetMoreCurrencyButton : public eng::Component {
public:
    int defaultAmount = 0;
    sdk::IntScriptableData getMoreCurrencyValue;
    std::shared_ptr<const CurrencyData> currency;
    eng::Handle<UISendToWallet> sendToWallet;
    eng::Handle<eng::ui::Image> icon;
    eng::Handle<AmountLabel> amountText;

    /// Pays one use's amount through `sendToWallet` (a missing one is warned about).
    void Get();

protected:
    void OnCreate() override;
};

}  // namespace meta
