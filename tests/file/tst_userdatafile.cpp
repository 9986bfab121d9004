// The file base and the user-data file format: header bytes, load checks,
// the version rule, body order and the way saving fails.
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/CommonFormatFile.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/util/DiskInformation.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSharedPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace kov::dman;
using file::AbstractFile;
using file::JdFile;
using file::JdFileBody;
using Category = sysex::PS::Category;
using Err = AbstractFile::Error;

Q_DECLARE_METATYPE(Category)

namespace {

// Maps an extension to a new object of its class. An unknown extension gives a null pointer, which
// the tests use without a check, so a new extension in a data table needs a line here too.
QSharedPointer<JdFile> makeFile(const QString &ext)
{
    if (ext == "ZTN") return QSharedPointer<JdFile>(new file::JdMelodyDataFile);
    if (ext == "ZPF") return QSharedPointer<JdFile>(new file::JdPerformanceDataFile);
    if (ext == "ZPH") return QSharedPointer<JdFile>(new file::JdPhraseDataFile);
    if (ext == "ZSQ") return QSharedPointer<JdFile>(new file::JdSongDataFile);
    if (ext == "ZAR") return QSharedPointer<JdFile>(new file::JdArpeggioDataFile);
    if (ext == "ZST") return QSharedPointer<JdFile>(new file::JdSettingDataFile);
    if (ext == "ZLT") return QSharedPointer<JdFile>(new file::JdLayerToneDataFile);
    if (ext == "ZDR") return QSharedPointer<JdFile>(new file::JdDrumDataFile);
    return {};
}

// Any number but 4 gives the model whose files carry version 3. Both branches are cast to the base
// pointer so that the conditional has one type.
data::KeyboardInfo *modelOfVersion(int version)
{
    return version == 4 ? static_cast<data::KeyboardInfo *>(data::rk586v0110Info())
                        : static_cast<data::KeyboardInfo *>(data::rk586Info());
}

// Uses the encoder of the class under test, so a wrong byte order there would not show in images
// built with it. emptyLayerToneHeaderIsByteExact() covers that by spelling out bytes, such as 412
// as 9C010000.
QByteArray le32(quint32 v)
{
    QByteArray b;
    JdFile::appendUnsigned(b, v);
    return b;
}

// Byte i is i * 7 + seed, cut to eight bits: seed 3 starts 3, 10, 17. Neighbouring bytes differ,
// and so do patterns of different small seeds, so shifted or swapped bodies are noticed. The
// sequence repeats after 256 bytes.
QByteArray pattern(int size, int seed)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed) & 0xff);
    return b;
}

// A hand-made multi-data image, so that table order, counts and trailing
// bytes can be chosen freely.
QByteArray multiImage(const QByteArray &ext, quint32 version, const QList<JdFileBody> &table,
                      const QByteArray &trailing = QByteArray())
{
    // The bodies are joined first because the checksum, which comes before them in the image,
    // covers them all. It covers the trailing bytes too, though no table entry counts them.
    QByteArray data;
    for (const JdFileBody &b : table)
        data.append(b.data);
    data.append(trailing);
    QByteArray image;
    image.append('\0');
    image.append(ext);
    // The length is given because the text holds zero bytes and would otherwise end after the F.
    // With the leading zero and three letters the id takes bytes 0 to 7.
    image.append("F\0\0\0", 4);
    // The value 1 at offset 8 marks the multi-data form, where singleImage() writes 0. The
    // checksum follows at 12, the version at 16 and the count at 20.
    image.append(le32(1));
    image.append(le32(JdFile::crc32(data)));
    image.append(le32(version));
    image.append(le32(quint32(table.size())));
    for (const JdFileBody &b : table) {
        // Each entry takes eight bytes from offset 24 on, category before size. With two entries
        // the second size is at 24 + 8 + 4 = 36 and the bodies start at 40, offsets that
        // damage_data() relies on.
        image.append(le32(quint32(b.category)));
        image.append(le32(quint32(b.data.size())));
    }
    image.append(data);
    return image;
}

QByteArray singleImage(const QByteArray &ext, quint32 version, quint32 category, const QByteArray &body)
{
    // Bytes 0 to 19 are laid out as in multiImage(), but offset 20 holds the category and 24 the
    // body size. The body starts at 28, so 412 bytes of data make an image of 440. The checksum
    // covers the body alone.
    QByteArray image;
    image.append('\0');
    image.append(ext);
    image.append("F\0\0\0", 4);
    image.append(le32(0));
    image.append(le32(JdFile::crc32(body)));
    image.append(le32(version));
    image.append(le32(category));
    image.append(le32(quint32(body.size())));
    image.append(body);
    return image;
}

// The abstract common format, made concrete only to test it.
class TestCommonFile : public file::CommonFormatFile
{
public:
    QString expectedDataId() const override { return QStringLiteral("TEST"); }
    const data::DataCategory *dataCategory() const override { return nullptr; }
};

