/*
 * Switches the full-screen fade and plays its sound. Both directions go through `SetHidden`, which
 * sets the animator's bool and the cover together, and `IsHidden` reads that state back.
 */
#include "game/screens/CrossFadeUI.h"

#include "eng/anim/Animator.h"
#include "eng/core/Log.h"
#include "eng/scene/GameObject.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
constexpr const char* kHideScene = "HideScene";
}

void CrossFadeUI::RevealScene() {
    SetHidden(false);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxOneShot(SoundContext::UI, SoundType::UI_ScreenFadeOut);
}

void CrossFadeUI::HideScene() {
    SetHidden(true);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxOneShot(SoundContext::UI, SoundType::UI_ScreenFadeIn);
}

bool CrossFadeUI::IsHidden() const {
    if (const eng::Animator* a = animator.Get()) return a->GetBool(kHideScene);
    // Without an animator the cover's own active flag answers; with neither, the scene counts as
    // uncovered.
    const eng::GameObject* cover = fade.Get();
    return cover && cover->activeSelf();
}

void CrossFadeUI::SetHidden(bool hidden) {
    if (eng::Animator* a = animator.Get())
        a->SetBool(kHideScene, hidden);
    else
        eng::Debug::LogError("CrossFadeUI [" + name() + "] has no animator to fade with.");
    // Runs even after the error above, so the cover still hides the scene, only without a fade.
    if (eng::GameObject* cover = fade.Get()) cover->SetActive(hidden);
}

}  // namespace game
