#pragma once

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace eng::ui {
class Label;
}

namespace game {

/// A label of the idle room that tells what the chest pays: "x" and `rewardAmount`, written once when it starts.
class IdleRoom_AddOn : public eng::Component {
public:
    int rewardAmount = 300;
    eng::Handle<eng::ui::Label> text;

protected:
    void OnStart() override;
};

}  // namespace game
