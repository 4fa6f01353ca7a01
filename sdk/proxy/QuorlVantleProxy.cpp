/*
 * Holds, per world, the bridge and the event source that packages call, both starting as
 * do-nothing defaults so that calls made before any injection still work. Packages fetch the
 * current pointer through Instance or Events, and injection swaps the object in the slot. Swapping
 * the event source also carries over the handlers a DummyEvents has collected.
 */
#include "sdk/proxy/QuorlVantleProxy.h"

#include "eng/World.h"
#include "eng/scene/Facades.h"

namespace QuorlVantleProxy {

namespace {

// One holder per world, like the SDK's hub: a new world starts from the defaults.
struct Slots {
    std::shared_ptr<IQuorlVantleBridge> implementation = std::make_shared<DummyQuorlVantleBridge>();
    std::shared_ptr<IEvents> eventsImplementation = std::make_shared<DummyEvents>();
};

Slots& Current() { return eng::WorldService<Slots>(); }

}  // namespace

// `target` must be another object: given this one, the handlers would land in the very lists that
// are cleared at the end and be lost.
void DummyEvents::MoveTo(IEvents& target) {
    for (const auto& h : closed_.Items()) target.add_onRewardedVideoAdClosedEvent(h);
    for (const auto& h : availability_.Items()) target.add_onRewardedVideoAvailabilityChangedEvent(h);
    for (const auto& h : started_.Items()) target.add_onRewardedVideoAdStartedEvent(h);
    for (const auto& h : rewarded_.Items()) target.add_onRewardedVideoAdRewardedEvent(h);
    for (const auto& h : opened_.Items()) target.add_onInterstitialAdOpenedEvent(h);
    for (const auto& h : interstitialClosed_.Items()) target.add_onInterstitialAdClosedEvent(h);
    closed_.Clear();
    availability_.Clear();
    started_.Clear();
    rewarded_.Clear();
    opened_.Clear();
    interstitialClosed_.Clear();
}

IQuorlVantleBridge* QuorlVantleProxy::Instance() {
    auto& slot = Current().implementation;
    if (!slot)
        eng::Debug::LogError(
            "QuorlVantle implementation not injected in QuorlVantleProxy. \n Use InjectImplementation to give packages "
            "QuorlVantle functionalities.");
    // The caller does not own the bridge: a later injection may destroy it, so fetch it again
    // rather than keep the pointer.
    return slot.get();
}

IEvents* QuorlVantleProxy::Events() {
    auto& slot = Current().eventsImplementation;
    if (!slot)
        eng::Debug::LogError(
            "QuorlVantle events implementation not injected in QuorlVantleProxy. \n Use InjectEventsImplementation to "
            "give packages QuorlVantle events functionalities.");
    return slot.get();
}

void QuorlVantleProxy::InjectImplementation(std::shared_ptr<IQuorlVantleBridge> bridge) {
    if (bridge) Current().implementation = std::move(bridge);
}

void QuorlVantleProxy::InjectEventsImplementation(std::shared_ptr<IEvents> events) {
    if (!events) return;
    auto& slot = Current().eventsImplementation;
    if (slot == events) return;
    // The new source is in place before the handlers move, so a call to Events during the move
    // returns the new one, while `previous` keeps the old object alive.
    auto previous = std::move(slot);
    slot = events;
    // Only a DummyEvents hands its handlers over; subscribers of any other replaced source stay
    // with that source.
    if (auto* dummy = dynamic_cast<DummyEvents*>(previous.get())) dummy->MoveTo(*events);
}

}  // namespace QuorlVantleProxy
