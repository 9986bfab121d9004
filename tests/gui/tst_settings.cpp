/*
 * The cases check how Settings fills its members from defaults and from an ini file, writes them
 * back and reports a failed write. The file lies in a sandbox and is removed before each case and
 * data row, so each begins like a first start, and a second Settings object plays the program's
 * next run. The data tables pair a key with a small function that reads one member, which lets one
 * test body serve many settings. Message boxes are answered by a function that notes their texts
 * in m_boxes, so the failure cases can check what was told and how often.
 */
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/util/SaveFile.h"
#include "tests/gui/SettingsSandbox.h"
#include "tests/support/FileSizeLimit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <QtConcurrent>

#include <functional>
#include <memory>

using kov::dman::etc::DetachableTabSettings;
using kov::dman::etc::PhraseConvertEvents;
using kov::dman::etc::Settings;
using kov::dman::gui::MessageDialog;

using Member = std::function<QVariant(const Settings &)>;
// Makes the function type known to QVariant, which lets a data table hold it in a column and
// QFETCH take it out again.
Q_DECLARE_METATYPE(Member)

namespace {

// A QSet has no fixed order, so the events are turned into sorted numbers: sets holding 9 and 4 or
// 4 and 9 both become the list 4, 9 and compare equal.
QVariant eventsVariant(const QSet<PhraseConvertEvents::E> &events)
{
    QList<int> values;
    for (PhraseConvertEvents::E e : events)
        values.append(int(e));
    std::sort(values.begin(), values.end());
    return QVariant::fromValue(values);
}

// The expected side takes plain numbers, because a sum such as CC000 + 7 is an int and no longer
// an enumerator. It returns the same list type as the other overload, so the two variants can be
// compared.
QVariant eventsVariant(std::initializer_list<int> values)
{
    QList<int> list(values);
    std::sort(list.begin(), list.end());
    return QVariant::fromValue(list);
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsSandbox> m_sandbox;
    // Texts of the boxes answered since init(), oldest first.
    QStringList m_boxes;

    // Removes a plain file only; a folder standing at that path needs removeRecursively().
    void removeFile() { QFile::remove(m_sandbox->settingsFile()); }

    // Text the ini reader cannot parse, as a crash or a hand edit may leave.
    // The folder is made here: no earlier case may be relied on to have
    // saved into it.
    void writeDamagedFile()
    {
        // A failing QVERIFY leaves only this helper, not the case that called it, which is why the
        // callers look at currentTestFailed() afterwards.
        QVERIFY(QDir().mkpath(QFileInfo(m_sandbox->settingsFile()).absolutePath()));
        QFile file(m_sandbox->settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The section header lacks its closing bracket, which QSettings treats as a format error.
        // The escape \x02 ends before the g, since g is no hexadecimal digit.
        file.write("[Midi\nIn=\"unterminated\n\x01\x02garbage\n");
    }

    // A folder where the file should be: every later write of it fails.
    void makeFileUnwritable()
    {
        // The file has to go first, as mkpath() cannot make a folder where a file stands.
        QFile::remove(m_sandbox->settingsFile());
        QVERIFY(QDir().mkpath(m_sandbox->settingsFile()));
    }

    // Writes raw values into the file as another run (or a hand edit) left them.
    void store(const QVariantMap &values)
    {
        // The part of a key before the slash becomes the ini section: "Midi/In" is stored as In
        // below [Midi].
        QSettings raw(m_sandbox->settingsFile(), QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            raw.setValue(it.key(), it.value());
        raw.sync();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The sandbox comes first because init() and the data functions ask it for their paths.
        m_sandbox = std::make_unique<SettingsSandbox>();
        MessageDialog::initialize();
        MessageDialog::setEnabled(true);
        // Stays installed for the whole run, so a box opened in any case is noted and closed with
        // OK instead of waiting for a user.
        MessageDialog::setAnswerer([this](QMessageBox &box) {
            m_boxes.append(box.text());
            return int(QMessageBox::Ok);
        });
    }

    void cleanupTestCase() { MessageDialog::setAnswerer(nullptr); }

    void init()
    {
        // Clears the folder that makeFileUnwritable() leaves. It does nothing to a plain file,
        // which removeFile() takes away next.
        QDir(m_sandbox->settingsFile()).removeRecursively();
        removeFile();
        m_boxes.clear();
        // A case that fails while the boxes are off must not leave them off for the next one.
        MessageDialog::setEnabled(true);
    }

    void fileLivesInTheConfigFolder()
    {
        Settings settings;
        // Both sides are made absolute, so only the place counts and not how the path is spelled.
        QCOMPARE(QFileInfo(settings.fileName()).absoluteFilePath(), QFileInfo(m_sandbox->settingsFile()).absoluteFilePath());
    }

    void firstStartDefaults_data()
    {
        QTest::addColumn<Member>("member");
        QTest::addColumn<QVariant>("expected");
        // Built from the sandbox's home folder, since the default data folder lies below the home
        // folder in use.
        const QString dataDir = QDir(m_sandbox->home()).absoluteFilePath(
            QStringLiteral("Music/MORVE/ZUL/DataEditorWQ8D/Data"));
        QTest::newRow("DataDirectory") << Member([](const Settings &s) { return QVariant(s.m_dataDirectory); })
                                       << QVariant(dataDir);
        QTest::newRow("default data folder") << Member([](const Settings &s) { return QVariant(s.m_defaultDataDirectory); })
                                             << QVariant(dataDir);
        QTest::newRow("LastConnectedModel") << Member([](const Settings &s) { return QVariant(s.m_lastConnectedModel); })
                                            << QVariant(QString());
        QTest::newRow("LastConnectedRevision") << Member([](const Settings &s) { return QVariant(s.m_lastConnectedRevision); })
                                               << QVariant(0u);
        QTest::newRow("SdCardDirectory") << Member([](const Settings &s) { return QVariant(s.m_sdCardDirectory); })
                                         << QVariant(QString());
        QTest::newRow("Midi/AutoSearch") << Member([](const Settings &s) { return QVariant(s.m_autoSearch); })
                                         << QVariant(true);
        QTest::newRow("Midi/In") << Member([](const Settings &s) { return QVariant(s.m_in); }) << QVariant(QString());
        QTest::newRow("Midi/Out") << Member([](const Settings &s) { return QVariant(s.m_out); }) << QVariant(QString());
        QTest::newRow("Midi/OutWaitTime") << Member([](const Settings &s) { return QVariant(s.m_outWaitTime); })
                                          << QVariant(0u);
        QTest::newRow("PhraseConverter/Channel") << Member([](const Settings &s) { return QVariant(s.m_channel); })
                                                 << QVariant(0u);
        QTest::newRow("PhraseConverter/From") << Member([](const Settings &s) { return QVariant(s.m_from); })
                                              << QVariant(1u);
        QTest::newRow("PhraseConverter/FromMeasure") << Member([](const Settings &s) { return QVariant(s.m_fromMeasure); })
                                                     << QVariant(1u);
        QTest::newRow("PhraseConverter/To") << Member([](const Settings &s) { return QVariant(s.m_to); }) << QVariant(1u);
        QTest::newRow("PhraseConverter/ToMeasure") << Member([](const Settings &s) { return QVariant(s.m_toMeasure); })
                                                   << QVariant(9999u);
        // The set is read through its accessor and made into a sorted list; on a first start it is
        // empty.
        QTest::newRow("PhraseConverter/BlockingEvents")
            << Member([](const Settings &s) { return eventsVariant(s.phraseConvertBlockingEvents()); })
            << eventsVariant({});
    }

    void firstStartDefaults()
    {
        QFETCH(Member, member);
        QFETCH(QVariant, expected);
        // The constructor alone must fill the members; load() is not called here.
        Settings settings;
        QCOMPARE(member(settings), expected);
        // Reading defaults writes nothing.
        QVERIFY(!QFile::exists(m_sandbox->settingsFile()));
    }

    void firstStartWindowIsCentred()
    {
        Settings settings;
        QCOMPARE(settings.m_windowGeometry.size(), QSize(800, 600));
        QScreen *screen = QGuiApplication::primaryScreen();
        // Without a primary screen there is nothing to centre on, and the next line would use a
        // null pointer.
        QVERIFY(screen);
        // QRect::center() works in whole pixels and rounds down. On a free area of 1920 x 1080 at
        // the origin the centre is (959, 539); an 800 x 600 window has to start at (560, 240) to
        // match, as 560 + 399 = 959 and 240 + 299 = 539.
        QCOMPARE(settings.m_windowGeometry.center(), screen->availableGeometry().center());
    }

    // key -> text in the file -> member, for values another run or a hand
    // edit left behind.
    void storedToMember_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<Member>("member");
        QTest::addColumn<QVariant>("expected");
        const Member from([](const Settings &s) { return QVariant(s.m_from); });
        const Member to([](const Settings &s) { return QVariant(s.m_to); });
        const Member toMeasure([](const Settings &s) { return QVariant(s.m_toMeasure); });
        const Member wait([](const Settings &s) { return QVariant(s.m_outWaitTime); });
        const Member blocking([](const Settings &s) { return eventsVariant(s.phraseConvertBlockingEvents()); });
        // A number outside the accepted range is replaced while loading: 7 comes back as 3, and
        // the next row shows that 3 itself is kept. The member can therefore differ from the text
        // in the file.
        QTest::newRow("From 7 reads 3") << QVariantMap{{"PhraseConverter/From", 7}} << from << QVariant(3u);
        QTest::newRow("From 3 kept") << QVariantMap{{"PhraseConverter/From", 3}} << from << QVariant(3u);
        QTest::newRow("To 5 reads 2") << QVariantMap{{"PhraseConverter/To", 5}} << to << QVariant(2u);
        // Zero is a valid stored value here, although the default is 1, so it must not be mistaken
        // for a missing key.
        QTest::newRow("To 0 kept") << QVariantMap{{"PhraseConverter/To", 0}} << to << QVariant(0u);
        // Defaults apply key by key: the section exists, but the key missing from it still reads
        // 9999.
        QTest::newRow("ToMeasure absent") << QVariantMap{{"PhraseConverter/To", 2}} << toMeasure << QVariant(9999u);
        // Text that is no number reads as 0 and does not stop the loading.
        QTest::newRow("OutWaitTime not a number") << QVariantMap{{"Midi/OutWaitTime", "abc"}} << wait << QVariant(0u);
        QTest::newRow("OutWaitTime 12") << QVariantMap{{"Midi/OutWaitTime", "12"}} << wait << QVariant(12u);
        // The stored text is a list of names, each followed by a comma. Their order does not
        // matter, since both sides are sorted before they are compared.
        QTest::newRow("blocking two") << QVariantMap{{"PhraseConverter/BlockingEvents", "PitchBend,Note,"}}
                                      << blocking << eventsVariant({PhraseConvertEvents::Note, PhraseConvertEvents::PitchBend});
        // Empty pieces between commas are skipped, so this text gives two events and no Unknown.
        QTest::newRow("blocking doubled commas") << QVariantMap{{"PhraseConverter/BlockingEvents", ",,Note,,PitchBend"}}
                                                 << blocking << eventsVariant({PhraseConvertEvents::Note, PhraseConvertEvents::PitchBend});
        // The digits are an offset from CC000, so the enumerators from there on must stay
        // consecutive.
        QTest::newRow("blocking CC007") << QVariantMap{{"PhraseConverter/BlockingEvents", "CC007,"}}
                                        << blocking << eventsVariant({PhraseConvertEvents::CC000 + 7});
        // An empty text means no events, not one event with an empty name.
        QTest::newRow("blocking empty") << QVariantMap{{"PhraseConverter/BlockingEvents", ""}} << blocking << eventsVariant({});
        // A name that is not recognized is kept as Unknown and not dropped.
        QTest::newRow("blocking unknown") << QVariantMap{{"PhraseConverter/BlockingEvents", "Bogus,"}}
                                          << blocking << eventsVariant({PhraseConvertEvents::Unknown});
        QTest::newRow("AutoSearch false") << QVariantMap{{"Midi/AutoSearch", false}}
                                          << Member([](const Settings &s) { return QVariant(s.m_autoSearch); }) << QVariant(false);
    }

    void storedToMember()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(Member, member);
        QFETCH(QVariant, expected);
        // The values must be in the file before the Settings object is made, because its
        // constructor reads them.
        store(stored);
        Settings settings;
        QCOMPARE(member(settings), expected);
    }

    // member -> key and value in the file -> the member of the next run.
    void saveWritesEveryKey_data()
    {
        // Each row names a value that the test body assigns. A new setting needs both: an
        // assignment there and a row here with the same value.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<Member>("member");
        QTest::newRow("DataDirectory") << "DataDirectory" << QVariant("/data/wq")
                                       << Member([](const Settings &s) { return QVariant(s.m_dataDirectory); });
        QTest::newRow("LastConnectedModel") << "LastConnectedModel" << QVariant("WQ-8D")
                                            << Member([](const Settings &s) { return QVariant(s.m_lastConnectedModel); });
        QTest::newRow("LastConnectedRevision") << "LastConnectedRevision" << QVariant(272u)
                                               << Member([](const Settings &s) { return QVariant(s.m_lastConnectedRevision); });
        QTest::newRow("SdCardDirectory") << "SdCardDirectory" << QVariant("/media/card")
                                         << Member([](const Settings &s) { return QVariant(s.m_sdCardDirectory); });
        QTest::newRow("WindowGeometry") << "WindowGeometry" << QVariant(QRect(10, 20, 640, 480))
                                        << Member([](const Settings &s) { return QVariant(s.m_windowGeometry); });
        QTest::newRow("Midi/AutoSearch") << "Midi/AutoSearch" << QVariant(false)
                                         << Member([](const Settings &s) { return QVariant(s.m_autoSearch); });
        QTest::newRow("Midi/In") << "Midi/In" << QVariant("WQ-8D MIDI 1")
                                 << Member([](const Settings &s) { return QVariant(s.m_in); });
        QTest::newRow("Midi/Out") << "Midi/Out" << QVariant("WQ-8D MIDI 2")
                                  << Member([](const Settings &s) { return QVariant(s.m_out); });
        QTest::newRow("Midi/OutWaitTime") << "Midi/OutWaitTime" << QVariant(7u)
                                          << Member([](const Settings &s) { return QVariant(s.m_outWaitTime); });
        QTest::newRow("PhraseConverter/Channel") << "PhraseConverter/Channel" << QVariant(15u)
                                                 << Member([](const Settings &s) { return QVariant(s.m_channel); });
        QTest::newRow("PhraseConverter/From") << "PhraseConverter/From" << QVariant(3u)
                                              << Member([](const Settings &s) { return QVariant(s.m_from); });
        QTest::newRow("PhraseConverter/FromMeasure") << "PhraseConverter/FromMeasure" << QVariant(4u)
                                                     << Member([](const Settings &s) { return QVariant(s.m_fromMeasure); });
        QTest::newRow("PhraseConverter/To") << "PhraseConverter/To" << QVariant(2u)
                                            << Member([](const Settings &s) { return QVariant(s.m_to); });
        QTest::newRow("PhraseConverter/ToMeasure") << "PhraseConverter/ToMeasure" << QVariant(12u)
                                                   << Member([](const Settings &s) { return QVariant(s.m_toMeasure); });
        // The function rebuilds the stored text from the first event of the set, the name plus a
        // comma. That is enough only because the body stores exactly one event.
        QTest::newRow("PhraseConverter/BlockingEvents") << "PhraseConverter/BlockingEvents" << QVariant("CC101,")
                                                        << Member([](const Settings &s) {
                                                               return QVariant(PhraseConvertEvents::toSettingText(
                                                                                   *s.m_blockingEvents.cbegin())
                                                                               + QLatin1Char(','));
                                                           });
    }

    void saveWritesEveryKey()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(Member, member);
        {
            // Each row sets all the members and looks at one key. The numbers differ from one
            // another, so a value written under the wrong key is noticed.
            Settings settings;
            settings.m_dataDirectory = "/data/wq";
            settings.m_lastConnectedModel = "WQ-8D";
            settings.m_lastConnectedRevision = 272;
            settings.m_sdCardDirectory = "/media/card";
            settings.m_windowGeometry = QRect(10, 20, 640, 480);
            settings.m_autoSearch = false;
            settings.m_in = "WQ-8D MIDI 1";
            settings.m_out = "WQ-8D MIDI 2";
            settings.m_outWaitTime = 7;
            settings.m_channel = 15;
            settings.m_from = 3;
            settings.m_fromMeasure = 4;
            settings.m_to = 2;
            settings.m_toMeasure = 12;
            settings.m_blockingEvents = {PhraseConvertEvents::CC101};
            settings.save();
            QVERIFY(!settings.writeFailed());
        }
        // Reads the file with plain QSettings, so a key misspelled alike in saving and loading
        // still fails here.
        QSettings raw(m_sandbox->settingsFile(), QSettings::IniFormat);
        QVERIFY(raw.contains(key));
        // An ini file gives numbers and booleans back as text, so they are compared as strings, 7u
        // as "7" and false as "false". A QRect has no string form and is compared as a rectangle.
        if (stored.typeId() == QMetaType::QRect)
            QCOMPARE(raw.value(key).toRect(), stored.toRect());
        else
            QCOMPARE(raw.value(key).toString(), stored.toString());
        Settings nextRun;
        QCOMPARE(member(nextRun).toString(), stored.toString());
        // For a rectangle the string comparison above only met two empty strings, so this is the
        // check that counts.
        if (stored.typeId() == QMetaType::QRect)
            QCOMPARE(member(nextRun).toRect(), stored.toRect());
    }

