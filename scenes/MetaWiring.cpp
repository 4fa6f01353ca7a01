#include "scenes/MetaWiring.h"

#include <memory>

#include "meta/afktimer/AFKTimerPackage.h"
#include "meta/forceinternet/ForceInternetPackage.h"
#include "meta/runtime/MetaServices.h"
#include "sdk/bridge/QuorlVantleProxyImplementation.h"

namespace scenes {

void WireMetaPackages() {
    meta::afktimer::RuntimeRegister();
    meta::forceinternet::RuntimeRegister();
    meta::MetaServices::RegisterProxyType("QuorlVantleProxyImplementation",
                                          [] { return std::make_shared<sdk::QuorlVantleProxyImplementation>(); });
}

}  // namespace scenes
