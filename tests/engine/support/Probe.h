#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "eng/Engine.h"

namespace enginetest {

/// A component that writes the lifecycle callbacks it receives to a shared journal as "<tag>.<Callback>" and
/// runs a hook for each, so a test can act from inside any callback. Per-frame callbacks are written only
/// with `journalFrames`, to keep journals short.
class Probe : public eng::Component {
public:
    using Journal = std::vector<std::string>;
    using Hook = std::function<void(Probe&)>;

    Probe(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    const std::string& tag() const { return tag_; }
    /// Writes "<tag>.<what>".
    void Note(const std::string& what) { journal_->push_back(tag_ + "." + what); }

    bool journalFrames = false;
    Hook onCreate, onEnable, onStart, onUpdate, onFixedUpdate, onLateUpdate, onDisable, onDestroy;
    int updates = 0;
    int destroys = 0;

protected:
    void OnCreate() override { Run("OnCreate", onCreate, true); }
    void OnEnable() override { Run("OnEnable", onEnable, true); }
    void OnStart() override { Run("OnStart", onStart, true); }
    FrameCallbacks FrameCallbacksUsed() const override {
        return FrameCallbacks::FixedUpdate | FrameCallbacks::Update | FrameCallbacks::LateUpdate;
    }
    void OnUpdate() override {
        ++updates;
        Run("OnUpdate", onUpdate, journalFrames);
    }
    void OnFixedUpdate() override { Run("OnFixedUpdate", onFixedUpdate, journalFrames); }
    void OnLateUpdate() override { Run("OnLateUpdate", onLateUpdate, journalFrames); }
    void OnDisable() override { Run("OnDisable", onDisable, true); }
    void OnDestroy() override {
        ++destroys;
        Run("OnDestroy", onDestroy, true);
    }

private:
    void Run(const char* callback, const Hook& hook, bool write) {
        if (write) Note(callback);
        if (hook) hook(*this);
    }

    Journal* journal_;
    std::string tag_;
};

}  // namespace enginetest
