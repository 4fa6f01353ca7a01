#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "eng/math/Quaternion.h"
#include "kit/PoolQueue.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace meta {

/// The flying icons of the current world, pooled by the name of the template they are copies of: an icon given
/// back is hidden and taken again by the next flight of that template, so wallets in steady use make no objects.
class IconPool {
public:
    static IconPool& Current();

    /// A shown copy of `templateName` under `parent` (kit::TemplateRegistry), turned as the template is. A name
    /// without a template gives a bare object (logged once per name), so a flight never fails for want of its art.
    eng::GameObject* Take(const std::string& templateName, eng::Transform* parent);
    /// Hides `icon` and keeps it for the next flight of `templateName`.
    void Return(const std::string& templateName, eng::GameObject* icon);
    /// Icons waiting in the pool of `templateName`.
    size_t Waiting(std::string_view templateName) const;

private:
    struct Pool {
        kit::PoolQueue waiting;
        eng::Quaternion rotation = eng::Quaternion::Identity();
        bool made = false;
    };
    std::unordered_map<std::string, Pool> pools_;
};

}  // namespace meta
