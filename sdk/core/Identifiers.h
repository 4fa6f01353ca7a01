#pragma once

#include <string>

namespace sdk {

/// The player's identifiers, one set per world (the process of the real app).
class Identifiers {
public:
    static constexpr const char* PlayerIdKey = "qv_quorl_id";
    static constexpr const char* InstallIdKey = "qa_install_id";

    /// The SDK's own player id; the all-zero id until the identifiers are initialised.
    static const std::string& QuorlGamesId();
    /// The platform's unique device identifier.
    static const std::string& DeviceId();
    /// The install id, made and stored at first use when none is stored.
    static const std::string& InstallId();
    static bool IsFreshInstall();
    static bool Initialized();
    /// Whether the player allows ad tracking (AdsTailoring granted or not yet asked).
    static bool TrackingConsent();
    /// Whether the player id replaces the platform's ids.
    static bool ReplacePlatformIds();
    static void SetReplacePlatformIds(bool replace);

    /// The id live-ops requests carry: the player id when it replaces platform ids; else the advertising id when
    /// tracking is allowed on Android; else the all-zero id.
    static std::string GetUserId();

    /// Loads or makes the player id (stored under "qv_quorl_id", store saved) and follows the AdsTailoring answer.
    static void Initialize();
};

}  // namespace sdk
