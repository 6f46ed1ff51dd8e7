// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QStyleOptionFrame>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "clicks.h"
#include "fonts.h"
#include "runtime/layout.h"
#include "units.h"

namespace smk::qt {

namespace {

struct RingSizes {
    int gap, band;
};
// One unit serves as both the gap and the band width: round(2 × scale), but never under 2. For
// example, scale 1 gives 2, scale 1.6 gives 3, and scale 0.5 gives 1, which is raised to 2.
RingSizes ringSizes(double scale) {
    const int unit = std::max(2, static_cast<int>(std::lround(2 * scale)));
    return {unit, unit};
}

}  // namespace

// The ring reaches gap + 2 bands beyond `r` on each side: at scale 1 that is 6 pixels, so a 100×30
// rectangle becomes 112×42. Callers repaint this area when the ring moves.
QRect keyboardRingRect(const QRect& r, double scale) {
    const RingSizes s = ringSizes(scale);
    const int out = s.gap + 2 * s.band;
    return r.adjusted(-out, -out, out, out);
}

void paintKeyboardRing(QPainter& p, const QRect& r, double scale) {
    const RingSizes s = ringSizes(scale);
    // The dark band lies just outside the gap and the light band just outside the dark one;
    // subtracting regions leaves the gap and `r` untouched.
    const QRect dark = r.adjusted(-s.gap - s.band, -s.gap - s.band, s.gap + s.band, s.gap + s.band);
    const QRect light = dark.adjusted(-s.band, -s.band, s.band, s.band);
    const QRegion gap(r.adjusted(-s.gap, -s.gap, s.gap, s.gap));
    p.save();
    // The ring lies outside `r`, so clipping is turned off for it; save and restore bring back the
    // painter's earlier clip.
    p.setClipping(false);
    for (const QRect& q : QRegion(dark) - gap) p.fillRect(q, QColor(0, 0, 0));
    for (const QRect& q : QRegion(light) - QRegion(dark)) p.fillRect(q, QColor(255, 230, 0));
    p.restore();
}

// --- Button ------------------------------------------------------------------------------------

Button::Button(const Control& c, double scale, QWidget* parent) : QPushButton(parent), c_(c), scale_(scale) {
    // Placed at the window's scale; the caption and face are scaled in paintEvent instead.
    setGeometry(controlRect(c, scale));
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setText(qstr(c.Caption));  // for accessibility; the caption is painted below
    if (c.Font) setFont(qfont(*c.Font));
}

void Button::setScale(double scale) {
    scale_ = scale;
    setGeometry(controlRect(c_, scale));
    update();
}

// byPointer_ is set only while the base handler runs, so a clicked signal emitted from inside a
// mouse release sees true. A click from any other source sees false.
void Button::mouseReleaseEvent(QMouseEvent* e) {
    byPointer_ = true;
    QPushButton::mouseReleaseEvent(e);
    byPointer_ = false;
}

void Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool down = isDown();
    // Style 1 draws its own flat face. Any other style gets the platform's bevel in ButtonFace,
    // with the text cleared so that the style does not draw a caption over the one painted here.
    if (c_.Style != 1) {
        QStyleOptionButton opt;
        initStyleOption(&opt);
        opt.text.clear();
        opt.palette.setColor(QPalette::Button, qcolor(sys::ButtonFace));
        style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
    }
    // The face, caption and focus mark are drawn at the window's scale, in unscaled pixels.
    p.scale(scale_, scale_);
    // The widget's size is divided by the scale so that, once the painter is scaled, `r` still
    // covers the widget: for example, 150 pixels at scale 1.5 gives 100.
    const QRect r(0, 0, static_cast<int>(std::lround(width() / scale_)), static_cast<int>(std::lround(height() / scale_)));
    if (c_.Style == 1) paintFlatFace(p, r, down);
    if (c_.Font && !c_.Caption.empty()) paintCaption(p, r, down);
    // While the keyboard is in use its window draws the ring around the button instead.
    if (hasFocus() && !keyboard().inUse()) paintFocusMark(p, r);
}

