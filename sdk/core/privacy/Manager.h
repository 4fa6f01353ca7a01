#pragma once

namespace sdk::privacy {

/// The data-privacy manager the game's settings screen uses.
class Manager {
public:
    /// Whether the player's region needs consent management: false until the privacy service is initialised,
    /// then whether the AdsTailoring provider says consent applies and can be managed.
    static bool IsGdprProtectedRegion();
    /// Opens the privacy settings flow and returns at once.
    static void ShowDataPrivacySettings();
};

}  // namespace sdk::privacy
