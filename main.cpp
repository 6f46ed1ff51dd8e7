// Smekalka: nine thinking exercises for young children.
#include <QApplication>

#include "runtime/qt/host.h"
#include "runtime/qt/pictures.h"
#include "screens/screens.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("smekalka"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.smekalka.Smekalka"));
    QApplication::setWindowIcon(smk::qt::programIcon(*smk::screens::program().icon));
    return smk::qt::runProgram(smk::screens::program(), app.arguments().contains(QStringLiteral("--fullscreen")));
}
