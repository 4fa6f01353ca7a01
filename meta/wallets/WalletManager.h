#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/Object.h"
#include "kit/ObjectTemplate.h"
#include "kit/SceneSingleton.h"
#include "meta/wallets/CurrencyData.h"
#include "meta/wallets/CurrencyWallet.h"

namespace eng {
class GameObject;
}

namespace meta {

/// The scene's wallets: one per currency of `currencies`, made at creation from `walletTemplate` (whose root
/// carries a `CurrencyWallet`). Each currency is registered for persistence first, so a stored amount replaces
/// the designer's; a currency without `showWallet` has its wallet hidden until `ShowWallet` shows it.
class WalletManager : public kit::SceneSingleton<WalletManager> {
public:
    std::vector<std::shared_ptr<const CurrencyData>> currencies;
    /// Emptied at creation (what a designer left there goes).
    eng::Handle<eng::GameObject> walletsRoot;
    kit::ObjectTemplate walletTemplate;

    /// Shows or hides the currency's wallet; a currency without one is warned about.
    void ShowWallet(const CurrencyData* currency, bool visible);
    /// Whether the currency's wallet is shown; false (and a warning) without one.
    bool IsWalletVisible(const CurrencyData* currency) const;
    /// The currency's wallet, or nullptr.
    CurrencyWallet* WalletOf(const CurrencyData* currency) const;

protected:
    void OnCreate() override;

private:
    std::map<std::string, eng::Handle<CurrencyWallet>, std::less<>> wallets_;  // by the currency's data key
};

}  // namespace meta
