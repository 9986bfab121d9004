// Writes the 28 parameter-list templates from the C templates.
// Usage: paramlistgen <resources folder>
// Reads <resources>/tmpl/ps_<category>.c.tmpl, writes
// <resources>/tmpl/ParameterList_<category>.csv.tmpl.
#include "dm/source/ps/PsUtility.h"
#include "tools/paramlists/ParameterListTemplateWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

// Returns 2 for wrong usage and 1 at the first file that cannot be read or written; templates
// finished before that stay in place.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "usage: paramlistgen <resources folder>\n";
        return 2;
    }
    // One folder serves both as source and as target.
    const QDir tmpl(QDir(app.arguments().at(1)).filePath(QStringLiteral("tmpl")));
    using namespace kov::dman::sysex::PS;
    using kov::tools::ParameterListTemplateWriter;
    // Each category is handled completely, from reading to commit, before the next begins.
    for (const PsCategoryInfo &info : PsUtility::categoryList()) {
        QFile source(tmpl.filePath(QStringLiteral("ps_%1.c.tmpl").arg(info.name.toLower())));
        if (!source.open(QIODevice::ReadOnly)) {
            err << "cannot read " << source.fileName() << ": " << source.errorString() << '\n';
            return 1;
        }
        // The whole C template is read at once, because arrays are recognised across the full
        // sequence of its keys.
        const QByteArray text = ParameterListTemplateWriter::write(info.category, source.readAll());
        QSaveFile file(tmpl.filePath(ParameterListTemplateWriter::fileName(info.category)));
        // The size check catches a short write, and without commit() the earlier template stays
        // unchanged.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
            err << "cannot write " << file.fileName() << ": " << file.errorString() << '\n';
            return 1;
        }
    }
    return 0;
}
