/*
 * Reads the active environment's name from its data file on first use and keeps the result for
 * later calls. A missing file gives no environment silently, while a broken one is logged and also
 * gives none, so callers see no parse error.
 */
#include "sdk/variants/ActiveEnvironmentProvider.h"

#include "eng/json/Json.h"
#include "sdk/core/JsonParseException.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace Verdex {

ActiveEnvironmentProvider::ActiveEnvironmentProvider(std::shared_ptr<sdk::IFileSystem> fileSystem)
    : fileSystem_(std::move(fileSystem)) {}

const std::optional<VerdexEnvironment>& ActiveEnvironmentProvider::ActiveEnvironment() {
    if (read_) return environment_;
    // Set before the attempt, so a missing or broken file is neither read nor logged again on
    // later calls.
    read_ = true;
    try {
        auto text = fileSystem_->TryReadText(sdk::TargetDirectory::AppData, AssetPath);
        if (!text) return environment_;
        std::string error;
        auto json = eng::ParseJson(*text, &error);
        // The null default makes a missing "name" fail the same text check as one of the wrong
        // kind.
        if (!json || !json->is_object() || !json->value("name", eng::Json()).is_string())
            throw sdk::JsonParseException(json ? "expected an object with a text \"name\"" : error);
        environment_ = VerdexEnvironment{(*json)["name"].get<std::string>()};
    } catch (...) {
        sdk::LoggerFactory::Create(sdk::logging::categories::ActiveEnvironmentProvider)
            ->LogError("Failed to deserialize environment from resources.", std::current_exception());
        environment_.reset();
    }
    return environment_;
}

}  // namespace Verdex
