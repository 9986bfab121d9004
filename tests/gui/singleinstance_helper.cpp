// The program as it starts, with every message box answered at once and its
// text printed, so that a test can run two copies side by side.

#include "dm/source/gui/ApplicationMain.h"
#include "dm/source/gui/MessageDialog.h"

#include <QMessageBox>

#include <cstdio>

int main(int argc, char *argv[])
{
    kov::dman::gui::MessageDialog::setAnswerer([](QMessageBox &box) {
        std::printf("%s\n", qPrintable(box.text()));
        std::fflush(stdout);
        return int(QMessageBox::Ok);
    });
    return kov::dman::gui::applicationMain(argc, argv);
}
