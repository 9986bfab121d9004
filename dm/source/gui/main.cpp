#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DataEditorWQ8D"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("MORVE Data Editor for WQ-8D"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
