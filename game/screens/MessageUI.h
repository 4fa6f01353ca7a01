#pragma once

#include "eng/scene/Component.h"
#include "game/kit/MessageUIType.h"

namespace game {

/// A short message banner over the screens, such as a congratulation.
class MessageUI : public eng::Component {
public:
    /// Shows the banner for `type`.
    void Display(MessageUIType type);

    MessageUIType messageType = MessageUIType::congrats;
};

}  // namespace game
