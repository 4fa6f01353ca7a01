#include "meta/wallets/UIGetMoreCurrencyButton.h"

#include "eng/core/Log.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "meta/runtime/DataBankSaver.h"

namespace meta {

void UIGetMoreCurrencyButton::OnCreate() {
    // The designer's amount counts while nothing is stored; a second button of the key leaves the value alone.
    if (!DataBankSaver<int32_t>::Current().IsRegistered(getMoreCurrencyValue.Key))
        getMoreCurrencyValue.SetValue(defaultAmount);
    ScriptableDataExtension::RegisterForPersistence(getMoreCurrencyValue);
    if (eng::ui::Image* image = icon.Get(); image && currency) image->sprite = currency->icon;
    if (AmountLabel* text = amountText.Get()) text->Bind(getMoreCurrencyValue.Key);
}

void UIGetMoreCurrencyButton::Get() {
    UISendToWallet* sender = sendToWallet.Get();
    if (!sender) {
        eng::Debug::LogWarning("UIGetMoreCurrencyButton " + gameObject()->name() + " has no UISendToWallet.");
        return;
    }
    sender->Send(currency, getMoreCurrencyValue.Value());
}

}  // namespace meta
