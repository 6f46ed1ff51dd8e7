// SPDX-License-Identifier: GPL-3.0-or-later
#include "live.h"

namespace smk {

std::u16string columnAsWords(std::u16string_view text) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != u' ') {
            out += text[i++];
            continue;
        }
        std::size_t run = 0;
        while (i < text.size() && text[i] == u' ') ++i, ++run;
        if (run > 1 && !out.empty() && i < text.size()) out += u' ';
    }
    return out;
}

std::u16string spokenName(const Screen& screen, int control) {
    const Control& c = screen.def().control(control);
    const LiveControl& s = screen.state(control);
    const bool column = c.Height > 4 * c.Width;
    switch (c.kind) {
    case Kind::CommandButton:
        return column ? columnAsWords(c.Caption) : std::u16string(c.Caption);
    case Kind::Label: {
        std::u16string text = column ? columnAsWords(s.caption) : s.caption;
        if (c.AccessibleName.empty()) return text;
        if (text.empty()) return std::u16string(c.AccessibleName);
        return std::u16string(c.AccessibleName) + u": " + text;
    }
    case Kind::Image:
        if (s.picture && !s.picture->spoken.empty()) return std::u16string(s.picture->spoken);
        return std::u16string(c.AccessibleName);
    case Kind::TextBox:
        return std::u16string(c.AccessibleName);
    case Kind::Line:
    case Kind::Shape:
        return {};
    }
    return {};
}

int questionOf(const ScreenDef& def, int control) {
    const Control& c = def.control(control);
    if (c.Choice) return c.Choice;
    for (const Handler& h : def.handlers) {
        if (h.target != c.name && h.label != c.name && h.alsoTarget != c.name) continue;
        const int from = def.find(h.control);
        if (from >= 0 && def.control(from).Choice) return def.control(from).Choice;
    }
    return 0;
}

std::u16string spokenDescription(const Screen& screen, int control) {
    const ScreenDef& def = screen.def();
    const int q = questionOf(def, control);
    if (q <= 0 || static_cast<std::size_t>(q) > def.questions.size()) return {};
    return std::u16string(def.questions[static_cast<std::size_t>(q - 1)]);
}

std::u16string spokenInstruction(const Screen& screen) {
    std::u16string out;
    const auto& controls = screen.def().controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!controls[i].Instruction || !screen.state(static_cast<int>(i)).visible) continue;
        const std::u16string text = spokenName(screen, static_cast<int>(i));
        if (text.empty()) continue;
        if (!out.empty()) out += u' ';
        out += text;
    }
    return out;
}

}  // namespace smk
