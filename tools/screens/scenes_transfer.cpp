// The librarian's pages: the Transfer page with both lists filled, the
// Package Edit page with a package of three phrases and its memory bar, and
// the Preferences page.

#include "dm/source/data/DataCategory.h"
#include "dm/source/data/MimeData.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/gui/KeyboardTreeView.h"
#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "tests/support/MainWindowHost.h"
#include "tools/screens/ScreenScenes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QStandardItemModel>
#include <QTextStream>

namespace kov {
namespace tools {
namespace {

namespace PS = dman::sysex::PS;
using dman::gui::KeyboardTreeView;

const QStringList kKeyboardPhrases{QStringLiteral("Intro"), QStringLiteral("Verse"), QStringLiteral("Chorus"),
                                   QStringLiteral("Bridge"), QStringLiteral("Outro"), QStringLiteral("Fill A"),
                                   QStringLiteral("Fill B")};
const QStringList kComputerPhrases{QStringLiteral("Ballad Left Hand"), QStringLiteral("Bossa Groove"),
                                   QStringLiteral("Stride 2"), QStringLiteral("Stride 10")};

// A phrase of a few hundred notes: a header and 5-byte note records.
QByteArray phraseBody(int notes)
{
    QByteArray body("PMOR");
    body.append(30, '\0');
    for (int i = 0; i < notes; ++i) {
        body.append(char(i % 48));
        body.append(char(36 + (i * 7) % 48));
        body.append(char(64 + i % 32));
        body.append(char(0));
        body.append(char((i % 4) * 24));
    }
    return body;
}

bool selectCategory(QComboBox *box, const dman::data::DataCategory *category)
{
    const int index = box->findText(category->name());
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}

bool waitFor(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(20000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool transferPages(ScreenShots &shots)
{
    QTextStream err(stderr);
    dman::gui::MainWindow *window = shots.mainWindow();
    test::MainWindowHost &host = shots.host();
    Ui_MainWindow &form = window->ui();
    const dman::data::DataCategory *phrase = dman::data::phraseDataCategory();

    // The keyboard's phrases and the computer's phrase files.
    host.channel().setAreaSize(PS::PhraseDir, 1048572u, 700000u);
    for (int i = 0; i < kKeyboardPhrases.size(); ++i)
        host.bulk().setStoredSet(PS::PhraseDir, PS::User, phrase->uiUserAreaToBaseArea(i),
                                 phraseBody(200 + 150 * i), kKeyboardPhrases.at(i));
    const QDir folder(dman::etc::Settings::get()->mainDataDirectory());
    folder.mkpath(QStringLiteral("."));
    QStringList paths;
    for (int i = 0; i < kComputerPhrases.size(); ++i) {
        dman::file::JdPhraseDataFile file;
        file.setBody(phraseBody(300 + 400 * i));
        paths.append(folder.filePath(kComputerPhrases.at(i) + QStringLiteral(".ZPH")));
        if (file.saveToFile(paths.last()) != dman::file::JdPhraseDataFile::Error::None) {
            err << "cannot write " << paths.last() << '\n';
            return false;
        }
    }

    bool ok = true;
    form.toolButtonTransfer->click();
    if (!selectCategory(form.comboBoxNormal, phrase))
        return false;
    form.pcTreeView->sortByColumn(0, Qt::AscendingOrder);
    KeyboardTreeView *list = form.keyboardTreeView;
    const bool loaded = waitFor([&] {
        // Every row in view: the list reads rows as they come into view, the
        // empty ones below the stored phrases too.
        const QModelIndex last = list->indexAt(QPoint(1, list->viewport()->height() - 1));
        const int lastRow = last.isValid() ? last.row() : list->model()->rowCount() - 1;
        for (int row = 0; row <= lastRow; ++row) {
            const QString name = list->rowName(row);
            if (name == KeyboardTreeView::LoadingItemString || name == KeyboardTreeView::ReservedItemString)
                return false;
        }
        return true;
    });
    if (!loaded)
        err << "transfer: the keyboard list did not fill\n";
    ok = shots.shoot(window, QStringLiteral("transfer-phrases")) && loaded && ok;

    // Three of the computer's phrases dropped on the package's first rows.
    form.toolButtonPackageEdit->click();
    if (!selectCategory(form.comboBoxPackage, phrase))
        return false;
    dman::data::MimeData payload(form.treeViewPackageEditPcFile);
    payload.filePathList = paths.mid(1, 3);
    form.treeViewPackageContents->dropEventProc(form.treeViewPackageContents->itemModel()->index(0, 1), &payload);
    const QStandardItem *third = form.treeViewPackageContents->itemModel()->item(2, 1);
    const bool placed = third && !third->text().trimmed().isEmpty();
    if (!placed)
        err << "packageedit: the phrases were not placed\n";
    ok = shots.shoot(window, QStringLiteral("packageedit-three-phrases")) && placed && ok;
    // Nothing left to ask about when the window goes.
    form.treeViewPackageContents->initialize();

    form.toolButtonPreference->click();
    ok = shots.shoot(window, QStringLiteral("preferences")) && ok;

    form.toolButtonParameterEdit->click();
    return ok;
}

const ScreenScenes scenes{
    // Sorted before "mainwindow-unplugged": the keyboard is still there.
    {QStringLiteral("main-transfer-pages"), transferPages},
};

} // namespace
} // namespace tools
} // namespace kov
