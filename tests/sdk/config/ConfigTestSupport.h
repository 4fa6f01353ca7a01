/*
 * Provides the parts that the config tests are built from: two small records with known defaults,
 * a catalog provider that serves fixed text and a patch source run by public fields. A test
 * registers the records, hands the provider and source to Config::Initialize, then edits the
 * source's fields and requests another update. Failures are thrown from inside the source or the
 * record's reader, so the service meets them at the point where a real one could occur.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"
#include "sdk/config/Config.h"
#include "sdk/config/ConfigInfo.h"
#include "sdk/config/patching/JsonMerge.h"

namespace configtest {

/// A record of the tests' own.
struct TestRecord {
    static constexpr sdk::configuration::ConfigAttribute Attribute{.Id = "tests-record"};
    int Value = 1;
    std::string Name = "default";
    static void Describe(sdk::configuration::MemberTable<TestRecord>& m) {
        m.Add("Value", &TestRecord::Value).Add("Name", &TestRecord::Name);
    }
};

/// A record that cannot be built when its "Mode" is "broken" (a programming error, which ends a conversion).
struct FragileRecord {
    static constexpr sdk::configuration::ConfigAttribute Attribute{.Id = "tests-fragile"};
    std::string Mode = "fine";
    static void Describe(sdk::configuration::MemberTable<FragileRecord>& m) {
        // A custom reader and writer replace the usual member pointer, which gives the test a
        // place to throw while the record is being built.
        m.AddCustom(
            "Mode",
            [](const eng::Json& json, FragileRecord& r, const std::string&) {
                // Checked before the assignment, so Mode keeps its earlier value when this throws.
                if (json == "broken") throw sdk::configuration::SerializationCallbackError("broken record");
                r.Mode = json.get<std::string>();
            },
            [](const FragileRecord& r) { return eng::Json(r.Mode); });
    }
};

// Call before asking for a handle to either record. Several tests call it, so the same types are
// registered repeatedly within one process.
inline void RegisterTestRecords() {
    sdk::configuration::ConfigInfo::Register<TestRecord>("TestRecord");
    sdk::configuration::ConfigInfo::Register<FragileRecord>("FragileRecord");
}

// Serves the same text on every call, since GetCatalog returns a copy. No value stands for an
// absent catalog, while an empty string is a catalog without content.
class TextProvider : public sdk::configuration::ICatalogProvider {
public:
    explicit TextProvider(std::optional<std::string> text) : text_(std::move(text)) {}
    std::optional<std::string> GetCatalog() override { return text_; }

private:
    std::optional<std::string> text_;
};

/// A patch source driven by the test: its GUID, its operations (merges of (id, path, value)) and failures.
class StubSource : public sdk::configuration::IPatchSource {
public:
    struct Merge {
        std::string id;
        std::string path;
        eng::Json value;
    };
    explicit StubSource(std::string name = "Tests.StubSource", int priority = 0)
        : name_(std::move(name)), priority_(priority) {}

    int DefaultPatchPriority() const override { return priority_; }
    // Returns a reference to the public field, so a GUID changed by a test is visible at the next
    // call.
    const std::string& PatchGuid() const override { return guid; }
    void Initialize() override {
        // Throws before the counter moves, so a failed start is not counted.
        if (failInitialize) throw std::runtime_error("the source cannot start");
        ++initialized;
    }
    eng::Task<sdk::configuration::Patch> ReadPatchAsync() override {
        // Thrown directly from the call and not delivered as a faulted task, so the caller has to
        // handle an exception before it holds any task.
        if (failRead) throw std::runtime_error("the source cannot read");
        sdk::configuration::Patch patch{guid, {}};
        // The merges are read but not used up, so another read yields the same operations. The
        // parsed path is dereferenced unchecked, which means that tests must supply paths that
        // parse.
        for (const Merge& m : merges)
            patch.Operations.push_back(std::make_shared<sdk::configuration::MergePatchOperation>(
                m.id, *sdk::configuration::PropertyPath::Parse(m.path), m.value));
        ++reads;
        return eng::Task<sdk::configuration::Patch>::FromResult(std::move(patch));
    }
    void Deinitialize() override { --initialized; }
    std::string TypeFullName() const override { return name_; }

    std::string guid = "00000000-0000-0000-0000-000000000000";
    std::vector<Merge> merges;
    bool failInitialize = false;
    bool failRead = false;
    // Successful Initialize calls minus Deinitialize calls.
    int initialized = 0;
    // Counts completed reads; one that throws is not included, so tests can tell whether a request
    // read the source at all.
    int reads = 0;

private:
    std::string name_;
    int priority_;
};

inline int CountLogsContaining(eng::World& world, eng::LogLevel level, std::string_view text) {
    int n = 0;
    for (const auto& e : world.Log().Entries())
        if (e.level == level && e.message.find(text) != std::string_view::npos) ++n;
    return n;
}

}  // namespace configtest
