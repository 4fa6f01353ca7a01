#pragma once

#include "eng/World.h"
#include "eng/scene/Component.h"

namespace sdk {

/// Starts the SDK on its own once the first scene has loaded: the app (or a test) installs it on the world before
/// loading that scene, and it lives across scene loads.
class QuorlSdkRuntime : public eng::Component {
public:
    static constexpr const char* ObjectName = "QuorlSdk";

    /// Registers the SDK's services with the world and adds the runtime object (once per world). Call on the
    /// thread that steps the world, before the first scene loads.
    static void Install(eng::World& world);

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    bool started_ = false;
};

}  // namespace sdk
