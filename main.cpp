// SPDX-License-Identifier: GPL-3.0-or-later
// Smekalka: nine thinking exercises for young children.
#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>

#include "runtime/qt/host.h"
#include "screens/screens.h"

namespace {

// The language of messages, as the locale says (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) is Russian.
bool russian() {
    const QStringList languages = QLocale::system().uiLanguages();
    return !languages.isEmpty() && QLocale(languages.first()).language() == QLocale::Russian;
}

// A text of the command line in the locale's language: Russian where it is Russian, else English.
QString said(const char* english, const char* russianText) {
    return QString::fromUtf8(russian() ? russianText : english);
}

// Qt's own texts of the command line (the usage line, headings, the built-in options, errors) in
// Russian; null for a text that has none.
const char* russianOf(std::string_view english) {
    static const std::map<std::string_view, const char*> ru{
        {"Usage: %1", "Запуск: %1"},
        {"[options]", "[параметры]"},
        {"Options:", "Параметры:"},
        {"Arguments:", "Аргументы:"},
        {"Displays help on commandline options.", "Показать эту справку."},
        {"Displays help including Qt specific options.", "Показать справку вместе с параметрами Qt."},
        {"Displays version information.", "Показать версию программы."},
        {"Unknown option '%1'.", "Неизвестный параметр «%1»."},
        {"Unknown options: %1.", "Неизвестные параметры: %1."},
        {"Missing value after '%1'.", "Не указано значение после «%1»."},
        {"Unexpected value after '%1'.", "Лишнее значение после «%1»."},
    };
    const auto it = ru.find(english);
    return it == ru.end() ? nullptr : it->second;
}

// Qt's own texts of the command line in Russian where the locale is Russian, once the application
// exists; every other text goes on to Qt unchanged.
class CommandLineTexts : public QTranslator {
public:
    bool isEmpty() const override { return !russian(); }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (!russian() || std::strcmp(context, "QCommandLineParser") != 0) return {};
        const char* text = russianOf(source);
        return text ? QString::fromUtf8(text) : QString();
    }
};

// --help and --version only print. Where the application has to answer them (--help-all, which lists
// Qt's options, or a command line with an error), it does so on Qt's minimal platform, without a
// window system, so that they work on a console with no display.
bool onlyPrints(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-h" || a == "--help" || a == "--help-all" || a == "-v" || a == "--version") return true;
    }
    return false;
}

// Adds an option of the program with its description in both languages; returns it for reading.
QCommandLineOption addOption(QCommandLineParser& parser, const QStringList& names,
                                               const char* english, const char* russianText) {
    QCommandLineOption option(names, said(english, russianText));
    parser.addOption(option);
    return option;
}

struct Options {
    QCommandLineOption fullScreen, voice;
};

// The command line the program understands: help, version and the program's own options.
Options describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(said("Nine thinking exercises for young children, in Russian.",
                                          "Девять заданий на смекалку для детей младшего возраста."));
    parser.addHelpOption();
    parser.addVersionOption();
    // The program's own options, one line each, read after process() with parser.isSet(...).
    return {addOption(parser, {"fullscreen"}, "Start full screen, the screen scaled to fill it (F11 switches).",
                      "Открыть во весь экран, задание растянуто по экрану (F11 переключает)."),
            addOption(parser, {"voice"}, "Read the instructions and verdicts aloud, in Russian, through speech-dispatcher.",
                      "Читать вслух задания и ответы программы (через speech-dispatcher).")};
}

// --help and --version answered before any application object exists: printing them opens no
// display and creates no runtime folder. An error on the command line, and --help-all with Qt's own
// options, are left to the application. Returns whether the command line was answered.
bool answeredAtOnce(int argc, char** argv) {
    if (!onlyPrints(argc, argv)) return false;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments) || parser.isSet(QStringLiteral("help-all"))) return false;
    if (parser.isSet(QStringLiteral("version"))) {
        const QString version = QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() + u'\n';
        std::fputs(version.toLocal8Bit().constData(), stdout);
        return true;
    }
    if (!parser.isSet(QStringLiteral("help"))) return false;
    // Qt's texts as the application would have them: the program's name as it was called, and
    // Russian where the locale is.
    QStringList lines = parser.helpText().split(u'\n');
    for (QString& line : lines) {
        line.replace(QLatin1String("<executable_name>"), arguments.first());
        if (!russian()) continue;
        if (line.startsWith(QLatin1String("Usage: "))) line = QString::fromUtf8(russianOf("Usage: %1")).arg(line.mid(7));
        for (const char* english : {"[options]", "Options:", "Arguments:", "Displays help on commandline options.",
                                    "Displays help including Qt specific options.", "Displays version information."})
            line.replace(QLatin1String(english), QString::fromUtf8(russianOf(english)));
    }
    std::fputs(lines.join(u'\n').toLocal8Bit().constData(), stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("smekalka"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SMK_VERSION));
    if (answeredAtOnce(argc, argv)) return 0;
    if (onlyPrints(argc, argv)) qputenv("QT_QPA_PLATFORM", "minimal");
    QApplication app(argc, argv);

    CommandLineTexts texts;
    QCoreApplication::installTranslator(&texts);
    QCommandLineParser parser;
    const Options options = describe(parser);
    parser.process(app);  // prints and ends the program for --help, --version and errors
    QCoreApplication::removeTranslator(&texts);

    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.smekalka.Smekalka"));
    // The window icon is the program window's own (its dialogs take it from it): set for the
    // application as well, it would be handed to the desktop twice as the window is created.
    return smk::qt::runProgram(smk::screens::program(), parser.isSet(options.fullScreen), parser.isSet(options.voice));
}
