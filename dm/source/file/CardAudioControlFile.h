#pragma once

#include "dm/source/data/CardAudioInfo.h"
#include "dm/source/file/AbstractFile.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

#include <optional>

namespace kov {
namespace dman {
namespace file {

// The record that ends the card's control file. Bytes 20 and 21 carry the
// sentinel's format and, in format 0, the number of recordable files.
class CardAudioInfoSentinel
{
public:
    enum Format : unsigned {
        WithRecordableCount = 0,
        Plain = 255
    };

    static constexpr unsigned MaxRecordableCount = 99;

    // Any format but 0 gives the plain sentinel; the count is kept in
    // format 0 only, at most 99.
    explicit CardAudioInfoSentinel(Format format = Plain, unsigned count = 0);
    explicit CardAudioInfoSentinel(const QByteArray &data);

    // The plain sentinel: bytes 0-11 0xFF, 12-19 0x00, 20-31 0xFF.
    static const QByteArray &sentinel073();
    static bool isSentinelData(const QByteArray &data);
    static Format getFormat(const QByteArray &data);
    static unsigned getRecordableFileCount(const QByteArray &data);

    void setFormat(Format format, unsigned count);
    Format format() const { return m_format; }
    unsigned recordableFileCount() const { return m_count; }
    // The record to write.
    QByteArray data() const;
    bool match(const QByteArray &data) const;

private:
    Format m_format = Plain;
    unsigned m_count = 0;
};

// The SD card's audio index "MORVEWAV.DIR" in the card's audio folder:
// 32-byte records and a sentinel. The program changes the records of audio
// it imported (play-only records) and never touches those of audio the
// keyboard recorded (recordable records).
class CardAudioControlFile : public AbstractFile
{
public:
    static const QString FileName;
    // An import refuses to add a record to a file holding this many.
    static constexpr int MaxRecordCount = 999;

    CardAudioControlFile();
    CardAudioControlFile(const CardAudioControlFile &) = default;
    CardAudioControlFile &operator=(const CardAudioControlFile &) = default;
    ~CardAudioControlFile() override;

    void initialize() override;
    Error::E load(QByteArray image) override;
    Error::E save(QByteArray &image) const override;
    bool verifyData() override;

    // Lifts the file's protection for the write and sets it again whatever
    // the outcome. The only way the program writes the file.
    Error::E saveToFileWithPermissionControl(const QString &path) const;

    const QList<CardAudioInfo> &records() const { return m_records; }
    int count() const { return int(m_records.size()); }
    const CardAudioInfoSentinel &sentinel() const { return m_sentinel; }

    void append(const CardAudioInfo &info);

    // The n-th record of a kind, counted from 0 in file order.
    std::optional<CardAudioInfo> getPlayOnlyData(int n) const;
    std::optional<CardAudioInfo> getRecordableData(int n) const;
    // Its position among all records, or -1.
    int getGlobalIndexFromPlayOnlyDataIndex(int n) const;
    int getGlobalIndexFromRecordableDataIndex(int n) const;
    int getGlobalIndex(int n, bool recordable) const;
    // The caller keeps the index in range.
    const CardAudioInfo &getData(int globalIndex) const;

    void replacePlayOnlyData(int n, const CardAudioInfo &info);
    // A recordable record is left alone.
    void replaceData(int globalIndex, const CardAudioInfo &info);
    void removePlayOnlyData(int n);
    // Removes a play-only record; an index out of range or a recordable
    // record leaves the list as it is.
    void removeData(int globalIndex);
    void remove(int globalIndex);

    // Deletes a play-only record's audio file (the record stays).
    bool deletePlayOnlyDataFile(const QDir &folder, int n);
    bool deleteDataFile(const QDir &folder, int globalIndex);
    // Removes every play-only record whose file is missing from the folder.
    void clearNoExistPlayOnlyFileInfos(const QDir &folder);

    // Display names compare with trailing blanks ignored, case counting.
    bool isExistSameDisplayName(const QString &name) const;
    QString getUniqueDisplayName(const QString &name) const;

    int searchIndexByFileName(const QString &fileName) const;
    std::optional<CardAudioInfo> searchByFileName(const QString &fileName) const;

private:
    QList<CardAudioInfo> m_records;
    CardAudioInfoSentinel m_sentinel;
};

} // namespace file
} // namespace dman
} // namespace kov
