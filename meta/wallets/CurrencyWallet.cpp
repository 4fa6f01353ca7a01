/*
 * Pays a currency and flies pooled icons to its wallet as two separate kinds of routine. The
 * payment routine has no host, adds the whole amount after the float time and then waits for a
 * shared count of icons to reach zero. Each icon has its own flight routine hosted by the wallet:
 * wait, take an icon, scale and float together, fly to the target, arrive. Arriving returns the
 * icon and lowers the shared count, and disabling the wallet forces that for flights still under
 * way.
 */
#include "meta/wallets/CurrencyWallet.h"

#include <algorithm>

#include "eng/core/Random.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Widgets.h"
#include "meta/runtime/Utility.h"
#include "meta/wallets/IconPool.h"

namespace meta {

namespace {
// In seconds; icon i waits i times this, so the tenth starts 0.09 s after the first.
constexpr float kIconInterval = 0.01f;

// Unclamped, so an overshooting easing carries the icon past its end and back.
float LerpFloat(const float& from, const float& to, float t) { return from + (to - from) * t; }
eng::Vector3 LerpPoint(const eng::Vector3& from, const eng::Vector3& to, float t) { return from + (to - from) * t; }
}  // namespace

void CurrencyWallet::SetCurrency(std::shared_ptr<const CurrencyData> currency) {
    currency_ = std::move(currency);
    if (!currency_) return;
    if (eng::ui::Image* image = currencyImage.Get()) image->sprite = currency_->icon;
    if (AmountLabel* amount = currencyAmount.Get()) amount->Bind(currency_->Key);
}

eng::Vector3 CurrencyWallet::ToWorld(eng::Vector2 screenPoint) const {
    const eng::GameObject* target = currencyIcon.Get();
    // A screen point has no depth, so z comes from the same object the icons fly to, which keeps
    // the whole flight on one plane.
    const float z = target ? target->transform()->position().z : gameObject()->transform()->position().z;
    return {screenPoint.x, screenPoint.y, z};
}

void CurrencyWallet::SendCurrency(int amount, int count, eng::Vector2 screenPoint, float floatScreenRadius,
                                  float scaleDuration, Tween::EasingFunction scaleEasing, float floatDuration,
                                  Tween::EasingFunction floatEasing, float sendDuration,
                                  Tween::EasingFunction sendEasing, std::function<void()> onOver) {
    // Finished flights stay listed until a send or OnDisable drops them, so other walks over the
    // list must check `over`.
    std::erase_if(flights_, [](const std::shared_ptr<Flight>& f) { return f->over; });
    // The payment holds its own reference, so a later SetCurrency does not change which currency
    // is paid.
    const std::shared_ptr<const CurrencyData> currency = currency_;
    // A hidden wallet could not run its icons' routines: it is paid without them.
    const bool shown = gameObject()->activeInHierarchy();
    // Shared by the payment routine and all flights of this send. It is 0 for a hidden wallet or a
    // count below 1, so `onOver` then has no icons to wait for.
    auto remaining = std::make_shared<int>(shown ? std::max(count, 0) : 0);

    // Captures neither the wallet nor a flight, so it can finish whatever happens to them.
    Routine()
        .Delay(floatDuration)
        .Then([currency, amount] {
            if (currency) currency->Add(amount, "Send");
        })
        .If([remaining] { return *remaining <= 0; })
        .Then([onOver = std::move(onOver)] {
            if (onOver) onOver();
        })
        .Start();

    if (!shown || !currency) return;
    const eng::Vector3 start = ToWorld(screenPoint);
    const eng::GameObject* target = currencyIcon.Get();
    const eng::Vector3 end = target ? target->transform()->position() : gameObject()->transform()->position();
    eng::Transform* parent = currencyParent.Get() ? currencyParent.Get()->transform() : gameObject()->transform();
    const std::string iconTemplate = currency->iconTemplate;
    for (int i = 0; i < *remaining; ++i) {
        const eng::Vector2 around = eng::Random::insideUnitCircle();
        // With the point at (200, 100), a radius of 50 and a random (0.6, -0.8), the icon floats
        // to (230, 60).
        const eng::Vector3 floatPoint =
            ToWorld({screenPoint.x + around.x * floatScreenRadius, screenPoint.y + around.y * floatScreenRadius});
        auto flight = std::make_shared<Flight>();
        flight->remaining = remaining;
        // The steps capture a plain pointer because the flight owns the routine that holds them; a
        // shared pointer here would make the flight keep itself alive.
        Flight* f = flight.get();
        auto place = [f](const eng::Vector3& p) {
            if (eng::GameObject* icon = f->icon.Get()) icon->transform()->SetPosition(p);
        };
        // The icon is taken only after the delay, so a flight still waiting has none and is not
        // counted by FlyingIcons.
        flight->routine.Delay(static_cast<float>(i) * kIconInterval)
            .Then([f, iconTemplate, parent, start] {
                eng::GameObject* icon = IconPool::Current().Take(iconTemplate, parent);
                icon->transform()->SetPosition(start);
                // Starts at scale zero so that a reused icon does not show at its old size before
                // the scale tween's first value.
                icon->transform()->SetLocalScale(eng::Vector3::Zero());
                f->icon = icon;
            })
            .Then(Utility::Parallel(
                Tween::Interpolate<float>(0.0f, 1.0f, scaleDuration, &LerpFloat, scaleEasing,
                                          [f](const float& s) {
                                              if (eng::GameObject* icon = f->icon.Get())
                                                  icon->transform()->SetLocalScale({s, s, s});
                                          }),
                Tween::Interpolate<eng::Vector3>(start, floatPoint, floatDuration, &LerpPoint, floatEasing, place)))
            .Interpolate<eng::Vector3>(floatPoint, end, sendDuration, &LerpPoint, sendEasing, place)
            .Then([this, f] { Arrive(*f); })
            .Start(this);
        flights_.push_back(std::move(flight));
    }
}

void CurrencyWallet::Arrive(Flight& flight) {
    // Keeps a flight from lowering the shared count twice.
    if (flight.over) return;
    flight.over = true;
    if (eng::GameObject* icon = flight.icon.Get())
        IconPool::Current().Return(currency_ ? currency_->iconTemplate : "", icon);
    flight.icon = nullptr;
    // Lowered even when the flight has no icon, because `onOver` waits for every flight of the
    // send.
    --*flight.remaining;
    // Forgotten at the next send, not here: this may run inside the flight's own routine.
}

int CurrencyWallet::FlyingIcons() const {
    int n = 0;
    for (const auto& f : flights_)
        if (!f->over && f->icon.Get()) ++n;
    return n;
}

void CurrencyWallet::OnDisable() {
    // The engine stops a hidden host's routines: their icons go back and count as arrived.
    for (const auto& f : flights_) {
        if (f->over) continue;
        // Stopped before arriving, so that no later step moves an icon already back in the pool.
        f->routine.Stop();
        Arrive(*f);
    }
    flights_.clear();
}

}  // namespace meta
