// SPDX-License-Identifier: GPL-3.0-or-later
// The two windowed controls: a push button and a single-line text field.
#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "convert.h"
#include "runtime/editing.h"
#include "runtime/model.h"

namespace smk::qt {

// The mark of what the keyboard reaches: a dark band and a light one around `r`, outside it with a
// gap, so that what it marks keeps every pixel of its own and the ring stands out on every
// background. `r` and the painter in the pixels of the widget that draws it; `scale` the scale the
// screen is drawn at (the ring grows with it, never thinner than 2 pixels a band).
void paintKeyboardRing(QPainter& p, const QRect& r, double scale);
// The part of a widget the ring around `r` covers.
QRect keyboardRingRect(const QRect& r, double scale);

class Button : public QPushButton {
    Q_OBJECT
public:
    Button(const Control& c, double scale, QWidget* parent);
    const Control& control() const { return c_; }
    // Places and draws the button for a window drawn at another scale.
    void setScale(double scale);
    // Whether the click being signalled comes from the pointer (not the keyboard or a screen reader).
    bool byPointer() const { return byPointer_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    // The parts of a button, each drawn in unscaled pixels within `r`.
    void paintFlatFace(QPainter& p, const QRect& r, bool down) const;
    void paintCaption(QPainter& p, const QRect& r, bool down) const;
    void paintFocusMark(QPainter& p, const QRect& r) const;

    const Control& c_;
    double scale_;
    bool byPointer_ = false;
};

// What typing may put into a field: smk::typable's printable characters (runtime/editing.h).
QString typable(const QString& t);

// A single-line text field: centred text in its font, any length, typing, deleting, selecting,
// cutting, copying, pasting, undo and redo. Each change is reported once by textChanged, with the new
// text in place. Only the part of the text around the cursor is ever measured or drawn.
class Field : public QWidget {
    Q_OBJECT
public:
    Field(const Control& c, double scale, QWidget* parent);
    const Control& control() const { return c_; }
    // Places the field and sizes its font for a window drawn at another scale.
    void setScale(double scale);

    QString text() const;
    void setText(const QString& t);
    void insert(const QString& t);
    void clear() { setText(QString()); }
    void selectAll();
    void setSelection(int start, int length);
    int cursorPosition() const { return static_cast<int>(buffer_.cursor()); }
    QString selectedText() const;
    void cut();
    void copy() const;
    void paste();
    void undo();
    void redo();
    QSize sizeHint() const override { return size(); }
    // Called after every change with the new contents, without copying them into a QString.
    void onChange(std::function<void(std::u16string_view)> f) { onChange_ = std::move(f); }

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void inputMethodEvent(QInputMethodEvent*) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery) const override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    void edited(bool changed);
    QRectF textArea() const;
    // The first character drawn, chosen so that the cursor stays in view.
    std::size_t firstShown() const;
    // The part of the text that is drawn, where it starts, and where a position of it lies.
    struct Shown {
        std::size_t first, end;
        QString text;
        double x, baseline;
    };
    Shown shown(const QFontMetricsF& fm) const;
    double xAt(const Shown& s, const QFontMetricsF& fm, std::size_t pos) const;
    void paintFrame(QPainter& p);
    void paintText(QPainter& p, const Shown& s, const QFontMetricsF& fm);

    const Control& c_;
    QFont font_;
    EditBuffer buffer_;
    mutable std::size_t scroll_ = 0;
    std::function<void(std::u16string_view)> onChange_;
};


}  // namespace smk::qt