// The common format with fields set directly, as a subclass or a damaged
// object might hold them.
class EditableCommonFile : public TestCommonFile
{
public:
    // Writes the members without going through the setters. setDataBlockSizes() brings a short
    // list up to 64 entries, as commonFormat() shows, so a wrong count is put straight into the
    // list. Each entry is 7, which the round trip looks for later.
    void setFields(const QString &dataId, const QString &modelName, int blockCount)
    {
        m_dataId = dataId;
        m_modelName = modelName;
        m_blockSizes = QList<quint32>(blockCount, 7u);
    }
};

// Records what the loading helpers hand to the format's parser.
class LoadSpy : public file::JdMelodyDataFile
{
public:
    // Counts the call and keeps the image, then lets the real parser decide, so the error the
    // caller sees is the genuine one.
    Err::E load(QByteArray image) override
    {
        ++calls;
        lastImage = image;
        return file::JdMelodyDataFile::load(image);
    }
    int calls = 0;
    // Starts with text so that finding it empty later proves that load() received an empty image,
    // not that it was never called.
    QByteArray lastImage{"never loaded"};
};

} // namespace

// The test slots share one temporary folder, which lives as long as the object. A file left by one
// slot is still there for the next, so each slot needs file names of its own.
class TestUserDataFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fileClasses_data();
    void fileClasses();
    void emptyLayerToneHeaderIsByteExact();
    void crcMatchesPython_data();
    void crcMatchesPython();
    void singleDataLength_data();
    void singleDataLength();
    void damage_data();
    void damage();
    void versionMatrix_data();
    void versionMatrix();
    void takenOverVersionIsSavedAsFour();
    void tableOrderIsKept();
    void categoryCounts_data();
    void categoryCounts();
    void trailingBytesAfterLastBody();
    void setDataListOrder_data();
    void setDataListOrder();
    void incompleteMultiDataIsNotSaved();
    void saveLoadRoundTrip_data();
    void saveLoadRoundTrip();

    void loadFromMissingOrUnreadablePath();
    void loadEmptyAndOversizedFile();
    void freeSpaceBoundary();
    void saveIntoMissingFolderCreatesNothing();
    void failedWriteKeepsOldFile();

    void commonFormat();
    void commonFormatSavesOnlyWhatLoads_data();
    void commonFormatSavesOnlyWhatLoads();

private:
    QTemporaryDir m_dir;
};

void TestUserDataFile::init()
{
    // Runs before every data row and undoes a model switch made by an earlier test, since the
    // model is a global. Qt Test calls the _data functions before this, so they must not count on
    // the model; they name versions as plain numbers.
    data::KeyboardInfo::sm_nowKeyboard = data::rk586Info();
    etc::DiskInformation::setFreeBytesProbe({});
}

void TestUserDataFile::cleanup()
{
    // Runs even when a comparison ended the test early. freeSpaceBoundary() installs probes that
    // refer to its local variables, so they must not stay in place after it returns.
    etc::DiskInformation::setFreeBytesProbe({});
}

void TestUserDataFile::fileClasses_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QByteArray>("fileId");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("surplus");
    QTest::addColumn<uint>("headerFormat");
    QTest::addColumn<int>("mainCategory");

    // The id is a zero byte, the extension in ASCII (5A 54 4E is ZTN), an F and three zero bytes.
    // The surplus is the header size: 28 is the id plus five 4-byte fields, and 40 is 24 bytes
    // plus two table entries of eight.
    QTest::newRow("melody") << "ZTN" << QByteArray::fromHex("005A544E46000000") << "Melody tone File" << 28 << 0u << 3;
    QTest::newRow("stage") << "ZPF" << QByteArray::fromHex("005A504646000000") << "Stage Setting File" << 28 << 0u << 2;
    QTest::newRow("phrase") << "ZPH" << QByteArray::fromHex("005A504846000000") << "Phrase File" << 28 << 0u << 35;
    QTest::newRow("song") << "ZSQ" << QByteArray::fromHex("005A535146000000") << "Song Sequencer File" << 28 << 0u << 36;
    QTest::newRow("arpeggio") << "ZAR" << QByteArray::fromHex("005A415246000000") << "Arpeggio File" << 28 << 0u << 34;
    QTest::newRow("setting") << "ZST" << QByteArray::fromHex("005A535446000000") << "Setting File" << 28 << 0u << 42;
    QTest::newRow("layer") << "ZLT" << QByteArray::fromHex("005A4C5446000000") << "Jix Layer Tone File" << 40 << 1u << 9;
    QTest::newRow("drum") << "ZDR" << QByteArray::fromHex("005A445246000000") << "Drum Tone File" << 40 << 1u << 6;
}

