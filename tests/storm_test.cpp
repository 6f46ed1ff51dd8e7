// SPDX-License-Identifier: GPL-3.0-or-later
// A storm of random input on the real windows, as a child gives it: clicks anywhere, double clicks,
// Tab and Shift+Tab, Space and Enter, arrow keys among the choices, close boxes, typing of every kind of text, huge pastes. After every
// event the rules that hold on every screen are checked. Seeded and reproducible.
//
// usage: storm_tests [--seeds 1,2,3] [--events N] [--verbose]
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <set>

#include "runtime/actions.h"
#include "screens/screens.h"
#include "runtime/qt/units.h"
#include "ui_support.h"

using namespace smk;
using namespace smk::test;

namespace {

// Most events that would end the program are passed over, so that a run goes deep into the exercises.
constexpr double kEndingKept = 0.1;

// What a caption says on its screen as feedback: nothing, praise, or the word for a wrong answer,
// as the screen's handler rows state them. Any other caption is a blank that an answer fills.
enum class Verdict { None, Praise, Wrong, NotAVerdict };
Verdict verdictOf(const ScreenDef& def, const std::u16string& s) {
    if (s.empty()) return Verdict::None;
    switch (def.verdictOf(s)) {
    case Answer::Right: return Verdict::Praise;
    case Answer::Wrong: return Verdict::Wrong;
    default: return Verdict::NotAVerdict;
    }
}
bool isVerdict(const ScreenDef& def, const std::u16string& s) { return verdictOf(def, s) != Verdict::NotAVerdict; }

struct Tracked {
    std::vector<LiveControl> initial, last;
    std::vector<bool> visibilityChanged, pictureChanged, blankFilled;
    std::map<int, QString> expectedText;  // per field
};

class Storm {
public:
    Storm(std::uint64_t seed, bool verbose) : rng_(seed), seed_(seed), verbose_(verbose) {}

    bool run(long events) {
        restart();
        for (event_ = 0; event_ < events; ++event_) {
            if (!step()) return false;
        }
        std::printf("seed %llu: %ld events, %d runs of the program, %ld answers changed a screen, %ld typed or pasted texts\n",
                    static_cast<unsigned long long>(seed_), events, runs_, substantive_, typed_);
        return true;
    }

private:
    // --- random helpers ------------------------------------------------------------------------
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

    QString randomText() {
        static const QString russian = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
        static const QString latin = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCXYZ");
        static const char16_t* words[] = {u"шар", u"заяц", u"дом", u"зонт", u"сыр", u"сумка", u"слон", u"гриб", u"рак", u"кошка",
                                          u"1", u"2", u"3", u"4", u"5", u"6", u"Шар", u"шар ", u"сыp"};
        QString t;
        const int kind = uniform(0, 9);
        const int n = uniform(1, 6);
        for (int i = 0; i < n; ++i) {
            switch (kind) {
            case 0: case 1: t += russian[uniform(0, int(russian.size()) - 1)]; break;
            case 2: t += latin[uniform(0, int(latin.size()) - 1)]; break;
            case 3: t += QChar(u'0' + uniform(0, 9)); break;
            case 4: t += QChar(u' '); break;
            case 5: t += QString::fromUcs4(std::u32string(1, char32_t(0x1F400 + uniform(0, 0x2FF))).data(), 1); break;
            case 6: t += QChar(char16_t(uniform(0, 31))); break;
            default: {
                const char16_t* w = words[uniform(0, int(std::size(words)) - 1)];
                t += QString::fromUtf16(w);
                i = n;
            }
            }
        }
        return t;
    }

    // --- the program ------------------------------------------------------------------------------
    void restart() {
        program_.reset();
        tracked_.clear();
        program_ = std::make_unique<Program>();
        ++runs_;
        track();
    }

    Screen& current() { return *program_->app.visible().front(); }
    qt::ScreenWindow* window() { return program_->host.window(current()); }

    void track() {
        for (std::size_t k = 0; k < program_->app.screens().size(); ++k) {
            Screen* s = program_->app.live(k);
            if (!s || tracked_.count(s)) continue;
            Tracked t;
            for (std::size_t i = 0; i < s->def().controls.size(); ++i) t.initial.push_back(s->state(int(i)));
            t.last = t.initial;
            t.visibilityChanged.assign(t.initial.size(), false);
            t.pictureChanged.assign(t.initial.size(), false);
            t.blankFilled.assign(t.initial.size(), false);
            for (std::size_t i = 0; i < s->def().controls.size(); ++i)
                if (s->def().controls[i].kind == Kind::TextBox) t.expectedText[int(i)] = QString();
            tracked_[s] = std::move(t);
        }
    }

