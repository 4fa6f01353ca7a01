/*
 * Slides a content rectangle sideways so that the selected item of a list comes to rest in place.
 * Changes of selection here go through `ScrollToItem`, which clamps the index, places the content
 * and then raises `onSelectionChanged`.
 */
#include "eng/ui/ScrollSnap.h"

#include <algorithm>

#include "eng/World.h"
#include "eng/trace/Trace.h"

namespace eng::ui {

RectTransform* ScrollSnap::SelectedItem() const {
    return selected_ >= 0 && selected_ < ItemCount() ? items[static_cast<size_t>(selected_)].Get() : nullptr;
}

bool ScrollSnap::Contains(const RectTransform* item) const {
    return item &&
           std::any_of(items.begin(), items.end(), [&](const Handle<RectTransform>& h) { return h.Get() == item; });
}

// The content is placed even when the index is unchanged, but the event is raised only on a
// change, and last, so listeners see the new index and position.
void ScrollSnap::ScrollToItem(int index) {
    if (items.empty()) return;
    index = std::clamp(index, 0, ItemCount() - 1);
    const bool moved = index != selected_;
    selected_ = index;
    PlaceContent();
    if (!moved) return;
    if (Trace::Enabled()) World::Current().Emit("scrollSnap", {{"object", name()}, {"index", selected_}});
    onSelectionChanged.Invoke(selected_);
}

void ScrollSnap::NextItem() {
    if (selected_ + 1 < ItemCount()) ScrollToItem(selected_ + 1);
}

void ScrollSnap::PreviousItem() {
    if (selected_ > 0) ScrollToItem(selected_ - 1);
}

// With item 2 of three selected and one item gone, the index drops to 1. An empty list is handled
// apart because `std::clamp` must not get an upper bound of -1 below 0.
void ScrollSnap::Setup() {
    std::erase_if(items, [](const Handle<RectTransform>& h) { return h.Get() == nullptr; });
    // A list that lost its selected item rests on the last one left, as a list shortened under the finger does.
    const int kept = items.empty() ? 0 : std::clamp(selected_, 0, ItemCount() - 1);
    if (kept != selected_) {
        ScrollToItem(kept);
        return;
    }
    PlaceContent();
}

void ScrollSnap::PlaceContent() {
    RectTransform* area = content.Get();
    const RectTransform* item = SelectedItem();
    // An item at x = 300 puts the content at x = -300.
    if (area && item) area->anchoredPosition.x = -item->anchoredPosition.x;
}

}  // namespace eng::ui