void TestUserDataFile::fileClasses()
{
    QFETCH(QString, ext);
    QFETCH(QByteArray, fileId);
    QFETCH(QString, description);
    QFETCH(int, surplus);
    QFETCH(uint, headerFormat);
    QFETCH(int, mainCategory);
    const auto f = makeFile(ext);
    QCOMPARE(f->fileExt(), ext);
    QCOMPARE(f->makeFileId(), fileId);
    QCOMPARE(f->description(), description);
    QCOMPARE(f->surplusSize(), surplus);
    QCOMPARE(f->headerFormatId(), headerFormat);
    QCOMPARE(int(f->mainCategory()), mainCategory);
    // A new file carries the current model's data version of its category;
    // settings are not in the area table and so carry 0.
    QCOMPARE(f->version().toUInt(), ext == "ZST" ? 0u : 3u);
}

void TestUserDataFile::emptyLayerToneHeaderIsByteExact()
{
    for (int version : {3, 4}) {
        data::KeyboardInfo::sm_nowKeyboard = modelOfVersion(version);
        file::JdLayerToneDataFile f;
        // The layer tone is given first, yet the table is expected to start with the tone:
        // setDataList() puts the bodies into the order of the class.
        f.setDataList({JdFileBody(sysex::PS::LayerTone, QByteArray(536, '\0')),
                       JdFileBody(sysex::PS::Tone, QByteArray(412, '\0'))});
        QByteArray image;
        QCOMPARE(f.save(image), Err::None);
        // 40 header bytes, 412 for the tone and 536 for the layer tone.
        QCOMPARE(image.size(), 988);
        const quint32 crc = JdFile::crc32(QByteArray(948, '\0'));
        QByteArray expected = QByteArray::fromHex("005A4C5446000000" "01000000");
        expected += le32(crc);
        expected += le32(quint32(version));
        // Count 2, then category 3 with 0x19C = 412 bytes and category 9 with 0x218 = 536. The
        // bodies are all zero and look alike, so the table is what shows their order.
        expected += QByteArray::fromHex("02000000" "03000000" "9C010000" "09000000" "18020000");
        QCOMPARE(image.left(40).toHex(' '), expected.toHex(' '));
        QCOMPARE(image.mid(40), QByteArray(948, '\0'));
    }
}

void TestUserDataFile::crcMatchesPython_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    // A byte with its top bit set is negative as a signed char, which would upset a checksum that
    // uses it as a table index without masking it.
    QTest::newRow("one byte") << QByteArray(1, '\x80');
    QTest::newRow("text") << QByteArray("123456789");
    QTest::newRow("tone body") << pattern(412, 3);
    QTest::newRow("drum bodies") << pattern(412 + 6936, 11);
}

void TestUserDataFile::crcMatchesPython()
{
    QFETCH(QByteArray, data);
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    QProcess p;
    // Python reads from the binary buffer, so no text decoding or newline change touches the
    // bytes. Python 3 prints the checksum as an unsigned number, which is why it is parsed as one
    // below.
    p.start(python, {"-c", "import sys, zlib; print(zlib.crc32(sys.stdin.buffer.read()))"});
    QVERIFY(p.waitForStarted());
    p.write(data);
    // The script reads up to the end of its input. Without this close it would go on waiting and
    // waitForFinished() would time out.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(p.readAllStandardOutput().trimmed().toULongLong(), quint64(JdFile::crc32(data)));

    // And it is the CRC a saved file carries.
    file::JdPhraseDataFile f;
    f.setBody(data);
    QByteArray image;
    f.save(image);
    QCOMPARE(JdFile::extractCrc32(image), JdFile::crc32(data));
}

void TestUserDataFile::singleDataLength_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    QTest::newRow("exact") << 0 << int(Err::None);
    QTest::newRow("one byte more") << 1 << int(Err::Format);
    QTest::newRow("one byte less") << -1 << int(Err::Format);
}

void TestUserDataFile::singleDataLength()
{
    QFETCH(int, delta);
    QFETCH(int, expected);
    const QByteArray body = pattern(412, 1);
    // The header states 412 bytes whatever is done to the end afterwards. The full image has 440
    // bytes, and 441 or 439 must be refused: the single form allows no trailing bytes, unlike the
    // multi-data form.
    QByteArray image = singleImage("ZTN", 3, 3, body);
    if (delta > 0)
        image.append(QByteArray(delta, '\0'));
    else if (delta < 0)
        image.chop(-delta);
    file::JdMelodyDataFile f;
    QCOMPARE(int(f.load(image)), expected);
    if (expected == int(Err::None))
        QCOMPARE(f.body(), body);
}

