#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace kov {
namespace dman {
namespace file {

// One record of the SD card's audio control file: an audio file of the
// card's audio folder with its kind, size, play time and the name under which
// the keyboard lists it. Also carried in drags from the card list.
class CardAudioInfo
{
public:
    // The kinds of record, by the sampling rate of their audio.
    enum Type : int {
        Recordable = 0,  // recorded by the keyboard
        PlayOnly428 = 1, // imported, 42819 Hz
        PlayOnly441 = 2  // imported, 44100 Hz
    };

    static constexpr int RecordSize = 32;
    static constexpr int FileNameLength = 8;
    static constexpr int ExtensionLength = 3;
    static constexpr int DisplayNameLength = 12;

    CardAudioInfo() = default;
    CardAudioInfo(const QString &fileName, const QString &extension, int type, quint32 dataSize,
                  quint32 playTime, const QString &displayName);

    QString fileName;
    QString extension;
    int type = Recordable;
    quint32 dataSize = 0;
    quint32 playTime = 0; // whole seconds
    QString displayName;

    QString fullFileName() const;
    bool verifyData() const;
    bool isRecordable() const { return type == Recordable; }

    // The 32-byte record; empty when the record is not valid.
    QByteArray toByteArray() const;
    // False, and the record untouched, unless data has exactly 32 bytes.
    // Whether the result is valid is the caller's check.
    bool fromByteArray(const QByteArray &data);

    friend bool operator==(const CardAudioInfo &a, const CardAudioInfo &b)
    {
        return a.fileName == b.fileName && a.extension == b.extension && a.type == b.type
            && a.dataSize == b.dataSize && a.playTime == b.playTime && a.displayName == b.displayName;
    }
    friend bool operator!=(const CardAudioInfo &a, const CardAudioInfo &b) { return !(a == b); }
};

} // namespace file
} // namespace dman
} // namespace kov

Q_DECLARE_METATYPE(kov::dman::file::CardAudioInfo)
