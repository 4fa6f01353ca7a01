/*
 * Carries data-bank values to and from the preferences. Registering a key loads its saved value
 * and attaches a listener; the listener copies later changes into the type's JSON object and
 * raises two flags, one on the saver and one shared by both savers. A hidden component checks the
 * shared flag in late update and writes the types that changed, while losing focus or quitting
 * writes both types regardless. Registration has to precede the changes that are to be kept.
 */
#include "meta/runtime/DataBankSaver.h"

#include <limits>

#include "eng/World.h"
#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Component.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"

namespace meta {

namespace {

// Hears what the savers write on: focus lost, quit, and the end of a frame in which a value changed.
class DataBankSaverHost : public eng::Component {
protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::LateUpdate; }
    void OnLateUpdate() override {
        DataBankSavers& savers = eng::WorldService<DataBankSavers>();
        if (savers.changed) savers.WriteChanged();
    }
    void OnApplicationFocus(bool focused) override {
        if (!focused) eng::WorldService<DataBankSavers>().WriteAll(false);
    }
    void OnApplicationQuit() override { eng::WorldService<DataBankSavers>().WriteAll(true); }
};

// A stored entry as a value of the type, or nothing when it holds another kind.
bool ReadStored(const eng::Json& value, int32_t& out) {
    // Unsigned numbers are checked as `uint64_t` before narrowing, so 3000000000 is refused
    // instead of wrapping to -1294967296.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (!value.is_number_integer()) return false;
    const int64_t v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadStored(const eng::Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

}  // namespace

void DataBankSavers::EnsureHost() {
    if (host_.Get()) return;
    eng::GameObject* object = eng::Objects::Create("DataBankSaver");
    // The host must outlive the scene that made it, or later changes would go unwritten until
    // another registration creates a new one.
    eng::Objects::DontDestroyOnLoad(object);
    object->AddComponent<DataBankSaverHost>();
    host_ = object;
}

void DataBankSavers::WriteChanged() {
    // The shared flag just says that some saver changed; each saver's own flag decides whether its
    // text is built again.
    changed = false;
    bool wrote = false;
    if (DataBankSaver<int32_t>& ints = DataBankSaver<int32_t>::Current(); ints.Changed()) {
        ints.Write(false);
        wrote = true;
    }
    if (DataBankSaver<bool>& bools = DataBankSaver<bool>::Current(); bools.Changed()) {
        bools.Write(false);
        wrote = true;
    }
    // The store's writer thread puts it on disk; the frame does not wait for it.
    if (wrote) eng::Prefs::Save();
}

void DataBankSavers::WriteAll(bool quitting) {
    changed = false;
    DataBankSaver<int32_t>::Current().Write(quitting);
    DataBankSaver<bool>::Current().Write(quitting);
    eng::Prefs::Save();
}

template <class T>
DataBankSaver<T>& DataBankSaver<T>::Current() {
    return eng::WorldService<DataBankSaver<T>>();
}

template <class T>
void DataBankSaver<T>::Read() {
    read_ = true;
    // Set even when the store has no entry: `stored_` then correctly stands for an empty save and
    // may be written.
    loaded_ = true;
    stored_ = eng::Json::object();
    const std::string key = StoreKey();
    if (!eng::Prefs::HasKey(key)) return;
    const std::string text = eng::Prefs::GetString(key);
    if (text.empty()) return;
    std::string error;
    std::optional<eng::Json> parsed = eng::ParseJson(text, &error);
    if (parsed && parsed->is_object()) {
        stored_ = std::move(*parsed);
        return;
    }
    // A stored JSON null counts as an empty save, so it is neither reported nor kept aside.
    if (parsed && parsed->is_null()) return;
    // The text is kept beside, so the values it may hold are not lost when the next write replaces it.
    const std::string keptKey = UnreadableKey();
    eng::Prefs::SetString(keptKey, text);
    eng::Debug::LogError(
        eng::Format("Saved data bank \"{0}\" does not read as a JSON object ({1}); its values start "
                    "from their defaults and the text is kept under \"{2}\".",
                    key, parsed ? "a " + std::string(eng::JsonKindName(*parsed)) : error, keptKey));
}

template <class T>
void DataBankSaver<T>::Register(const std::string& key) {
    DataBankSavers& savers = eng::WorldService<DataBankSavers>();
    savers.EnsureHost();
    if (!read_) Read();
    // A second registration stops here, otherwise the value would get two listeners. The read
    // above comes first, so after a quit write even a known key loads the store again.
    if (!registered_.insert(key).second) return;
    auto& provider = sdk::DataProvider<T>::Current();
    if (auto it = stored_.find(key); it != stored_.end()) {
        T value{};
        if (ReadStored(*it, value)) {
            // Done before the listener is attached, so on a first registration this saver does not
            // take the restored value for a change.
            provider.Set(key, value);
        } else {
            eng::Debug::LogWarning(
                eng::Format("Saved data bank value \"{0}\" in \"{1}\" is not of its type ({2}); "
                            "it keeps its default until it changes.",
                            key, StoreKey(), eng::JsonKindName(*it)));
        }
    }
    // The listener holds the saver and the shared state by address, so both must live as long as
    // it can be called.
    provider.AddOnValueChange(key, [this, key, &savers](const T& value) {
        auto it = stored_.find(key);
        if (it != stored_.end()) {
            T held{};
            // An equal value causes no write: with 5 stored, setting 5 again stops here. An entry
            // of the wrong kind fails the read and is replaced below.
            if (ReadStored(*it, held) && held == value) return;
        }
        stored_[key] = value;
        changed_ = true;
        savers.changed = true;
    });
}

template <class T>
void DataBankSaver<T>::Write(bool quitting) {
    changed_ = false;
    // Without this check, a saver that was never read would overwrite the saved entry with an
    // empty object.
    if (loaded_) eng::Prefs::SetString(StoreKey(), stored_.dump());
    if (quitting) read_ = false;
}

// The template bodies are in this file, so another value type needs a line here, a `ReadStored`
// overload and a `DataBankTypeName`.
template class DataBankSaver<int32_t>;
template class DataBankSaver<bool>;

}  // namespace meta
