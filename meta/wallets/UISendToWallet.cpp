/*
 * Turns a payment request into a wallet's icon flight: it finds the currency's wallet, picks the
 * start point and icon count, and passes its durations and easing curves on. The wallet does the
 * adding, so without one nothing is paid.
 */
#include "meta/wallets/UISendToWallet.h"

#include <algorithm>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "meta/wallets/WalletManager.h"

namespace meta {

float UISendToWallet::BackOut(float t) {
    constexpr float s = 1.70158f;
    const float u = t - 1.0f;
    // Gives 0 at t = 0, about 1.088 at t = 0.5 and 1 at t = 1.
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

float UISendToWallet::QuadOut(float t) { return (2.0f - t) * t; }

void UISendToWallet::Send(const std::shared_ptr<const CurrencyData>& currency, int amount,
                          std::function<void()> onOver) {
    WalletManager* manager = WalletManager::InstanceIfPresent();
    CurrencyWallet* wallet = manager ? manager->WalletOf(currency.get()) : nullptr;
    if (!wallet) {
        eng::Debug::LogWarning(eng::Format("Cannot find wallet to send currency of type {0}",
                                           currency ? currency->name : std::string("None")));
        return;
    }
    const eng::GameObject* from = startPosition.Get() ? startPosition.Get() : gameObject();
    const eng::Vector3 at = from->transform()->position();
    // The cap limits icons, not money: with `maxAmount` 10, an amount of 250 flies 10 icons and
    // still pays 250.
    wallet->SendCurrency(amount, std::min(amount, maxAmount), {at.x, at.y}, floatScreenRadius, scaleDuration, &BackOut,
                         floatDuration, &BackOut, sendDuration, &QuadOut, std::move(onOver));
}

}  // namespace meta
