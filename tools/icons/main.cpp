// Draws the program's pictures into the resources folder given as argument.
// Rerun it after adding or changing a row of the icon table; tests/tools
// checks that the committed files match its output.

#include "tools/icons/IconTable.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: kov_icons <resources folder>\n";
        return 2;
    }
    QString error;
    if (!kov::tools::IconTable::writeAll(args.at(1), &error)) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
