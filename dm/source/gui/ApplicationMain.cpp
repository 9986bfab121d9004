#include "dm/source/gui/ApplicationMain.h"

#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/util/MultipleRunDetector.h"

#include <QApplication>

namespace kov {
namespace dman {
namespace gui {

int applicationMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DataEditorWQ8D"));
    MessageDialog::initialize();
    MessageDialog::setEnabled(true);

    if (etc::MultipleRunDetector::multipleRun()) {
        MessageDialog::showErrorStatic(MessageDialog::Type::AlreadyRunning);
        return -1;
    }
    // No box may appear while the main window is built; it enables messages
    // again when it is done.
    MessageDialog::setEnabled(false);
    int result = 0;
    {
        MainWindow window(nullptr);
        window.setVisible(true);
        result = QApplication::exec();
    }
    return result;
}

} // namespace gui
} // namespace dman
} // namespace kov