    static bool isExit(QWidget* w) {
        auto* b = qobject_cast<qt::Button*>(w);
        return b && b->control().Caption == u"Выход";
    }
    qt::Field* focusedField() { return qobject_cast<qt::Field*>(QApplication::focusWidget()); }
    qt::Field* randomField() {
        std::vector<qt::Field*> fields;
        for (std::size_t i = 0; i < current().def().controls.size(); ++i)
            if (auto* f = qobject_cast<qt::Field*>(window()->widget(int(i)))) fields.push_back(f);
        return fields.empty() ? nullptr : fields[std::size_t(uniform(0, int(fields.size()) - 1))];
    }
    // What a field of the current screen should hold after the events so far.
    QString& expectedText(qt::Field* f) { return tracked_[&current()].expectedText[current().def().find(f->control().name)]; }

    // --- one event ----------------------------------------------------------------------------------
    // What an event did: `what` is empty when none was sent (an ending passed over, nothing to type
    // into). `second` is the screen a double click's second press reached.
    struct Sent {
        QString what;
        bool expectEnd = false;
        Screen* second = nullptr;
        bool textUnknown = false;  // after undo and redo, the field's text is read, not predicted
        bool secondPressActed = false;  // a double click's second press changed a screen or opened one
        QString fault = {};             // what went wrong while the event was given
    };

    bool step() {
        Screen* before = &current();
        const int r = uniform(0, 99);
        const Sent sent = r < 40 ? click()          // 40 in 100
                        : r < 46 ? doubleClick()    //  6
                        : r < 56 ? tab()            // 10
                        : r < 62 ? spaceOrEnter()   //  6
                        : r < 64 ? closeBox()       //  2
                        : r < 88 ? edit()           // 24
                        : r < 94 ? choiceKeys()     //  6
                                 : otherButton();   //  6
        if (sent.what.isEmpty()) return true;
        remember(sent.what);
        if (sent.secondPressActed) return failure("the second press of a double click acted as a click");
        if (!sent.fault.isEmpty()) return failure(sent.fault);
        if (!program_->app.ended()) QCoreApplication::processEvents();
        return check(before, sent.second ? sent.second : before, sent.expectEnd, sent.textUnknown);
    }

    // A point of the window. The height is drawn first, so that each seed keeps giving the storm it
    // is known by.
    QPoint anywhere() {
        QWidget* w = window();
        const int y = uniform(0, w->height() - 1);
        return {uniform(0, w->width() - 1), y};
    }

    // Most events that would end the program are passed over.
    bool passOver(bool ends) { return ends && !chance(kEndingKept); }

    // A click anywhere on the window.
    Sent click() { return clickAt(anywhere()); }
    Sent clickAt(QPoint pt) {
        auto [t, local] = widgetAt(window(), pt);
        Sent sent;
        sent.expectEnd = isExit(t);
        if (passOver(sent.expectEnd)) return {};
        sent.what = QString("click %1,%2").arg(pt.x()).arg(pt.y());
        QTest::mouseClick(t, Qt::LeftButton, {}, local);
        return sent;
    }

    // A double click: a click, then a second press that is a double click, which may reach another screen.
    Sent doubleClick() {
        const QPoint pt = anywhere();
        Sent sent = clickAt(pt);
        if (sent.what.isEmpty()) return {};
        sent.what.prepend("double ");
        if (!program_->app.ended()) {
            sent.second = &current();  // the first click may have opened another screen
            auto [t2, local2] = widgetAt(window(), pt);
            QCoreApplication::processEvents();
            const auto afterFirst = program_->snapshot(current().def().name);
            QTest::mouseDClick(t2, Qt::LeftButton, {}, local2);
            QTest::mouseRelease(t2, Qt::LeftButton, {}, local2);
            QCoreApplication::processEvents();
            // The second press counts for nothing: the screen and what it shows stay as the first left them.
            sent.secondPressActed = program_->app.ended() || &current() != sent.second || program_->snapshot(current().def().name) != afterFirst;
        }
        return sent;
    }