    void secondLoadKeepsAbsentTopLevelValues()
    {
        Settings settings;
        settings.m_lastConnectedModel = "WQ-8D";
        settings.m_lastConnectedRevision = 5;
        settings.m_autoSearch = false;
        // Nothing was saved, so the file holds no keys. Loading then falls back on the current
        // value for the two top-level members, which means that load() does not reset an object to
        // its defaults.
        settings.load();
        QCOMPARE(settings.m_lastConnectedModel, QString("WQ-8D"));
        QCOMPARE(settings.m_lastConnectedRevision, 5u);
        QCOMPARE(settings.m_autoSearch, true); // fixed default, not the member
    }

    void maximizedTabSavedWithoutGeometry()
    {
        Settings settings;
        DetachableTabSettings record;
        // The name goes into the key unchanged, with its inner and trailing spaces, and
        // "-Detached" or "-Geometry" is added to it.
        record.name = "ParameterEdit- Tone Z1 ";
        record.detached = true;
        record.geometry = QRect(50, 60, 700, 500);
        settings.saveDetachableTabSettings(record);

        // The second record carries the size of the maximized window. Storing it would lose the
        // size the tab should return to, so the geometry from the first save has to survive.
        record.geometry = QRect(0, 0, 1920, 1080);
        record.maximized = true;
        settings.saveDetachableTabSettings(record);

        // The object is still alive here, so this also shows that a tab's record reaches the file
        // at once, without save().
        QSettings raw(m_sandbox->settingsFile(), QSettings::IniFormat);
        QCOMPARE(raw.value("DetachableTab/ParameterEdit- Tone Z1 -Detached").toBool(), true);
        QCOMPARE(raw.value("DetachableTab/ParameterEdit- Tone Z1 -Geometry").toRect(), QRect(50, 60, 700, 500));
    }