// Graphical: a flat face in BackColor with the raised edge of a push button, sunken while down.
void Button::paintFlatFace(QPainter& p, const QRect& r, bool down) const {
    const QColor face = qcolor(c_.faceColor());
    p.fillRect(r, face);
    const QColor light(255, 255, 255), shadow(128, 128, 128), dark(0, 0, 0);
    // The top and left lines stop one pixel short, so the bottom and right lines in `br` own the
    // corners.
    auto edge = [&](const QRect& q, const QColor& tl, const QColor& br) {
        p.setPen(tl);
        p.drawLine(q.topLeft(), q.topRight() - QPoint(1, 0));
        p.drawLine(q.topLeft(), q.bottomLeft() - QPoint(0, 1));
        p.setPen(br);
        p.drawLine(q.bottomLeft(), q.bottomRight());
        p.drawLine(q.topRight(), q.bottomRight());
    };
    // Two nested edges, outer and inner; while the button is down their light and dark colours
    // swap, which makes the face look sunken.
    if (down) {
        edge(r, dark, light);
        edge(r.adjusted(1, 1, -1, -1), shadow, face);
    } else {
        edge(r, light, dark);
        edge(r.adjusted(1, 1, -1, -1), face, shadow);
    }
}

// The caption laid out like a label's, centred as a block, one pixel down and right while down.
void Button::paintCaption(QPainter& p, const QRect& r, bool down) const {
    // Text is laid out 3 pixels in from the edge but clipped only 2 pixels in, so glyphs may
    // overhang their box by a pixel without covering the edge.
    const QRectF text = QRectF(r).adjusted(3, 3, -3, -3);
    QtMeasurer m;
    auto lines = layoutCaption(c_.Caption, *c_.Font, text.width(), text.height(), Align::Centre, true, m);
    p.setFont(qfont(*c_.Font));
    p.setPen(qcolor(c_.foreColor()));
    p.setClipRect(r.adjusted(2, 2, -2, -2));
    // layoutCaption gives each line's top; adding the font's ascent turns it into the baseline
    // that drawText expects.
    const double ascent = metrics(*c_.Font).ascent();
    const QPointF shift = down ? QPointF(1, 1) : QPointF(0, 0);
    for (const auto& l : lines)
        p.drawText(text.topLeft() + QPointF(l.x, l.y + ascent) + shift, qstr(l.text));
    p.setClipping(false);
}

// A dotted rectangle inside the edge.
void Button::paintFocusMark(QPainter& p, const QRect& r) const {
    const QRect mark = r.adjusted(4, 4, -4, -4);
    p.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(mark.adjusted(0, 0, -1, -1));
}

// The program's rule (runtime/editing.h), and no character that Unicode has not assigned.
QString typable(const QString& t) {
    // Surrogate halves are kept as they are, because a half on its own has no assigned category,
    // and dropping it would split a character outside the Basic Multilingual Plane.
    const std::u16string kept = smk::typable(std::u16string_view(reinterpret_cast<const char16_t*>(t.utf16()), static_cast<std::size_t>(t.size())));
    QString out;
    out.reserve(static_cast<qsizetype>(kept.size()));
    for (char16_t c : kept)
        if (const QChar ch(c); ch.isSurrogate() || ch.category() != QChar::Other_NotAssigned) out += ch;
    return out;
}

// --- Field -------------------------------------------------------------------------------------

namespace {

constexpr int kMargin = 3;  // inside the sunken edge
// Copies the QString's UTF-16 units, one for one, into the std::u16string that EditBuffer works
// on.
std::u16string u16(const QString& s) { return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())}; }
// More characters than this never fit a field, whatever the font: the text is then not measured whole.
constexpr std::size_t kShortText = 160;

}  // namespace

