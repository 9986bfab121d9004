// The display images of the bulk sessions: the committed files are what the
// generator makes, they are what the program has as resources, and they
// hold the 385-byte layout with the word drawn in it.

#include "tools/lcdimages/LcdImageGenerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kov::tools::LcdImageGenerator;

class tst_LcdImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void committedFilesMatchGenerator_data();
    void committedFilesMatchGenerator();
    void layout();
    void writeAllWritesEveryImage();
};

void tst_LcdImages::committedFilesMatchGenerator_data()
{
    QTest::addColumn<QString>("relativePath");
    for (const QString &path : LcdImageGenerator::images().keys())
        QTest::newRow(qPrintable(path)) << path;
}

void tst_LcdImages::committedFilesMatchGenerator()
{
    QFETCH(QString, relativePath);
    const QByteArray generated = LcdImageGenerator::images().value(relativePath);

    QFile committed(QDir(QStringLiteral(KOV_RESOURCES_DIR)).filePath(relativePath));
    QVERIFY2(committed.open(QIODevice::ReadOnly), qPrintable(committed.fileName()));
    QCOMPARE(committed.readAll(), generated);

    QFile compiledIn(QStringLiteral(":/") + relativePath);
    QVERIFY(compiledIn.open(QIODevice::ReadOnly));
    QCOMPARE(compiledIn.readAll(), generated);
}

void tst_LcdImages::layout()
{
    const QByteArray image = LcdImageGenerator::render(QStringLiteral("L"));
    QCOMPARE(image.size(), 385);
    QCOMPARE(image.at(384), '\0');
    // One letter L, 10 x 14 pixels, centred: its stem is the leftmost lit
    // column and its foot the lowest lit row, 10 pixels wide.
    auto lit = [&image](int x, int y) { return (quint8(image.at(y * 12 + x / 8)) & (0x80 >> (x % 8))) != 0; };
    int left = 96, right = -1, top = 32, bottom = -1;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 96; ++x) {
            if (!lit(x, y))
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    QCOMPARE(right - left + 1, 10);
    QCOMPARE(bottom - top + 1, 14);
    QCOMPARE(left, (96 - 10) / 2);
    QCOMPARE(top, (32 - 14) / 2);
    for (int x = left; x <= right; ++x)
        QVERIFY(lit(x, bottom));
    QVERIFY(!lit(right, top));

    // Every word fits the screen: nothing wraps into the next row.
    for (const QByteArray &word : LcdImageGenerator::images())
        QCOMPARE(word.size(), 385);
    QVERIFY(LcdImageGenerator::render(QStringLiteral("DELETING")) != LcdImageGenerator::render(QStringLiteral("LOADING")));
}

void tst_LcdImages::writeAllWritesEveryImage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    QVERIFY2(LcdImageGenerator::writeAll(dir.path(), &error), qPrintable(error));
    const auto images = LcdImageGenerator::images();
    for (auto it = images.cbegin(); it != images.cend(); ++it) {
        QFile file(QDir(dir.path()).filePath(it.key()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), it.value());
    }
}

QTEST_GUILESS_MAIN(tst_LcdImages)
#include "tst_lcdimages.moc"
