// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout.h"

namespace smk {

// Wraps greedily: each line takes as many space-separated words as still measure within boxWidth,
// then the lines are placed in the box. Spans are offsets into `text`, so every returned line
// views the caller's caption and is valid only while that text is.
std::vector<LaidLine> layoutCaption(std::u16string_view text, const FontDef& font, double boxWidth,
                                    double boxHeight, Align align, bool centreVertically,
                                    const TextMeasurer& measure) {
    struct Span { std::size_t begin, end; };
    std::vector<Span> spans;
    const std::size_t n = text.size();
    // Only U+0020 counts as a break; other whitespace is part of a word.
    auto skipSpaces = [&](std::size_t p) { while (p < n && text[p] == u' ') ++p; return p; };
    auto skipWord = [&](std::size_t p) { while (p < n && text[p] != u' ') ++p; return p; };

    std::size_t pos = 0;
    bool first = true;
    while (pos < n) {
        // The run of spaces at a line break is consumed; leading spaces of the text keep their width.
        std::size_t start = first ? pos : skipSpaces(pos);
        if (start >= n) break;
        // The first word of a line is always taken whole, even when wider than the box, so each
        // pass moves pos on and the loop ends.
        std::size_t end = skipWord(skipSpaces(start));
        while (end < n) {
            std::size_t next = skipSpaces(end);
            if (next >= n) break;
            std::size_t wordEnd = skipWord(next);
            // Measured over the whole candidate line, spaces included, rather than word widths
            // summed.
            if (measure.width(font, text.substr(start, wordEnd - start)) > boxWidth) break;
            end = wordEnd;
        }
        spans.push_back({start, end});
        pos = end;
        first = false;
    }

    const double lh = measure.lineHeight(font);
    double top = 0;
    // A block taller than the box gives a negative top and is cut evenly: three lines of 20 in a
    // box of 40 give top = (40 - 60) / 2 = -10.
    if (centreVertically) top = (boxHeight - lh * static_cast<double>(spans.size())) / 2;

    std::vector<LaidLine> lines;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        double y = top + lh * static_cast<double>(i);
        // Since y only grows, every later line would also start below the bottom.
        if (!centreVertically && y >= boxHeight) break;
        std::u16string_view line = text.substr(spans[i].begin, spans[i].end - spans[i].begin);
        double w = measure.width(font, line);
        double x = 0;
        // A line wider than the box stays at x = 0 whatever the alignment.
        if (w <= boxWidth) {
            if (align == Align::Right) x = boxWidth - w;
            else if (align == Align::Centre) x = (boxWidth - w) / 2;
        }
        lines.push_back({line, x, y, w});
    }
    return lines;
}

}  // namespace smk
