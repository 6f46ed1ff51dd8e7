// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaObject>
#include <QThread>
#include <cstdio>
#include <memory>
#include <optional>

#include "voice_module.h"

namespace smk::qt {

namespace {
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
    // `silenced` runs in `there`'s thread if the voice cannot speak. The voice module is `module`.
    Speaker(QObject* there, std::function<void()> silenced, QString module)
        : there_(there), silenced_(std::move(silenced)), module_(std::move(module)) {}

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
    // The voice module opened and the engine of the speech service with a Russian voice chosen;
    // false, with the line on stderr, where none.
    bool connect() {
        QLibrary library(module_);
        const auto open = reinterpret_cast<OpenVoice>(library.resolve(kOpenVoice));
        if (!open)
            return silent(("the program's voice module cannot be loaded: " + library.errorString()).toLocal8Bit().constData());
        QString why;
        engine_.reset(open(preferredVoice, &why));  // the module stays loaded to the end
        return engine_ ? true : silent(why.toLocal8Bit().constData());
    }

    QObject* there_;
    std::function<void()> silenced_;
    QString module_;
    std::unique_ptr<VoiceEngine> engine_;
    bool ready_ = false, failed_ = false;
    std::optional<QString> pending_;
};

// Where the voice module is: installed in its folder beside the program's libraries, or, in a
// build tree, next to the executable.
QString voiceModule() {
    const QString dir = QCoreApplication::applicationDirPath();
    const QString installed = dir + QStringLiteral("/" SMK_VOICE_MODULE_DIR "/smekalka-voice.so");
    return QFileInfo::exists(installed) ? installed : dir + QStringLiteral("/smekalka-voice.so");
}

Speech::Speech(std::function<void()> silenced)
    : here_(new QObject), thread_(new QThread), speaker_(new Speaker(here_, std::move(silenced), voiceModule())) {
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