// WA_KeyCompression is turned off so that each key press arrives as its own event, and held or
// repeated keys are not merged.
Field::Field(const Control& c, double scale, QWidget* parent) : QWidget(parent), c_(c) {
    setScale(scale);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression, false);
    setCursor(Qt::IBeamCursor);
}

void Field::setScale(double scale) {
    setGeometry(controlRect(c_, scale));
    if (c_.Font) {
        font_ = qfont(*c_.Font);
        // At scale 1 qfont's own size is kept. At any other scale the pixel size comes from
        // fontPixels, which never goes below one pixel.
        if (scale != 1.0) font_.setPixelSize(fontPixels(*c_.Font, scale));
        setFont(font_);
    }
    update();
}

QString Field::text() const { return qstr(buffer_.text()); }
QString Field::selectedText() const { return qstr(buffer_.selectedText()); }

// The field repaints on every call, but listeners hear only real changes, and the QString for
// textChanged is built only when something is connected to it.
void Field::edited(bool changed) {
    update();
    if (!changed) return;
    if (onChange_) onChange_(buffer_.text());
    if (isSignalConnected(QMetaMethod::fromSignal(&Field::textChanged))) emit textChanged(text());
}

void Field::setText(const QString& t) { edited(buffer_.setText(u16(t))); }
void Field::insert(const QString& t) { edited(buffer_.insert(u16(t))); }
void Field::selectAll() { buffer_.selectAll(); update(); }
void Field::setSelection(int start, int length) {
    // Negative arguments are clamped to 0 before being converted to size_t.
    buffer_.setSelection(static_cast<std::size_t>(std::max(0, start)), static_cast<std::size_t>(std::max(0, length)));
    update();
}
void Field::copy() const {
    if (buffer_.hasSelection()) QGuiApplication::clipboard()->setText(selectedText());
}
// Cut is copy followed by inserting nothing, which replaces the selection; with no selection it
// does nothing.
void Field::cut() {
    if (!buffer_.hasSelection()) return;
    copy();
    edited(buffer_.insert(u""));
}
// What is pasted is kept as it is, whatever it holds; only keys that type nothing are filtered.
void Field::paste() { edited(buffer_.insert(u16(QGuiApplication::clipboard()->text()))); }
void Field::undo() { edited(buffer_.undo()); }
void Field::redo() { edited(buffer_.redo()); }

void Field::keyPressEvent(QKeyEvent* e) {
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // The standard shortcuts are checked first so that, for example, Ctrl+Z never reaches the
    // typing path below.
    if (e == QKeySequence::Undo) return undo();
    if (e == QKeySequence::Redo) return redo();
    if (e == QKeySequence::Cut) return cut();
    if (e == QKeySequence::Copy) return copy();
    if (e == QKeySequence::Paste) return paste();
    if (e == QKeySequence::SelectAll) return selectAll();
    switch (e->key()) {
    case Qt::Key_Backspace: return edited(buffer_.backspace());
    case Qt::Key_Delete: return edited(buffer_.deleteForward());
    case Qt::Key_Left: buffer_.left(shift); return update();
    case Qt::Key_Right: buffer_.right(shift); return update();
    // In a single line, Up and Down act as Home and End.
    case Qt::Key_Home: case Qt::Key_Up: buffer_.home(shift); return update();
    case Qt::Key_End: case Qt::Key_Down: buffer_.end(shift); return update();
    // Ignored keys go on to the parent and the focus chain, which use them for moving focus or
    // answering the page.
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape: case Qt::Key_Return: case Qt::Key_Enter:
        return e->ignore();
    default: break;
    }
    const QString t = typable(e->text());
    // Text typed with Ctrl, Alt or Meta held is not inserted; the event is passed on as a possible
    // shortcut.
    if (t.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return e->ignore();
    edited(buffer_.insert(u16(t)));
}

void Field::inputMethodEvent(QInputMethodEvent* e) {
    // Only committed text is inserted, filtered like typed keys; preedit text is never shown in
    // the field.
    if (!e->commitString().isEmpty()) edited(buffer_.insert(u16(typable(e->commitString()))));
    e->accept();
}

QVariant Field::inputMethodQuery(Qt::InputMethodQuery q) const {
    switch (q) {
    case Qt::ImEnabled: return true;
    // The input method is given a one-pixel-wide rectangle at the centre of the text area, not at
    // the caret.
    case Qt::ImCursorRectangle: return QRect(int(textArea().center().x()), 0, 1, height());
    case Qt::ImCursorPosition: return cursorPosition();
    case Qt::ImHints: return int(Qt::ImhNoPredictiveText);
    default: return QWidget::inputMethodQuery(q);
    }
}

// Reached by Tab or Shift+Tab, the field's text is selected, so that typing replaces it.
void Field::focusInEvent(QFocusEvent* e) {
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) buffer_.selectAll();
    QWidget::focusInEvent(e);
    update();
}
void Field::focusOutEvent(QFocusEvent* e) { QWidget::focusOutEvent(e); update(); }

