#pragma once

#include <string>

#include "eng/core/Event.h"
#include "eng/scene/Component.h"

namespace meta {

/// Shows an integer data-bank value in the label on its object, and follows every change of it.
class AmountLabel : public eng::Component {
public:
    /// Follows the value of `key` from now on (the text is set at once).
    void Bind(std::string key);
    const std::string& Key() const { return key_; }

protected:
    void OnDestroy() override;

private:
    void Show(int value);
    void Unbind();

    std::string key_;
    eng::EventToken token_;
};

}  // namespace meta
