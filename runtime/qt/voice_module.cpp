// SPDX-License-Identifier: GPL-3.0-or-later
// The voice module: the speech service (speech-dispatcher) through Qt TextToSpeech. See voice_module.h.
#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>
#include <memory>

#include "voice_module.h"

namespace smk::qt {
namespace {

// The name of Qt's speech-dispatcher plugin, checked against the engines Qt finds and then used to
// create the engine.
const QString kEngine = QStringLiteral("speechd");  // Qt's plugin for speech-dispatcher

// Owns the QTextToSpeech engine and forwards stop and say to it, so the connection to the service
// lasts exactly as long as the object that open returns.
class TextToSpeech : public VoiceEngine {
public:
    explicit TextToSpeech(std::unique_ptr<QTextToSpeech> engine) : engine_(std::move(engine)) {}
    void stop() override { engine_->stop(); }
    void say(const QString& words) override { engine_->say(words); }

private:
    std::unique_ptr<QTextToSpeech> engine_;
};

// Each check that fails writes its reason to `why` and returns null, and the unique_ptr then frees
// the engine.
VoiceEngine* open(int (*choose)(const QStringList&), QString* why) {
    if (!QTextToSpeech::availableEngines().contains(kEngine)) {
        *why = QStringLiteral("Qt's speech-dispatcher plugin is not installed (qt6-speech-speechd-plugin)");
        return nullptr;
    }
    auto engine = std::make_unique<QTextToSpeech>(kEngine);
    if (engine->state() == QTextToSpeech::Error) {
        QString reason = engine->errorString().trimmed();  // the plugin's own words: "Found no modules …"
        // The full stop is dropped so that the plugin's reason can end the sentence built below.
        if (reason.endsWith(u'.')) reason.chop(1);
        *why = QStringLiteral("the speech service (speech-dispatcher) cannot speak") +
               (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
        return nullptr;
    }
    QList<QVoice> voices;
    // Only the first Russian locale listed is used: setLocale makes availableVoices list that
    // locale's voices, and the loop breaks after it. With no Russian locale, `names` is empty and
    // `choose` is expected to give -1.
    for (const QLocale& l : engine->availableLocales()) {
        if (l.language() != QLocale::Russian) continue;
        engine->setLocale(l);
        for (const QVoice& v : engine->availableVoices())
            if (v.locale().language() == QLocale::Russian) voices.append(v);
        break;
    }
    QStringList names;
    for (const QVoice& v : voices) names.append(v.name());
    const int chosen = choose(names);
    if (chosen < 0) {
        *why = QStringLiteral("the speech service has no Russian voice (install speech-dispatcher-espeak-ng)");
        return nullptr;
    }
    // `names` was built from `voices` in the same order, so the chosen index names the same voice
    // here.
    engine->setVoice(voices[chosen]);
    return new TextToSpeech(std::move(engine));
}

}  // namespace
}  // namespace smk::qt

// extern "C" keeps the symbol unmangled so the program can find it by kOpenVoice; the engine comes
// from new, and the caller owns it.
extern "C" Q_DECL_EXPORT smk::qt::VoiceEngine* smk_open_voice(int (*choose)(const QStringList&), QString* why) {
    return smk::qt::open(choose, why);
}
