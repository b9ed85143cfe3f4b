// Whether a panel's labels fit, measured in the fonts the game paints them in: none runs into the
// next one in its row or out of its panel.
#pragma once

#include "platform/app/TextPainter.h"
#include "platform/app/Widgets.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace panelfit {

inline constexpr int EdgeGap = 4;  // kept between a text and its panel's bevel, or the next text

// The labels that do not fit, one a line; empty when all do. Hidden labels count too.
inline std::string Overflows(const app::Panel& panel, app::TextPainter& painter) {
    std::ostringstream found;
    for (const auto& label : panel.Labels()) {
        int limit = panel.Bounds().Width - EdgeGap;
        for (const auto& other : panel.Labels()) {
            if (other->Top == label->Top && other->Left > label->Left) limit = std::min(limit, other->Left - EdgeGap);
        }
        const int right = label->Left + painter.Paint(label->Font, label->Text.Text()).Width;
        if (right > limit) found << "\"" << label->Text.Text() << "\" ends at " << right << ", past " << limit << "\n";
    }
    return found.str();
}

}  // namespace panelfit
