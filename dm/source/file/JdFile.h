#pragma once

#include "dm/source/file/AbstractFile.h"
#include "dm/source/ps/PsTypes.h"
#include "dm/source/records/JdFileBody.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace kov {
namespace dman {
namespace file {

// A user-data file: a little-endian header naming the kind of file, a CRC-32
// of the data and the data version it was made for, then one or more bodies.
class JdFile : public AbstractFile
{
public:
    static constexpr int kCommonHeaderSize = 16;

    virtual void setDataList(QList<JdFileBody> bodies) = 0;
    virtual QList<JdFileBody> dataList() const = 0;
    virtual unsigned int headerFormatId() const = 0;
    // Three upper-case letters; also forms the file id.
    virtual QString fileExt() const = 0;
    // The category whose data version governs the file.
    virtual sysex::PS::Category mainCategory() const = 0;
    virtual QVariant version() const;
    virtual void setFileVersion(unsigned int version);

    qint64 maxImageSize() const override;

    unsigned int fileVersion() const { return m_fileVersion; }

    QByteArray makeFileId() const;
    QByteArray makeCommonHeader(const QByteArray &data) const;
    // A file of data version 3 is taken over as 4 on a model of version 4;
    // any other difference from the current model is a format error.
    Error::E convertVersion();
    // The version a file of the given version is taken over as, without
    // changing the object; a format error when it cannot be.
    Error::E convertedVersion(unsigned int version, unsigned int *converted) const;

    static unsigned int extractHeaderFormatId(const QByteArray &image);
    static unsigned int extractCrc32(const QByteArray &image);
    static QByteArray extractFileId(const QByteArray &image);
    static quint32 crc32(const QByteArray &data);
    // Little-endian value of all bytes, first byte lowest.
    static quint32 byteArrayToUnsigned(const QByteArray &data);
    // The 32-bit field at offset; bytes past the end of the image count as
    // missing, so a cut-short field reads as the value of what is there.
    static quint32 readUnsigned(const QByteArray &image, qint64 offset);
    static void appendUnsigned(QByteArray &out, quint32 value);

    // The data version of a category on the current keyboard model (0 when
    // no model is selected).
    static unsigned int currentDataVersion(sysex::PS::Category category);

protected:
    quint32 m_fileVersion = 0;
};

// One body, header format 0, header length 28.
class Jd0File : public JdFile
{
public:
    static constexpr int kHeaderSize = 28;

    void initialize() override;
    Error::E load(QByteArray image) override;
    Error::E save(QByteArray &image) const override;
    bool verifyData() override;
    int surplusSize() const override;

    void setDataList(QList<JdFileBody> bodies) override;
    QList<JdFileBody> dataList() const override;
    unsigned int headerFormatId() const override;
    sysex::PS::Category mainCategory() const override;

    virtual bool isMultiData() const;
    virtual sysex::PS::Category category() const = 0;

    static unsigned int extractFileVersion(const QByteArray &image);
    static unsigned int extractPsCategory(const QByteArray &image);
    static unsigned int extractDataSize(const QByteArray &image);
    QByteArray makeDataHeader() const;
};

// Several bodies, header format 1, header length 24 + 8 per body. The body of
// AbstractFile is not used.
class Jd1File : public JdFile
{
public:
    void initialize() override;
    Error::E load(QByteArray image) override;
    // Refuses (format error) a body list that lacks one of the categories:
    // such a file would not load back.
    Error::E save(QByteArray &image) const override;
    bool verifyData() override;
    int surplusSize() const override;

    // Keeps, for each of categories() in turn, the first body of that
    // category not yet taken; other bodies are dropped.
    void setDataList(QList<JdFileBody> bodies) override;
    QList<JdFileBody> dataList() const override;
    unsigned int headerFormatId() const override;

    virtual bool isMultiData() const;
    virtual QList<sysex::PS::Category> categories() const = 0;

    static unsigned int extractFileVersion(const QByteArray &image);
    static unsigned int extractDataCount(const QByteArray &image);
    static unsigned int extractPsCategory(const QByteArray &image, unsigned int index);
    static unsigned int extractDataSize(const QByteArray &image, unsigned int index);
    QByteArray makeDataHeader() const;
    QByteArray concatData() const;

protected:
    QList<JdFileBody> m_dataList;
};

class JdMelodyDataFile : public Jd0File
{
public:
    JdMelodyDataFile() { initialize(); }
    QString fileExt() const override { return QStringLiteral("ZTN"); }
    sysex::PS::Category category() const override { return sysex::PS::Tone; }
    QString description() const override { return QStringLiteral("Melody tone File"); }
};

class JdPerformanceDataFile : public Jd0File
{
public:
    JdPerformanceDataFile() { initialize(); }
    QString fileExt() const override { return QStringLiteral("ZPF"); }
    sysex::PS::Category category() const override { return sysex::PS::Patch; }
    QString description() const override { return QStringLiteral("Stage Setting File"); }
};

class JdPhraseDataFile : public Jd0File
{
public:
    JdPhraseDataFile() { initialize(); }
    QString fileExt() const override { return QStringLiteral("ZPH"); }
    sysex::PS::Category category() const override { return sysex::PS::PhraseDir; }
    QString description() const override { return QStringLiteral("Phrase File"); }
};

class JdSongDataFile : public Jd0File
{
public:
    JdSongDataFile() { initialize(); }
    QString fileExt() const override { return QStringLiteral("ZSQ"); }
    sysex::PS::Category category() const override { return sysex::PS::SongDir; }
    QString description() const override { return QStringLiteral("Song Sequencer File"); }
};

class JdArpeggioDataFile : public Jd0File
{
public:
    JdArpeggioDataFile() { initialize(); }
    QString fileExt() const override { return QStringLiteral("ZAR"); }
    sysex::PS::Category category() const override { return sysex::PS::ArpeggioDir; }
    QString description() const override { return QStringLiteral("Arpeggio File"); }
};

class JdSettingDataFile : public Jd0File
{
public:
    JdSettingDataFile() { initialize(); }
    QString fileExt() const override { return QStringLiteral("ZST"); }
    sysex::PS::Category category() const override { return sysex::PS::Spec; }
    QString description() const override { return QStringLiteral("Setting File"); }
};

class JdLayerToneDataFile : public Jd1File
{
public:
    JdLayerToneDataFile() { initialize(); }
    QString fileExt() const override { return QStringLiteral("ZLT"); }
    QList<sysex::PS::Category> categories() const override
    {
        return {sysex::PS::Tone, sysex::PS::LayerTone};
    }
    sysex::PS::Category mainCategory() const override { return sysex::PS::LayerTone; }
    QString description() const override { return QStringLiteral("Jix Layer Tone File"); }
};

class JdDrumDataFile : public Jd1File
{
public:
    JdDrumDataFile() { initialize(); }
    QString fileExt() const override { return QStringLiteral("ZDR"); }
    QList<sysex::PS::Category> categories() const override
    {
        return {sysex::PS::Tone, sysex::PS::Drum};
    }
    sysex::PS::Category mainCategory() const override { return sysex::PS::Drum; }
    QString description() const override { return QStringLiteral("Drum Tone File"); }
};

} // namespace file
} // namespace dman
} // namespace kov
