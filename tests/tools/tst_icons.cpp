/*
 * Holds the icon table, the committed picture files, the compiled resources and the picture names
 * in the program's sources against one another. The image a table row draws is the reference:
 * files on disk, resources and freshly written copies must match it pixel for pixel. The checks
 * run both ways, so a committed picture needs a tool that draws it and a named picture needs to
 * load. The tests share no state, and those that write do so in temporary folders.
 */
#include "tools/datares/DataResGenerator.h"
#include "tools/icons/IconTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using kov::tools::DataResGenerator;
using kov::tools::IconRow;
using kov::tools::IconTable;

namespace {

// Where the program's own code and forms live; tests and tools may name
// pictures that only they make.
const QStringList kSourceFolders{"dm", "toneeditor", "parameditor", "platform", "forms"};

// Every literal ":/images/....png" in the program's sources, and the few at
// the root (":/glass.png"), with the file that names it.
QMultiMap<QString, QString> namedPictures()
{
    // Only the first form may hold slashes and dots, so folders below images/ match, while a root
    // picture is a bare name. Paths put together at run time are not found, since the scan sees
    // whole literals.
    static const QRegularExpression path(QStringLiteral(R"(:/(images/[A-Za-z0-9_./-]+|[A-Za-z0-9_-]+)\.png)"));
    QMultiMap<QString, QString> out;
    for (const QString &folder : kSourceFolders) {
        QDirIterator it(QStringLiteral(KOV_SOURCE_DIR "/") + folder, {"*.ui", "*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            // The whole match keeps its ":/" and can be loaded as it stands. A multimap keeps
            // every file that names a picture, for the failure message.
            for (const QRegularExpressionMatch &m : path.globalMatch(text))
                out.insert(m.captured(0), QDir(QStringLiteral(KOV_SOURCE_DIR)).relativeFilePath(file));
        }
    }
    return out;
}

} // namespace

class TestIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableIsWellFormed()
    {
        const QList<IconRow> rows = IconTable::rows();
        QVERIFY(!rows.isEmpty());
        QSet<QString> seen;
        for (const IconRow &row : rows) {
            // Two forms pass: "images/a.png" and a bare "a.png". Something like "other/a.png"
            // fails.
            QVERIFY2((row.path.startsWith("images/") || !row.path.contains(QLatin1Char('/')))
                         && row.path.endsWith(".png"),
                     qPrintable(row.path));
            // Two rows with one path would write the same file, and the later would replace the
            // earlier.
            QVERIFY2(!seen.contains(row.path), qPrintable(row.path + " has two rows"));
            seen.insert(row.path);
            const QImage image = row.draw();
            QVERIFY2(!image.isNull() && image.hasAlphaChannel(), qPrintable(row.path));
        }
    }

    void committedFilesMatchTable()
    {
        for (const IconRow &row : IconTable::rows()) {
            const QString committed = QStringLiteral(KOV_RESOURCES_DIR "/") + row.path;
            const QImage drawn = row.draw();
            const QImage onDisk(committed);
            QVERIFY2(!onDisk.isNull(), qPrintable(committed + " is missing: run kov_icons"));
            // QImage counts different pixel formats as unequal, and the PNG reader picks its own,
            // so the loaded image is converted to the drawn one's format first.
            QVERIFY2(onDisk.convertToFormat(drawn.format()) == drawn,
                     qPrintable(committed + " differs from the icon table: run kov_icons"));
            // What the program shows is what is committed.
            const QImage compiled(QStringLiteral(":/") + row.path);
            // Catches resources built from older pictures, even when the file on disk is right.
            QVERIFY2(compiled.convertToFormat(drawn.format()) == drawn, qPrintable(row.path));
        }
    }

    void writeAllRoundTrip()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString error;
        QVERIFY2(IconTable::writeAll(dir.path(), &error), qPrintable(error));
        for (const IconRow &row : IconTable::rows()) {
            const QImage drawn = row.draw();
            // A file that was not written loads as a null image, which never equals the drawn one.
            QVERIFY(QImage(dir.filePath(row.path)).convertToFormat(drawn.format()) == drawn);
        }
    }

    void writeFailureIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A file where the tool needs a folder.
        QFile blocker(dir.filePath("images"));
        // Opening for writing creates the empty file, so no folder of that name can be made.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString error;
        QVERIFY(!IconTable::writeAll(dir.path(), &error));
        QVERIFY(!error.isEmpty());
    }

    void everyCommittedPictureHasAGenerator()
    {
        QSet<QString> generated;
        for (const IconRow &row : IconTable::rows())
            generated.insert(row.path);
        for (const DataResGenerator::Image &image : DataResGenerator::imageResources()) {
            // Both tools feed one set, so a path listed twice by the second tool fails here too.
            QVERIFY2(!generated.contains(image.path), qPrintable(image.path + " is drawn by two tools"));
            generated.insert(image.path);
        }
        const QDir images(QStringLiteral(KOV_RESOURCES_DIR "/images"));
        // The listing does not descend into folders below images/.
        for (const QString &name : images.entryList({"*.png"}, QDir::Files)) {
            const QString path = QStringLiteral("images/") + name;
            QVERIFY2(generated.contains(path), qPrintable(path + " is committed but no tool draws it"));
        }
        const QDir root(QStringLiteral(KOV_RESOURCES_DIR));
        // Root pictures carry no folder in their table path, so the bare name is compared.
        for (const QString &name : root.entryList({"*.png"}, QDir::Files))
            QVERIFY2(generated.contains(name), qPrintable(name + " is committed but no tool draws it"));
    }

    void everyNamedPictureExists()
    {
        const QMultiMap<QString, QString> named = namedPictures();
        // The main window's form names pictures, so the scan reads forms.
        QVERIFY(named.contains(":/images/reload.png"));
        for (const QString &path : named.uniqueKeys()) {
            // Loads from the compiled resources, as the program would, and lists every file that
            // names the missing picture.
            QVERIFY2(!QImage(path).isNull(),
                     qPrintable(path + " (named in " + QStringList(named.values(path)).join(", ")
                                + ") has no picture: add a row to tools/icons"));
        }
    }
};

// No window system is needed: QImage works without a GUI application, unlike QPixmap.
QTEST_GUILESS_MAIN(TestIcons)
#include "tst_icons.moc"
