/*
 * Loads the two device identifiers from a JSON file in the persistent folder, or makes and saves
 * them, at the first request in a world. Both accessors go through Identity, which keeps the
 * result in a per-world service, so later calls touch no file.
 */
#include "sdk/core/DeviceIdentity.h"

#include "eng/World.h"
#include "eng/json/Json.h"
#include "sdk/core/Guid.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/io/DefaultFileSystem.h"
#include "sdk/logging/LogCategories.h"

namespace sdk {

namespace {

constexpr const char* kFile = "device-identity.json";

struct IdentityState {
    bool loaded = false;
    std::string advertisingId;
    std::string deviceId;
};

// Checks only for a string of 36 characters, the length of a GUID with its hyphens; the digits are
// not examined.
bool IsGuid(const eng::Json& value) { return value.is_string() && value.get_ref<const std::string&>().size() == 36; }

IdentityState& Identity() {
    IdentityState& s = eng::World::Current().Service<IdentityState>();
    if (s.loaded) return s;
    // Set before the work, so a failed read or write is not tried again in this world.
    s.loaded = true;
    DefaultFileSystem files;
    try {
        if (auto text = files.TryReadText(TargetDirectory::Persistent, kFile)) {
            if (auto json = eng::ParseJson(*text); json && json->is_object()) {
                // Each identifier is checked on its own: if one is missing or malformed, the other
                // is kept and only the bad one is replaced below.
                if (IsGuid(json->value("advertisingId", eng::Json()))) s.advertisingId = (*json)["advertisingId"];
                if (IsGuid(json->value("deviceId", eng::Json()))) s.deviceId = (*json)["deviceId"];
            }
        }
    } catch (const std::exception&) {
        // An unreadable file gives new identifiers, as a reinstalled device would have.
    }
    if (s.advertisingId.empty() || s.deviceId.empty()) {
        if (s.advertisingId.empty()) s.advertisingId = Guid::NewGuid();
        if (s.deviceId.empty()) s.deviceId = Guid::NewGuid();
        if (files.Resolve(TargetDirectory::Persistent, kFile)) {
            try {
                // Writes both identifiers, including one that was read back intact, because the
                // file is replaced as a whole. A failure is only logged, and the identifiers still
                // serve this world from memory.
                files.WriteText(TargetDirectory::Persistent, kFile,
                                eng::Json{{"advertisingId", s.advertisingId}, {"deviceId", s.deviceId}}.dump(), true);
            } catch (const std::exception& e) {
                LoggerFactory::Create(sdk::logging::categories::DeviceIdentity)
                    ->LogError(std::string("Could not keep the device identifiers: ") + e.what());
            }
        }
    }
    return s;
}

}  // namespace

const std::string& DeviceIdentity::AdvertisingId() { return Identity().advertisingId; }
const std::string& DeviceIdentity::DeviceId() { return Identity().deviceId; }

}  // namespace sdk
