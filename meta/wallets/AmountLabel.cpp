/*
 * Keeps a label's text equal to one data-bank integer through a change listener, held from Bind
 * until the next Bind or the object's destruction.
 */
#include "meta/wallets/AmountLabel.h"

#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "sdk/core/DataProvider.h"

namespace meta {

void AmountLabel::Bind(std::string key) {
    // Comes before key_ changes, because the old listener is removed by its old key.
    Unbind();
    key_ = std::move(key);
    auto& provider = sdk::DataProvider<int32_t>::Current();
    token_ = provider.AddOnValueChange(key_, [this](const int32_t& value) { Show(value); });
    Show(provider.Get(key_));
}

void AmountLabel::Show(int value) {
    if (auto* label = gameObject()->GetComponent<eng::ui::Label>()) label->SetText(std::to_string(value));
}

void AmountLabel::Unbind() {
    if (token_) sdk::DataProvider<int32_t>::Current().RemoveOnValueChange(key_, token_);
    token_ = {};
}

void AmountLabel::OnDestroy() { Unbind(); }

}  // namespace meta
