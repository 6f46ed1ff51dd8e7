// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted session from start to «Выход», as the program runs it: the menu, every exercise opened,
// a few answers, back to the menu, and «Выход». Run with the leak checker by scripts/test-sanitized.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "screens/screens.h"
#include "runtime/actions.h"
#include "runtime/qt/host.h"
#include "runtime/qt/widgets.h"

using namespace smk;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int status = 0;
    {
        qt::QtHost host;
        App program(host, screens::program());
        program.start();
        // The button of a screen whose handler row runs `action` (on `target`, where given).
        auto button = [&](std::string_view screen, Action action, std::string_view target = {}) {
            Screen* s = program.find(screen);
            const int i = s->def().find(s->def().handlerRunning(action, target)->control);
            return qobject_cast<QPushButton*>(host.window(*s)->widget(i));
        };
        for (const ScreenDef* def : program.screens().subspan(1)) {
            button("Main", actions::open, def->name)->click();
            Screen* s = program.find(def->name);
            // Click every picture and label once, and type into every field.
            for (std::size_t i = 0; i < s->def().controls.size(); ++i) {
                const Control& c = s->def().controls[i];
                if (c.kind == Kind::Label || c.kind == Kind::Image) s->click(static_cast<int>(i));
                if (auto* f = qobject_cast<qt::Field*>(host.window(*s)->widget(static_cast<int>(i))))
                    f->insert(QStringLiteral("шар"));
            }
            QCoreApplication::processEvents();
            button(def->name, actions::menu)->click();
        }
        // «Выход» clicked with the mouse ends at once (by keyboard it would ask first).
        QTimer::singleShot(0, [&] { QTest::mouseClick(button("Main", actions::exit), Qt::LeftButton); });
        status = QApplication::exec();
    }
    return status;
}