void TestUserDataFile::damage_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QByteArray>("image");

    const QByteArray tone = pattern(412, 2);
    const QByteArray good = singleImage("ZTN", 3, 3, tone);
    QByteArray bodyFlip = good;
    // Offset 100 is byte 72 of the body, which starts at 28. The stored checksum no longer matches
    // it.
    bodyFlip[100] = char(bodyFlip[100] ^ 0x01);
    QByteArray crcFlip = good;
    // Offset 13 lies in the checksum field, bytes 12 to 15, so here the body is intact and the
    // stored value is wrong.
    crcFlip[13] = char(crcFlip[13] ^ 0x40);
    QByteArray wrongId = good;
    wrongId[2] = 'X';
    QByteArray wrongForm = good;
    wrongForm[8] = 1;

    QTest::newRow("body byte flipped") << "ZTN" << bodyFlip;
    QTest::newRow("stored crc flipped") << "ZTN" << crcFlip;
    QTest::newRow("other file id") << "ZTN" << wrongId;
    QTest::newRow("multi-data form") << "ZTN" << wrongForm;
    // Id, length and checksum are all right in this image, so the category is the one thing left
    // to refuse it for.
    QTest::newRow("melody stored as category 5") << "ZTN" << singleImage("ZTN", 3, 5, tone);
    QTest::newRow("empty image") << "ZTN" << QByteArray();
    QTest::newRow("shorter than the id") << "ZTN" << QByteArray::fromHex("005A544E46");
    // Cut at 24, just where the body size would begin, so the parser has to check the length
    // before it reads that field.
    QTest::newRow("header only, no size") << "ZTN" << good.left(24);

    const QList<JdFileBody> drum = {JdFileBody(sysex::PS::Tone, pattern(412, 4)),
                                    JdFileBody(sysex::PS::Drum, pattern(6936, 5))};
    QByteArray multiFlip = multiImage("ZDR", 3, drum);
    multiFlip[multiFlip.size() - 1] = char(multiFlip[multiFlip.size() - 1] ^ 0x80);
    QTest::newRow("multi body byte flipped") << "ZDR" << multiFlip;
    QByteArray countWrong = multiImage("ZDR", 3, drum);
    // Changes the low byte of the count at offset 20, while the table still holds two entries.
    countWrong[20] = 3;
    QTest::newRow("multi count 3") << "ZDR" << countWrong;
    QByteArray sizeTooLarge = multiImage("ZDR", 3, drum);
    // Offset 36 is the size of the second entry. It claims one byte more than the 6936 present,
    // and the checksum over the data still matches, so the size check has to catch it.
    sizeTooLarge.replace(36, 4, le32(6937));
    QTest::newRow("multi size past the end") << "ZDR" << sizeTooLarge;
    QByteArray hugeSize = multiImage("ZDR", 3, drum);
    // The second body starts at 40 + 412 = 452. In 32-bit arithmetic, 452 + 4294967295 wraps round
    // to 451, which would seem to lie inside the image, so the end check must not overflow.
    hugeSize.replace(36, 4, le32(0xFFFFFFFFu));
    QTest::newRow("multi size 2^32-1") << "ZDR" << hugeSize;
    // 36 bytes end after the second entry's category, so its size is missing.
    QTest::newRow("multi table cut short") << "ZDR" << multiImage("ZDR", 3, drum).left(36);
    QTest::newRow("single form in a drum file") << "ZDR" << singleImage("ZDR", 3, 6, pattern(10, 0));
    QTest::newRow("version of a newer model") << "ZTN" << singleImage("ZTN", 4, 3, tone);
    QTest::newRow("multi version of a newer model") << "ZDR" << multiImage("ZDR", 4, drum);
}

void TestUserDataFile::damage()
{
    QFETCH(QString, ext);
    QFETCH(QByteArray, image);
    const auto f = makeFile(ext);
    // A file already holding data: a load that fails must leave it whole,
    // version and bodies alike.
    const QList<JdFileBody> held = ext == "ZDR"
        ? QList<JdFileBody>{JdFileBody(sysex::PS::Tone, pattern(412, 8)), JdFileBody(sysex::PS::Drum, pattern(6936, 9))}
        : QList<JdFileBody>{JdFileBody(sysex::PS::Tone, pattern(412, 8))};
    f->setDataList(held);
    const uint version = f->fileVersion();
    QCOMPARE(f->load(image), Err::Format);
    QCOMPARE(f->fileVersion(), version);
    QCOMPARE(f->dataList(), held);
}

void TestUserDataFile::versionMatrix_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<int>("modelVersion");
    QTest::addColumn<uint>("fileVersion");
    QTest::addColumn<int>("expected");
    QTest::addColumn<uint>("versionAfter");

    // A refused file leaves the version the new object had: the model's.
    for (const char *ext : {"ZTN", "ZPF", "ZPH", "ZSQ", "ZAR", "ZLT", "ZDR"}) {
        const QString e = QString::fromLatin1(ext);
        // The rows spell out the rule: a file of the model's own version loads, version 3 on a
        // version 4 model loads and is raised to 4, and a newer version or 0 is refused.
        QTest::addRow("%s 3 on 3", ext) << e << 3 << 3u << int(Err::None) << 3u;
        QTest::addRow("%s 4 on 3", ext) << e << 3 << 4u << int(Err::Format) << 3u;
        QTest::addRow("%s 3 on 4 taken over", ext) << e << 4 << 3u << int(Err::None) << 4u;
        QTest::addRow("%s 4 on 4", ext) << e << 4 << 4u << int(Err::None) << 4u;
        QTest::addRow("%s 5 on 4", ext) << e << 4 << 5u << int(Err::Format) << 4u;
        QTest::addRow("%s 0 on 3", ext) << e << 3 << 0u << int(Err::Format) << 3u;
    }
    // Settings carry 0 on both models, and any other number in these rows is refused, even the
    // model's own 3 or 4.
    QTest::newRow("ZST 0 on 3") << "ZST" << 3 << 0u << int(Err::None) << 0u;
    QTest::newRow("ZST 0 on 4") << "ZST" << 4 << 0u << int(Err::None) << 0u;
    QTest::newRow("ZST 3 on 3") << "ZST" << 3 << 3u << int(Err::Format) << 0u;
    QTest::newRow("ZST 4 on 4") << "ZST" << 4 << 4u << int(Err::Format) << 0u;
    QTest::newRow("ZST 3 on 4") << "ZST" << 4 << 3u << int(Err::Format) << 0u;
}

