// SPDX-License-Identifier: GPL-3.0-or-later
#include "host.h"

#include <QApplication>
#include <QGuiApplication>

#include "accessible.h"
#include "clicks.h"
#include "convert.h"
#include "fonts.h"
#include "pictures.h"
#include "runtime/voice.h"
#include "units.h"

namespace smk::qt {

QtHost::QtHost() {
    installAccessibility();
    ignoreDoubleClicks();
    keyboard() = Keys{};  // a new program window: the keyboard not in use yet
    top_ = std::make_unique<ProgramWindow>();
}
QtHost::~QtHost() = default;

void QtHost::created(Screen& s) {
    if (windows_.empty()) {
        // The first screen: the window is shown first, the faces loaded while the desktop maps it.
        top_->setWindowIcon(programIcon(*s.app().program().icon));
        top_->open(s.def(), s.app().screens(), fullScreen_);
        loadFonts();
    }
    windows_[&s] = new ScreenWindow(s, top_->fitScale(s.def()), top_.get());
}

void QtHost::shown(Screen& s, bool) {
    if (ScreenWindow* w = window(s)) {
        top_->showPage(w, fullScreen_);
        pageShown(top_.get());
    }
}

void QtHost::hidden(Screen& s) {
    if (ScreenWindow* w = window(s)) top_->hidePage(w);
}

void QtHost::changed(Screen& s, int control) {
    ScreenWindow* w = window(s);
    if (!w || control < 0) return;
    w->update(w->rectOf(control).adjusted(-1, -1, 1, 1));
    w->controlChanged(control);
}

void QtHost::ended() {
    top_->hide();
    QCoreApplication::exit(0);
}

void QtHost::say(std::u16string_view words) {
    if (speech_) speech_->say(words);
}

void QtHost::announce(std::u16string_view words) { smk::qt::say(top_.get(), qstr(words)); }

void QtHost::giveVoice() {
    if (speech_) return;
    // Where the voice cannot speak, the adult who asked for it reads why in the window's title, once:
    // the next screen shown has its own title again.
    speech_ = std::make_unique<Speech>([w = top_.get()] {
        const QString title = w->windowTitle();
        w->setWindowTitle(qstr(voice::silentTitle(std::u16string(reinterpret_cast<const char16_t*>(title.utf16()),
                                                                 static_cast<std::size_t>(title.size())))));
    });
}

ScreenWindow* QtHost::window(const Screen& s) const {
    auto it = windows_.find(&s);
    return it == windows_.end() ? nullptr : it->second;
}

ScreenWindow* QtHost::window(App& app, std::string_view name) const {
    Screen* s = app.find(name);
    return s ? window(*s) : nullptr;
}

int runProgram(const ProgramDef& program, bool fullScreen, bool voice) {
    QtHost host;
    host.setFullScreen(fullScreen);
    if (voice) host.giveVoice();
    App app(host, program);
    app.start();
    return QApplication::exec();
}

}  // namespace smk::qt
