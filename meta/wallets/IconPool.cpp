/*
 * Hands out flying icons by template name, reusing hidden ones before making new ones. Take drops
 * waiting entries whose object is gone, and makes an object only when none is left; Return hides
 * an icon and queues it under the name given. Callers must therefore return an icon under the name
 * it was taken with.
 */
#include "meta/wallets/IconPool.h"

#include "eng/core/Log.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "kit/TemplateRegistry.h"

namespace meta {

IconPool& IconPool::Current() { return eng::WorldService<IconPool>(); }

eng::GameObject* IconPool::Take(const std::string& templateName, eng::Transform* parent) {
    Pool& pool = pools_[templateName];
    while (!pool.waiting.empty()) {
        // The icon that has waited longest goes first, since Return adds at the back.
        eng::GameObject* icon = pool.waiting.front().Get();
        pool.waiting.pop_front();
        if (!icon) continue;  // gone with its scene
        icon->transform()->SetParent(parent, false);
        icon->transform()->SetLocalRotation(pool.rotation);
        icon->SetActive(true);
        return icon;
    }
    eng::GameObject* icon = nullptr;
    if (kit::ObjectTemplate make = kit::TemplateRegistry::Find(templateName)) icon = eng::Objects::Instantiate(make);
    if (!icon) {
        // `made` is still false only for a name's first object, so the warning comes at most once
        // per name.
        if (!pool.made)
            eng::Debug::LogWarning("No icon template named \"" + templateName + "\"; its icons fly as bare objects.");
        icon = eng::Objects::Create(templateName.empty() ? "CurrencyIcon" : templateName);
    }
    // Read before parenting and kept from the first object only; every later take sets it again,
    // undoing any turn a flight gave the icon.
    if (!pool.made) pool.rotation = icon->transform()->localRotation();
    pool.made = true;
    icon->transform()->SetParent(parent, false);
    icon->transform()->SetLocalRotation(pool.rotation);
    return icon;
}

void IconPool::Return(const std::string& templateName, eng::GameObject* icon) {
    if (!icon || !icon->IsAlive()) return;
    icon->SetActive(false);
    pools_[templateName].waiting.emplace_back(icon);
}

size_t IconPool::Waiting(std::string_view templateName) const {
    auto it = pools_.find(std::string(templateName));
    return it == pools_.end() ? 0 : it->second.waiting.size();
}

}  // namespace meta