void TestUserDataFile::versionMatrix()
{
    QFETCH(QString, ext);
    QFETCH(int, modelVersion);
    QFETCH(uint, fileVersion);
    QFETCH(int, expected);
    QFETCH(uint, versionAfter);

    data::KeyboardInfo::sm_nowKeyboard = modelOfVersion(modelVersion);
    auto f = makeFile(ext);
    QList<JdFileBody> bodies;
    if (ext == "ZLT")
        bodies = {JdFileBody(sysex::PS::Tone, pattern(412, 1)), JdFileBody(sysex::PS::LayerTone, pattern(536, 2))};
    else if (ext == "ZDR")
        bodies = {JdFileBody(sysex::PS::Tone, pattern(412, 1)), JdFileBody(sysex::PS::Drum, pattern(6936, 2))};
    else
        bodies = {JdFileBody(sysex::PS::Tone, pattern(80, 3))};
    f->setDataList(bodies);
    // Replaces the version that the object took from the current model. save() must write the
    // number as it stands, even one that load() will refuse, or the refusal rows could not be
    // built.
    f->setFileVersion(fileVersion);
    QByteArray image;
    QCOMPARE(f->save(image), Err::None);

    auto loaded = makeFile(ext);
    QCOMPARE(int(loaded->load(image)), expected);
    QCOMPARE(loaded->version().toUInt(), versionAfter);
    if (expected == int(Err::None)) {
        QVERIFY(loaded->verifyData());
        QCOMPARE(loaded->dataList().size(), bodies.size());
    }
}

void TestUserDataFile::takenOverVersionIsSavedAsFour()
{
    // The old file has to be created and saved while the version 3 model is current. Only then is
    // the global switched, so that load() meets an older file.
    data::KeyboardInfo::sm_nowKeyboard = data::rk586Info();
    file::JdDrumDataFile old;
    old.setDataList({JdFileBody(sysex::PS::Tone, pattern(412, 1)), JdFileBody(sysex::PS::Drum, pattern(6936, 2))});
    QByteArray v3;
    old.save(v3);

    data::KeyboardInfo::sm_nowKeyboard = data::rk586v0110Info();
    file::JdDrumDataFile f;
    QCOMPARE(f.load(v3), Err::None);
    QByteArray v4;
    f.save(v4);
    QCOMPARE(file::Jd1File::extractFileVersion(v4), 4u);
    // Only the version field differs: the bodies are taken over unchanged.
    QCOMPARE(v4.left(16), v3.left(16));
    // Bytes 16 to 19, the version, are left out of both comparisons. The checksum at 12 to 15
    // stays the same because it covers the bodies and not the header.
    QCOMPARE(v4.mid(20), v3.mid(20));
}

void TestUserDataFile::tableOrderIsKept()
{
    const JdFileBody layer(sysex::PS::LayerTone, pattern(536, 7));
    const JdFileBody tone(sysex::PS::Tone, pattern(412, 8));
    // The layer tone comes first here, the reverse of what setDataList() would store. load() must
    // keep the order of the file, or the saved image would differ from the one read.
    const QByteArray image = multiImage("ZLT", 3, {layer, tone});
    file::JdLayerToneDataFile f;
    QCOMPARE(f.load(image), Err::None);
    QCOMPARE(f.dataList(), (QList<JdFileBody>{layer, tone}));
    QByteArray saved;
    f.save(saved);
    QCOMPARE(saved, image);
}

void TestUserDataFile::categoryCounts_data()
{
    QTest::addColumn<QList<int>>("categories");
    QTest::addColumn<int>("expected");
    // A drum file needs one tone and one drum, in either order. A repeated category or a foreign
    // one is refused even though the count of two is right.
    QTest::newRow("tone, drum") << QList<int>{3, 6} << int(Err::None);
    QTest::newRow("drum, tone") << QList<int>{6, 3} << int(Err::None);
    QTest::newRow("tone twice") << QList<int>{3, 3} << int(Err::Format);
    QTest::newRow("drum twice") << QList<int>{6, 6} << int(Err::Format);
    QTest::newRow("tone, layer tone") << QList<int>{3, 9} << int(Err::Format);
}

