#pragma once

#include <vector>

#include "eng/core/Event.h"
#include "eng/core/Object.h"
#include "eng/scene/Component.h"
#include "eng/ui/RectTransform.h"

namespace eng::ui {

/// A horizontal list that always rests on one of its items: an ordered list of item rectangles, the selected
/// index, scrolling to an item and setting the list up again after items came or went. The content slides so
/// that the selected item sits at the list's centre.
class ScrollSnap : public Component {
public:
    /// The items in order; the owner adds and removes them, then calls `Setup`.
    std::vector<Handle<RectTransform>> items;
    /// The rectangle that holds the items and slides under the list; optional.
    Handle<RectTransform> content;
    /// Raised with the new index whenever the selection moves.
    Event<ScrollSnap, int> onSelectionChanged;

    int SelectedItemIndex() const { return selected_; }
    int ItemCount() const { return static_cast<int>(items.size()); }
    /// The selected item's rectangle, or nullptr when the list is empty or the item is gone.
    RectTransform* SelectedItem() const;
    /// Whether `item` is one of the items.
    bool Contains(const RectTransform* item) const;
    /// Rests on item `index` (kept within the list); traced (kind "scrollSnap") when the selection moves.
    void ScrollToItem(int index);
    /// A swipe one item on or back; nothing at either end.
    void NextItem();
    void PreviousItem();
    /// Drops items that were destroyed, keeps the selection within the list and puts the content under it.
    void Setup();

private:
    void PlaceContent();

    int selected_ = 0;
};

}  // namespace eng::ui
