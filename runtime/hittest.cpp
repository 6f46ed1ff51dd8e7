// SPDX-License-Identifier: GPL-3.0-or-later
#include "hittest.h"

#include <algorithm>
#include <cmath>

#include "live.h"

namespace smk {

// Two passes give windowed controls priority over graphical ones whatever their order. Within a
// pass, the first stored control containing the point wins. Controls of other kinds are never
// returned.
int hitTest(const Screen& screen, std::int32_t x, std::int32_t y) {
    const auto& controls = screen.def().controls;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (isWindowed(controls[i].kind) && controls[i].contains(x, y)) return static_cast<int>(i);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& c = controls[i];
        if ((c.kind == Kind::Label || c.kind == Kind::Image) && screen.state(static_cast<int>(i)).visible &&
            c.contains(x, y))
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> focusOrder(const ScreenDef& def) {
    std::vector<int> order;
    for (std::size_t i = 0; i < def.controls.size(); ++i)
        if (isWindowed(def.controls[i].kind)) order.push_back(static_cast<int>(i));
    // A stable sort keeps controls with equal TabIndex in their stored order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return def.control(a).TabIndex < def.control(b).TabIndex;
    });
    return order;
}

int firstFocus(const ScreenDef& def) {
    auto order = focusOrder(def);
    return order.empty() ? -1 : order.front();
}

int nextFocus(const ScreenDef& def, int current, bool forward) {
    auto order = focusOrder(def);
    if (order.empty()) return -1;
    auto it = std::find(order.begin(), order.end(), current);
    // A current control outside the order (such as -1) gives the first control forwards and the
    // last backwards.
    if (it == order.end()) return forward ? order.front() : order.back();
    auto n = static_cast<std::ptrdiff_t>(order.size());
    auto pos = it - order.begin();
    // Adding n-1 instead of subtracting 1 keeps the value non-negative: with three controls, going
    // back from position 0 gives (0+2)%3 = 2.
    pos = (pos + (forward ? 1 : n - 1)) % n;
    return order[static_cast<std::size_t>(pos)];
}

std::int32_t twipsAt(double pixels, double scale, double ratio) {
    const double centre = (std::floor(pixels * ratio) + 0.5) / ratio;
    return static_cast<std::int32_t>(std::floor(centre / scale * 15.0));
}

}  // namespace smk
