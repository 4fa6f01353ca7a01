/*
 * Fills the meta runtime's registries: the packages register themselves, then two factories are
 * stored under type names.
 */
#include "scenes/MetaWiring.h"

#include <memory>

#include "game/meta/ZorvakGameInfo.h"
#include "meta/afktimer/AFKTimerPackage.h"
#include "meta/forceinternet/ForceInternetPackage.h"
#include "meta/runtime/MetaServices.h"
#include "sdk/bridge/QuorlVantleProxyImplementation.h"

namespace scenes {

void WireMetaPackages() {
    meta::afktimer::RuntimeRegister();
    meta::forceinternet::RuntimeRegister();
    // The string has to match the type name in the settings record; each call of the factory makes
    // a new instance.
    meta::MetaServices::RegisterProxyType("QuorlVantleProxyImplementation",
                                          [] { return std::make_shared<sdk::QuorlVantleProxyImplementation>(); });
    meta::MetaServices::RegisterGameInfoType("ZorvakGameInfo", [] { return std::make_shared<game::ZorvakGameInfo>(); });
}

}  // namespace scenes
