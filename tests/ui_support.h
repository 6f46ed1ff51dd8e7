// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the in-process window tests: the real windows, offscreen.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/live.h"
#include "runtime/qt/host.h"
#include "runtime/qt/widgets.h"
#include "screens/screens.h"

namespace smk::test {

// The program started as `main` starts it, without running the event loop.
struct Program {
    qt::QtHost host;
    App app{host, screens::program()};
    Program();

    Screen& screen(std::string_view name) { return *app.find(name); }
    qt::ScreenWindow* window(std::string_view name) { return host.window(app, name); }
    // Opens an exercise through its menu button, as a child does.
    Screen& open(std::string_view name);
    QPushButton* button(std::string_view screen, std::string_view control);
    qt::Field* field(std::string_view screen, std::string_view control);
    // Clicks at the centre of a graphical control, through the window's mouse events.
    void clickControl(std::string_view screen, std::string_view control, int index = kNoIndex);
    // Clicks at a point of a window, in twips.
    void clickAt(std::string_view screen, std::int32_t x, std::int32_t y);
    bool visible(std::string_view screen, std::string_view control, int index = kNoIndex);
    std::u16string caption(std::string_view screen, std::string_view control, int index = kNoIndex);
    // The picture a control shows now (its table row's `Picture` is the one it starts with).
    const Asset* picture(std::string_view screen, std::string_view control, int index = kNoIndex);
    // A control's row in its screen's table.
    const Control& control(std::string_view screen, std::string_view control, int index = kNoIndex);
    // What a child can change on a screen, control by control, to compare before and after.
    struct Seen {
        bool visible;
        std::u16string caption;
        const Asset* picture;
        std::u16string text;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::vector<Seen> snapshot(std::string_view screen);
    std::vector<std::string> visibleScreens();
};

// The widget a press at `pt` of a window reaches, as on a desktop, and the point in its own coordinates.
std::pair<QWidget*, QPoint> widgetAt(QWidget* window, QPoint pt);
// Types text one character at a time, as key events (QTest::keyClicks aborts on Cyrillic).
void typeText(QWidget* w, const QString& text);
QString q(std::u16string_view s);
// «Выход» pressed by the keyboard has put its question: Escape answers it, and the program stays.
void stayAtTheExitQuestion(const Program& p);
// The widget rendered at a device pixel ratio.
QImage render(QWidget* w, qreal dpr = 1.0);
// The colour of the pixel of a rendered image (at its own device pixel ratio) that holds a point
// given in twips.
QColor pixelAt(const QImage& img, double x, double y);
// The device pixels of an image rendered at `dpr` that a control's rectangle touches.
QRect deviceRect(const Control& c, qreal dpr);

}  // namespace smk::test
