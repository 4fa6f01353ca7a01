#pragma once

#include <string>

namespace sdk {

/// What the platform tells about the device: its name, the app's platform tag, the advertising identifier and
/// the unique device identifier. Both identifiers are random, made once per save folder (kept in
/// "device-identity.json" there; in memory for a world without a save folder).
class DeviceIdentity {
public:
    static constexpr const char* PlatformName = "android";
    static constexpr const char* UserAgent = "ANDROID";

    static const std::string& AdvertisingId();
    static const std::string& DeviceId();
};

}  // namespace sdk
