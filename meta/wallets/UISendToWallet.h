#pragma once

#include <functional>
#include <memory>

#include "eng/core/Object.h"
#include "eng/scene/Component.h"
#include "meta/wallets/CurrencyData.h"

namespace eng {
class GameObject;
}

namespace meta {

/// A place on the screen that payments fly from, as icons, to the currency's wallet.
class UISendToWallet : public eng::Component {
public:
    /// Where the icons pop out (this object when unset).
    eng::Handle<eng::GameObject> startPosition;
    /// How far from the start the icons float, in screen points.
    float floatScreenRadius = 100.0f;
    float scaleDuration = 0.3f;
    float floatDuration = 0.5f;
    float sendDuration = 0.6f;
    /// The most icons one payment shows.
    int maxAmount = 10;

    /// Pays `amount` of `currency` through its wallet (`CurrencyWallet::SendCurrency`) with min(amount,
    /// `maxAmount`) icons; `onOver`, when given, runs once every icon has arrived. Without a wallet for the
    /// currency it warns and pays nothing.
    void Send(const std::shared_ptr<const CurrencyData>& currency, int amount, std::function<void()> onOver = {});

    /// b(t) = (t - 1)^2 ((s + 1)(t - 1) + s) + 1 with s = 1.70158: overshoots, then settles at 1.
    static float BackOut(float t);
    /// q(t) = (2 - t) t.
    static float QuadOut(float t);
};

}  // namespace meta
