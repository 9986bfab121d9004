// Writes the 28 C templates from the dictionary, the attribute tables and the
// bit-placement tables. Usage: ctemplategen <resources folder>
// Reads <resources>/bitplace/<category>.csv, writes <resources>/tmpl/.
#include "dm/source/ps/PsUtility.h"
#include "tools/ctemplates/CTemplateWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

// The exit status tells a calling script what happened: 2 for wrong arguments, 1 for a folder or
// file that could not be written, 0 once every category has its template. The loop stops at the
// first failure, and templates committed before it stay.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    // The program's own path counts as the first argument, so 2 means exactly one was given.
    if (app.arguments().size() != 2) {
        err << "usage: ctemplategen <resources folder>\n";
        return 2;
    }
    const QDir resources(app.arguments().at(1));
    const QDir out(resources.filePath(QStringLiteral("tmpl")));
    if (!QDir().mkpath(out.absolutePath())) {
        err << "cannot create " << out.absolutePath() << '\n';
        return 1;
    }
    using namespace kov::dman::sysex::PS;
    using kov::tools::CTemplateWriter;
    for (const PsCategoryInfo &info : PsUtility::categoryList()) {
        QStringList rows;
        QFile csv(resources.filePath(QStringLiteral("bitplace/%1.csv").arg(info.name.toLower())));
        // A category without a table has no file to open; rows then stays empty, which makes the
        // writer fall back to declaration order.
        if (csv.open(QIODevice::ReadOnly))
            rows = CTemplateWriter::tableKeys(csv.readAll());
        QSaveFile file(out.filePath(CTemplateWriter::fileName(info.category)));
        const QByteArray text = CTemplateWriter::write(info.category, rows);
        // The order matters: commit() replaces the old template only after the full length was
        // written, so a failed run leaves the previous file intact.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
            err << "cannot write " << file.fileName() << ": " << file.errorString() << '\n';
            return 1;
        }
    }
    return 0;
}
