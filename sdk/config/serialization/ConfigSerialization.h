#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "eng/core/Object.h"
#include "eng/json/Json.h"
#include "eng/math/AnimationCurve.h"
#include "eng/math/Color.h"
#include "eng/math/Color32.h"
#include "eng/math/Gradient.h"
#include "eng/math/Rect.h"
#include "eng/math/RectInt.h"
#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"
#include "eng/math/Vector4.h"
#include "eng/math/VectorInt.h"
#include "eng/physics/LayerMask.h"
#include "sdk/config/serialization/AssetReference.h"
#include "sdk/core/ReflectionUtility.h"

// How a config record maps to JSON. C++ has no reflection, so each record class lists its stored members in a
// member table (`static void Describe(MemberTable<T>&)`, in member order); the rules below then hold for every
// record: members the JSON lacks keep the constructor's values, unknown properties are ignored, nested records
// are filled in place, lists (`std::vector`) are appended to, arrays (`AddArray`), dictionaries and sets are
// replaced, "$type" picks only a registered subclass of the declared type, and a member that fails to read keeps
// its value (the failure is logged).
namespace sdk::configuration {

/// A member's JSON did not fit (wrong kind, out of range, unknown type tag); the member keeps its value.
class ConfigMemberError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A record class that cannot be converted at all (a programming error): it ends the conversion, unlike
/// member errors.
class SerializationCallbackError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// What the serialization rules know of a member's declared value type.
struct MemberTypeInfo {
    std::type_index type = typeid(void);
    bool engineObject = false;  ///< a scene object, component or asset of the engine
    bool gradient = false;
    bool animationCurve = false;
    bool layerMask = false;
    /// Declared as the generic dictionary interface with a key that is not text. C++ members are concrete
    /// classes, so no member of this program is; the flag keeps the rule expressible.
    bool dictionaryInterfaceWithNonTextKey = false;

