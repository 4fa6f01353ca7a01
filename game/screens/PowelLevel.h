#pragma once

#include "eng/scene/Component.h"
#include "eng/ui/Widgets.h"

namespace game {

/// The HUD gem counter label: shows the balance after every change.
class PowelLevel : public eng::Component {
public:
    /// The label that shows the balance.
    eng::Handle<eng::ui::Label> powerText;

    /// Writes the balance as a decimal number.
    void HandleGemsAmountChanged(int balance);

protected:
    /// Follows the wallet and shows the balance at once.
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace game
