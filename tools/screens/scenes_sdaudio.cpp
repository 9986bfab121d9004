// The SD-card audio page with a stand-in card holding a few records and a
// data folder holding WAV files. The Audio mode's button is hidden; clicking
// it still changes the mode as the window does, so no other mode button
// stays marked as current.

#include "dm/source/audio/WaveFileHeader.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/file/CardAudioControlFile.h"
#include "dm/source/gui/CardAudioWidget.h"
#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/SdDirSelectToolButton.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/util/SdCardServices.h"
#include "tools/screens/ScreenScenes.h"
#include "ui_CardAudioWidget.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace kov {
namespace tools {
namespace {

using dman::file::CardAudioInfo;

// Writes a silent 16-bit stereo file. A frame takes 4 bytes, so 3 seconds at 44100 Hz make 529200
// bytes of samples after the header.
bool writeWave(const QString &path, quint32 seconds, quint32 rate)
{
    const quint32 bytes = seconds * rate * 4;
    QFile f(path);
    return f.open(QIODevice::WriteOnly)
        && f.write(dman::file::WaveFileHeader::createHeader(bytes, rate, 16, 2) + QByteArray(int(bytes), '\0')) > 0;
}

bool sdCardPage(ScreenShots &shots)
{
    // Deletes its folder when the function returns, which works only if the files inside can be
    // removed; hence the detaching at the end.
    QTemporaryDir volumes;
    const QString card = QDir(volumes.path()).filePath(QStringLiteral("WQ8D_CARD"));
    const QDir audio(QDir(card).filePath(dman::data::Common::musicDatDirName));
    // Validity is tested first, so no directory is created when the temporary one could not be
    // made.
    if (!volumes.isValid() || !QDir().mkpath(audio.path()))
        return false;
    // Sizes and play times agree: 44100 frames of 4 bytes are 176400 bytes per second, so the
    // 3-second record has 3 * 176400. The titles are padded with spaces to 12 characters.
    const QList<CardAudioInfo> records{
        CardAudioInfo(QStringLiteral("_0000001"), QStringLiteral("WV7"), CardAudioInfo::PlayOnly441, 3 * 176400, 3,
                      QStringLiteral("PIANO SOLO  ")),
        CardAudioInfo(QStringLiteral("REC00001"), QStringLiteral("WV7"), CardAudioInfo::Recordable, 2 * 176400, 2,
                      QStringLiteral("TAKE 1      ")),
        CardAudioInfo(QStringLiteral("_0000002"), QStringLiteral("WV7"), CardAudioInfo::PlayOnly441, 2 * 176400, 2,
                      QStringLiteral("STRINGS     ")),
        CardAudioInfo(QStringLiteral("_0000003"), QStringLiteral("WV7"), CardAudioInfo::PlayOnly441, 5 * 176400, 5,
                      QStringLiteral("DRUM LOOP   ")),
    };
    dman::file::CardAudioControlFile control;
    for (const CardAudioInfo &record : records) {
        control.append(record);
        // The sound file is as long as its record says, so its sample bytes match the size given
        // in the record.
        if (!writeWave(audio.filePath(record.fullFileName()), record.playTime, 44100))
            return false;
    }
    // Saved once all four records are appended and their sound files exist.
    if (control.saveToFileWithPermissionControl(audio.filePath(dman::file::CardAudioControlFile::FileName))
        != dman::file::AbstractFile::Error::None)
        return false;

    const QDir data(dman::etc::Settings::get()->mainDataDirectory());
    const QStringList waves{QStringLiteral("Demo song.wav"), QStringLiteral("Voice memo.wav")};
    for (const QString &name : waves) {
        if (!writeWave(data.filePath(name), 1, 48000))
            return false;
    }

    dman::etc::SdCardDirectory::setLister([card] { return QFileInfoList{QFileInfo(card)}; });
    dman::gui::MainWindow *window = shots.mainWindow();
    Ui_MainWindow &form = window->ui();
    auto *page = qobject_cast<dman::gui::CardAudioWidget *>(form.pageAudio);
    // If the page is not of the expected type, the scene fails but still goes through the cleanup,
    // since the lister has already been replaced.
    bool ok = page != nullptr;
    if (ok) {
        dman::gui::SdDirSelectToolButton *selector = page->ui()->sdDirSelectButton;
        // The menu has to be filled first, because constFirst() needs at least one action.
        // Triggering that action picks the card as a user would, and only then is the mode opened
        // and shot.
        selector->setSdDirToMenu();
        selector->volumeMenu()->actions().constFirst()->trigger();
        form.toolButtonAudioImport->click();
        ok = shots.shoot(window, QStringLiteral("sdaudio"));
    }

    form.toolButtonParameterEdit->click();
    dman::etc::SdCardDirectory::setLister({});
    for (const QString &name : waves)
        QFile::remove(data.filePath(name));
    // The card's files are protected as the keyboard's are; lift it so the
    // stand-in card can go.
    for (const QString &name : audio.entryList(QDir::Files | QDir::Hidden))
        dman::etc::SdAudioFileAttribute::detach(audio.filePath(name));
    return ok;
}

const ScreenScenes scenes{
    {QStringLiteral("sdaudio"), sdCardPage},
};

} // namespace
} // namespace tools
} // namespace kov