void TestUserDataFile::categoryCounts()
{
    QFETCH(QList<int>, categories);
    QFETCH(int, expected);
    QList<JdFileBody> table;
    // Each body has just 20 bytes. The first two rows load all the same, so load() does not insist
    // on real tone or drum sizes.
    for (int c : categories)
        table.append(JdFileBody(Category(c), pattern(20, c)));
    file::JdDrumDataFile f;
    QCOMPARE(int(f.load(multiImage("ZDR", 3, table))), expected);
}

void TestUserDataFile::trailingBytesAfterLastBody()
{
    const QList<JdFileBody> table = {JdFileBody(sysex::PS::Tone, pattern(412, 1)),
                                     JdFileBody(sysex::PS::Drum, pattern(6936, 2))};
    file::JdDrumDataFile f;
    // The five extra bytes are part of the checksum but of no table entry. They are accepted and
    // then dropped: saving writes the two bodies only, with a checksum worked out anew.
    QCOMPARE(f.load(multiImage("ZDR", 3, table, "extra")), Err::None);
    QCOMPARE(f.dataList(), table);
    QByteArray saved;
    f.save(saved);
    QCOMPARE(saved, multiImage("ZDR", 3, table));
}

void TestUserDataFile::setDataListOrder_data()
{
    QTest::addColumn<QList<int>>("given");
    QTest::addColumn<QList<int>>("stored");
    // Whatever the input order, the stored list is tone, then drum, with at most one body of each.
    // Duplicates after the first and categories foreign to the class are left out without an
    // error.
    QTest::newRow("drum, tone") << QList<int>{6, 3} << QList<int>{3, 6};
    QTest::newRow("tone, tone, drum") << QList<int>{3, 3, 6} << QList<int>{3, 6};
    QTest::newRow("other categories dropped") << QList<int>{9, 6, 2, 3} << QList<int>{3, 6};
    QTest::newRow("empty") << QList<int>{} << QList<int>{};
}

void TestUserDataFile::setDataListOrder()
{
    QFETCH(QList<int>, given);
    QFETCH(QList<int>, stored);
    QList<JdFileBody> bodies;
    // Each body is a single byte holding its position in the given list, so a body can be
    // recognised after sorting. For 3, 3, 6 the two tones hold 0 and 1, and 0 has to survive.
    for (int i = 0; i < given.size(); ++i)
        bodies.append(JdFileBody(Category(given.at(i)), QByteArray(1, char(i))));
    file::JdDrumDataFile f;
    f.setDataList(bodies);
    QList<int> got;
    for (const JdFileBody &b : f.dataList())
        got.append(int(b.category));
    QCOMPARE(got, stored);
    if (given == QList<int>{3, 3, 6})
        QCOMPARE(f.dataList().first().data, QByteArray(1, char(0))); // the first tone body
}

void TestUserDataFile::incompleteMultiDataIsNotSaved()
{
    file::JdLayerToneDataFile f;
    // The tone is missing. setDataList() accepts the incomplete list, and it is save() that
    // refuses it; saveToFile() passes that error on before a file appears.
    f.setDataList({JdFileBody(sysex::PS::LayerTone, pattern(536, 1))});
    QByteArray image;
    QCOMPARE(f.save(image), Err::Format);
    const QString path = m_dir.filePath("incomplete.ZLT");
    QCOMPARE(f.saveToFile(path), Err::Format);
    QVERIFY(!QFile::exists(path));
}

void TestUserDataFile::saveLoadRoundTrip_data()
{
    QTest::addColumn<QString>("ext");
    for (const char *ext : {"ZTN", "ZPF", "ZPH", "ZSQ", "ZAR", "ZST", "ZLT", "ZDR"})
        QTest::newRow(ext) << QString(ext);
}

void TestUserDataFile::saveLoadRoundTrip()
{
    QFETCH(QString, ext);
    auto f = makeFile(ext);
    QList<JdFileBody> bodies;
    if (ext == "ZLT")
        bodies = {JdFileBody(sysex::PS::Tone, pattern(412, 1)), JdFileBody(sysex::PS::LayerTone, pattern(536, 2))};
    else if (ext == "ZDR")
        bodies = {JdFileBody(sysex::PS::Tone, pattern(412, 1)), JdFileBody(sysex::PS::Drum, pattern(6936, 2))};
    else
        bodies = {JdFileBody(f->mainCategory(), pattern(300, 9))};
    f->setDataList(bodies);
    const QString path = m_dir.filePath("roundtrip." + ext);
    QCOMPARE(f->saveToFile(path), Err::None);
    // Header plus bodies: 40 + 948 = 988 for ZLT, 40 + 7348 = 7388 for ZDR and 28 + 300 = 328 for
    // the others.
    QCOMPARE(QFileInfo(path).size(), qint64(f->surplusSize() + (ext == "ZLT" ? 948 : ext == "ZDR" ? 7348 : 300)));
    auto g = makeFile(ext);
    QCOMPARE(g->loadFromFile(path), Err::None);
    QVERIFY(g->verifyData());
    // This works because the bodies above are listed in the stored order, tone first. Listed the
    // other way round they would come back sorted and not equal the input.
    QCOMPARE(g->dataList(), bodies);
}

