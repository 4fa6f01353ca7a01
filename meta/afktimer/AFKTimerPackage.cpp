/*
 * Describes the AFK timer as a package and registers that description with `MetaServices`.
 */
#include "meta/afktimer/AFKTimerPackage.h"

#include "meta/runtime/MetaServices.h"

namespace meta::afktimer {

PackageInfo Package() { return PackageInfo(std::string(PackageId), "AFK Timer", "AFKTimer", "1"); }

void RuntimeRegister() { MetaServices::RegisterPackage(Package()); }

}  // namespace meta::afktimer
