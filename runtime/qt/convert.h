// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions from the core's values to Qt's: texts (UTF-16, as the core keeps them) and colours.
#pragma once

#include <QColor>
#include <QString>
#include <string_view>

#include "runtime/model.h"

namespace smk::qt {

inline QString qstr(std::u16string_view s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// A fixed or system colour as the colour it stands for.
inline QColor qcolor(Colour c) {
    const Rgb rgb = resolve(c);
    return {rgb.r, rgb.g, rgb.b};
}

}  // namespace smk::qt
