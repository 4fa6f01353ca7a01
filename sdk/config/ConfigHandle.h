#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "eng/core/Event.h"
#include "sdk/core/ILogger.h"

namespace sdk::configuration {

/// A reader's live view of one record type. `Config` stays as it is until the owner calls `UpdateConfig`;
/// `UpdateAvailable` tells the owner that a newer record exists.
template <class T>
class IConfigHandle {
public:
    virtual ~IConfigHandle() = default;
    virtual eng::EventToken AddUpdateAvailable(std::function<void()> handler) = 0;
    virtual void RemoveUpdateAvailable(eng::EventToken token) = 0;
    /// The record the owner reads (shared with other handles; read-only).
    virtual const std::shared_ptr<const T>& Config() const = 0;
    /// Switches `Config` to the newest record received.
    virtual void UpdateConfig() = 0;
};

/// What the handle source tells of a new record.
class INotifyConfigChanged {
public:
    virtual ~INotifyConfigChanged() = default;
    /// `config` is a record of class `type`.
    virtual void NotifyConfigChange(const std::shared_ptr<const void>& config, std::type_index type) = 0;
};

/// Logs for handles (kept out of the template).
void LogHandleWarning(std::string_view message);
void LogHandleException(std::exception_ptr error);

template <class T>
class ConfigHandle final : public IConfigHandle<T>, public INotifyConfigChanged {
public:
    explicit ConfigHandle(std::shared_ptr<const T> config) : config_(config), latestConfig_(std::move(config)) {}

    eng::EventToken AddUpdateAvailable(std::function<void()> handler) override {
        return updateAvailable_.Add(std::move(handler));
    }
    void RemoveUpdateAvailable(eng::EventToken token) override { updateAvailable_.Remove(token); }
    const std::shared_ptr<const T>& Config() const override { return config_; }
    void UpdateConfig() override {
        config_ = latestConfig_;
        isUpToDate_ = true;
    }
    bool IsUpToDate() const { return isUpToDate_; }

    void NotifyConfigChange(const std::shared_ptr<const void>& config, std::type_index type) override {
        if (type != std::type_index(typeid(T)) || !config) {
            LogHandleWarning(std::string("Failed to notify config change.\nThe record is not a ") + typeid(T).name());
            return;
        }
        latestConfig_ = std::static_pointer_cast<const T>(config);
        isUpToDate_ = false;
        try {
            updateAvailable_.Invoke();
        } catch (...) {
            LogHandleException(std::current_exception());
        }
    }

private:
    eng::Event<ConfigHandle> updateAvailable_;
    std::shared_ptr<const T> config_;
    bool isUpToDate_ = true;
    std::shared_ptr<const T> latestConfig_;
};

/// Handles by record type, held weakly: a handle lives as long as its owner keeps it.
class WeakHandleStore {
public:
    void Add(std::type_index type, std::weak_ptr<INotifyConfigChanged> handle) {
        handleReferences_[type].push_back(std::move(handle));
    }
    /// The list of the type's handles, or null when none was ever made.
    std::vector<std::weak_ptr<INotifyConfigChanged>>* TryGet(std::type_index type) {
        const auto it = handleReferences_.find(type);
        return it == handleReferences_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::type_index, std::vector<std::weak_ptr<INotifyConfigChanged>>> handleReferences_;
};

/// Makes handles and hands every live handle of a type the same new record.
class ConfigHandleSource {
public:
    /// A new handle whose record is `valueGetter()` (called once).
    template <class T>
    std::shared_ptr<ConfigHandle<T>> GetHandle(const std::function<std::shared_ptr<const T>()>& valueGetter) {
        auto handle = std::make_shared<ConfigHandle<T>>(valueGetter());
        handleStore_.Add(typeid(T), handle);
        return handle;
    }

    /// Builds one record with `getNewConfig` when the type has handles, and hands it to each live one, the most
    /// recently created first; dead entries leave the list on the way. Nothing is built for a type without a list.
    void NotifyConfigChanged(std::type_index type, const std::function<std::shared_ptr<const void>()>& getNewConfig);

private:
    WeakHandleStore handleStore_;
};

}  // namespace sdk::configuration