    Sent tab() {
        QWidget* f = QApplication::focusWidget() ? QApplication::focusWidget() : window();
        const bool back = chance(0.4);
        QTest::keyClick(f, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return {.what = back ? "Shift+Tab" : "Tab"};
    }

    // Space or Enter on whatever has the focus.
    Sent spaceOrEnter() {
        QWidget* f = QApplication::focusWidget();
        if (!f) return {};
        const Qt::Key key = chance(0.5) ? Qt::Key_Space : Qt::Key_Return;
        Sent sent;
        sent.expectEnd = isExit(f);
        if (passOver(sent.expectEnd)) return {};
        sent.what = key == Qt::Key_Space ? "Space" : "Enter";
        if (auto* field = qobject_cast<qt::Field*>(f)) {
            QTest::keyClick(field, Qt::Key_End);
            if (key == Qt::Key_Space) expectedText(field) += QChar(u' ');
        }
        QTest::keyClick(f, key);
        // «Выход» by keyboard asks first (unless the press was the second of a double press): most
        // times the child stays, by Escape; now and then leaves.
        sent.expectEnd = false;
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (!isExit(f)) sent.fault = "a question asked by another button than «Выход»";
            const bool leave = chance(kEndingKept);
            sent.what += leave ? " Выйти" : " Escape";
            if (leave) {
                for (QAbstractButton* b : question->buttons())
                    if (question->buttonRole(b) == QMessageBox::AcceptRole) b->click();
                sent.expectEnd = true;
            } else {
                QTest::keyClick(question, Qt::Key_Escape);
            }
            QCoreApplication::processEvents();
            if (QApplication::activeModalWidget() && !program_->app.ended()) sent.fault = "the question stayed open";
        }
        return sent;
    }

    // One to three arrow keys where the keyboard is, then half the time Space or Enter: the choices
    // of a screen taken by keyboard (in a field the arrows move its cursor).
    Sent choiceKeys() {
        static const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        QString what;
        for (int n = uniform(1, 3); n > 0; --n) {
            const Qt::Key k = arrows[uniform(0, 3)];
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window(), k);
            what += QString(k == Qt::Key_Left ? "Left " : k == Qt::Key_Right ? "Right " : k == Qt::Key_Up ? "Up " : "Down ");
        }
        Sent sent{.what = what.trimmed()};
        if (chance(0.5) && QApplication::focusWidget() == window()) {
            const bool space = chance(0.5);
            sent.what += QString(" (on %1) %2").arg(window()->selected()).arg(space ? "Space" : "Enter");
            QTest::keyClick(window(), space ? Qt::Key_Space : Qt::Key_Return);
        }
        return sent;
    }

    // The window's close box: the menu's ends the program.
    Sent closeBox() {
        Sent sent;
        sent.expectEnd = &current() == program_->app.find(program_->app.startScreen());
        if (passOver(sent.expectEnd)) return {};
        sent.what = "close";
        window()->close();
        return sent;
    }

    // Typing, pasting and deleting in a field: the focused one or any of the screen's.
    Sent edit() {
        qt::Field* f = chance(0.5) ? focusedField() : nullptr;
        if (!f) f = randomField();
        if (!f) return {};
        QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(2, f->height() / 2));
        QTest::keyClick(f, Qt::Key_End);
        QString& expected = expectedText(f);
        const int op = uniform(0, 19);
        if (op < 12) return type(f, expected);
        if (op < 15) return paste(f, expected);
        if (op < 17) {
            QTest::keyClick(f, Qt::Key_Backspace);
            if (!expected.isEmpty()) expected.chop(expected.size() > 1 && expected.back().isLowSurrogate() && expected[expected.size() - 2].isHighSurrogate() ? 2 : 1);
            return {.what = "Backspace"};
        }
        if (op < 18) {
            QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(f, Qt::Key_Delete);
            expected.clear();
            return {.what = "select all, Delete"};
        }
        QTest::keyClick(f, op == 18 ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        return {.what = op == 18 ? "undo" : "redo", .textUnknown = true};
    }

