/*
 * The cases run SdDirSelectToolButton on volumes supplied by the test, not on real cards. A lister
 * installed in SdCardDirectory turns the names in m_volumes into folders below a temporary root,
 * so a case changes what the button finds by editing the list or deleting a folder. The button
 * fills its menu when setSdDirToMenu() is called, and reports a choice through two signals of the
 * same name, one carrying the volume's name and one its folder.
 */
#include "dm/source/gui/SdDirSelectToolButton.h"
#include "dm/source/util/SdCardServices.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using kov::dman::etc::SdCardDirectory;
using kov::dman::gui::SdDirSelectToolButton;

class TestSdDirSelect : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    // The lister reads this list at each call, so a change shows up at the next setSdDirToMenu().
    QStringList m_volumes;

    QString volume(const QString &name) const { return QDir(m_root.path()).filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // The function captures this object but is held by SdCardDirectory, so cleanupTestCase()
        // has to take it out again.
        SdCardDirectory::setLister([this] {
            QFileInfoList list;
            for (const QString &name : m_volumes)
                list.append(QFileInfo(volume(name)));
            return list;
        });
    }

    // Runs before each case and puts back what an earlier one emptied or deleted; mkpath() also
    // succeeds for a folder that is already there.
    void init()
    {
        m_volumes = {QStringLiteral("CARD_A"), QStringLiteral("CARD_B")};
        for (const QString &name : m_volumes)
            QVERIFY(QDir().mkpath(volume(name)));
    }

    void cleanupTestCase() { SdCardDirectory::setLister({}); }

    void menuListsTheVolumes()
    {
        SdDirSelectToolButton button;
        QCOMPARE(button.popupMode(), QToolButton::InstantPopup);
        button.setSdDirToMenu();
        QCOMPARE(button.volumeMenu()->actions().size(), 2);
        QCOMPARE(button.volumeMenu()->actions().at(0)->text(), QStringLiteral("CARD_A"));
        QCOMPARE(button.volumeMenu()->actions().at(1)->text(), QStringLiteral("CARD_B"));

        m_volumes.clear();
        button.setSdDirToMenu();
        // Filling the menu replaces the old entries: the two volumes are gone and one entry saying
        // that nothing was found takes their place.
        QCOMPARE(button.volumeMenu()->actions().size(), 1);
        QCOMPARE(button.volumeMenu()->actions().at(0)->text(), SdDirSelectToolButton::s_notFoundString);
        // The signal is overloaded, so qOverload has to pick the one meant.
        QSignalSpy names(&button, qOverload<QString>(&SdDirSelectToolButton::selected));
        button.volumeMenu()->actions().at(0)->trigger();
        // The placeholder entry is no volume, and triggering it must not report a selection.
        QCOMPARE(names.count(), 0);
    }

    void choosingAVolume()
    {
        SdDirSelectToolButton button;
        button.setSdDirToMenu();
        QSignalSpy names(&button, qOverload<QString>(&SdDirSelectToolButton::selected));
        QSignalSpy folders(&button, qOverload<QDir>(&SdDirSelectToolButton::selected));
        // trigger() acts as a click on the second entry, CARD_B.
        button.volumeMenu()->actions().at(1)->trigger();
        QCOMPARE(names.count(), 1);
        QCOMPARE(names.first().at(0).toString(), QStringLiteral("CARD_B"));
        QCOMPARE(folders.first().at(0).value<QDir>(), QDir(volume(QStringLiteral("CARD_B"))));
        QCOMPARE(button.lastSelectedPath(), QDir(volume(QStringLiteral("CARD_B"))).absolutePath());

        // Choosing by path reports and remembers the volume just as a click does.
        button.selectSpecifiedPathItem(volume(QStringLiteral("CARD_A")));
        QCOMPARE(names.last().at(0).toString(), QStringLiteral("CARD_A"));
        QCOMPARE(button.lastSelectedPath(), QDir(volume(QStringLiteral("CARD_A"))).absolutePath());
    }

    void aCardThatIsGone()
    {
        SdDirSelectToolButton button;
        button.setSdDirToMenu();
        button.selectSpecifiedPathItem(volume(QStringLiteral("CARD_A")));
        // Only the folder goes; m_volumes still names the card and the menu is not filled again.
        QVERIFY(QDir(volume(QStringLiteral("CARD_A"))).removeRecursively());
        // The spies are made after the first selection, so they count only what
        // selectLastSelectedItem() emits.
        QSignalSpy names(&button, qOverload<QString>(&SdDirSelectToolButton::selected));
        QSignalSpy folders(&button, qOverload<QDir>(&SdDirSelectToolButton::selected));
        button.selectLastSelectedItem();
        QCOMPARE(names.count(), 1);
        // The loss is reported as a selection with an empty name, so receivers must be ready for
        // one.
        QCOMPARE(names.first().at(0).toString(), QString());
        QCOMPARE(folders.first().at(0).value<QDir>(), QDir(QString()));
        QCOMPARE(button.text(), QStringLiteral("Select  "));

        button.selectSpecifiedPathItem(QString());
        QCOMPARE(button.text(), QStringLiteral("Select  "));
        // The button adds the two trailing spaces itself: "CARD_B" is shown as "CARD_B  ".
        button.setButtonText(QStringLiteral("CARD_B"));
        QCOMPARE(button.text(), QStringLiteral("CARD_B  "));
    }
};

QTEST_MAIN(TestSdDirSelect)
#include "tst_sddirselect.moc"
