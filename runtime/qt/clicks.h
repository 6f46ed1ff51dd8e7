// SPDX-License-Identifier: GPL-3.0-or-later
// Young children double-click everything. The second press of a double click is no click: not on
// the button or picture it lands on, nor on a screen that the first click has just opened. A third
// press starts a new click.
#pragma once

#include <QObject>

namespace smk::qt {

class DoubleClickFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// Installs the filter on the application once.
void ignoreDoubleClicks();

}  // namespace smk::qt