void TestUserDataFile::loadFromMissingOrUnreadablePath()
{
    LoadSpy f;
    QCOMPARE(f.loadFromFile(m_dir.filePath("missing.ZTN")), Err::Read);
    QCOMPARE(f.loadFromFile(static_cast<QIODevice *>(nullptr)), Err::Read);
    // A folder exists but cannot be read as a file.
    QDir(m_dir.path()).mkdir("folder.ZTN");
    QCOMPARE(f.loadFromFile(m_dir.filePath("folder.ZTN")), Err::Read);
    // None of these reached the format's parser.
    QCOMPARE(f.calls, 0);
}

void TestUserDataFile::loadEmptyAndOversizedFile()
{
    const QString empty = m_dir.filePath("empty.ZTN");
    QFile e(empty);
    QVERIFY(e.open(QIODevice::WriteOnly));
    e.close();
    LoadSpy f;
    QCOMPARE(f.loadFromFile(empty), Err::Format);
    // An empty file is still handed to the parser, as an empty image.
    QCOMPARE(f.calls, 1);
    QVERIFY(f.lastImage.isEmpty());
    // Set back to zero so that the check at the end covers both oversized inputs below.
    f.calls = 0;

    // Larger than any user-data file: refused before it is read.
    const QString big = m_dir.filePath("big.ZTN");
    QFile b(big);
    QVERIFY(b.open(QIODevice::WriteOnly));
    // One byte past the limit is the smallest size that must be refused. resize() sets the length
    // without the test writing any content.
    QVERIFY(b.resize(f.maxImageSize() + 1));
    b.close();
    QCOMPARE(f.loadFromFile(big), Err::Format);

    // The same through a device without a size.
    QByteArray huge(int(f.maxImageSize() + 1), '\0');
    QBuffer buffer(&huge);
    QCOMPARE(f.loadFromFile(&buffer), Err::Format);
    QCOMPARE(f.calls, 0);
}

void TestUserDataFile::freeSpaceBoundary()
{
    file::JdMelodyDataFile f;
    f.setBody(pattern(412, 3));
    const quint64 imageSize = 28 + 412;
    const QString path = m_dir.filePath("space.ZTN");

    // One byte short: the image needs 28 + 412 = 440 bytes and the probe reports 439. The save
    // must fail without leaving a file.
    etc::DiskInformation::setFreeBytesProbe([&](const QDir &) { return imageSize - 1; });
    QCOMPARE(f.saveToFile(path), Err::Write);
    QVERIFY(!QFile::exists(path));

    // Free space equal to the image size is enough, so the comparison must not demand a spare
    // byte.
    etc::DiskInformation::setFreeBytesProbe([&](const QDir &) { return imageSize; });
    QCOMPARE(f.saveToFile(path), Err::None);
    QCOMPARE(QFileInfo(path).size(), qint64(imageSize));
}

void TestUserDataFile::saveIntoMissingFolderCreatesNothing()
{
    file::JdMelodyDataFile f;
    f.setBody(pattern(10, 1));
    const QString path = m_dir.filePath("no/such/folder/x.ZTN");
    QCOMPARE(f.saveToFile(path), Err::Write);
    // Looks at the topmost missing folder, so that a save which made only part of the path is
    // noticed too.
    QVERIFY(!QFileInfo::exists(m_dir.filePath("no")));
    // A folder standing where the file should go cannot be replaced.
    QDir(m_dir.path()).mkdir("taken.ZTN");
    QCOMPARE(f.saveToFile(m_dir.filePath("taken.ZTN")), Err::Write);
    QVERIFY(QFileInfo(m_dir.filePath("taken.ZTN")).isDir());
}

void TestUserDataFile::failedWriteKeepsOldFile()
{
    // The folder belongs to this test alone, which lets the listing at the end name its exact
    // contents.
    QDir(m_dir.path()).mkdir("fsize");
    const QDir folder(m_dir.filePath("fsize"));
    const QString path = folder.filePath("old.ZPF");
    file::JdPerformanceDataFile small;
    // With its header this file has 28 + 16 = 44 bytes, below the limit of 100 set later, while
    // the large one needs 28 + 11612 = 11640.
    small.setBody(pattern(16, 1));
    QCOMPARE(small.saveToFile(path), Err::None);
    QFile oldFile(path);
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    const QByteArray before = oldFile.readAll();
    oldFile.close();

    // The system refuses to let any file of this process grow past 100
    // bytes, as a full disk would; the save must notice and keep the old file.
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. When it is ignored, a write past the limit fails with
    // an error instead, and that is what the save has to handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    limit.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);

    file::JdPerformanceDataFile large;
    large.setBody(pattern(11612, 2));
    // The result is kept and compared further down. A failing QCOMPARE returns at once and would
    // leave the file size limit and the ignored signal in force for the tests that follow.
    const Err::E result = large.saveToFile(path);

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(result, Err::Write);
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    QCOMPARE(oldFile.readAll(), before);
    // Hidden files are listed as well, so a temporary file left behind by the failed save is found
    // even if its name starts with a dot.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList{"old.ZPF"});
}

