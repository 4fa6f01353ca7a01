/*
 * Decides which member types config records may store and which converter handles a type, and
 * supplies the error handling for the readers in the header. The first query discovers the
 * registered extensions, creates them and collects their converters; later queries use that cached
 * result. An extension must therefore be in the type table before the first query, which a member
 * table also makes when it is built.
 */
#include "sdk/config/serialization/ConfigSerialization.h"

#include "sdk/config/serialization/CustomConverters.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace sdk::configuration {

namespace {

struct Discovered {
    std::vector<std::shared_ptr<IConfigSerializationExtension>> extensions;
    std::vector<std::shared_ptr<const JsonConverter>> converters;
};

// The static is initialized once, even with several threads calling. An extension's constructor or
// CreateConverters must not query SerializationExtensions, as that would enter this initialization
// again.
const Discovered& Discovery() {
    static const Discovered discovered = [] {
        // Has to come before the lookup, or the built-in rules would not be found.
        SerializationExtensions::RegisterBuiltInTypes();
        Discovered d;
        for (const sdk::TypeEntry* type :
             sdk::ReflectionUtility::GetImplementingTypes(IConfigSerializationExtension::FullName)) {
            std::shared_ptr<void> instance;
            try {
                instance = sdk::ReflectionUtility::CreateInstance(type);
            } catch (const std::exception& e) {
                sdk::LoggerFactory::Create(sdk::logging::categories::SerializationExtensions)
                    ->LogInfo("Failed to create instance of " + type->fullName + ": " + e.what());
                // One extension that cannot be created does not stop the others from loading.
                continue;
            }
            if (!instance) continue;
            // Valid only because the factory erased a pointer to this same interface, as
            // RegisterBuiltInTypes does.
            d.extensions.push_back(std::static_pointer_cast<IConfigSerializationExtension>(instance));
        }
        // Converters keep the order of their extensions, and FindConverter takes the first match,
        // so an earlier extension wins for a shared type.
        for (const auto& extension : d.extensions)
            for (auto& converter : extension->CreateConverters())
                if (converter) d.converters.push_back(std::move(converter));
        return d;
    }();
    return discovered;
}

}  // namespace

// Works by exclusion: a type with none of these flags is accepted, whether or not it has a
// converter.
bool BuiltInSerializationRules::CanSerialize(const MemberTypeInfo& memberType) const {
    return !memberType.engineObject && !memberType.gradient && !memberType.animationCurve && !memberType.layerMask &&
           !memberType.dictionaryInterfaceWithNonTextKey;
}

std::vector<std::shared_ptr<const JsonConverter>> BuiltInSerializationRules::CreateConverters() const {
    std::vector<std::shared_ptr<const JsonConverter>> converters = CustomConverters::All();
    converters.push_back(std::make_shared<TypeJsonConverter>());
    return converters;
}

void SerializationExtensions::RegisterBuiltInTypes() {
    sdk::ReflectionUtility::Register(
        sdk::TypeEntry{IConfigSerializationExtension::FullName, {}, {}, false, true, nullptr});
    sdk::ReflectionUtility::Register(sdk::TypeEntry{
        BuiltInSerializationRules::FullName, {}, {IConfigSerializationExtension::FullName}, false, false, [] {
            return std::static_pointer_cast<void>(
                std::shared_ptr<IConfigSerializationExtension>(std::make_shared<BuiltInSerializationRules>()));
        }});
}

const std::vector<std::shared_ptr<IConfigSerializationExtension>>& SerializationExtensions::Extensions() {
    return Discovery().extensions;
}

const std::vector<std::shared_ptr<const JsonConverter>>& SerializationExtensions::JsonConverters() {
    return Discovery().converters;
}

// One yes is enough, so an extension can allow a type the built-in rules refuse but cannot forbid
// one they accept. A layer mask allowed this way also needs a converter, since ReadValue has no
// other form for it.
bool SerializationExtensions::IsTypeSupported(const MemberTypeInfo& memberType) {
    for (const auto& extension : Extensions()) {
        try {
            if (extension->CanSerialize(memberType)) return true;
        } catch (...) {
        }
    }
    return false;
}

// Matches the exact type only. The cached list owns the result; null sends ReadValue and
// WriteValue to their own rules for the type.
const JsonConverter* SerializationExtensions::FindConverter(std::type_index type) {
    for (const auto& converter : JsonConverters())
        if (converter->Type() == type) return converter.get();
    return nullptr;
}

// Rethrows `error`, which must not be null, to sort it by type. A normal return lets ReadMembers
// go on with the next member.
void ConfigSerializerSettings::HandleSerializationError(const std::string& memberPath, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const SerializationCallbackError&) {
        throw;
    } catch (const std::exception& e) {
        // Catalog data that does not fit would otherwise go unnoticed: say which member kept its value.
        const auto logger = sdk::LoggerFactory::Create(sdk::logging::categories::ConfigSerializerSettings);
        logger->LogWarning("Config member '" + memberPath + "' could not be read and keeps its value: " + e.what());
    } catch (...) {
        const auto logger = sdk::LoggerFactory::Create(sdk::logging::categories::ConfigSerializerSettings);
        logger->LogWarning("Config member '" + memberPath + "' could not be read and keeps its value.");
    }
}

namespace detail {

std::string Kind(const eng::Json& json) { return std::string(eng::JsonKindName(json)); }

void Reject(std::string_view expected, const eng::Json& got) {
    throw ConfigMemberError("expected " + std::string(expected) + ", got " + Kind(got));
}

// The index counts from zero: "shop.items" and 2 give "shop.items[2]".
std::string ItemPath(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// An empty path adds no leading dot: "" and "items" give "items", while "shop" and "items" give
// "shop.items".
std::string ChildPath(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

}  // namespace detail

}  // namespace sdk::configuration
