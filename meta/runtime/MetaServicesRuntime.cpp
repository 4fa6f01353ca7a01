/*
 * Ties the meta services to a world: installs one component, initialises them once a scene is
 * active, and disposes of them at destruction.
 */
#include "meta/runtime/MetaServicesRuntime.h"

#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "meta/runtime/MetaServices.h"

namespace meta {

void MetaServicesRuntime::Install(eng::World& world) {
    if (world.FindObjectOfType<MetaServicesRuntime>(true)) return;
    eng::GameObject* object = world.CreateObject(ObjectName);
    world.DontDestroyOnLoad(object);
    object->AddComponent<MetaServicesRuntime>();
}

void MetaServicesRuntime::OnUpdate() {
    if (started_ || !eng::SceneManager::GetActiveScene()) return;
    started_ = true;
    MetaServices::Init();
    // Nothing more to do each frame.
    SetEnabled(false);
}

void MetaServicesRuntime::OnDestroy() {
    // Without a start, asking for `Instance` here could build the settings object only to dispose
    // of it.
    if (!started_) return;
    if (MetaServices* services = MetaServices::Instance()) services->Dispose();
}

}  // namespace meta
