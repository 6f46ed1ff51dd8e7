// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice.h"

#include <algorithm>
#include <vector>

#include "live.h"
#include "spoken.h"

namespace smk::voice {

namespace {

bool endsSentence(std::u16string_view s) {
    return !s.empty() && (s.back() == u'.' || s.back() == u'!' || s.back() == u'?');
}

}  // namespace

std::u16string opening(const Screen& s) {
    std::vector<int> labels;
    // Visible instruction controls are collected in stored order.
    for (int i = 0; s.holds(i); ++i)
        if (s.def().control(i).Instruction && s.state(i).visible) labels.push_back(i);
    // A stable sort by Top, then Left, gives reading order; controls at the same place keep their
    // stored order.
    std::stable_sort(labels.begin(), labels.end(), [&](int a, int b) {
        const Control& x = s.def().control(a);
        const Control& y = s.def().control(b);
        return x.Top != y.Top ? x.Top < y.Top : x.Left < y.Left;
    });
    std::vector<std::u16string> texts;
    for (int i : labels) {
        std::u16string t = captionAsRead(s, i);
        // Empty captions are skipped, and a caption already collected is told once, at its first
        // place.
        if (!t.empty() && std::find(texts.begin(), texts.end(), t) == texts.end()) texts.push_back(std::move(t));
    }
    std::u16string out;
    for (const std::u16string& t : texts) {
        // As in joinSentence: a full stop is added only when the text so far does not already end
        // a sentence.
        if (!out.empty()) out += endsSentence(out) ? u" " : u". ";
        out += t;
    }
    return spelt(s.def(), std::move(out));
}

std::u16string clicked(const Screen& s, int control) {
    // Only instruction controls speak when clicked; any other control, or one the screen does not
    // hold, gives empty.
    if (!s.holds(control) || !s.def().control(control).Instruction) return {};
    return spelt(s.def(), captionAsRead(s, control));
}

std::u16string answered(const Screen& s, const Handler& h) {
    // The row's own told text wins; otherwise its label's caption as it reads now, and empty when
    // there is no label or it cannot be found.
    if (!h.told.empty()) return spelt(s.def(), std::u16string(h.told));
    if (h.label.empty()) return {};
    int label = s.def().find(h.label);
    if (label < 0) return {};
    return spelt(s.def(), captionAsRead(s, label));
}

std::u16string silentTitle(std::u16string_view title) {
    return std::u16string(title) + u" — без голоса: нет службы речи с русским голосом (speech-dispatcher)";
}

}  // namespace smk::voice