void TestUserDataFile::commonFormat()
{
    TestCommonFile f;
    f.initialize();
    // 4 bytes of data id, 8 of model name, 4 of data size, 4 of data type and 64 block sizes of 4
    // bytes: 20 + 256 = 276.
    QCOMPARE(f.surplusSize(), 276);
    QCOMPARE(f.dataBlockSizes().size(), 64);
    // The name is padded with blanks to its fixed width of eight characters, and loading keeps the
    // blanks.
    QCOMPARE(f.modelName(), QString("WQ-8D   "));
    f.setBody("x");
    QByteArray image;
    QCOMPARE(f.save(image), Err::None);
    QCOMPARE(image.size(), 277);
    QCOMPARE(image.left(12), QByteArray("TESTWQ-8D   "));
    QCOMPARE(file::CommonFormatFile::getDataSize(image), 1u);

    TestCommonFile g;
    QCOMPARE(g.load(image), Err::None);
    QCOMPARE(g.body(), QByteArray("x"));
    QVERIFY(g.verifyData());
    // Exactly the header with no body behind it, although the size field still says 1.
    QCOMPARE(g.load(image.left(276)), Err::Format);
    QByteArray wrongSize = image;
    // Offset 12 holds the data size. It now claims two bytes where one follows.
    wrongSize.replace(12, 4, le32(2));
    QCOMPARE(g.load(wrongSize), Err::Format);
    // A refused file changes nothing, its header fields included.
    QByteArray otherModel = wrongSize;
    // Overwrites the 4-byte id and the 8-byte model name together. If load() stored fields before
    // checking the rest, these two would show up in the getters below.
    otherModel.replace(0, 12, "OTHRMODEL-2 ");
    QCOMPARE(g.load(otherModel), Err::Format);
    QCOMPARE(g.modelName(), QString("WQ-8D   "));
    QCOMPARE(g.dataId(), QString("TEST"));
    // The data type is stored big-endian.
    image.replace(16, 4, QByteArray::fromHex("00000102"));
    QCOMPARE(g.load(image), Err::None);
    QCOMPARE(g.dataType(), 0x102u);
    // Two values are given and the list still has 64 entries, with the given values at the front,
    // because the header has a fixed number of places.
    f.setDataBlockSizes({1, 2});
    QCOMPARE(f.dataBlockSizes().size(), 64);
    QCOMPARE(f.dataBlockSizes().at(1), 2u);
}

void TestUserDataFile::commonFormatSavesOnlyWhatLoads_data()
{
    QTest::addColumn<QString>("dataId");
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<int>("blockCount");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("saved");
    QTest::newRow("complete") << "TEST" << "WQ-8D   " << 64 << QByteArray("body") << true;
    // A header without a body is refused by load(), so save() must not produce one.
    QTest::newRow("empty body") << "TEST" << "WQ-8D   " << 64 << QByteArray() << false;
    // A wrong width would move all later fields: this name is three bytes short, the id in the
    // next row is one too long, and a 65th block size would push the body back by four bytes.
    QTest::newRow("short model name") << "TEST" << "WQ-8D" << 64 << QByteArray("body") << false;
    QTest::newRow("long data id") << "TESTS" << "WQ-8D   " << 64 << QByteArray("body") << false;
    QTest::newRow("65 block sizes") << "TEST" << "WQ-8D   " << 65 << QByteArray("body") << false;
}

void TestUserDataFile::commonFormatSavesOnlyWhatLoads()
{
    QFETCH(QString, dataId);
    QFETCH(QString, modelName);
    QFETCH(int, blockCount);
    QFETCH(QByteArray, body);
    QFETCH(bool, saved);
    EditableCommonFile f;
    f.initialize();
    // Must come after initialize(), which fills the same fields with their defaults and would
    // overwrite these.
    f.setFields(dataId, modelName, blockCount);
    f.setBody(body);
    // Old content in the output shows whether a refused save clears it. A caller must not be left
    // with bytes that look like a result.
    QByteArray image("stale");
    if (!saved) {
        QCOMPARE(f.save(image), Err::Format);
        QVERIFY(image.isEmpty());
        return;
    }
    QCOMPARE(f.save(image), Err::None);
    TestCommonFile g;
    QCOMPARE(g.load(image), Err::None);
    QCOMPARE(g.dataId(), dataId);
    QCOMPARE(g.modelName(), modelName);
    QCOMPARE(g.dataBlockSizes(), QList<quint32>(64, 7u));
    QCOMPARE(g.body(), body);
}

// Supplies main() with a core application and no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestUserDataFile)
#include "tst_userdatafile.moc"
