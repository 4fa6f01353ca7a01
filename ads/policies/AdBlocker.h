#pragma once

#include <string>

#include "sdk/core/AdType.h"

namespace ads {

/// Whether the ad policies let an ad of a type load or show now.
class IAdBlocker {
public:
    virtual ~IAdBlocker() = default;
    virtual bool IsAdTypeAllowed(sdk::AdType adType) = 0;
    virtual bool CanPreloadAd(sdk::AdType adType) = 0;
    virtual bool CanShowAd(sdk::AdType adType) = 0;
    virtual std::string CreateCannotShowAdMessage(sdk::AdType adType) = 0;
};

/// `IAdBlocker` for one ad type.
class ITypedAdBlocker {
public:
    virtual ~ITypedAdBlocker() = default;
    virtual bool IsAdAllowed() = 0;
    virtual bool CanPreloadAd() = 0;
    virtual bool CanShowAd() = 0;
    virtual std::string CreateCannotShowAdMessage() = 0;
};

}  // namespace ads
