// SPDX-License-Identifier: GPL-3.0-or-later
// The program's voice (--voice): says the words the runtime chooses through the desktop's speech
// service (speech-dispatcher, through Qt TextToSpeech) in a Russian voice. Qt TextToSpeech is reached
// through the voice module (voice_module.h), loaded only when the voice starts. The engine lives on
// a thread of its own: connecting to the service takes seconds and each utterance a round trip to
// it, and neither may delay a click or a repaint. Where there is no service or no Russian voice, one line
// on stderr says so, the program is told once (`silenced`) and it stays silent.
#pragma once

#include <QStringList>
#include <functional>
#include <string_view>

class QObject;
class QThread;

namespace smk::qt {

class Speaker;

class Speech {
public:
    // Starts connecting on the voice's own thread and returns at once. `silenced` runs once, on this
    // thread, if the voice turns out unable to speak.
    explicit Speech(std::function<void()> silenced = {});
    ~Speech();
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    // Cuts off what is being said and says `words`; empty words only stop. Words said before the
    // service is ready wait for it, the latest only.
    void say(std::u16string_view words);

private:
    QObject* here_;  // on this thread: where `silenced` is run, never after the voice has gone
    QThread* thread_;
    Speaker* speaker_;  // lives on thread_
};

// Which of the Russian voices the service offers to use, by their names: a voice of a synthesizer
// of its own (RHVoice's "Anna", "Elena") before espeak-ng's, which are named after the language
// ("Russian", and "Russian+Max" for its variants); among espeak-ng's, the plain one. -1 for none.
int preferredVoice(const QStringList& names);

}  // namespace smk::qt
