#pragma once

#include <memory>
#include <vector>

#include "eng/core/Event.h"
#include "sdk/core/privacy/ConsentKind.h"
#include "sdk/core/privacy/IConsentProvider.h"

namespace sdk::privacy {

/// The consent answers of the current world, from its registered providers (none in this build).
class PrivacyService {
public:
    static PrivacyService& Current();

    /// The answer for `kind`: NotDetermined without a provider for it, Granted when the kind does not apply,
    /// else the provider's answer.
    static ConsentStatus GetConsentStatus(ConsentKind kind);

    void AddProvider(std::shared_ptr<IConsentProvider> provider);
    /// The provider responsible for `kind`, or null.
    IConsentProvider* ProviderFor(ConsentKind kind) const;
    bool IsInitialized() const { return initialized_; }
    void SetInitialized() { initialized_ = true; }
    /// A provider reports that an answer changed.
    void NotifyConsentChanged(ConsentKind kind, ConsentStatus status) { ConsentStatusChanged.Invoke(kind, status); }

    eng::Event<PrivacyService, ConsentKind, ConsentStatus> ConsentStatusChanged;

private:
    std::vector<std::shared_ptr<IConsentProvider>> providers_;
    bool initialized_ = false;
};

}  // namespace sdk::privacy
