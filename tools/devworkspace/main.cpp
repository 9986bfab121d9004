// Writes a small workspace for the developer windows into the folder given
// as argument; start the developer host with its settings file.

#include "tools/devworkspace/DevWorkspace.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: kov_devworkspace <folder>\n";
        return 2;
    }
    QString error;
    const QString ini = kov::tools::DevWorkspace::write(args.at(1), &error);
    if (ini.isEmpty()) {
        err << error << '\n';
        return 1;
    }
    out << ini << '\n';
    return 0;
}
