#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eng/core/Object.h"
#include "eng/render/VirtualCamera.h"
#include "eng/scene/Component.h"

namespace eng {

enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };

/// How the view passes from one live camera to the next.
struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    /// Seconds; 0 cuts whatever the style.
    float time = 2.0f;
};

/// A change of the live camera, as the blender keeps it.
struct CameraSwitch {
    int64_t frame = 0;
    /// Names of the objects of the cameras ("" for none).
    std::string from, to;
    CameraBlendStyle style = CameraBlendStyle::Cut;
    float time = 0.0f;
};

/// The blender on the world camera: after every frame's updates (its late callback) it finds the live virtual
/// camera and, when that changed, blends to it with `defaultBlend` (a cut when the style is Cut or the time 0,
/// or when there was no camera before). Headless, the blend is state: which cameras, how far along. Each
/// switch is traced as kind "camera" with "op" "live", "from", "to", "style" and "blend" (the blend time), and kept in
/// `History` where the world's settings ask for it (`WorldSettings::recordHistory`, on in tests). A disabled blender
/// follows nothing; enabled again, it cuts to the live camera.
class CameraBlender : public Component {
public:
    CameraBlender();

    CameraBlendDefinition defaultBlend;
    /// Blends on unscaled time.
    bool ignoreTimeScale = false;

    /// The live camera, or nullptr.
    VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
    /// Whether a blend is under way.
    bool IsBlending() const;
    /// The camera blended from during a blend, or nullptr.
    VirtualCamera* BlendFrom() const { return IsBlending() ? from_.Get() : nullptr; }
    /// How far the blend has come, 0 to 1 (1 when not blending).
    float BlendProgress() const;
    /// Every change of the live camera, oldest first (none unless the world keeps records).
    const std::vector<CameraSwitch>& History() const { return history_; }
    /// Finds the live camera now (the late callback does this every frame).
    void Refresh();

protected:
    void OnEnable() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::LateUpdate; }
    void OnLateUpdate() override;

private:
    Handle<VirtualCamera> live_;
    Handle<VirtualCamera> from_;
    bool hadLive_ = false;
    float blendTime_ = 0.0f;
    float blendElapsed_ = 0.0f;
    int64_t lastAdvanced_ = -1;
    bool keepHistory_ = false;
    std::vector<CameraSwitch> history_;
    std::vector<VirtualCamera*> cameras_;  // every camera of the world, inactive ones too, as last listed
    uint64_t camerasStamp_ = 0;            // the cameras' `World::TypeStamp` when they were listed
    bool camerasListed_ = false;
};

}  // namespace eng
