/*
 * Serves the settings screen by asking the current world's AdsTailoring provider; without such a
 * provider the region counts as not protected and opening the settings does nothing.
 */
#include "sdk/core/privacy/Manager.h"

#include "sdk/core/privacy/PrivacyService.h"

namespace sdk::privacy {

bool Manager::IsGdprProtectedRegion() {
    const PrivacyService& service = PrivacyService::Current();
    if (!service.IsInitialized()) return false;
    IConsentProvider* provider = service.ProviderFor(ConsentKind::AdsTailoring);
    return provider && provider->Applies(ConsentKind::AdsTailoring) && provider->IsConsentManagementAvailable();
}

void Manager::ShowDataPrivacySettings() {
    if (IConsentProvider* provider = PrivacyService::Current().ProviderFor(ConsentKind::AdsTailoring))
        provider->ShowSettings();
}

}  // namespace sdk::privacy