QRectF Field::textArea() const { return QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin); }

// Gives 0 when the text is short and fits whole. Otherwise scroll_ is kept between `start` and the
// cursor, so the view shifts only as far as the cursor needs. For example, with room for 100
// pixels, 10-pixel characters and the cursor at 25, `start` is 15 and a scroll_ of 0 becomes 15;
// if the cursor then moves back to 20, scroll_ stays at 15. scroll_ is mutable because painting,
// which is const, moves it.
std::size_t Field::firstShown() const {
    const std::u16string& t = buffer_.text();
    const QFontMetricsF fm(font_);
    const double room = textArea().width();
    if (t.size() <= kShortText && fm.horizontalAdvance(qstr(t)) <= room) return scroll_ = 0;
    const std::size_t cur = buffer_.cursor();
    if (scroll_ > cur) scroll_ = cur;
    // Walk back from the cursor while the characters fit; never measure more than fits.
    double w = 0;
    std::size_t start = cur;
    while (start > 0) {
        std::size_t prev = start - 1;
        // A surrogate pair is stepped over and measured as one character.
        if (prev > 0 && QChar::isLowSurrogate(t[prev]) && QChar::isHighSurrogate(t[prev - 1])) --prev;
        w += fm.horizontalAdvance(qstr(std::u16string_view(t).substr(prev, start - prev)));
        if (w > room) break;
        start = prev;
    }
    if (scroll_ < start) scroll_ = start;
    return scroll_;
}

void Field::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintFrame(p);
    const QFontMetricsF fm(font_);
    const Shown s = shown(fm);
    paintText(p, s, fm);
    if (hasFocus()) {
        // The caret is 1.5 pixels wide at a rounded x, in the text colour, and spans the font's
        // height around the baseline.
        const double cx = std::round(xAt(s, fm, buffer_.cursor()));
        p.fillRect(QRectF(cx, s.baseline - fm.ascent(), 1.5, fm.height()), qcolor(c_.foreColor()));
    }
}

// The sunken edge of a text field around its ground in BackColor.
void Field::paintFrame(QPainter& p) {
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    frame.palette.setColor(QPalette::Base, qcolor(c_.backColor()));
    // BackColor is filled first, so the ground has that colour even under a style that leaves the
    // base unpainted.
    p.fillRect(rect(), qcolor(c_.backColor()));
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, this);
}