    template <class V>
    static MemberTypeInfo Of() {
        MemberTypeInfo info;
        info.type = typeid(V);
        using Pointee = std::remove_cv_t<std::remove_pointer_t<V>>;
        info.engineObject = std::is_base_of_v<eng::Object, V> || std::is_base_of_v<eng::Object, Pointee>;
        info.gradient = std::is_same_v<V, eng::Gradient>;
        info.animationCurve = std::is_same_v<V, eng::AnimationCurve>;
        info.layerMask = std::is_same_v<V, eng::LayerMask>;
        return info;
    }
};

/// Converts one value type between JSON and its C++ form.
class JsonConverter {
public:
    virtual ~JsonConverter() = default;
    virtual std::type_index Type() const = 0;
    /// The value's canonical JSON form.
    virtual eng::Json Write(const void* value) const = 0;
    /// Reads `json` over the current `value`; throws ConfigMemberError for a value it rejects.
    virtual void Read(const eng::Json& json, void* value) const = 0;
};

template <class V>
class TypedJsonConverter : public JsonConverter {
public:
    std::type_index Type() const final { return typeid(V); }
    eng::Json Write(const void* value) const final { return WriteValue(*static_cast<const V*>(value)); }
    void Read(const eng::Json& json, void* value) const final { ReadValue(json, *static_cast<V*>(value)); }

protected:
    virtual eng::Json WriteValue(const V& value) const = 0;
    virtual void ReadValue(const eng::Json& json, V& value) const = 0;
};

/// A plug-in of the serialization rules: which member types may be stored, and converters it brings.
class IConfigSerializationExtension {
public:
    static constexpr const char* FullName = "Quorl.Sdk.Configuration.Serialization.IConfigSerializationExtension";
    virtual ~IConfigSerializationExtension() = default;
    virtual bool CanSerialize(const MemberTypeInfo& memberType) const = 0;
    /// The converters it adds (may be empty).
    virtual std::vector<std::shared_ptr<const JsonConverter>> CreateConverters() const = 0;
};

/// The rules of this program: no engine objects, gradients, curves, layer masks or dictionary interfaces with
/// keys other than text; the eleven engine value converters and the type-reference converter.
class BuiltInSerializationRules : public IConfigSerializationExtension {
public:
    static constexpr const char* FullName = "Quorl.Sdk.Configuration.Serialization.BuiltInSerializationRules";
    bool CanSerialize(const MemberTypeInfo& memberType) const override;
    std::vector<std::shared_ptr<const JsonConverter>> CreateConverters() const override;
};

/// The extensions and their converters, found once per process among the registered types.
class SerializationExtensions {
public:
    static const std::vector<std::shared_ptr<IConfigSerializationExtension>>& Extensions();
    static const std::vector<std::shared_ptr<const JsonConverter>>& JsonConverters();
    /// True when any extension can store the type; an extension that throws counts as no.
    static bool IsTypeSupported(const MemberTypeInfo& memberType);
    /// The first converter for the type, or null.
    static const JsonConverter* FindConverter(std::type_index type);
    /// Puts the built-in extension into the type table (done before the first discovery).
    static void RegisterBuiltInTypes();
};

/// The settings every catalog read shares: the member rules above and the error handler.
class ConfigSerializerSettings {
public:
    /// A failure while reading the member at `memberPath` of a record: logged as a warning naming the member,
    /// then handled (the member keeps its value). A SerializationCallbackError is rethrown.
    static void HandleSerializationError(const std::string& memberPath, std::exception_ptr error);
};

template <class T>
class MemberTable;

namespace detail {

template <class V>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class V>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <class V>
struct IsMap : std::false_type {};
template <class K, class U, class C, class A>
struct IsMap<std::map<K, U, C, A>> : std::true_type {};
template <class K, class U, class H, class E, class A>
struct IsMap<std::unordered_map<K, U, H, E, A>> : std::true_type {};
template <class V>
struct IsSet : std::false_type {};
template <class U, class C, class A>
struct IsSet<std::set<U, C, A>> : std::true_type {};
template <class V>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

// The value types the built-in converters handle (the converter list is looked up at run time).
template <class V>
inline constexpr bool kConverted =
    std::is_same_v<V, AssetReference> || std::is_same_v<V, eng::Color> || std::is_same_v<V, eng::Color32> ||
    std::is_same_v<V, eng::Vector2> || std::is_same_v<V, eng::Vector3> || std::is_same_v<V, eng::Vector4> ||
    std::is_same_v<V, eng::Vector2Int> || std::is_same_v<V, eng::Vector3Int> || std::is_same_v<V, eng::Rect> ||
    std::is_same_v<V, eng::RectInt> || std::is_same_v<V, std::shared_ptr<eng::RectOffset>> ||
    std::is_same_v<V, const sdk::TypeEntry*>;

// Types the built-in rules never store (their members are left out, so these readers are never reached).
template <class V>
inline constexpr bool kNeverStored =
    std::is_base_of_v<eng::Object, V> || std::is_base_of_v<eng::Object, std::remove_cv_t<std::remove_pointer_t<V>>> ||
    std::is_same_v<V, eng::Gradient> || std::is_same_v<V, eng::AnimationCurve> || std::is_same_v<V, eng::LayerMask>;

template <class T>
concept Record = requires(MemberTable<T>& table) {
    T::Describe(table);
};

std::string Kind(const eng::Json& json);
[[noreturn]] void Reject(std::string_view expected, const eng::Json& got);
std::string ItemPath(const std::string& path, size_t index);
std::string ChildPath(const std::string& path, std::string_view name);

template <class V>
void ReadValue(const eng::Json& json, V& value, const std::string& path);
template <class V>
eng::Json WriteValue(const V& value);
template <class T>
void ReadMembers(const eng::Json& json, T& record, const std::string& path);
template <class T>
void WriteMembers(const T& record, eng::Json& out);

}  // namespace detail

/// The registered subclasses of `Base` that a "$type" tag may name (by full name), and how to read and write each.
template <class Base>
class DerivedTypes {
public:
    struct Entry {
        std::string fullName;
        std::type_index type = typeid(void);
        std::function<std::shared_ptr<Base>()> create;
        std::function<void(const eng::Json&, Base&, const std::string&)> read;
        std::function<void(const Base&, eng::Json&)> write;
    };

    template <class Derived>
    static void Register(std::string fullName) {
        static_assert(std::is_base_of_v<Base, Derived> && !std::is_abstract_v<Derived>);
        for (const Entry& e : Entries())
            if (e.fullName == fullName) return;
        Entries().push_back(Entry{std::move(fullName), typeid(Derived), [] { return std::make_shared<Derived>(); },
                                  [](const eng::Json& json, Base& object, const std::string& path) {
                                      detail::ReadMembers(json, dynamic_cast<Derived&>(object), path);
                                  },
                                  [](const Base& object, eng::Json& out) {
                                      detail::WriteMembers(dynamic_cast<const Derived&>(object), out);
                                  }});
    }
    static const Entry* Find(std::string_view fullName) {
        for (const Entry& e : Entries())
            if (e.fullName == fullName) return &e;
        return nullptr;
    }
    static const Entry* Find(std::type_index type) {
        for (const Entry& e : Entries())
            if (e.type == type) return &e;
        return nullptr;
    }

private:
    static std::vector<Entry>& Entries() {
        static std::vector<Entry> entries;
        return entries;
    }
};

/// The stored members of record class T, in member order; built once per class from `T::Describe`. A member
/// whose type the serialization rules do not support is left out: never read, never written.
template <class T>
class MemberTable {
public:
    struct Member {
        std::string name;
        std::function<void(const eng::Json&, T&, const std::string&)> read;
        std::function<eng::Json(const T&)> write;
    };

