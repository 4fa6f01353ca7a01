#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The SDK's service locator: the classes that provide services are listed once (the type scan), each created
// once on first use; the one with the highest priority serves.
namespace ads {

class IServiceProviderBase {
public:
    virtual ~IServiceProviderBase() = default;
};

/// Selects the service a provider class is asked for (one class may provide several).
template <class TService>
struct ServiceTag {};

/// A class that provides `TService`.
template <class TService>
class IServiceProvider : public virtual IServiceProviderBase {
public:
    virtual std::shared_ptr<TService> GetService(ServiceTag<TService>) = 0;
};

class CrossModuleServiceProvider {
public:
    using Factory = std::function<std::shared_ptr<IServiceProviderBase>()>;

    /// Lists a provider class by its type's full name (e.g. "Quorl.Sdk.Ads.Dummy.DummyAdsServiceProvider"), in the
    /// order the scan finds them; listing a name again replaces its factory.
    static void RegisterType(const std::string& fullName, Factory factory);

    void SetPriority(const std::string& fullName, int priority);

    /// The service of the highest-priority provider class that implements `IServiceProvider<TService>` (the first
    /// found on equal priority), or null. A class whose factory fails is skipped.
    template <class TService>
    std::shared_ptr<TService> GetService() {
        EnsureCreated();
        IServiceProvider<TService>* best = nullptr;
        int bestPriority = 0;
        for (auto& [name, provider] : providers_) {
            auto* typed = dynamic_cast<IServiceProvider<TService>*>(provider.get());
            if (!typed) continue;
            int priority = PriorityOf(name);
            if (!best || priority > bestPriority) {
                best = typed;
                bestPriority = priority;
            }
        }
        return best ? best->GetService(ServiceTag<TService>{}) : nullptr;
    }

private:
    void EnsureCreated();
    int PriorityOf(const std::string& fullName) const;

    std::map<std::string, int> priorities_;
    bool created_ = false;
    std::vector<std::pair<std::string, std::shared_ptr<IServiceProviderBase>>> providers_;
};

}  // namespace ads
