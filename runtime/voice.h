// SPDX-License-Identifier: GPL-3.0-or-later
// What the program says aloud, for children who cannot read yet: the words for each event. The
// runtime hands them to its host (Host::say); how they are spoken is the host's business. Nothing
// said gives an answer away before the child has chosen it.
#pragma once

#include <string>
#include <string_view>

#include "model.h"

namespace smk {
class Screen;
}

namespace smk::voice {

// What a screen says each time it is shown: its instructions in reading order (top to bottom, then
// left to right), each text once. A screen without instructions (the menu) says nothing, so that
// what was being said stops.
std::u16string opening(const Screen& screen);

// What a click on `control`, which has no handler, says: an instruction its text again; any other
// control nothing.
std::u16string clicked(const Screen& screen, int control);

// What is said once the handler row `h` has run: what its row tells (Handler::told: the pair a
// filled blank completes, «медведь — берлога»); or the verdict its feedback label now shows, read as
// words ("П р а в и л ь н о" is «Правильно»); otherwise nothing. Every text is spelt for speech
// (runtime/spoken.h).
std::u16string answered(const Screen& screen, const Handler& h);

// The window's title when the voice cannot speak (no speech service, or none with a Russian voice):
// the title shown, and why the program is silent, for the adult who asked for the voice to read once.
std::u16string silentTitle(std::u16string_view title);

}  // namespace smk::voice
