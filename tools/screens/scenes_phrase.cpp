// The Phrase Convert mode with a folder of MIDI files, two of them converted
// by a drop on the phrase list as a user would.

#include "dm/source/data/MimeData.h"
#include "dm/source/gui/CommandProgressIndicator.h"
#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/MidiFileTreeView.h"
#include "dm/source/gui/PhraseConverterWidget.h"
#include "dm/source/gui/PhraseFileTreeView.h"
#include "dm/source/gui/Settings.h"
#include "tools/screens/ScreenScenes.h"
#include "ui_PhraseConverterWidget.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

namespace kov {
namespace tools {
namespace {

// Puts the highest byte first, as Standard MIDI Files require: bigEndian(480, 2) gives 01 E0. The
// count must not exceed 4, the width of the value.
QByteArray bigEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

// A one-track Standard MIDI File: a 4/4 bar of the notes given, one per
// quarter note, on channel 1.
QByteArray song(const QList<int> &keys)
{
    QByteArray track = QByteArray::fromHex("00ff580404021808");
    for (int key : keys) {
        // Note-on with no delay, so a note starts right where the previous one ended.
        track += QByteArray::fromHex("0090") + char(key) + char(100);
        // 83 60 is a variable-length delay: 3 * 128 + 96 = 480 ticks, one quarter note at the
        // division of 480 written in the header.
        track += QByteArray::fromHex("8360") + char(0x80) + char(key) + char(0);
    }
    track += QByteArray::fromHex("00ff2f00");
    // Format 0 with one track. The track length can be written only now that the track is
    // complete: for four notes it is 8 + 4 * 9 + 4 = 48 bytes.
    return QByteArray("MThd") + bigEndian(6, 4) + bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(480, 2)
        + QByteArray("MTrk") + bigEndian(quint32(track.size()), 4) + track;
}

bool phraseConvertMode(ScreenShots &shots)
{
    dman::gui::MainWindow *window = shots.mainWindow();
    Ui_MainWindow &form = window->ui();
    auto *page = qobject_cast<dman::gui::PhraseConverterWidget *>(form.pagePhraseConvert);
    if (!page)
        return false;
    const QDir folder(dman::etc::Settings::get()->mainDataDirectory());
    const QList<QPair<QString, QList<int>>> songs{
        {QStringLiteral("Intro.mid"), {60, 64, 67, 72}},
        {QStringLiteral("Verse.mid"), {62, 65, 69, 65}},
        {QStringLiteral("Bridge.MID"), {57, 60, 64, 60}},
        {QStringLiteral("Ending.mid"), {72, 67, 64, 60}},
    };
    QStringList made;
    for (const auto &s : songs) {
        // The file closes when it goes out of scope at the end of the pass, so its contents are on
        // disk before the mode is opened.
        QFile f(folder.filePath(s.first));
        if (!f.open(QIODevice::WriteOnly) || f.write(song(s.second)) < 0)
            return false;
        made.append(f.fileName());
    }
    form.toolButtonPhraseConvert->click();

    int finished = 0;
    // Connected before the drop, so that an early finish is counted too. The lambda holds a
    // reference to the local counter, which is why the connection is cut again before the function
    // returns.
    const QMetaObject::Connection counting = QObject::connect(
        page->phraseTreeView(), &dman::gui::LocalTreeView::commandFinished, [&finished] { ++finished; });
    dman::data::MimeData payload(page->ui()->pcMidiTreeView);
    // Only the first two songs are dropped; the other two stay in the list as plain MIDI files.
    // The invalid index means that the drop lands on no particular row.
    payload.filePathList = {made.at(0), made.at(1)};
    page->phraseTreeView()->dropEventProc(QModelIndex(), &payload);
    // Both conversions end, then the progress strip hides and the mode
    // buttons come back.
    QDeadlineTimer deadline(30000);
    while ((finished < 2 || form.commandProgressIndicator->isVisible()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QObject::disconnect(counting);
    // Without both conversions finished, no picture is taken and the scene fails, but the cleanup
    // below still runs.
    const bool ok = finished == 2 && shots.shoot(window, QStringLiteral("phraseconvert"));

    form.toolButtonParameterEdit->click();
    // Name filters ignore case by default, so "*.mid" finds Bridge.MID as well. The sweep goes by
    // extension and also takes the converted files.
    for (const QString &name : folder.entryList({QStringLiteral("*.mid"), QStringLiteral("*.ZPH")}, QDir::Files))
        QFile::remove(folder.filePath(name));
    return ok;
}

const ScreenScenes scenes{
    {QStringLiteral("phraseconvert"), phraseConvertMode},
};

} // namespace
} // namespace tools
} // namespace kov
