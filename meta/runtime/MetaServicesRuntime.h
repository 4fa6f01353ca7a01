#pragma once

#include "eng/World.h"
#include "eng/scene/Component.h"

namespace meta {

/// Starts the meta runtime right after the first scene has loaded (`MetaServices::Init`) and, when it goes with
/// the world, disposes of the settings object's game information. The app installs it beside the ads layer.
class MetaServicesRuntime : public eng::Component {
public:
    static constexpr const char* ObjectName = "MetaServices";

    /// Adds the runtime object to the world (once), kept across scene loads. Call before the first scene loads.
    static void Install(eng::World& world);

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool started_ = false;
};

}  // namespace meta