    // A random text typed one character (a surrogate pair: one key) at a time; the keys that type
    // nothing leave the field as it is.
    Sent type(qt::Field* f, QString& expected) {
        const QString t = randomText();
        for (int i = 0; i < t.size(); ++i) {
            const int n = t[i].isHighSurrogate() && i + 1 < t.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, t.mid(i, n), {});
            i += n - 1;
        }
        expected += qt::typable(t);
        ++typed_;
        return {.what = "type " + t};
    }

    // A paste, now and then of up to a megabyte; what is pasted is kept as it is.
    Sent paste(qt::Field* f, QString& expected) {
        const bool huge = chance(0.05);
        const QString t = huge ? QString(uniform(1, 1 << 20), QChar(u'ш')) + randomText() : randomText();
        QGuiApplication::clipboard()->setText(t);
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
        expected += t;
        ++typed_;
        return {.what = QString("paste %1 characters").arg(t.size())};
    }

    // A right-button or middle-button click: nothing.
    Sent otherButton() {
        const QPoint pt = anywhere();
        auto [t, local] = widgetAt(window(), pt);
        QTest::mouseClick(t, chance(0.5) ? Qt::RightButton : Qt::MiddleButton, {}, local);
        return {.what = "right click"};
    }

    void remember(const QString& what) {
        history_.push_back(QString("%1 on %2").arg(what, QString::fromUtf8(current().def().name.data(), current().def().name.size())));
        if (history_.size() > 12) history_.pop_front();
        if (verbose_) std::printf("%ld %s\n", event_, qPrintable(history_.back()));
    }

    bool failure(const QString& why) {
        std::fprintf(stderr, "storm: seed %llu, event %ld: %s\nlast events:\n", static_cast<unsigned long long>(seed_), event_, qPrintable(why));
        for (const QString& h : history_) std::fprintf(stderr, "  %s\n", qPrintable(h));
        return false;
    }

    // --- the rules ----------------------------------------------------------------------------------
    bool check(Screen* before, Screen* second, bool expectEnd, bool textUnknown) {
        if (program_->app.ended()) {
            if (!expectEnd) return failure("the program ended without «Выход» or the menu's close box");
            if (!program_->visibleScreens().empty()) return failure("a window is still visible after the end");
            restart();
            return true;
        }
        if (expectEnd) return failure("«Выход» did not end the program");
        const auto shown = program_->visibleScreens();
        if (shown.size() != 1) return failure(QString("%1 screens visible").arg(shown.size()));
        track();
        // The keyboard's selection is a visible choice of the screen, or none; while the screen has
        // the keyboard, it is on one.
        if (const int sel = window()->selected(); sel >= 0) {
            const Control& c = current().def().control(sel);
            if (c.Choice <= 0 || !current().state(sel).visible) return failure("the selection is on no visible choice");
        }
        if (QApplication::focusWidget() == window() && !window()->choosing())
            return failure("the screen has the keyboard with nothing selected");

        for (auto& [screen, t] : tracked_) {
            const auto& controls = screen->def().controls;
            bool substantive = false;
            std::vector<std::u16string> verdicts;
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const LiveControl& now = screen->state(int(i));
                LiveControl& was = t.last[i];
                const QString name = QString::fromUtf8(controls[i].name.data(), controls[i].name.size());
                if (now.visible != was.visible) {
                    if (t.visibilityChanged[i]) return failure(name + " changed its visibility back");
                    t.visibilityChanged[i] = true;
                    substantive = true;
                }
                if (now.picture != was.picture) {
                    if (t.pictureChanged[i] || !now.picture) return failure(name + " lost or changed a picture it was given");
                    t.pictureChanged[i] = true;
                    substantive = true;
                }
                if (now.caption != was.caption) {
                    if (t.blankFilled[i]) return failure(name + ": a filled blank changed");
                    if (isVerdict(screen->def(), now.caption) && isVerdict(screen->def(), was.caption)) {
                        verdicts.push_back(now.caption);
                    } else {
                        t.blankFilled[i] = true;
                        substantive = true;
                    }
                }
                if (controls[i].kind == Kind::TextBox) {
                    auto* f = qobject_cast<qt::Field*>(program_->host.window(*screen)->widget(int(i)));
                    if (f->text() != q(now.text)) return failure(name + ": the field shows another text than it holds");
                    if (textUnknown) t.expectedText[int(i)] = f->text();
                    if (f->text() != t.expectedText[int(i)]) return failure(name + ": the field does not hold what was typed");
                }
                was = now;
            }
            if ((substantive || !verdicts.empty()) && screen != before && screen != second)
                return failure("a screen changed that did not receive the event");
            for (const auto& v : verdicts) {
                if (substantive && verdictOf(screen->def(), v) == Verdict::Wrong) return failure("a wrong answer changed more than its feedback word");
            }
            if (substantive) ++substantive_;
        }
        return true;
    }

    std::mt19937_64 rng_;
    std::uint64_t seed_;
    bool verbose_;
    long event_ = 0;
    int runs_ = 0;
    long substantive_ = 0, typed_ = 0;
    std::unique_ptr<Program> program_;
    std::map<Screen*, Tracked> tracked_;
    std::deque<QString> history_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<std::uint64_t> seeds{1, 2, 3};
    long events = 1500;
    bool verbose = false;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--seeds" && i + 1 < args.size()) {
            seeds.clear();
            for (const QString& s : args[++i].split(',')) seeds.push_back(s.toULongLong());
        } else if (args[i] == "--events" && i + 1 < args.size()) {
            events = args[++i].toLong();
        } else if (args[i] == "--verbose") {
            verbose = true;
        }
    }
    QElapsedTimer clock;
    clock.start();
    int failed = 0;
    for (std::uint64_t seed : seeds) {
        Storm storm(seed, verbose);
        if (!storm.run(events)) ++failed;
    }
    std::printf("%d passed, %d failed\n", int(seeds.size()) - failed, failed);
    std::printf("%lld ms for %ld events\n", static_cast<long long>(clock.elapsed()), events * long(seeds.size()));
    return failed ? 1 : 0;
}
