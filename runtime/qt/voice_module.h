// SPDX-License-Identifier: GPL-3.0-or-later
// Between the program and its voice module (smekalka-voice.so, built from voice_module.cpp): the
// module holds everything only --voice needs (Qt TextToSpeech, and through it D-Bus), so that a
// start without --voice loads none of it. The program opens the module when the voice starts.
#pragma once

#include <QString>
#include <QStringList>

namespace smk::qt {

// The speech service, connected and with a voice chosen; used on the thread that opened it.
class VoiceEngine {
public:
    virtual ~VoiceEngine() = default;
    virtual void stop() = 0;                     // cuts off what is being said
    virtual void say(const QString& words) = 0;  // says the words (not empty)
};

// The module's one entry point, by this name: connects to the speech service and picks, among its
// Russian voices, the one `choose` picks by name (-1 for none). Null where it cannot speak, with
// `why` said in a few words.
using OpenVoice = VoiceEngine* (*)(int (*choose)(const QStringList& names), QString* why);
inline constexpr const char* kOpenVoice = "smk_open_voice";

}  // namespace smk::qt