    /// A member with its type's rules (a `std::vector` is a list: JSON items are appended).
    template <class V, class C>
    requires std::is_base_of_v<C, T> MemberTable& Add(std::string name, V C::*field) {
        if (!SerializationExtensions::IsTypeSupported(MemberTypeInfo::Of<V>())) return *this;
        members_.push_back({std::move(name),
                            [field](const eng::Json& json, T& record, const std::string& path) {
                                V value = record.*field;
                                detail::ReadValue(json, value, path);
                                record.*field = std::move(value);
                            },
                            [field](const T& record) { return detail::WriteValue(record.*field); }});
        return *this;
    }
    /// An array member: the JSON's items replace the current ones.
    template <class U, class C>
    requires std::is_base_of_v<C, T> MemberTable& AddArray(std::string name, std::vector<U> C::*field) {
        if (!SerializationExtensions::IsTypeSupported(MemberTypeInfo::Of<U>())) return *this;
        members_.push_back({std::move(name),
                            [field](const eng::Json& json, T& record, const std::string& path) {
                                std::vector<U> value;
                                detail::ReadValue(json, value, path);
                                record.*field = std::move(value);
                            },
                            [field](const T& record) { return detail::WriteValue(record.*field); }});
        return *this;
    }
    /// A member read and written by hand.
    MemberTable& AddCustom(std::string name, std::function<void(const eng::Json&, T&, const std::string&)> read,
                           std::function<eng::Json(const T&)> write) {
        members_.push_back({std::move(name), std::move(read), std::move(write)});
        return *this;
    }

    const std::vector<Member>& Members() const { return members_; }

    static const MemberTable& Get() {
        static const MemberTable table = [] {
            MemberTable t;
            T::Describe(t);
            return t;
        }();
        return table;
    }

private:
    std::vector<Member> members_;
};

namespace detail {

template <class T>
void ReadMembers(const eng::Json& json, T& record, const std::string& path) {
    if (!json.is_object()) Reject("an object", json);
    for (const auto& member : MemberTable<T>::Get().Members()) {
        const auto it = json.find(member.name);
        if (it == json.end()) continue;
        const std::string memberPath = ChildPath(path, member.name);
        try {
            member.read(*it, record, memberPath);
        } catch (const SerializationCallbackError&) {
            throw;
        } catch (...) {
            ConfigSerializerSettings::HandleSerializationError(memberPath, std::current_exception());
        }
    }
}

template <class T>
void WriteMembers(const T& record, eng::Json& out) {
    for (const auto& member : MemberTable<T>::Get().Members()) out[member.name] = member.write(record);
}

template <class K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        static_assert(std::is_integral_v<K>, "dictionary keys are text or integers");
        size_t used = 0;
        long long n = 0;
        try {
            n = std::stoll(text, &used);
        } catch (...) {
            used = 0;
        }
        if (used != text.size() || text.empty() || n < std::numeric_limits<K>::min() ||
            n > std::numeric_limits<K>::max())
            throw ConfigMemberError("the key '" + text + "' is not an integer");
        return static_cast<K>(n);
    }
}

template <class K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else
        return std::to_string(key);
}

