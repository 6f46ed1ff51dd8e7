// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QMetaObject>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>
#include <cstdio>
#include <optional>

namespace smk::qt {

namespace {
const QString kEngine = QStringLiteral("speechd");  // Qt's plugin for speech-dispatcher

bool silent(const char* why) {
    std::fprintf(stderr, "smekalka: --voice: %s; the program runs silent\n", why);
    return false;
}

bool espeakNamed(const QString& name) { return name.startsWith(QLatin1String("Russian"), Qt::CaseInsensitive); }
}  // namespace

int preferredVoice(const QStringList& names) {
    int plain = -1, variant = -1;
    for (int i = 0; i < names.size(); ++i) {
        if (!espeakNamed(names[i])) return i;
        if (names[i].compare(QLatin1String("Russian"), Qt::CaseInsensitive) == 0) {
            if (plain < 0) plain = i;
        } else if (variant < 0) {
            variant = i;
        }
    }
    return plain >= 0 ? plain : variant;
}

// The engine and what waits for it, on the voice's thread.
class Speaker : public QObject {
public:
    // `silenced` runs in `there`'s thread if the voice cannot speak.
    Speaker(QObject* there, std::function<void()> silenced) : there_(there), silenced_(std::move(silenced)) {}

    void open() {
        if (!connect()) {
            failed_ = true;
            pending_.reset();
            if (silenced_) QMetaObject::invokeMethod(there_, silenced_, Qt::QueuedConnection);
            return;
        }
        ready_ = true;
        if (pending_) say(*pending_);
        pending_.reset();
    }

    void say(const QString& words) {
        if (failed_) return;
        if (!ready_) {
            pending_ = words;
            return;
        }
        engine_->stop();  // at once, whatever the engine believes it is doing
        if (!words.isEmpty()) engine_->say(words);
    }

private:
    // The engine of the speech service with a Russian voice chosen; false, with the line on stderr, where none.
    bool connect() {
        if (!QTextToSpeech::availableEngines().contains(kEngine))
            return silent("Qt's speech-dispatcher plugin is not installed (qt6-speech-speechd-plugin)");
        engine_ = new QTextToSpeech(kEngine, this);
        if (engine_->state() == QTextToSpeech::Error) {
            QString why = engine_->errorString().trimmed();  // the plugin's own words: "Found no modules …"
            if (why.endsWith(u'.')) why.chop(1);
            return silent(("the speech service (speech-dispatcher) cannot speak" +
                           (why.isEmpty() ? QString() : QStringLiteral(": ") + why))
                              .toLocal8Bit()
                              .constData());
        }
        QList<QVoice> voices;
        for (const QLocale& l : engine_->availableLocales()) {
            if (l.language() != QLocale::Russian) continue;
            engine_->setLocale(l);
            for (const QVoice& v : engine_->availableVoices())
                if (v.locale().language() == QLocale::Russian) voices.append(v);
            break;
        }
        QStringList names;
        for (const QVoice& v : voices) names.append(v.name());
        const int chosen = preferredVoice(names);
        if (chosen < 0) return silent("the speech service has no Russian voice (install speech-dispatcher-espeak-ng)");
        engine_->setVoice(voices[chosen]);
        return true;
    }

    QObject* there_;
    std::function<void()> silenced_;
    QTextToSpeech* engine_ = nullptr;
    bool ready_ = false, failed_ = false;
    std::optional<QString> pending_;
};

Speech::Speech(std::function<void()> silenced)
    : here_(new QObject), thread_(new QThread), speaker_(new Speaker(here_, std::move(silenced))) {
    thread_->setObjectName(QStringLiteral("voice"));
    speaker_->moveToThread(thread_);
    QObject::connect(thread_, &QThread::finished, speaker_, &QObject::deleteLater);
    thread_->start(QThread::LowPriority);
    QMetaObject::invokeMethod(speaker_, [s = speaker_] { s->open(); }, Qt::QueuedConnection);
}

Speech::~Speech() {
    QMetaObject::invokeMethod(speaker_, [s = speaker_] { s->say(QString()); }, Qt::QueuedConnection);
    thread_->quit();
    // A service that is still being reached may hold the thread a while; the program does not wait
    // for it to end, and the thread ends with the process.
    if (thread_->wait(QDeadlineTimer(1000))) {
        delete thread_;
        delete here_;  // with what the voice had still to tell
    }
}

void Speech::say(std::u16string_view words) {
    QString text = QString::fromUtf16(words.data(), static_cast<qsizetype>(words.size()));
    QMetaObject::invokeMethod(speaker_, [s = speaker_, text] { s->say(text); }, Qt::QueuedConnection);
}

}  // namespace smk::qt
