// SPDX-License-Identifier: GPL-3.0-or-later
#include "clicks.h"

#include <QApplication>
#include <QEvent>

namespace smk::qt {

// Qt delivers the second press of a double click to widgets as a double-click event, which buttons
// and windows would take as a press; its release then finds nothing pressed and clicks nothing.
bool DoubleClickFilter::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick && o->isWidgetType()) return true;
    return QObject::eventFilter(o, e);
}

void ignoreDoubleClicks() {
    static DoubleClickFilter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new DoubleClickFilter(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace smk::qt
