#pragma once

#include "dm/source/file/CardAudioControlFile.h"
#include "dm/source/gui/BaseTreeView.h"

#include <QDir>
#include <QIcon>
#include <QVariant>

#include <optional>

namespace kov {
namespace dman {
namespace comm {
class KeyboardCommunicator;
}
namespace gui {

// The SD card's audio as its control file lists it: one row per record of
// the list's kind, with number, display name and size. Reports whether the
// card loads and how much of it the listed audio fills; records are dragged
// to the computer list (which exports or copies them) or onto the trash.
class CardAudioTreeView : public BaseTreeView
{
    Q_OBJECT
public:
    explicit CardAudioTreeView(QWidget *parent = nullptr);
    ~CardAudioTreeView() override;

    void setKeyboardCommunicator(comm::KeyboardCommunicator *communicator) { m_communicator = communicator; }
    comm::KeyboardCommunicator *keyboardCommunicator() const { return m_communicator; }

    QDir cardDirectory() const { return m_cardDir; }
    QDir getMusicDatDir() const;
    QDir getMusicDatDir(const QString &cardPath) const;
    file::AbstractFile::Error::E loadCardAudioControlFile(const QString &cardPath);
    file::CardAudioControlFile *loadCardAudioControlFile();
    file::AbstractFile::Error::E saveCardAudioControlFile(file::CardAudioControlFile &cacf) const;
    std::optional<file::CardAudioInfo> getCardAudioInfo(int row) const;

    QMimeData *createMimeData(QList<QModelIndex> indexes) override;
    QPixmap getDragPixmap(QList<QModelIndex> indexes) override;
    QString dataSizeString(unsigned long long size) const override;
    bool acceptDropFromExternal() override { return false; }

    virtual bool isDisplayingItem(const file::CardAudioInfo &info) const = 0;
    virtual bool isRecordable() const = 0;
    virtual QIcon icon(const file::CardAudioInfo &info) const = 0;

    // Whole megabytes, a non-empty size at least 1.
    static int megabytes(quint64 bytes);

public Q_SLOTS:
    virtual void reload(QDir folder);
    virtual void reload();

Q_SIGNALS:
    void commandStarted(QVariant title);
    void commandProgress(int done, int total);
    void commandFinished(QVariant result);
    void newCommandRegistered();
    void cardLoadSucceeded();
    void cardLoadFailed();
    void resized();
    void requireAudioSizeReset();
    void notifyAudioSizeTotal(int megabytes);
    void notifyAudioSizeCurrent(int megabytes);

protected:
    void resizeEvent(QResizeEvent *event) override;

    QDir m_cardDir{QString()};
    file::CardAudioControlFile m_cacf;
    comm::KeyboardCommunicator *m_communicator = nullptr;
};

// The play-only records, those the program imported; WAV files dropped on it
// are imported, selected records can be deleted.
class CardAudioPlayOnlyTreeView : public CardAudioTreeView
{
    Q_OBJECT
public:
    explicit CardAudioPlayOnlyTreeView(QWidget *parent = nullptr);

    void dropEventProc(QModelIndex target, const QMimeData *data) override;
    bool isDisplayingItem(const file::CardAudioInfo &info) const override;
    bool isRecordable() const override { return false; }
    QIcon icon(const file::CardAudioInfo &info) const override;

public Q_SLOTS:
    void sendToTrash() override;
    void onFinishCommand(QVariant result);
    void onFinishDeletion(QVariant result);
};

// The recordings; nothing in the program builds it.
class CardAudioRecordableTreeView : public CardAudioTreeView
{
    Q_OBJECT
public:
    explicit CardAudioRecordableTreeView(QWidget *parent = nullptr);

    void dropEventProc(QModelIndex, const QMimeData *) override {}
    bool isDisplayingItem(const file::CardAudioInfo &info) const override;
    bool isRecordable() const override { return true; }
    QIcon icon(const file::CardAudioInfo &info) const override;

public Q_SLOTS:
    void sendToTrash() override {}
    void reload(QDir folder) override;
    void reload() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void fixHeight();
};

} // namespace gui
} // namespace dman
} // namespace kov