Field::Shown Field::shown(const QFontMetricsF& fm) const {
    const QRectF area = textArea();
    const std::u16string& t = buffer_.text();
    Shown s;
    s.first = firstShown();
    // The characters that can be seen, and a few more.
    std::size_t last = s.first;
    // Characters from `first` are added up until their width passes the area; two more are taken
    // so that a partly visible character is still drawn.
    for (double w = 0; last < t.size() && w <= area.width(); ++last) w += fm.horizontalAdvance(QChar(t[last]));
    s.end = std::min(t.size(), last + 2);
    s.text = qstr(std::u16string_view(t).substr(s.first, s.end - s.first));
    const double width = fm.horizontalAdvance(s.text);
    s.x = area.left();
    // Alignment applies only when the whole text, from its start, fits; scrolled text is always
    // drawn from the left.
    if (s.first == 0 && width <= area.width()) {
        if (c_.Alignment == Align::Centre) s.x += (area.width() - width) / 2;
        else if (c_.Alignment == Align::Right) s.x += area.width() - width;
    }
    // The font's height is centred vertically in the text area.
    s.baseline = area.top() + (area.height() - fm.height()) / 2 + fm.ascent();
    return s;
}

double Field::xAt(const Shown& s, const QFontMetricsF& fm, std::size_t pos) const {
    // Positions outside the drawn part map to its edges.
    pos = std::clamp(pos, s.first, s.end);
    return s.x + fm.horizontalAdvance(qstr(std::u16string_view(buffer_.text()).substr(s.first, pos - s.first)));
}

// The text, and while the field has the focus its selection in the highlight colours.
void Field::paintText(QPainter& p, const Shown& s, const QFontMetricsF& fm) {
    const QRectF area = textArea();
    const bool selection = buffer_.hasSelection() && hasFocus();
    // The selection's edges are measured only when a selection is drawn.
    const double a = selection ? xAt(s, fm, buffer_.selectionStart()) : 0, b = selection ? xAt(s, fm, buffer_.selectionEnd()) : 0;
    p.setClipRect(area);
    p.setFont(font_);
    if (selection) p.fillRect(QRectF(a, area.top(), b - a, area.height()), palette().color(QPalette::Highlight));
    p.setPen(qcolor(c_.foreColor()));
    p.drawText(QPointF(s.x, s.baseline), s.text);
    // The text is drawn twice: once in the field's colour, then again clipped to the selection in
    // the highlight's text colour.
    if (selection) {
        p.save();
        p.setClipRect(QRectF(a, area.top(), b - a, area.height()).intersected(area));
        p.setPen(palette().color(QPalette::HighlightedText));
        p.drawText(QPointF(s.x, s.baseline), s.text);
        p.restore();
    }
}

void Field::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    setFocus(Qt::MouseFocusReason);
    const std::u16string& t = buffer_.text();
    const QFontMetricsF fm(font_);
    const std::size_t first = firstShown();
    const QRectF area = textArea();
    // At most kShortText characters from the first shown are measured to decide on centring, which
    // matches the centred case in shown().
    const QString all = qstr(std::u16string_view(t).substr(first, std::min<std::size_t>(t.size() - first, kShortText)));
    double x = area.left();
    const double width = fm.horizontalAdvance(all);
    if (first == 0 && width <= area.width() && c_.Alignment == Align::Centre) x += (area.width() - width) / 2;
    std::size_t pos = first;
    // The walk stops at the first character whose middle lies right of the click, so a click on a
    // character's right half puts the cursor after it. For example, with x starting at 3 and
    // 10-pixel characters, a click at 9 gives position 1.
    while (pos < t.size() && pos - first < kShortText) {
        const double w = fm.horizontalAdvance(QChar(t[pos]));
        if (e->position().x() < x + w / 2) break;
        x += w;
        ++pos;
    }
    // With Shift held, the selection is extended to the new position instead of being dropped.
    buffer_.moveTo(pos, e->modifiers() & Qt::ShiftModifier);
    update();
}

void Field::mouseDoubleClickEvent(QMouseEvent* e) {
    // A double click selects the whole text, not a word.
    if (e->button() == Qt::LeftButton) selectAll();
}

}  // namespace smk::qt
