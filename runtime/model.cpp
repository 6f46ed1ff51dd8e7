// SPDX-License-Identifier: GPL-3.0-or-later
#include "model.h"

namespace smk {

// Bit 31 marks a system colour, each mapped to one fixed RGB; any other system value, kNotGiven
// included, resolves to black. A fixed colour has red in the low byte: 0x00D77800 gives r 0x00, g
// 0x78, b 0xD7.
Rgb resolve(Colour c) {
    if (c & 0x80000000u) {
        switch (c) {
        case sys::WindowBackground: return {0xFF, 0xFF, 0xFF};
        case sys::WindowText: return {0x00, 0x00, 0x00};
        case sys::TitleBarText: return {0xFF, 0xFF, 0xFF};
        case sys::Highlight: return {0x00, 0x78, 0xD7};
        case sys::HighlightText: return {0xFF, 0xFF, 0xFF};
        case sys::ButtonFace: return {0xF0, 0xF0, 0xF0};
        case sys::ButtonText: return {0x00, 0x00, 0x00};
        default: return {0x00, 0x00, 0x00};
        }
    }
    return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
            static_cast<std::uint8_t>((c >> 16) & 0xFF)};
}

// Name and index must both match, and the first match in stored order wins.
int ScreenDef::find(std::string_view control, int index) const {
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].name == control && controls[i].Index == index) return static_cast<int>(i);
    return -1;
}

// An empty target matches a row whatever its target.
const Handler* ScreenDef::handlerRunning(Action action, std::string_view target) const {
    for (const Handler& h : handlers)
        if (h.run == action && (target.empty() || h.target == target)) return &h;
    return nullptr;
}

const Handler* ScreenDef::handler(std::string_view control, Event e) const {
    for (const Handler& h : handlers)
        if (h.control == control && h.event == e) return &h;
    return nullptr;
}

// The click row's stated answer wins; with no row, a choice (Choice > 0) counts as wrong and
// anything else as none.
Answer ScreenDef::answerOf(int i) const {
    const Control& c = control(i);
    const Handler* h = handler(c.name, Event::Click);
    if (h) return h->answer;
    return c.Choice > 0 ? Answer::Wrong : Answer::None;
}

// Rows are scanned in table order and the first whose `otherwise` or `word` equals the caption
// decides; a Checked row's word counts as Right. A matching word on a row answering None is passed
// over and the scan goes on. An empty caption returns before the scan, so empty words never match.
Answer ScreenDef::verdictOf(std::u16string_view caption) const {
    if (caption.empty()) return Answer::None;
    for (const Handler& h : handlers) {
        if (h.otherwise == caption) return Answer::Wrong;
        if (h.word != caption) continue;
        if (h.answer == Answer::Wrong) return Answer::Wrong;
        if (h.answer == Answer::Right || h.answer == Answer::Checked) return Answer::Right;
    }
    return Answer::None;
}

}  // namespace smk
