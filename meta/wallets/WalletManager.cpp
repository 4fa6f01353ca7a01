/*
 * Builds one wallet object per currency when the scene's manager is created, then answers lookups
 * and show or hide requests from a map of those wallets. At creation each currency gets its value
 * and its persistence before a wallet is bound to it. The map is keyed by the currency's data key,
 * so two currency objects with equal keys reach the same wallet.
 */
#include "meta/wallets/WalletManager.h"

#include <set>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "meta/runtime/DataBankSaver.h"
#include "meta/runtime/TransformExtensionMethods.h"

namespace meta {

namespace {

// The currencies whose starting amount this world has traced, so a second manager (a reloaded scene) does not
// count it again and a run's changes of a currency sum to its amount.
struct LoadedCurrencies {
    std::set<std::string, std::less<>> keys;
};

std::string NameOf(const CurrencyData* currency) { return currency ? currency->name : std::string("None"); }

}  // namespace

void WalletManager::OnCreate() {
    SceneSingleton::OnCreate();
    // When the base step leaves this object not alive, nothing below may run: it would empty the
    // wallets root and make a second set of wallets.
    if (!IsAlive()) return;
    if (eng::GameObject* root = walletsRoot.Get()) TransformExtensionMethods::DestroyChildren(root->transform());
    wallets_.clear();
    auto& loaded = eng::WorldService<LoadedCurrencies>();
    for (const std::shared_ptr<const CurrencyData>& currency : currencies) {
        if (!currency) continue;
        // The designer's value must go in before registration; applied afterwards it would
        // overwrite the amount that persistence restored.
        currency->ApplyDesignerValue();
        ScriptableDataExtension::RegisterForPersistence(*currency);
        // The key is inserted before the amount is tested, so a currency that starts at zero is
        // marked as well and a later manager does not trace it.
        if (loaded.keys.insert(currency->Key).second && currency->Value() != 0)
            TraceCurrencyChange(*currency, currency->Value(), currency->Value(), "load");

        eng::GameObject* object = walletTemplate ? eng::Objects::Instantiate(walletTemplate) : nullptr;
        CurrencyWallet* wallet = object ? object->GetComponent<CurrencyWallet>() : nullptr;
        if (!wallet) {
            eng::Debug::LogError("The wallet template has no CurrencyWallet; currency " + currency->name +
                                 " gets no wallet.");
            // The unusable instance is removed, while the currency stays registered; `WalletOf`
            // then returns nullptr for it.
            if (object) eng::Objects::Destroy(object);
            continue;
        }
        object->transform()->SetParent(gameObject()->transform(), false);
        wallet->SetCurrency(currency);
        wallets_[currency->Key] = wallet;
        // The hidden wallet is already in the map, which is how `ShowWallet` can still find it.
        if (!currency->showWallet) object->SetActive(false);
    }
}

CurrencyWallet* WalletManager::WalletOf(const CurrencyData* currency) const {
    if (!currency) return nullptr;
    auto it = wallets_.find(currency->Key);
    return it == wallets_.end() ? nullptr : it->second.Get();
}

void WalletManager::ShowWallet(const CurrencyData* currency, bool visible) {
    CurrencyWallet* wallet = WalletOf(currency);
    if (!wallet) {
        eng::Debug::LogWarning(eng::Format("Cannot find wallet for currency {0}", NameOf(currency)));
        return;
    }
    wallet->gameObject()->SetActive(visible);
}

bool WalletManager::IsWalletVisible(const CurrencyData* currency) const {
    const CurrencyWallet* wallet = WalletOf(currency);
    if (!wallet) {
        eng::Debug::LogWarning(eng::Format("Cannot find wallet for currency {0}", NameOf(currency)));
        return false;
    }
    return wallet->gameObject()->activeSelf();
}

}  // namespace meta
