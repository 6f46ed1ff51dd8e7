// SPDX-License-Identifier: GPL-3.0-or-later
// The voice end to end: a private speech-dispatcher (espeak-ng, sound sent to ALSA's null device)
// receives the words of the real program, exactly; and the choice among the Russian voices offered.
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextToSpeech>
#include <QtTest>

#include "runtime/live.h"
#include "runtime/voice.h"
#include "runtime/qt/host.h"
#include "runtime/qt/speech.h"
#include "screens/screens.h"

using namespace smk;

class SpeechTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QProcess service_;

    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QString log() const {
        QFile f(path("speech-dispatcher.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Starts speech-dispatcher with a configuration of its own in the temporary folder; skips the
    // test, saying why, where it cannot.
    bool startService() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
        if (program.isEmpty()) return skip("speech-dispatcher is not installed");
        if (!QTextToSpeech::availableEngines().contains(QStringLiteral("speechd")))
            return skip("Qt's speech-dispatcher plugin (qt6-speech-speechd-plugin) is not installed");
        if (!QFile::exists(QStringLiteral("/usr/lib/speech-dispatcher-modules/sd_espeak-ng")))
            return skip("speech-dispatcher's espeak-ng module is not installed");
        QDir(dir_.path()).mkpath(QStringLiteral("modules"));
        QFile(path("modules/espeak-ng.conf")).open(QIODevice::WriteOnly);
        QFile conf(path("speechd.conf"));
        conf.open(QIODevice::WriteOnly);
        conf.write("LogLevel 5\n"  // the text received and what goes to the module is logged at 5 only
                   "AudioOutputMethod \"alsa\"\n"
                   "AudioALSADevice \"null\"\n"
                   "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
                   "DefaultModule espeak-ng\n");
        conf.close();
        // It ends by itself 30 s after its last client has gone, should this test not end it.
        service_.start(program, {QStringLiteral("--run-single"), QStringLiteral("--timeout"), QStringLiteral("30"),
                                 QStringLiteral("--config-dir"), dir_.path(), QStringLiteral("--log-dir"), dir_.path(),
                                 QStringLiteral("--socket-path"), path("speechd.sock"),
                                 QStringLiteral("--pid-file"), path("speechd.pid")});
        if (!service_.waitForStarted(5000)) return skip("speech-dispatcher does not start");
        QDeadlineTimer deadline(10000);
        while (!QFile::exists(path("speechd.sock")) && !deadline.hasExpired()) QTest::qWait(50);
        if (!QFile::exists(path("speechd.sock"))) return skip("speech-dispatcher opens no socket");
        qputenv("SPEECHD_ADDRESS", ("unix_socket:" + path("speechd.sock")).toLocal8Bit());
        return true;
    }
    bool skip(const char* why) {
        skipped_ = why;
        return false;
    }
    const char* skipped_ = nullptr;

    // The words reached the service as one message, and went on to the espeak-ng module.
    bool received(const QString& words) const { return log().contains(QStringLiteral("Queueing message |") + words + u'|'); }
    bool spoken(const QString& words) const {
        return log().contains(QStringLiteral("Command sent to output module: |<speak>") + words + QStringLiteral("</speak>|"));
    }

private slots:
    // With no speech service to reach, the window's title says so once, on the screen then shown,
    // and the next screen has its own title again; the program goes on, silent.
    void silentVoiceIsToldInTheTitle() {
        qputenv("SPEECHD_ADDRESS", ("unix_socket:" + path("nothing-here.sock")).toLocal8Bit());
        qt::QtHost host;
        host.giveVoice();
        App app(host, screens::program());
        app.start();
        QWidget* window = host.programWindow();
        const QString silent = QString::fromStdU16String(voice::silentTitle(u"Главное меню"));
        QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), silent, 20000);
        Screen& menu = *app.find("Main");
        menu.click(menu.def().find("Command7"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Задание 7"));
        qunsetenv("SPEECHD_ADDRESS");
    }

    void cleanupTestCase() {
        if (service_.state() != QProcess::NotRunning) {
            service_.terminate();
            if (!service_.waitForFinished(5000)) service_.kill();
        }
    }

    // Exercise 7 opened with its task button, then its right tile for the first board: the
    // instruction reaches the service, and the letter-spaced verdict arrives as the word, exactly.
    void rightAnswerReachesTheService() {
        if (!startService()) QSKIP(skipped_);
        qt::QtHost host;
        host.giveVoice();
        App app(host, screens::program());
        app.start();
        Screen& menu = *app.find("Main");
        menu.click(menu.def().find("Command7"));
        const QString instruction = QStringLiteral(
            "Догадайся, какой из шести предложенных рисунков должен быть в пустой клеточке в каждом из трёх случаев");
        QTRY_VERIFY_WITH_TIMEOUT(received(instruction), 30000);
        Screen& board = *app.find("FrmZ7");
        board.click(board.def().find("Image6"));
        QTRY_VERIFY_WITH_TIMEOUT(spoken(QStringLiteral("Правильно")), 10000);
        QVERIFY(!log().contains(QStringLiteral("П р а в")));
    }

    void preferredVoice_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("chosen");
        QTest::newRow("espeak-ng's plain voice before its variants")
            << QStringList{QStringLiteral("Russian+Adam"), QStringLiteral("Russian"), QStringLiteral("Russian+Max")} << 1;
        QTest::newRow("another synthesizer's voice before espeak-ng's")
            << QStringList{QStringLiteral("Russian"), QStringLiteral("Anna"), QStringLiteral("Elena")} << 1;
        QTest::newRow("only variants: the first") << QStringList{QStringLiteral("Russian+Max"), QStringLiteral("Russian+Anna")} << 0;
        QTest::newRow("no voice") << QStringList{} << -1;
    }
    void preferredVoice() {
        QFETCH(QStringList, names);
        QFETCH(int, chosen);
        QCOMPARE(qt::preferredVoice(names), chosen);
    }
};

QTEST_MAIN(SpeechTest)
#include "speech_test.moc"
