/*
 * Pays a currency either through the sender component on the source's object or straight into the
 * balance.
 */
#include "meta/wallets/SendCurrencyToWallet.h"

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "meta/wallets/UISendToWallet.h"

namespace meta {

void SendCurrencyToWallet::Get(const eng::Component* source, const std::shared_ptr<const CurrencyData>& currency,
                               int amount) {
    UISendToWallet* sender =
        source && source->gameObject() ? source->gameObject()->GetComponent<UISendToWallet>() : nullptr;
    if (sender) {
        sender->Send(currency, amount);
        // Ends here because the sender handles the payment; going on would add the amount a second
        // time.
        return;
    }
    if (currency) currency->Add(amount, "Get");
}

}  // namespace meta
