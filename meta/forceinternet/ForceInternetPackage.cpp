/*
 * Builds a fresh package record on each call, and hands one to MetaServices when RuntimeRegister
 * runs.
 */
#include "meta/forceinternet/ForceInternetPackage.h"

#include "meta/runtime/MetaServices.h"

namespace meta::forceinternet {

PackageInfo Package() { return PackageInfo(std::string(PackageId), "Force Internet Popup", "ForceInternet", "2"); }

void RuntimeRegister() { MetaServices::RegisterPackage(Package()); }

}  // namespace meta::forceinternet
