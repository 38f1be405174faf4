#include "FormTexts.h"
#include "Pictures.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Not the display name: Qt would append that to every window title.
    QApplication::setApplicationName(quizmelt::kApplicationTitle);
    QApplication::setWindowIcon(quizmelt::ProgramIcon());
    quizmelt::TForm1 Form1;
    Form1.show();
    return application.exec();
}
