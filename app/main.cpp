/*
 * Starts the program. The command line is read before any window exists; --help, --version and
 * argument errors are answered on the standard streams. Only then are the application, the Russian
 * translations and the main window set up, and the optional file is opened.
 */
#include "FormLook.h"
#include "FormTexts.h"
#include "MainWindow.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

namespace {

QStringList ArgumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    // Each argument is decoded from the local 8-bit encoding; argv[0] is kept because the parser
    // takes the first argument as the program name.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Not the display name: Qt would append that to every window title.
    QApplication::setApplicationName(quizmelt::kApplicationTitle);
    QApplication::setApplicationVersion(QStringLiteral(QUIZMELT_VERSION));

    // Read before the window system is touched, so --help works without a display.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Converts quiz tasks written as plain text into Examora test documents."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A file to open at start: task text, a GIFT bank (*.gift) or an Examora test document (*.xml)."),
                                 QStringLiteral("[FILE]"));
    // A second file is refused as well as a parser error: "quizmelt a b" parses cleanly, leaving
    // errorText empty, so the fixed message is shown.
    if (!parser.parse(ArgumentsOf(argc, argv)) || parser.positionalArguments().size() > 1) {
        const QString problem = parser.errorText().isEmpty()
                                    ? QStringLiteral("at most one FILE can be opened")
                                    : parser.errorText();
        std::fprintf(stderr, "quizmelt: %s\n", qPrintable(problem));
        // Misuse exits with 2, while help and version exit with 0.
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        QString help = parser.helpText();
        // With no application object yet, the usage line names the program by a placeholder, which
        // is replaced here.
        help.replace(QStringLiteral("<executable_name>"), QStringLiteral("quizmelt"));
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("quizmelt %s\n", QUIZMELT_VERSION);
        return 0;
    }

    QApplication application(argc, argv);
    QApplication::setWindowIcon(quizmelt::ProgramIcon());
    quizmelt::InstallWindowTranslations();
    quizmelt::TForm1 Form1;
    Form1.show();
    // Only one positional argument can remain here, since more were refused above.
    if (!parser.positionalArguments().isEmpty())
        Form1.OpenGivenFile(parser.positionalArguments().constFirst());
    return application.exec();
}
