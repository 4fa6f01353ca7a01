/*
 * Keeps the consent providers registered with a world's service and answers a consent question
 * through the first one responsible for that kind. The static query goes through the current
 * world, so a world must exist when it is called.
 */
#include "sdk/core/privacy/PrivacyService.h"

#include "eng/World.h"

namespace sdk::privacy {

std::string_view ConsentKindName(ConsentKind kind) {
    switch (kind) {
        case ConsentKind::TermsAndConditions:
            return "TermsAndConditions";
        case ConsentKind::Tracking:
            return "Tracking";
        case ConsentKind::AboveRequiredAge:
            return "AboveRequiredAge";
        case ConsentKind::AdsTailoring:
            return "AdsTailoring";
    }
    // Reached only by a value outside the enumeration, such as a number cast to it.
    return "Unknown";
}

std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::NotDetermined:
            return "NotDetermined";
        case ConsentStatus::Denied:
            return "Denied";
        case ConsentStatus::Restricted:
            return "Restricted";
        case ConsentStatus::Granted:
            return "Granted";
    }
    return "Unknown";
}

PrivacyService& PrivacyService::Current() { return eng::World::Current().Service<PrivacyService>(); }

ConsentStatus PrivacyService::GetConsentStatus(ConsentKind kind) {
    IConsentProvider* provider = Current().ProviderFor(kind);
    if (!provider) return ConsentStatus::NotDetermined;
    // Asked before the status, so a kind that does not apply counts as granted whatever the
    // provider's status is.
    if (!provider->Applies(kind)) return ConsentStatus::Granted;
    return provider->GetStatus(kind);
}

void PrivacyService::AddProvider(std::shared_ptr<IConsentProvider> provider) {
    // Null is dropped here, which lets ProviderFor call each entry without a check.
    if (provider) providers_.push_back(std::move(provider));
}

// Registration order decides: of two providers for one kind, the earlier one wins. The returned
// pointer stays owned by the service.
IConsentProvider* PrivacyService::ProviderFor(ConsentKind kind) const {
    for (const auto& p : providers_)
        if (p->IsResponsibleFor(kind)) return p.get();
    return nullptr;
}

}  // namespace sdk::privacy