    void detachedTabRestoredAfterRestart()
    {
        {
            Settings settings;
            DetachableTabSettings record;
            record.name = "ParameterEdit- Stage Setting ";
            record.detached = true;
            record.geometry = QRect(100, 120, 640, 480);
            settings.saveDetachableTabSettings(record);
        }
        Settings nextRun;
        DetachableTabSettings restored;
        // The name must match the saved one exactly, trailing space included.
        nextRun.loadDetachableTabSettings(restored, "ParameterEdit- Stage Setting ");
        QVERIFY(restored.detached);
        QCOMPARE(restored.geometry, QRect(100, 120, 640, 480));
        QVERIFY(restored.name.isEmpty()); // load leaves the name to the caller

        // A tab without a record stays attached with a null geometry, which a caller must check
        // before using it.
        DetachableTabSettings never;
        nextRun.loadDetachableTabSettings(never, "ParameterEdit- Mixer ");
        QVERIFY(!never.detached);
        QVERIFY(never.geometry.isNull());
    }

    void mainDataDirectoryRecreatesTheFolder()
    {
        QTemporaryDir dir;
        Settings settings;
        // None of the folders a, b and Data exists yet, so the getter has to make the missing
        // parents too.
        settings.m_dataDirectory = dir.path() + "/a/b/Data";
        QCOMPARE(settings.mainDataDirectory(), dir.path() + "/a/b/Data");
        QVERIFY(QDir(dir.path() + "/a/b/Data").exists());
        QVERIFY(QDir(dir.path() + "/a").removeRecursively());
        // Called only for its side effect: the folder is made again on each call that finds it
        // missing, not just on the first.
        settings.mainDataDirectory();
        QVERIFY(QDir(dir.path() + "/a/b/Data").exists());
    }