template <class V>
void ReadValue(const eng::Json& json, V& value, const std::string& path) {
    if (const JsonConverter* converter = SerializationExtensions::FindConverter(typeid(V))) {
        converter->Read(json, &value);
        return;
    }
    if constexpr (kConverted<V> || kNeverStored<V>) {
        throw ConfigMemberError("no JSON form for this member's type");
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!json.is_boolean()) Reject("a boolean", json);
        value = json.get<bool>();
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
        using I = typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>::type;
        if (!json.is_number_integer()) Reject("an integer", json);
        const bool fits =
            json.is_number_unsigned()
                ? json.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())
                : json.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<I>::min()) &&
                      json.get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<I>::max());
        if (!fits) throw ConfigMemberError("the integer " + json.dump() + " is out of range");
        value = static_cast<V>(json.get<I>());
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!json.is_number()) Reject("a number", json);
        value = json.get<V>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!json.is_string()) Reject("a string", json);
        value = json.get<std::string>();
    } else if constexpr (std::is_same_v<V, eng::Json>) {
        value = json;
    } else if constexpr (IsOptional<V>::value) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        if (!value) value.emplace();
        ReadValue(json, *value, path);
    } else if constexpr (IsVector<V>::value) {
        if (!json.is_array()) Reject("an array", json);
        for (size_t i = 0; i < json.size(); ++i) {
            typename V::value_type item{};
            ReadValue(json[i], item, ItemPath(path, i));
            value.push_back(std::move(item));
        }
    } else if constexpr (IsMap<V>::value) {
        if (!json.is_object()) Reject("an object", json);
        V fresh;
        for (auto it = json.begin(); it != json.end(); ++it) {
            typename V::mapped_type item{};
            ReadValue(it.value(), item, ChildPath(path, it.key()));
            fresh[KeyFromText<typename V::key_type>(it.key())] = std::move(item);
        }
        value = std::move(fresh);
    } else if constexpr (IsSet<V>::value) {
        if (!json.is_array()) Reject("an array", json);
        V fresh;
        for (size_t i = 0; i < json.size(); ++i) {
            typename V::value_type item{};
            ReadValue(json[i], item, ItemPath(path, i));
            fresh.insert(std::move(item));
        }
        value = std::move(fresh);
    } else if constexpr (IsSharedPtr<V>::value) {
        using U = typename V::element_type;
        if (json.is_null()) {
            value = nullptr;
            return;
        }
        if (!json.is_object()) Reject("an object", json);
        if (const auto tag = json.find("$type"); tag != json.end()) {
            const auto* entry = tag->is_string() ? DerivedTypes<U>::Find(tag->template get<std::string>()) : nullptr;
            if (!entry) throw ConfigMemberError("the type tag " + tag->dump() + " names no known class of this member");
            std::shared_ptr<U> created = entry->create();
            entry->read(json, *created, path);
            value = std::move(created);
            return;
        }
        if (value) {
            if (const auto* entry = DerivedTypes<U>::Find(std::type_index(typeid(*value)))) {
                entry->read(json, *value, path);
                return;
            }
            if constexpr (!std::is_abstract_v<U>) {
                ReadMembers(json, *value, path);
                return;
            }
        }
        if constexpr (std::is_abstract_v<U>) {
            throw ConfigMemberError("the member's class is abstract and the object names no \"$type\"");
        } else {
            auto created = std::make_shared<U>();
            ReadMembers(json, *created, path);
            value = std::move(created);
        }
    } else if constexpr (Record<V>) {
        ReadMembers(json, value, path);
    } else {
        static_assert(Record<V>, "no JSON form for this member type");
    }
}

template <class V>
eng::Json WriteValue(const V& value) {
    if (const JsonConverter* converter = SerializationExtensions::FindConverter(typeid(V)))
        return converter->Write(&value);
    if constexpr (kConverted<V> || kNeverStored<V>) {
        throw ConfigMemberError("no JSON form for this member's type");
    } else if constexpr (std::is_same_v<V, bool> || std::is_floating_point_v<V> || std::is_same_v<V, std::string> ||
                         std::is_same_v<V, eng::Json>) {
        return eng::Json(value);
    } else if constexpr (std::is_integral_v<V>) {
        return eng::Json(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_enum_v<V>) {
        return eng::Json(static_cast<std::int64_t>(value));
    } else if constexpr (IsOptional<V>::value) {
        return value ? WriteValue(*value) : eng::Json(nullptr);
    } else if constexpr (IsVector<V>::value || IsSet<V>::value) {
        eng::Json out = eng::Json::array();
        for (const auto& item : value) out.push_back(WriteValue(item));
        return out;
    } else if constexpr (IsMap<V>::value) {
        eng::Json out = eng::Json::object();
        for (const auto& [key, item] : value) out[KeyToText(key)] = WriteValue(item);
        return out;
    } else if constexpr (IsSharedPtr<V>::value) {
        using U = typename V::element_type;
        if (!value) return nullptr;
        eng::Json out = eng::Json::object();
        if (std::type_index(typeid(*value)) != std::type_index(typeid(U))) {
            const auto* entry = DerivedTypes<U>::Find(std::type_index(typeid(*value)));
            if (!entry) throw ConfigMemberError("the object's class is not registered for this member");
            out["$type"] = entry->fullName;
            entry->write(*value, out);
            return out;
        }
        if constexpr (!std::is_abstract_v<U>) WriteMembers(*value, out);
        return out;
    } else {
        static_assert(Record<V>, "no JSON form for this member type");
        eng::Json out = eng::Json::object();
        WriteMembers(value, out);
        return out;
    }
}

}  // namespace detail

/// A new record of class T: the constructor's defaults with `json` (an object) read over them. Member failures
/// are logged and leave the member as constructed; `name` names the record in those logs.
template <class T>
std::shared_ptr<T> ReadRecord(const eng::Json& json, const std::string& name) {
    auto record = std::make_shared<T>();
    detail::ReadMembers(json, *record, name);
    return record;
}

/// Reads `json` over an existing record (the same rules).
template <class T>
void ReadRecordInto(const eng::Json& json, T& record, const std::string& name) {
    detail::ReadMembers(json, record, name);
}

/// The record's stored members as a JSON object, in member order.
template <class T>
eng::Json WriteRecord(const T& record) {
    eng::Json out = eng::Json::object();
    detail::WriteMembers(record, out);
    return out;
}

}  // namespace sdk::configuration
