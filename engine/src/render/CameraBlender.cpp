#include "eng/render/CameraBlender.h"

#include <algorithm>

#include "eng/World.h"
#include "eng/trace/Trace.h"

namespace eng {

namespace {

const char* StyleName(CameraBlendStyle style) {
    switch (style) {
        case CameraBlendStyle::Cut:
            return "Cut";
        case CameraBlendStyle::EaseInOut:
            return "EaseInOut";
        case CameraBlendStyle::EaseIn:
            return "EaseIn";
        case CameraBlendStyle::EaseOut:
            return "EaseOut";
        case CameraBlendStyle::HardIn:
            return "HardIn";
        case CameraBlendStyle::HardOut:
            return "HardOut";
        case CameraBlendStyle::Linear:
            return "Linear";
    }
    return "Cut";
}

std::string NameOf(const VirtualCamera* camera) { return camera ? camera->name() : std::string(); }

}  // namespace

// Room for the cameras of a scene and, where kept, a run's switches, so a switch allocates nothing.
CameraBlender::CameraBlender() : keepHistory_(World::Current().Settings().recordHistory) {
    cameras_.reserve(32);
    if (keepHistory_) history_.reserve(64);
}

bool CameraBlender::IsBlending() const { return blendTime_ > 0.0f && blendElapsed_ < blendTime_; }

// With a blend time of 2 and 0.5 elapsed this gives 0.25; a cut or finished blend gives 1.
float CameraBlender::BlendProgress() const {
    return IsBlending() ? std::clamp(blendElapsed_ / blendTime_, 0.0f, 1.0f) : 1.0f;
}

void CameraBlender::OnEnable() {
    // Picking up again after being off: whatever is live now is cut to, not blended from a stale view.
    live_.Reset();
    from_.Reset();
    hadLive_ = false;
    blendTime_ = blendElapsed_ = 0.0f;
}

void CameraBlender::OnLateUpdate() { Refresh(); }

void CameraBlender::Refresh() {
    if (lastAdvanced_ != Time::FrameCount()) {
        lastAdvanced_ = Time::FrameCount();
        if (IsBlending()) blendElapsed_ += ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    }
    VirtualCamera* best = nullptr;
    // The cameras, inactive ones too, are listed again only when one came or a destroyed one left the lookups:
    // until then every one listed is still there to be asked, and the activity is asked here, as the lookup would.
    World& world = World::Current();
    if (const uint64_t stamp = world.TypeStamp<VirtualCamera>(); !camerasListed_ || stamp != camerasStamp_) {
        world.FindObjectsOfType(cameras_, true);
        camerasStamp_ = stamp;
        camerasListed_ = true;
    }
    for (VirtualCamera* camera : cameras_) {
        if (!camera->isActiveAndEnabled() || !camera->gameObject()->IsAlive() ||
            !camera->gameObject()->activeInHierarchy())
            continue;
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->enableSerial() > best->enableSerial()))
            best = camera;
    }
    VirtualCamera* current = live_.Get();
    if (best == current && (current || !hadLive_)) return;
    const bool cut = !current || defaultBlend.style == CameraBlendStyle::Cut || !(defaultBlend.time > 0.0f) || !best;
    CameraSwitch change{Time::FrameCount(), NameOf(current), NameOf(best),
                        cut ? CameraBlendStyle::Cut : defaultBlend.style, cut ? 0.0f : defaultBlend.time};
    from_ = cut ? nullptr : current;
    blendTime_ = change.time;
    blendElapsed_ = 0.0f;
    live_ = best;
    hadLive_ = best != nullptr;
    if (keepHistory_) history_.push_back(change);
    if (Trace::Enabled())
        Trace::Emit("camera", {{"op", "live"},
                               {"from", change.from},
                               {"to", change.to},
                               {"style", StyleName(change.style)},
                               {"blend", change.time}});
}

}  // namespace eng
