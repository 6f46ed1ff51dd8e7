// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing.h"

#include <algorithm>
#include <utility>

namespace smk {

namespace {

// Unicode's format characters (category Cf) of the Basic Multilingual Plane.
constexpr std::pair<char16_t, char16_t> kFormat[] = {
    {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C}, {0x06DD, 0x06DD}, {0x070F, 0x070F},
    {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x180E, 0x180E}, {0x200B, 0x200F}, {0x202A, 0x202E},
    {0x2060, 0x2064}, {0x2066, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB},
};

// Rejects C0 and C1 controls, the private-use area and the noncharacters (including U+FFFE and
// U+FFFF). Surrogate halves pass, so a pair arriving as two code units is kept whole.
bool printable(char16_t ch) {
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return false;  // control characters
    if (ch >= 0xE000 && ch <= 0xF8FF) return false;             // private use
    if ((ch >= 0xFDD0 && ch <= 0xFDEF) || ch >= 0xFFFE) return false;  // noncharacters
    // Linear scan of the sorted inclusive ranges of format characters.
    for (const auto& [from, to] : kFormat)
        if (ch >= from && ch <= to) return false;
    return true;
}

}  // namespace

std::u16string typable(std::u16string_view typed) {
    std::u16string out;
    // Filtering only removes, so the input's size is an upper bound.
    out.reserve(typed.size());
    for (char16_t ch : typed)
        if (printable(ch)) out += ch;
    return out;
}

namespace {
bool high(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool low(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace

std::u16string_view EditBuffer::selectedText() const {
    return std::u16string_view(text_).substr(selectionStart(), selectionEnd() - selectionStart());
}

// Steps back one code unit, then one more when it landed on a low surrogate whose predecessor is a
// high one. For "a" followed by a pair (units 0x61, 0xD83D, 0xDE00), previous(3) gives 1, not 2.
std::size_t EditBuffer::previous(std::size_t pos) const {
    if (pos == 0) return 0;
    --pos;
    if (pos > 0 && low(text_[pos]) && high(text_[pos - 1])) --pos;
    return pos;
}

// Mirror of previous: from 1 in the same text, ++ gives 2, which is a low surrogate after a high
// one, so the result is 3. At or past the end it stays at the end.
std::size_t EditBuffer::next(std::size_t pos) const {
    if (pos >= text_.size()) return text_.size();
    ++pos;
    if (pos < text_.size() && low(text_[pos]) && high(text_[pos - 1])) ++pos;
    return pos;
}

// The edit is recorded with the cursor and anchor from before the change, so undo can restore the
// selection. The text is replaced and the cursor collapses after the insertion even when nothing
// really changed.
bool EditBuffer::apply(std::size_t at, std::size_t removeCount, std::u16string_view insertText) {
    // Nothing to remove and nothing to insert: no edit, and the cursor and selection stay as they
    // were.
    if (removeCount == 0 && insertText.empty()) return false;
    Edit e{at, text_.substr(at, removeCount), std::u16string(insertText), cursor_, anchor_};
    text_.replace(at, removeCount, insertText);
    cursor_ = anchor_ = at + insertText.size();
    // Replacing text with identical text moves the cursor but is not recorded, returns false and
    // keeps the redo history; setText with the current contents lands here.
    if (e.removed == e.inserted) return false;
    undo_.push_back(std::move(e));
    // Any recorded new edit makes the undone edits unreachable.
    redo_.clear();
    return true;
}

bool EditBuffer::insert(std::u16string_view s) {
    const std::size_t start = selectionStart();
    return apply(start, selectionEnd() - start, s);
}

// At position 0 previous returns 0, so apply gets a zero-length removal and returns false.
bool EditBuffer::backspace() {
    if (hasSelection()) return insert(u"");
    const std::size_t from = previous(cursor_);
    return apply(from, cursor_ - from, u"");
}

bool EditBuffer::deleteForward() {
    if (hasSelection()) return insert(u"");
    // At the end next returns the size, so the removal is empty and nothing happens.
    return apply(cursor_, next(cursor_) - cursor_, u"");
}

bool EditBuffer::setText(std::u16string_view s) {
    selectAll();
    return insert(s);
}

// Puts the removed text back over the inserted text and restores the exact selection from before
// the edit.
bool EditBuffer::undo() {
    if (undo_.empty()) return false;
    Edit e = std::move(undo_.back());
    undo_.pop_back();
    text_.replace(e.at, e.inserted.size(), e.removed);
    cursor_ = e.cursorBefore;
    anchor_ = e.anchorBefore;
    redo_.push_back(std::move(e));
    return true;
}

// Reapplies the edit and leaves the cursor after the insertion, as apply did.
bool EditBuffer::redo() {
    if (redo_.empty()) return false;
    Edit e = std::move(redo_.back());
    redo_.pop_back();
    text_.replace(e.at, e.removed.size(), e.inserted);
    cursor_ = anchor_ = e.at + e.inserted.size();
    undo_.push_back(std::move(e));
    return true;
}

// Clamps to the text's end and never rests between the halves of a surrogate pair, moving back to
// the pair's start.
void EditBuffer::moveTo(std::size_t pos, bool select) {
    pos = std::min(pos, text_.size());
    if (pos > 0 && pos < text_.size() && low(text_[pos]) && high(text_[pos - 1])) --pos;
    cursor_ = pos;
    if (!select) anchor_ = pos;
}

void EditBuffer::left(bool select) {
    // Without select, an existing selection collapses to its start instead of moving one
    // character.
    if (hasSelection() && !select) return moveTo(selectionStart(), false);
    moveTo(previous(cursor_), select);
}

void EditBuffer::right(bool select) {
    if (hasSelection() && !select) return moveTo(selectionEnd(), false);
    moveTo(next(cursor_), select);
}

void EditBuffer::home(bool select) { moveTo(0, select); }
void EditBuffer::end(bool select) { moveTo(text_.size(), select); }

void EditBuffer::selectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
}

// The anchor goes to the start and the cursor to the end, so a following select-move extends from
// the end; both are clamped to the text.
void EditBuffer::setSelection(std::size_t start, std::size_t length) {
    anchor_ = std::min(start, text_.size());
    cursor_ = std::min(start + length, text_.size());
}

}  // namespace smk
