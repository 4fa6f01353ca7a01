/*
 * Keeps the player's ids in one state record per world, filled from the preference store or,
 * failing that, with a new GUID. The install id is loaded at its first request, while the player
 * id stays all-zero until Initialize runs. Initialize also follows the consent status, which sets
 * the flag GetUserId reads when it picks an id.
 */
#include "sdk/core/Identifiers.h"

#include "eng/World.h"
#include "eng/prefs/Prefs.h"
#include "sdk/core/DeviceIdentity.h"
#include "sdk/core/Guid.h"
#include "sdk/core/privacy/PrivacyService.h"

namespace sdk {

namespace {

struct IdentifierState {
    std::string playerId = Guid::Empty;
    std::string installId;
    bool isFreshInstall = false;
    bool initialized = false;
    bool trackingConsent = false;
    bool replacePlatformIds = false;
    bool subscribed = false;
};

IdentifierState& State() { return eng::World::Current().Service<IdentifierState>(); }

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

void ApplyAdsTailoring(privacy::ConsentStatus status) {
    using privacy::ConsentStatus;
    State().trackingConsent = status == ConsentStatus::Granted || status == ConsentStatus::NotDetermined;
}

}  // namespace

const std::string& Identifiers::QuorlGamesId() { return State().playerId; }
const std::string& Identifiers::DeviceId() { return DeviceIdentity::DeviceId(); }

const std::string& Identifiers::InstallId() {
    IdentifierState& s = State();
    if (s.installId.empty()) {
        std::string stored = eng::Prefs::GetString(InstallIdKey, "");
        // A stored id made only of whitespace counts as missing and is replaced.
        if (Blank(stored)) {
            stored = Guid::NewGuid();
            eng::Prefs::SetString(InstallIdKey, stored);
            eng::Prefs::Save();
            // Set only in the world that made the id; a later one finds it stored and leaves the
            // flag false.
            s.isFreshInstall = true;
        }
        s.installId = stored;
    }
    return s.installId;
}

bool Identifiers::IsFreshInstall() {
    // Called for its side effect: the flag is decided while the install id is loaded or made.
    InstallId();
    return State().isFreshInstall;
}

bool Identifiers::Initialized() { return State().initialized; }
bool Identifiers::TrackingConsent() { return State().trackingConsent; }
bool Identifiers::ReplacePlatformIds() { return State().replacePlatformIds; }
void Identifiers::SetReplacePlatformIds(bool replace) { State().replacePlatformIds = replace; }

std::string Identifiers::GetUserId() {
    const IdentifierState& s = State();
    if (s.replacePlatformIds) return s.playerId;
    if (s.trackingConsent && std::string_view(DeviceIdentity::PlatformName) == "android")
        return DeviceIdentity::AdvertisingId();
    return Guid::Empty;
}

void Identifiers::Initialize() {
    IdentifierState& s = State();
    // Once an id is loaded, a repeated call skips the store.
    if (s.playerId == Guid::Empty) {
        std::string stored = eng::Prefs::GetString(PlayerIdKey, "");
        if (stored.empty()) stored = Guid::NewGuid();
        s.playerId = stored;
        eng::Prefs::SetString(PlayerIdKey, stored);
        eng::Prefs::Save();
    }
    if (!s.subscribed) {
        // Keeps a repeated Initialize from adding a second handler.
        s.subscribed = true;
        privacy::PrivacyService::Current().ConsentStatusChanged.Add(
            [](privacy::ConsentKind kind, privacy::ConsentStatus status) {
                if (kind == privacy::ConsentKind::AdsTailoring) ApplyAdsTailoring(status);
            });
    }
    // The handler hears only later changes, so the present status is read here.
    ApplyAdsTailoring(privacy::PrivacyService::GetConsentStatus(privacy::ConsentKind::AdsTailoring));
    s.initialized = true;
}

}  // namespace sdk
