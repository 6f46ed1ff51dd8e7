// SPDX-License-Identifier: GPL-3.0-or-later
#include "live.h"

#include "actions.h"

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
    if (c.Asks) return c.Asks;
    // A blank, an answer place or a verdict box: the question of the choices that write into it,
    // when they all answer the same one (a verdict box a whole screen shares belongs to none).
    int q = 0;
    for (const Handler& h : def.handlers) {
        if (h.target != c.name && h.label != c.name && h.alsoTarget != c.name) continue;
        const int from = def.find(h.control);
        const int its = from >= 0 ? def.control(from).Choice : 0;
        if (!its || (q && its != q)) return 0;
        q = its;
    }
    return q;
}

namespace {

// Runs of spaces become one; no space is left before a punctuation mark or at either end.
std::u16string tidy(std::u16string_view text) {
    std::u16string out;
    for (char16_t ch : text) {
        if (ch == u' ' || ch == u'\n' || ch == u'\t') {
            if (!out.empty() && out.back() != u' ') out += u' ';
            continue;
        }
        if ((ch == u',' || ch == u';' || ch == u':' || ch == u'.') && !out.empty() && out.back() == u' ')
            out.pop_back();
        out += ch;
    }
    if (!out.empty() && out.back() == u' ') out.pop_back();
    return out;
}

// What a control shows now, as a screen reader says it: a label's caption, a picture's name;
// empty when it is hidden or shows nothing.
std::u16string shownBy(const Screen& screen, int control) {
    const Control& c = screen.def().control(control);
    const LiveControl& s = screen.state(control);
    if (!s.visible) return {};
    if (c.kind == Kind::Label) return tidy(c.Height > 4 * c.Width ? columnAsWords(s.caption) : s.caption);
    if (c.kind == Kind::Image && s.picture) return std::u16string(s.picture->spoken);
    return {};
}

}  // namespace

std::u16string spokenText(const Screen& screen, std::u16string_view text) {
    const ScreenDef& def = screen.def();
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find(u'{', i);
        const std::size_t close = open == std::u16string_view::npos ? open : text.find(u'}', open);
        if (close == std::u16string_view::npos) {
            out += text.substr(i);
            break;
        }
        out += text.substr(i, open - i);
        const std::u16string_view inside = text.substr(open + 1, close - open - 1);
        const std::size_t bar = inside.find(u'|');
        const std::u16string_view ref = inside.substr(0, bar);
        const std::u16string_view otherwise = bar == std::u16string_view::npos ? std::u16string_view{} : inside.substr(bar + 1);
        // "Name" or "Name(3)", in the ASCII the tables name their controls in.
        std::string name;
        int index = kNoIndex;
        const std::size_t paren = ref.find(u'(');
        for (char16_t ch : ref.substr(0, paren)) name += static_cast<char>(ch);
        if (paren != std::u16string_view::npos) {
            index = 0;
            for (char16_t ch : ref.substr(paren + 1)) {
                if (ch < u'0' || ch > u'9') break;
                index = index * 10 + (ch - u'0');
            }
        }
        const int control = def.find(name, index);
        if (control < 0) fail(def.name, name, "spoken text");
        const std::u16string shown = shownBy(screen, control);
        out += shown.empty() ? std::u16string(otherwise) : shown;
        i = close + 1;
    }
    return tidy(out);
}

std::u16string spokenDescription(const Screen& screen, int control) {
    const ScreenDef& def = screen.def();
    const Control& c = def.control(control);
    std::u16string out;
    // The question it belongs to; a strip or a board that sets the question out is not told it.
    const int q = questionOf(def, control);
    if (q > 0 && static_cast<std::size_t>(q) <= def.questions.size() && c.Asks != q)
        out = spokenText(screen, def.questions[static_cast<std::size_t>(q - 1)]);
    // What a composite picture holds.
    const Asset* picture = screen.state(control).picture;
    if (c.kind == Kind::Image && picture && !picture->parts.empty()) {
        if (!out.empty()) out += u". ";
        out += spokenText(screen, picture->parts);
    }
    return out;
}

std::u16string spokenPlacement(const Screen& screen, const Handler& h) {
    if (h.run != actions::place) return {};
    const ScreenDef& def = screen.def();
    std::u16string out;
    const int q = questionOf(def, def.find(h.control));
    if (q > 0 && static_cast<std::size_t>(q) <= def.questions.size())
        out = spokenText(screen, def.questions[static_cast<std::size_t>(q - 1)]) + u": ";
    out += spokenName(screen, def.find(h.target));
    if (!h.alsoTarget.empty()) out += u", " + spokenName(screen, def.find(h.alsoTarget));
    return out;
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

bool listedForReaders(const Screen& screen, int control) {
    const ScreenDef& def = screen.def();
    const Control& c = def.control(control);
    if ((c.kind != Kind::Label && c.kind != Kind::Image) || !screen.state(control).visible) return false;
    // A twin above it, shown at the same place and saying the same, is heard instead.
    const std::u16string name = spokenName(screen, control);
    for (int above = 0; above < control; ++above) {
        const Control& a = def.control(above);
        if (a.kind == c.kind && a.Left == c.Left && a.Top == c.Top && a.Width == c.Width && a.Height == c.Height &&
            screen.state(above).visible && spokenName(screen, above) == name)
            return false;
    }
    return true;
}

}  // namespace smk
