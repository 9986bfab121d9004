// The check before a send: load, verification and the model's area limit,
// from bytes and from a file.
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/records/FileLimits.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/file/SendDataChecker.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kov::dman;
using file::AbstractFile;
using gui::SendDataChecker;
using Err = AbstractFile::Error;

namespace {

// A phrase file of the current model's data version with a body of the size.
QByteArray phraseImage(int bodySize, int versionDelta = 0)
{
    // The body is set first and the version last, so versionDelta shifts the number a new file
    // already carries. A failed save gives an empty array instead of a half-built image.
    file::JdPhraseDataFile phrase;
    phrase.setBody(QByteArray(bodySize, '\x11'));
    phrase.setFileVersion(file::JdFile::currentDataVersion(sysex::PS::PhraseDir) + versionDelta);
    QByteArray image;
    return phrase.save(image) == Err::None ? image : QByteArray();
}

} // namespace

class tst_SendDataChecker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before bytes_data(), so phraseImage() already finds the model whose data
    // version it needs.
    void initTestCase() { data::KeyboardInfo::sm_nowKeyboard = data::rk586v0110Info(); }

    void bytes_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("error");
        // This row and the next sit on both sides of the limit: 8226 body bytes pass and 8227 give
        // TooLarge, so the limit itself is still allowed.
        QTest::newRow("at the limit") << phraseImage(8226) << "WQ-8D" << int(Err::None);
        QTest::newRow("one byte over") << phraseImage(8227) << "WQ-8D" << int(Err::TooLarge);
        // The body is one byte too long on purpose. TooLarge proves that the padded name was
        // recognised, as an unknown name gives ModelNameMismatch.
        QTest::newRow("model name trimmed") << phraseImage(8227) << "  WQ-8D " << int(Err::TooLarge);
        QTest::newRow("unknown model") << phraseImage(100) << "XQ-1" << int(Err::ModelNameMismatch);
        QTest::newRow("other data version") << phraseImage(100, 1) << "WQ-8D" << int(Err::Format);
        QTest::newRow("not a user-data file") << QByteArray("PK\x03\x04 not a phrase") << "WQ-8D"
                                              << int(Err::Format);
        QTest::newRow("empty") << QByteArray() << "WQ-8D" << int(Err::Format);
    }
    void bytes()
    {
        QFETCH(QByteArray, image);
        QFETCH(QString, model);
        QFETCH(int, error);
        // No row expects Read, so a check that forgets to write its result fails here.
        Err::E result = Err::Read;
        const auto loaded = SendDataChecker::execute(data::phraseDataCategory(), model, image, &result);
        QCOMPARE(int(result), error);
        QCOMPARE(loaded.isNull(), error != Err::None);
        if (loaded)
            QCOMPARE(loaded->body().size(), image.size() - file::Jd0File::kHeaderSize);
    }

    // A category whose model has no area limit takes a body of any size the
    // class accepts.
    void noLimitForOtherCategories()
    {
        // The array is passed as the whole image, so despite its name it must be a complete file
        // with a header.
        const QByteArray body = data::melodyDataCategory()->emptyData(0);
        QVERIFY(!body.isEmpty());
        Err::E result = Err::Read;
        QVERIFY(SendDataChecker::execute(data::melodyDataCategory(), "WQ-8D", body, &result));
        QCOMPARE(result, Err::None);
    }

    void fromFile()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath("good.ZPH");
        const QString huge = dir.filePath("huge.ZPH");
        {
            // The inner scope destroys both QFile objects, which flushes and closes them before
            // the checker opens the same paths.
            QFile f(good);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(phraseImage(300));
            QFile h(huge);
            QVERIFY(h.open(QIODevice::WriteOnly));
            // Sparse: the size says more than any user-data file can hold.
            QVERIFY(h.resize(file::kMaxUserDataFileSize * 64));
        }
        Err::E result = Err::Read;
        QVERIFY(SendDataChecker::execute(data::phraseDataCategory(), "WQ-8D", good, &result));
        QCOMPARE(result, Err::None);
        // The result is not reset between calls. The expected values go None, Read, Format, so a
        // value left over from the call before would be noticed.
        QVERIFY(!SendDataChecker::execute(data::phraseDataCategory(), "WQ-8D", dir.filePath("none.ZPH"), &result));
        QCOMPARE(result, Err::Read);
        QVERIFY(!SendDataChecker::execute(data::phraseDataCategory(), "WQ-8D", huge, &result));
        QCOMPARE(result, Err::Format);
    }
};

QTEST_GUILESS_MAIN(tst_SendDataChecker)
#include "tst_senddatachecker.moc"
