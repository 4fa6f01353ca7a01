#pragma once

#include "sdk/core/privacy/ConsentKind.h"

namespace sdk::privacy {

/// A source of consent answers for some kinds of consent (a consent screen, a platform prompt).
class IConsentProvider {
public:
    virtual ~IConsentProvider() = default;
    virtual bool IsResponsibleFor(ConsentKind kind) const = 0;
    /// Whether the kind applies to this user and region at all.
    virtual bool Applies(ConsentKind kind) const = 0;
    /// Whether the user can manage the consent (a settings flow exists).
    virtual bool IsConsentManagementAvailable() const = 0;
    virtual ConsentStatus GetStatus(ConsentKind kind) const = 0;
    /// Opens the provider's settings flow; returns at once.
    virtual void ShowSettings() {}
};

}  // namespace sdk::privacy
