// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice.h"

#include <algorithm>
#include <vector>

#include "actions.h"
#include "live.h"

namespace smk::voice {

namespace {

// Spellings that the common Russian voice (espeak-ng) reads wrongly, and what it reads right. The one
// place for them; applied to every text said, in this order.
struct Respelling {
    std::u16string_view written, said;
};
constexpr Respelling kRespellings[] = {
    {u"домики Щелкни", u"домики. Щёлкни"},  // two sentences on one label, and «ё» where the label has «е»
};

bool isSpace(char16_t c) { return c == u' '; }

std::u16string_view trimmed(std::u16string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Runs of spaces inside a text become one: a voice pauses on none of them.
std::u16string oneSpaced(std::u16string_view s) {
    std::u16string out;
    for (char16_t c : trimmed(s))
        if (!(isSpace(c) && !out.empty() && isSpace(out.back()))) out += c;
    return out;
}

// Capitals as small letters: the rows of the first exercise are written in capitals, which a voice
// may spell out letter by letter.
std::u16string lower(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) {
        if ((c >= u'А' && c <= u'Я') || (c >= u'A' && c <= u'Z')) c = static_cast<char16_t>(c + 0x20);
        else if (c == u'Ё') c = u'ё';
    }
    return out;
}

bool endsSentence(std::u16string_view s) {
    return !s.empty() && (s.back() == u'.' || s.back() == u'!' || s.back() == u'?');
}

bool isColumn(const Control& c) { return c.Height > 4 * c.Width; }

// A label's current caption as it reads: a letter-per-line column as words, spaces evened out.
std::u16string captionAsRead(const Screen& s, int i) {
    const std::u16string& caption = s.state(i).caption;
    return oneSpaced(isColumn(s.def().control(i)) ? columnAsWords(caption) : caption);
}

// The label just left of a blank on its line: the word the blank completes ("МЕДВЕДЬ - ").
int wordBefore(const Screen& s, int blank) {
    const Control& b = s.def().control(blank);
    int best = -1;
    for (int i = 0; s.holds(i); ++i) {
        const Control& c = s.def().control(i);
        if (c.kind != Kind::Label || c.Top != b.Top || c.Left >= b.Left || !s.state(i).visible) continue;
        if (best < 0 || c.Left > s.def().control(best).Left) best = i;
    }
    return best;
}

std::u16string filledPair(const Screen& s, const Handler& h) {
    int blank = s.def().find(h.target);
    int before = blank < 0 ? -1 : wordBefore(s, blank);
    if (before < 0) return {};
    std::u16string_view word = s.state(before).caption;
    while (!word.empty() && (isSpace(word.back()) || word.back() == u'-')) word.remove_suffix(1);
    std::u16string answer = oneSpaced(s.state(blank).caption);
    if (word.empty() || answer.empty()) return {};
    return lower(trimmed(word)) + u" — " + lower(answer);
}

}  // namespace

std::u16string pronounced(std::u16string text) {
    for (const Respelling& r : kRespellings)
        for (std::size_t at = text.find(r.written); at != std::u16string::npos;
             at = text.find(r.written, at + r.said.size()))
            text.replace(at, r.written.size(), r.said);
    return text;
}

std::u16string opening(const Screen& s) {
    std::vector<int> labels;
    for (int i = 0; s.holds(i); ++i)
        if (s.def().control(i).Instruction && s.state(i).visible) labels.push_back(i);
    std::stable_sort(labels.begin(), labels.end(), [&](int a, int b) {
        const Control& x = s.def().control(a);
        const Control& y = s.def().control(b);
        return x.Top != y.Top ? x.Top < y.Top : x.Left < y.Left;
    });
    std::vector<std::u16string> texts;
    for (int i : labels) {
        std::u16string t = captionAsRead(s, i);
        if (!t.empty() && std::find(texts.begin(), texts.end(), t) == texts.end()) texts.push_back(std::move(t));
    }
    std::u16string out;
    for (const std::u16string& t : texts) {
        if (!out.empty()) out += endsSentence(out) ? u" " : u". ";
        out += t;
    }
    return pronounced(std::move(out));
}

std::u16string clicked(const Screen& s, int control) {
    if (!s.holds(control) || !s.def().control(control).Instruction) return {};
    return pronounced(captionAsRead(s, control));
}

std::u16string answered(const Screen& s, const Handler& h) {
    if (h.run == actions::fill) return pronounced(filledPair(s, h));
    if (h.label.empty()) return {};
    int label = s.def().find(h.label);
    if (label < 0) return {};
    return pronounced(captionAsRead(s, label));
}

std::u16string silentTitle(std::u16string_view title) {
    return std::u16string(title) + u" — без голоса: нет службы речи с русским голосом (speech-dispatcher)";
}

}  // namespace smk::voice