    void failedWriteReportedOnce()
    {
        makeFileUnwritable();
        {
            Settings settings;
            settings.m_in = "port";
            settings.save();
            // Told at once, while the window that made the change stands.
            QCOMPARE(m_boxes, QStringList{"File Write Error\n" + settings.fileName()});
            // The second save fails as well but must open no further box; the failure stays
            // visible through writeFailed().
            settings.save();
            QVERIFY(settings.writeFailed());
            // Lets queued events run, so a box opened later from the event loop would be counted
            // too.
            QCoreApplication::processEvents();
            QCOMPARE(m_boxes.size(), 1);
        }
        // With the folder gone the file can be written again, and a new object saves without a
        // failure.
        QVERIFY(QDir(m_sandbox->settingsFile()).removeRecursively());
        Settings healthy;
        healthy.save();
        QVERIFY(!healthy.writeFailed());
    }

    void damagedFileIsNoWriteError()
    {
        writeDamagedFile();
        if (QTest::currentTestFailed())
            return;
        {
            // Announces the warning beforehand. Qt Test fails the case if the message does not
            // come, so this also checks that the damage is logged.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("settings file .* is damaged"));
            Settings settings;
            settings.m_in = "port";
            settings.save();
            QVERIFY(!settings.writeFailed());
            QCoreApplication::processEvents();
            // Damage found while reading is only logged; the user gets no box, because the write
            // itself succeeded.
            QCOMPARE(m_boxes, QStringList());
        }
        // Rewritten whole: nothing of the damage is left.
        QSettings raw(m_sandbox->settingsFile(), QSettings::IniFormat);
        // QSettings would report a format error if any of the damaged text were still in the file.
        QCOMPARE(raw.status(), QSettings::NoError);
        Settings nextRun;
        QCOMPARE(nextRun.m_in, QStringLiteral("port"));
    }

