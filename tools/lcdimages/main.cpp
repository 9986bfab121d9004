/*
 * Takes the resources folder as its one argument and writes the display images below it, returning
 * 2 for wrong usage and 1 for a failed write.
 */
#include "tools/lcdimages/LcdImageGenerator.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: kov_lcdimages <resources folder>\n";
        return 2;
    }
    QString error;
    if (!kov::tools::LcdImageGenerator::writeAll(args.at(1), &error)) {
        err << error << '\n';
        return 1;
    }
    return 0;
}
