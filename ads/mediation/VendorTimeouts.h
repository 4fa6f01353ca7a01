#pragma once

// How long the ads layer waits on a vendor before the waiting step fails as the vendor's own failure would, so a
// vendor that never answers cannot stall a format, the ads layer or a game phase. Seconds of real time.
namespace ads::max {

struct VendorTimeouts {
    /// The mediation service's SDK-initialised callback.
    static constexpr double SdkInitializedSeconds = 15.0;
    /// A loaded or load-failed callback of one unit.
    static constexpr double LoadSeconds = 30.0;
    /// The ad-quality service's start and its verdict on a loaded ad.
    static constexpr double AdQualityInitializeSeconds = 10.0;
    static constexpr double AdQualityVerdictSeconds = 5.0;
    /// A header bid's answer.
    static constexpr double BidSeconds = 5.0;
    /// The close of a shown full-screen ad, counted only while the app is in the foreground with focus: a long
    /// video the player watches to its end is not a vendor that went silent.
    static constexpr double FullScreenCloseSeconds = 300.0;
};

}  // namespace ads::max