    void damagedFileThenFailedWriteIsReported()
    {
        writeDamagedFile();
        if (QTest::currentTestFailed())
            return;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("settings file .* is damaged"));
        Settings settings;
        // The file turns into a folder only after it was loaded, so the object has met the damage
        // first. Having seen a damaged file must not hide the real write failure that follows.
        makeFileUnwritable();
        settings.save();
        QVERIFY(settings.writeFailed());
        QCOMPARE(m_boxes, QStringList{"File Write Error\n" + settings.fileName()});
    }

    // A disk with room for part of the text (a text this small reaches the
    // disk only when its save file is committed): the earlier file stays
    // whole and the failure is told, for the members and for a tab's record
    // alike.
    void nearlyFullDiskKeepsTheEarlierFile_data()
    {
        // Chooses the way of writing: save() for the members, or saveDetachableTabSettings() for
        // one tab.
        QTest::addColumn<bool>("tabRecord");
        QTest::newRow("members") << false;
        QTest::newRow("a tab's record") << true;
    }
    void nearlyFullDiskKeepsTheEarlierFile()
    {
        QFETCH(bool, tabRecord);
        // Bytes that a file may take while the limit stands; the saved text has to be longer than
        // this.
        const int room = 100;
        // A file that cannot be opened reads as empty, which can never equal the earlier text of
        // more than 100 bytes.
        const auto bytes = [this] {
            QFile file(m_sandbox->settingsFile());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        Settings settings;
        settings.m_in = "port";
        settings.save();
        QVERIFY(!settings.writeFailed());
        const QByteArray before = bytes();
        // If the text fitted into the limit, the write below would succeed and the case would test
        // nothing.
        QVERIFY(before.size() > room);
        settings.m_in = "other port";
        {
            // The limit holds only as long as this object lives. The inner block ends it before
            // the later save that has to succeed.
            const kov::test::FileSizeLimit disk{rlim_t(room)};
            QVERIFY(disk.isSet());
            if (tabRecord) {
                DetachableTabSettings record;
                record.name = "ParameterEdit- Mixer ";
                record.detached = true;
                record.geometry = QRect(50, 60, 700, 500);
                // Here the changed m_in is not passed to a save; it reaches the file only with the
                // last save of the case.
                settings.saveDetachableTabSettings(record);
            } else {
                settings.save();
            }
        }
        // Not one byte may differ: neither a shortened file nor a mixture of old and new text is
        // accepted.
        QCOMPARE(bytes(), before);
        QVERIFY(settings.writeFailed());
        QCOMPARE(m_boxes, QStringList{"File Write Error\n" + settings.fileName()});
        // Room again: the next save writes what the failed one could not.
        settings.save();
        // Shows that the failure is not final for the object: the same one saves again once there
        // is room.
        Settings nextRun;
        QCOMPARE(nextRun.m_in, QStringLiteral("other port"));
    }

    // The settings files' one checked write, texts of one size while the
    // file system's clock stays in one tick (its times move in steps of
    // milliseconds, and a fast machine saves twice within one): after each
    // save, every settings object of the process reads what was saved, not
    // the text before, both one that read the file before (the program's,
    // synchronized after the save as the program does) and a new one. The
    // held clock dates every file written meanwhile at the tick, unless the
    // program dated it later itself.
    void eachSaveIsReadByEverySettingsObject()
    {
        const QString path = QFileInfo(m_sandbox->settingsFile()).absolutePath() + QStringLiteral("/oneTick.ini");
        QFile::remove(path);
        // An hour ahead, so that files dated by the real clock during the case are older than the
        // tick.
        const QDateTime tick = QDateTime::currentDateTime().addSecs(3600);
        const auto holdClock = [&path, &tick] {
            // A time later than the tick was set by the saving code itself; putting it back would
            // undo the very thing that tells two saves apart.
            if (QFileInfo(path).lastModified() > tick)
                return;
            QFile file(path);
            // Opened without truncating and only if it exists, since setFileTime() needs an open
            // file and the text must stay as saved.
            QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly));
            QVERIFY(file.setFileTime(tick, QFileDevice::FileModificationTime));
        };
        // Lives through all the saves, and so keeps what it read earlier unless it notices the
        // change.
        QSettings program(path, QSettings::IniFormat);
        for (int i = 0; i < 6; ++i) {
            // Runs 5, 8, 5, 8, 5, 8. Both are one digit long, so the file keeps its size and
            // neither size nor a held time gives the change away.
            const QString measure = QString::number(i % 2 ? 8 : 5);
            QVERIFY(kov::dman::etc::saveSettingsFile(path, [&measure](QSettings &s) { s.setValue("FromMeasure", measure); }));
            // The time must be set before anything reads the file again; otherwise the real clock
            // could reveal the change.
            holdClock();
            program.sync();
            // QSettings objects for the same path share their data within a process, so even a new
            // one may show old text if the change went unnoticed.
            const QSettings fresh(path, QSettings::IniFormat);
            const QString where = QStringLiteral("save %1, of %2: ").arg(i + 1).arg(measure);
            QVERIFY2(program.value("FromMeasure").toString() == measure,
                     qPrintable(where + "the program's reads " + program.value("FromMeasure").toString()));
            QVERIFY2(fresh.value("FromMeasure").toString() == measure,
                     qPrintable(where + "a new one reads " + fresh.value("FromMeasure").toString()));
        }
    }

    void failedWriteWhileBoxesAreOffIsToldLater()
    {
        makeFileUnwritable();
        Settings settings;
        MessageDialog::setEnabled(false); // as while the main window is built
        // The failure is recorded, but with the boxes off nobody is told, so it must not count as
        // reported yet.
        settings.save();
        QVERIFY(settings.writeFailed());
        QCOMPARE(m_boxes, QStringList());
        MessageDialog::setEnabled(true);
        // The first save with the boxes on tells of the failure and the second stays quiet, which
        // leaves exactly one box.
        settings.save();
        settings.save();
        QCOMPARE(m_boxes, QStringList{"File Write Error\n" + settings.fileName()});
    }

    void oneInstanceFromAnyThread()
    {
        QList<QFuture<Settings *>> calls;
        // Four calls from pool threads compete with the one below from the main thread, so the
        // instance may be created on any of them.
        for (int i = 0; i < 4; ++i)
            calls.append(QtConcurrent::run([] { return Settings::get(); }));
        Settings *first = Settings::get();
        // result() waits for its call to finish; every thread must have received the same pointer.
        for (auto &call : calls)
            QCOMPARE(call.result(), first);
    }
};

// Supplies main(). The include after it brings in the moc output, which a Q_OBJECT class declared
// in a source file needs.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
