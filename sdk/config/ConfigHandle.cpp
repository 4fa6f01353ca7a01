/*
 * Takes a changed record from the source to the live handles of its type and sends handle failures
 * to one log category.
 */
#include "sdk/config/ConfigHandle.h"

#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace sdk::configuration {

void LogHandleWarning(std::string_view message) {
    LoggerFactory::Create(logging::categories::ConfigHandle)->LogWarning(message);
}

void LogHandleException(std::exception_ptr error) {
    LoggerFactory::Create(logging::categories::ConfigHandle)->LogError(std::move(error), nullptr);
}

void ConfigHandleSource::NotifyConfigChanged(std::type_index type,
                                             const std::function<std::shared_ptr<const void>()>& getNewConfig) {
    auto* handles = handleStore_.TryGet(type);
    if (!handles) return;
    const std::shared_ptr<const void> config = getNewConfig();
    // Walking down means an erase shifts only entries already visited. The test runs before the
    // decrement, so an empty list ends at once without wrapping `i`.
    for (size_t i = handles->size(); i-- > 0;) {
        // The locked pointer keeps the handle alive through the call, even if a handler drops its
        // last owner.
        std::shared_ptr<INotifyConfigChanged> handle = (*handles)[i].lock();
        if (!handle) {
            handles->erase(handles->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        handle->NotifyConfigChange(config, type);
    }
}

}  // namespace sdk::configuration
