// SPDX-License-Identifier: GPL-3.0-or-later
// The program's screens. Each module in this folder defines its screen record, its control table
// in stored order (topmost first), its picture assets and its handler rows; the list of screens is
// SMK_SCREENS in CMakeLists.txt, from which the build writes program().
#pragma once

#include "runtime/model.h"

namespace smk::screens {

// The whole program: its screens, the menu first, and the butterfly icon of its windows.
const ProgramDef& program();
extern const Asset kWindowIcon;

}  // namespace smk::screens
