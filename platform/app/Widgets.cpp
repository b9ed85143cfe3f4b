/*
 * Builds a tree of panels with labels and works out each panel's rectangle from the top down.
 * Layout shrinks the space it is given, so siblings are placed in the order they were added and a
 * later one gets what the earlier ones left.
 */
#include "platform/app/Widgets.h"

#include <algorithm>

namespace app {

// The label is held by pointer, so the returned reference stays good when more are added.
Label& Panel::AddLabel(int left, int top, std::string text, FontStyle font) {
    labels_.push_back(std::make_unique<Label>(left, top, std::move(text), std::move(font)));
    return *labels_.back();
}

Panel& Panel::AddPanel() {
    panels_.push_back(std::make_unique<Panel>());
    return *panels_.back();
}

void Panel::Layout(Rect& space) {
    switch (Align) {
        case Align::Top: {
            const int h = std::clamp(Height, 0, space.Height);
            bounds_ = {space.Left, space.Top, space.Width, h};
            space.Top += h;
            space.Height -= h;
            break;
        }
        case Align::Right: {
            // In a space 800 wide at left 0, a Width of 185 gives left 615 and leaves 615 for the
            // next sibling.
            const int w = std::clamp(Width, 0, space.Width);
            bounds_ = {space.Left + space.Width - w, space.Top, w, space.Height};
            space.Width -= w;
            break;
        }
        case Align::Client:
            bounds_ = space;
            space.Width = 0;
            space.Height = 0;
            break;
        case Align::None:
            bounds_ = {space.Left, space.Top, Width, Height};
            break;
    }
    // Half the panel's size caps the bevel: a strip 1 pixel high gets inset 0, not an inner height
    // of -1.
    const int inset = std::min({BevelWidth, bounds_.Width / 2, bounds_.Height / 2});
    Rect inner{bounds_.Left + inset, bounds_.Top + inset, bounds_.Width - 2 * inset, bounds_.Height - 2 * inset};
    for (const auto& child : panels_) child->Layout(inner);
}

}  // namespace app
