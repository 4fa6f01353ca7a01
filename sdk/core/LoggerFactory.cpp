#include "sdk/core/LoggerFactory.h"

#include <map>
#include <mutex>
#include <typeinfo>

#include <cxxabi.h>

#include "eng/World.h"
#include "sdk/config/Config.h"
#include "sdk/config/ConfigService.h"
#include "sdk/core/FallbackLoggerFactory.h"
#include "sdk/logging/LogCategories.h"
#include "sdk/logging/LoggerConfig.h"
#include "sdk/logging/StreamLogger.h"

namespace sdk {

namespace {
std::mutex gMutex;
// The installed factory of each world, under gMutex: loggers are also made off the main thread, which must not
// reach into the world's services. A world's entry goes with the world (`InstalledFactory` below).
std::map<const eng::World*, std::shared_ptr<ILoggerFactory>>& InstalledByWorld() {
    static std::map<const eng::World*, std::shared_ptr<ILoggerFactory>> factories;
    return factories;
}
const eng::World* CurrentWorld() { return eng::World::HasCurrent() ? &eng::World::Current() : nullptr; }
// Lives with its world: the world's factory is dropped when the world ends, so the next world starts with none.
struct InstalledFactory {
    const eng::World* world = nullptr;
    ~InstalledFactory() {
        std::shared_ptr<ILoggerFactory> dropped;  // let go of outside the lock: closing it may log
        std::lock_guard lock(gMutex);
        if (const auto found = InstalledByWorld().find(world); found != InstalledByWorld().end()) {
            dropped = std::move(found->second);
            InstalledByWorld().erase(found);
        }
    }
};
// The current world's installed factory, or null (and always null without a world). Call with gMutex held.
std::shared_ptr<ILoggerFactory> Installed() {
    const auto found = InstalledByWorld().find(CurrentWorld());
    return found == InstalledByWorld().end() ? nullptr : found->second;
}
FallbackLoggerFactory& Fallback() {
    static FallbackLoggerFactory fallback;
    return fallback;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}
}  // namespace

ILoggerFactory& LoggerFactory::Instance() {
    std::lock_guard lock(gMutex);
    if (auto f = Installed()) return *f;
    return Fallback();
}

void LoggerFactory::SetInstance(std::shared_ptr<ILoggerFactory> factory) {
    if (!eng::World::HasCurrent()) return;
    eng::World& world = eng::World::Current();
    world.Service<InstalledFactory>().world = &world;
    std::lock_guard lock(gMutex);
    if (factory)
        InstalledByWorld()[&world] = std::move(factory);
    else
        InstalledByWorld().erase(&world);
}

std::shared_ptr<ILogger> LoggerFactory::Create(std::string_view category) { return Instance().Create(category); }

std::shared_ptr<ILogger> LoggerFactory::Create(const std::type_info& type) {
    std::string name = TypeName(type);
    std::string category;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            category += '.';
            ++i;
        } else {
            category += name[i];
        }
    }
    return Create(category);
}

void LoggerFactory::InstallStreamFactory() {
    logging::LoggerConfig config;
    if (eng::World::HasCurrent())
        if (auto shipped = eng::World::Current().Assets().Load<logging::LoggerConfigAsset>(
                logging::LoggerConfig::ShippedRecordPath))
            config = shipped->config;
    std::shared_ptr<logging::StreamLoggerFactory> installed;
    {
        std::lock_guard lock(gMutex);
        installed = std::dynamic_pointer_cast<logging::StreamLoggerFactory>(Installed());
    }
    // A later start (a new world) brings its own record: the filter follows it, as on a record update.
    if (installed) {
        installed->SetConfig(config);
        return;
    }
    auto factory = std::make_shared<logging::StreamLoggerFactory>(config);
    factory->Initialize();
    SetInstance(std::move(factory));
}

namespace {

void ApplyCatalogLoggerRecord() {
    configuration::ConfigService* service = configuration::Config::Service();
    if (!service || !service->IsInitialized()) return;
    const std::shared_ptr<eng::Json>& catalog = service->Catalog().CatalogJson();
    if (!catalog || !catalog->is_object()) return;
    const auto record = catalog->find("sdk-logger");
    if (record == catalog->end()) return;
    std::string error;
    const logging::LoggerConfig config = logging::LoggerConfig::FromJson(nlohmann::json::parse(record->dump()), &error);
    std::shared_ptr<logging::StreamLoggerFactory> installed;
    {
        std::lock_guard lock(gMutex);
        installed = std::dynamic_pointer_cast<logging::StreamLoggerFactory>(Installed());
    }
    if (installed) installed->SetConfig(config);
    if (!error.empty()) LoggerFactory::Create(logging::categories::LoggerFactory)->LogError(error);
}

}  // namespace

void LoggerFactory::FollowConfigCatalog() {
    configuration::ConfigService* service = configuration::Config::Service();
    if (!service || !service->IsInitialized()) return;
    ApplyCatalogLoggerRecord();
    service->AddCatalogUpdated([] { ApplyCatalogLoggerRecord(); });
}

void LoggerFactory::Flush() { Instance().Flush(); }

std::string DescribeException(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return TypeName(typeid(e)) + " " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace sdk
