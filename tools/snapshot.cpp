// SPDX-License-Identifier: GPL-3.0-or-later
// Renders a screen of the program offscreen to PNG, optionally after clicks and typing.
//
// usage: snapshot [--scale N] [--out FILE.png] SCREEN [ACTION ...]
//   SCREEN           Main, FrmZ1 ... FrmZ9 (shown as if opened from the menu)
//   click:NAME       click a control by name (NAME or NAME(INDEX))
//   at:X,Y           a pointer click at a point in twips
//   type:NAME=TEXT   type TEXT into a text field, one character at a time
//   key:KEY          a key where the keyboard is: Left, Right, Up, Down, Space, Enter, Tab, Backtab
//
// On the offscreen platform (the default) the tool gives it a virtual screen large enough for every
// window at the asked scale, so that no window is drawn smaller to fit; a QT_QPA_PLATFORM that names
// its own configfile (or another platform) is left as it is.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "screens/screens.h"
#include "runtime/qt/host.h"
#include "runtime/qt/widgets.h"

using namespace smk;

namespace {

int findControl(const ScreenDef& def, const std::string& spec) {
    auto open = spec.find('(');
    if (open == std::string::npos) return def.find(spec);
    return def.find(std::string_view(spec).substr(0, open), std::stoi(spec.substr(open + 1)));
}

// A configuration for the offscreen platform: one screen at 96 dpi, in device pixels, with room for
// the largest window of the program and its frame at `scale`. Null if the file cannot be written.
std::unique_ptr<QTemporaryFile> largeScreen(double scale) {
    std::int32_t width = 0, height = 0;
    for (const ScreenDef* s : screens::program().screens)
        if (s) width = std::max(width, s->ClientWidth), height = std::max(height, s->ClientHeight);
    const int w = static_cast<int>(std::ceil((width / 15.0 + 200) * scale));
    const int h = static_cast<int>(std::ceil((height / 15.0 + 200) * scale));
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/snapshot-XXXXXX.json"));
    if (!file->open()) return nullptr;
    const QString json = QStringLiteral(R"({"screens":[{"name":"snapshot","x":0,"y":0,"width":%1,"height":%2,)"
                                        R"("logicalDpi":96,"logicalBaseDpi":96}]})")
                             .arg(w)
                             .arg(h);
    file->write(json.toUtf8());
    file->flush();
    return file;
}

// A key pressed and released where the keyboard is: Left, Right, Up, Down, Space, Enter, Tab or Backtab.
bool pressKey(QWidget* window, const std::string& name) {
    static const std::pair<const char*, Qt::Key> keys[] = {
        {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},
        {"Space", Qt::Key_Space}, {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}, {"Backtab", Qt::Key_Backtab},
    };
    for (const auto& [n, k] : keys) {
        if (name != n) continue;
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        const QString text = k == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text), release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : window, &release);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scale = "1", out, screenName;
    std::vector<std::string> actions;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--scale" && i + 1 < argc) scale = argv[++i];
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (screenName.empty()) screenName = a;
        else actions.push_back(a);
    }
    if (screenName.empty()) {
        std::fprintf(stderr, "usage: snapshot [--scale N] [--out FILE.png] SCREEN [click:NAME | at:X,Y | type:NAME=TEXT | key:KEY ...]\n");
        return 2;
    }
    if (out.empty()) out = screenName + "@" + scale + "x.png";
    bool number = false;
    const double ratio = QByteArray::fromStdString(scale).toDouble(&number);
    if (!number || !(ratio > 0)) {
        std::fprintf(stderr, "snapshot: --scale must be a positive number\n");
        return 2;
    }
    std::unique_ptr<QTemporaryFile> screenConfig;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        screenConfig = largeScreen(ratio);
        qputenv("QT_QPA_PLATFORM", screenConfig ? "offscreen:configfile=" + screenConfig->fileName().toLocal8Bit()
                                                : QByteArray("offscreen"));
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::fromStdString(scale));
    QApplication qapp(argc, argv);

    qt::QtHost host;
    App app(host, screens::program());
    app.start();
    if (screenName != "Main") {
        if (!app.exists(screenName)) {
            std::fprintf(stderr, "snapshot: no screen %s\n", screenName.c_str());
            return 1;
        }
        app.showScreen(screenName);
        app.hideScreen("Main");
    }
    Screen& s = *app.find(screenName);
    qt::ScreenWindow* w = host.window(s);
    QCoreApplication::processEvents();

    for (const std::string& a : actions) {
        if (a.rfind("click:", 0) == 0) {
            int i = findControl(s.def(), a.substr(6));
            if (i < 0) { std::fprintf(stderr, "snapshot: no control %s\n", a.c_str() + 6); return 1; }
            s.click(i);  // as the mouse clicks it («Выход» ends at once)
        } else if (a.rfind("at:", 0) == 0) {
            auto comma = a.find(',');
            s.clickAt(std::stoi(a.substr(3, comma - 3)), std::stoi(a.substr(comma + 1)));
        } else if (a.rfind("type:", 0) == 0) {
            auto eq = a.find('=');
            int i = findControl(s.def(), a.substr(5, eq - 5));
            auto* f = qobject_cast<qt::Field*>(w->widget(i));
            if (!f) { std::fprintf(stderr, "snapshot: no text field %s\n", a.c_str() + 5); return 1; }
            for (QChar ch : QString::fromStdString(a.substr(eq + 1))) f->insert(QString(ch));
        } else if (a.rfind("key:", 0) == 0) {
            if (!pressKey(w, a.substr(4))) { std::fprintf(stderr, "snapshot: unknown key %s\n", a.c_str() + 4); return 1; }
        } else {
            std::fprintf(stderr, "snapshot: unknown action %s\n", a.c_str());
            return 2;
        }
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    if (!w->grab().save(QString::fromStdString(out))) {
        std::fprintf(stderr, "snapshot: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
