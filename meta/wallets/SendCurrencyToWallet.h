#pragma once

#include <memory>

#include "meta/wallets/CurrencyData.h"

namespace eng {
class Component;
}

namespace meta {

/// A reward that pays a currency: scene controls and reward data hand it the component that pays.
struct SendCurrencyToWallet {
    virtual ~SendCurrencyToWallet() = default;
    /// Through the `UISendToWallet` on `source`'s object when there is one (flying icons, no `onOver`); otherwise
    /// the amount is added at once, without icons and without any wallet.
    virtual void Get(const eng::Component* source, const std::shared_ptr<const CurrencyData>& currency, int amount);
};

}  // namespace meta
