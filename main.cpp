// Smekalka: nine thinking exercises for young children.
#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <QTranslator>
#include <cstring>
#include <map>
#include <string_view>

#include "runtime/qt/host.h"
#include "runtime/qt/pictures.h"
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
// Russian where the locale is Russian; every other text goes on to Qt unchanged.
class CommandLineTexts : public QTranslator {
public:
    bool isEmpty() const override { return !russian(); }
    QString translate(const char* context, const char* source, const char*, int) const override {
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
        if (!russian() || std::strcmp(context, "QCommandLineParser") != 0) return {};
        const auto it = ru.find(source);
        return it == ru.end() ? QString() : QString::fromUtf8(it->second);
    }
};

// --help and --version only print: they are answered on Qt's minimal platform, without a window
// system, so that they work on a console with no display (--help-all still lists Qt's options).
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("smekalka"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SMK_VERSION));
    if (onlyPrints(argc, argv)) qputenv("QT_QPA_PLATFORM", "minimal");
    QApplication app(argc, argv);

    CommandLineTexts texts;
    QCoreApplication::installTranslator(&texts);
    QCommandLineParser parser;
    parser.setApplicationDescription(said("Nine thinking exercises for young children, in Russian.",
                                          "Девять заданий на смекалку для детей младшего возраста."));
    parser.addHelpOption();
    parser.addVersionOption();
    // The program's own options, one line each, read after process() with parser.isSet(...).
    const auto fullScreen = addOption(parser, {"fullscreen"}, "Start full screen, the screen scaled to fill it (F11 switches).",
                                      "Открыть во весь экран, задание растянуто по экрану (F11 переключает).");
    const auto voice = addOption(parser, {"voice"}, "Read the instructions and verdicts aloud, in Russian, through speech-dispatcher.",
                                 "Читать вслух задания и ответы программы (через speech-dispatcher).");
    parser.process(app);  // prints and ends the program for --help, --version and errors
    QCoreApplication::removeTranslator(&texts);

    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.smekalka.Smekalka"));
    QApplication::setWindowIcon(smk::qt::programIcon(*smk::screens::program().icon));
    return smk::qt::runProgram(smk::screens::program(), parser.isSet(fullScreen), parser.isSet(voice));
}
