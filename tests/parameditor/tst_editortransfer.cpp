// The editor tabs' exchanges with the keyboard: selecting data and following
// the keyboard, kept edits, reset and store, and the tabs' files, against
// the keyboard emulator with its bulk side.

#include "dm/source/data/DataCategory.h"
#include "dm/source/file/JdFile.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "dm/source/ps/PsIds.h"
#include "dm/source/ps/PsUtility.h"
#include "tests/parameditor/FrameFixture.h"
#include "tests/support/EmulatorEmptySets.h"
#include "tests/support/ShardedTestMain.h"
#include "toneeditor/data/BitPlaceCsvHandler.h"
#include "toneeditor/data/PsStructSizeHandler.h"
#include "toneeditor/gui/framework/EditorPartsLineEdit.h"
#include "toneeditor/gui/pages/common/AreaSwitchInfo.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"
#include "toneeditor/gui/pages/stagesetting/MixerEditorWidget.h"
#include "toneeditor/gui/pages/stagesetting/MixerPartUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneWidget.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSharedPointer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace kov::dman::sysex::PS;
namespace sx = kov::dman::sysex;
using kov::dman::comm::MessageKind;
using kov::dman::data::AreaSwitchInfo;
using kov::dman::data::DataCategory;
using kov::dman::data::ToneAreaSwitchInfo;
using kov::dman::file::JdFile;
using kov::dman::file::JdFileBody;
using kov::ped::gui::EditDataSelector;
using kov::ped::gui::ParameterEditorWidget;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::DataNameLineEdit;
using kov::test::EditorTestHost;
using kov::test::FrameFixture;
using kov::test::KeyboardEmulator;

namespace {


QString nameOf(PsDataContainer *set, unsigned int id)
{
    QString name;
    for (unsigned int i = 0; i < 16; ++i)
        name.append(QChar(char(set->getDataAsPsValue(id, {}, i))));
    return name.trimmed();
}

unsigned int toneNumberOfRow(Category page, unsigned int row)
{
    ToneAreaSwitchInfo rule;
    rule.pageCategory = page;
    return rule.listIndexToArea(row);
}

// Every page's values of a tab, as images.
QList<QByteArray> tabImages(ParameterEditorWidget *tab)
{
    QList<QByteArray> images;
    for (int i = 0; i < tab->pages()->count(); ++i) {
        auto *page = qobject_cast<kov::ped::gui::ParameterEditorPage *>(tab->pages()->widget(i));
        for (auto *editor : page->editors)
            images.append(kov::ted::data::PsAllParameterHandler::psDataToBinary(editor->psData()));
    }
    return images;
}

// Which of the buttons that need a selection are enabled.
QList<bool> selectionButtonsEnabled(ParameterEditorWidget *tab)
{
    QList<bool> enabled;
    for (const char *name : {"loadFromFile", "saveToFile", "saveToMemory", "reset"})
        enabled.append(tab->findChild<QToolButton *>(QLatin1String(name))->isEnabled());
    return enabled;
}

// The open and save dialogs answer with these paths.
void answerFileDialogs(const QString &open, const QString &save, QStringList *captions = nullptr,
                       QStringList *filters = nullptr)
{
    ParameterEditorWidget::Services services;
    services.dataDirectory = [] { return QDir::tempPath(); };
    services.openFileName = [open, captions, filters](QWidget *, const QString &caption, const QString &,
                                                      const QString &filter) {
        if (captions)
            captions->append(caption);
        if (filters)
            filters->append(filter);
        return open;
    };
    services.saveFileName = [save, captions, filters](QWidget *, const QString &caption, const QString &,
                                                      const QString &filter) {
        if (captions)
            captions->append(caption);
        if (filters)
            filters->append(filter);
        return save;
    };
    ParameterEditorWidget::setServices(services);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestEditorTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        ParameterEditorWidget::setServices({});
        EditDataSelector::setAnswerer(nullptr);
        kov::dman::comm::setQuestionHandler({});
    }

    // selection
    void selectionWritesToneNumber_data();
    void selectionWritesToneNumber();
    void readBackMismatchKeepsOldSelection();
    void stageSettingNothingWasStoredInShowsItsEmptyData();
    void keyboardSwitchesOnlyToItsAreas();
    void keptEditsComeBackWithoutReceive();
    void failedReceiveBlocksEditingUntilReload();
    void failedReloadLeavesTabAsItWas_data();
    void failedReloadLeavesTabAsItWas();
    void keyboardDataWithoutPageKeepsPage();
    void followingKeyboardTakesEditFlag_data();
    void followingKeyboardTakesEditFlag();
    void dataSelectButtonRunsSelector();
    void oldLayerToneIsConvertedQuietly();

    // reset and store
    void resetHoldsStageSettingFilter();
    void drumStoreSendsDrumThenTone();
    void storeAndSaveCheckTheWorkingName_data();
    void storeAndSaveCheckTheWorkingName();
    void nameFieldCommit_data();
    void nameFieldCommit();
    void adjustPatchKeys_data();
    void adjustPatchKeys();

    // files
    void toneBytePositions_data();
    void toneBytePositions();
    void stageSettingFileGivesZoneTone();
    void stageSettingFileJoinsZoneSends_data();
    void stageSettingFileJoinsZoneSends();
    void stageSettingFileTooShortForItsTones();
    void openErrors_data();
    void openErrors();
    void saveOpenRoundTrip();
    void numbersPastTheToneTable_data();
    void numbersPastTheToneTable();
};

// ---------------------------------------------------------------- selection

void TestEditorTransfer::selectionWritesToneNumber_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("memType");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("page");
    QTest::addColumn<uint>("row");
    QTest::newRow("user tone 3") << int(Tone) << int(User) << 3 << int(Tone) << 303u;
    QTest::newRow("user melody 3 shows the tone page") << int(Melody) << int(User) << 3 << int(Tone) << 303u;
    QTest::newRow("user drum 3") << int(Drum) << int(User) << 3 << int(Drum) << 23u;
    QTest::newRow("preset tone 5") << int(Tone) << int(Preset) << 5 << int(Tone) << 5u;
    QTest::newRow("user layer tone 0") << int(LayerTone) << int(User) << 0 << int(LayerTone) << 50u;
}

void TestEditorTransfer::selectionWritesToneNumber()
{
    QFETCH(int, category);
    QFETCH(int, memType);
    QFETCH(int, area);
    QFETCH(int, page);
    QFETCH(uint, row);
    FrameFixture f;
    ParameterEditorWidget *tab = f.toneTab(0);
    QVERIFY(tab->onSelectData(Category(category), MemType(memType), area));
    QCOMPARE(f.keyboardToneNumber(0), toneNumberOfRow(Category(page), row));
    QCOMPARE(int(tab->currentPage()->category()), page);
    QCOMPARE(tab->dataSelectText(), tab->currentAreaString());
    QVERIFY(!tab->isEdited());
    QVERIFY(tab->isDataValid());
    QVERIFY(f.messages.isEmpty());
    // The stage setting hears of the zone's new tone without sending it.
    const QList<EditorTestHost::Message> sent = f.host->messages();
    int toneNumberWrites = 0;
    for (const auto &m : sent)
        toneNumberWrites += m.category == Patch && m.id == Id::Patch::PATCH_PART_TONE_NUM;
    QCOMPARE(toneNumberWrites, 1);
}

void TestEditorTransfer::readBackMismatchKeepsOldSelection()
{
    FrameFixture f;
    ParameterEditorWidget *tab = f.toneTab(0);
    QVERIFY(tab->onSelectData(Tone, User, 3));
    const QString oldLabel = tab->dataSelectText();
    f.messages.clear();
    // This keyboard takes a different tone than the one written.
    KeyboardEmulator *emulator = &f.host->emulator();
    emulator->setActionHandler(KeyboardEmulator::kActionIps, [emulator](int, const QByteArray &bytes) {
        const EditorTestHost::Message m = EditorTestHost::decode(bytes);
        if (m.category == Patch && m.id == Id::Patch::PATCH_PART_TONE_NUM) {
            KeyboardEmulator::ParameterKey key;
            key.category = Patch;
            key.memType = Work;
            key.blocks[0] = m.block.value(0);
            key.id = Id::Patch::PATCH_PART_TONE_NUM;
            emulator->setValue(key, m.value() + 1);
            return QList<QByteArray>();
        }
        return kov::test::applyIpsToStore(*emulator, bytes);
    });
    QVERIFY(!tab->onSelectData(Tone, User, 7));
    QCOMPARE(tab->dataSelectText(), oldLabel);
    QCOMPARE(tab->currentArea(), 3);
    QCOMPARE(f.messages, QList<int>{MessageKind::CommunicationError});
}

// A user area nothing was stored in holds its category's empty data, as a
// cleared one does: a switch to it shows them, not the data played before.
void TestEditorTransfer::stageSettingNothingWasStoredInShowsItsEmptyData()
{
    FrameFixture f;
    f.host->emulator().setEmptySets(kov::test::programEmptySets());
    const DataCategory *stage = DataCategory::fromPsId(Patch, 0);
    const QSharedPointer<JdFile> file = stage->getFileFormatter();
    QCOMPARE(file->load(stage->emptyData(50)), kov::dman::file::AbstractFile::Error::None);
    const QByteArray empty = stage->jdFileToBulkDumpDataList(file.data(), 50).value(0).data;
    QVERIFY(!empty.isEmpty());
    f.bulk->setStoredSet(Patch, User, 2, FrameFixture::image(Patch, QStringLiteral("Two")), QString());
    ParameterEditorWidget *tab = f.tab(0);
    QVERIFY(tab->onSelectData(Patch, User, 2));
    QCOMPARE(nameOf(FrameFixture::set(tab), Id::Patch::PATCH_ETC_NAME), QStringLiteral("Two"));
    // Edited on the keyboard: the switch replaces the working copy all the same.
    f.host->setKeyboardValue(System, Work, 0, Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG, {}, 0, 1);

    QVERIFY(tab->onSelectData(Patch, User, 50));
    QCOMPARE(tab->currentArea(), 50);
    QCOMPARE(tab->dataSelectText(), tab->currentAreaString());
    QVERIFY(!tab->isEdited());
    // The page shows the empty data (brought to the current data version),
    // which the keyboard's working copy took.
    const QHash<QString, unsigned int> emptyValues = kov::ted::data::BitPlaceCsvHandler::binaryToPsTableHash(Patch, empty);
    QString emptyName;
    for (int i = 0; i < 16; ++i)
        emptyName.append(QChar(char(emptyValues.value(QStringLiteral("|PATCH_ETC_NAME|%1").arg(i)))));
    QCOMPARE(nameOf(FrameFixture::set(tab), Id::Patch::PATCH_ETC_NAME), emptyName.trimmed());
    QCOMPARE(f.bulk->storedSet(Patch, Work, 0), empty);
    QCOMPARE(f.host->keyboardValue(System, Work, 0, Id::System::SYSTEM_UIM_PATCH_EDIT_FLAG, {}, 0), 0u);
}

// The keyboard's user areas nothing was stored in hold their empty data, up
// to the category's last area: a switch past it changes nothing, a switch to
// the last one takes its empty data.
void TestEditorTransfer::keyboardSwitchesOnlyToItsAreas()
{
    FrameFixture f;
    f.host->emulator().setEmptySets(kov::test::programEmptySets());
    f.storeWork(Patch, 0, FrameFixture::image(Patch, QStringLiteral("Working")), QStringLiteral("Working"));
    const QByteArray working = f.bulk->storedSet(Patch, Work, 0);
    QVERIFY(!working.isEmpty());
    f.tab(0)->changeKeyboardCurrentArea(Patch, User, 100);
    QCOMPARE(f.bulk->storedSet(Patch, Work, 0), working);
    f.tab(0)->changeKeyboardCurrentArea(Patch, User, 99);
    QVERIFY(f.bulk->storedSet(Patch, Work, 0) != working);
}

void TestEditorTransfer::keptEditsComeBackWithoutReceive()
{
    FrameFixture f;
    ParameterEditorWidget *tab = f.toneTab(1);
    f.bulk->setStoredSet(Tone, User, 3, FrameFixture::image(Tone, QStringLiteral("User 3")), QString());
    QVERIFY(tab->onSelectData(Tone, User, 3));
    const QString label = tab->currentAreaString();
    PsDataContainer *tone = FrameFixture::set(tab);
    QCOMPARE(nameOf(tone, Id::Tone::TONE_TONE_NAME), QStringLiteral("User 3"));
    tone->setData(unsigned('X'), Id::Tone::TONE_TONE_NAME, {}, 0, true); // an edit of the name
    QCOMPARE(tab->dataSelectText(), QLatin1Char('!') + label);

    QVERIFY(tab->onSelectData(Tone, User, 4));
    QVERIFY(!tab->isEdited());
    QCOMPARE(tab->keptEditLabels(), QStringList{label});

    // What a receive would bring now is not what the user left behind.
    f.storeWork(Tone, 1, FrameFixture::image(Tone, QStringLiteral("Other")));
    const int requestsBefore = f.countToKeyboard(sx::HBR);
    const int sendsBefore = f.countToKeyboard(sx::ESS);
    QVERIFY(tab->onSelectData(Tone, User, 3));
    QCOMPARE(f.countToKeyboard(sx::HBR), requestsBefore);
    QCOMPARE(tab->dataSelectText(), QLatin1Char('!') + label);
    QVERIFY(tab->isEdited());
    QCOMPARE(nameOf(tone, Id::Tone::TONE_TONE_NAME), QStringLiteral("Xser 3"));
    // ... and the kept data went to the keyboard's working copy.
    QVERIFY(f.countToKeyboard(sx::ESS) > sendsBefore);
    QCOMPARE(f.bulk->storedSet(Tone, Work, 1), kov::ted::data::PsAllParameterHandler::psDataToBinary(tone));
}

void TestEditorTransfer::failedReceiveBlocksEditingUntilReload()
{
    FrameFixture f;
    ParameterEditorWidget *tab = f.toneTab(0);
    QVERIFY(tab->onSelectData(Tone, User, 3));
    const QString oldName = nameOf(FrameFixture::set(tab), Id::Tone::TONE_TONE_NAME);

    f.bulk->resetCounters();
    f.bulk->queueFault(sx::HBR, 1, kov::test::EmulatorBulk::Fault::Rjc, 20);
    f.messages.clear();
    QVERIFY(!tab->onSelectData(Tone, User, 5));
    // The keyboard plays user tone 5, the page still shows tone 3's values.
    QCOMPARE(tab->currentArea(), 5);
    QCOMPARE(nameOf(FrameFixture::set(tab), Id::Tone::TONE_TONE_NAME), oldName);
    QVERIFY(!f.messages.isEmpty());
    QVERIFY(!tab->isDataValid());
    QVERIFY(!tab->pages()->isEnabled());
    QVERIFY(!tab->findChild<QToolButton *>(QStringLiteral("saveToFile"))->isEnabled());
    QVERIFY(!tab->findChild<QToolButton *>(QStringLiteral("saveToMemory"))->isEnabled());
    QVERIFY(tab->findChild<QToolButton *>(QStringLiteral("reloadData"))->isEnabled());

    f.storeWork(Tone, 0, FrameFixture::image(Tone, QStringLiteral("Fresh")));
    f.bulk->resetCounters();
    QVERIFY(tab->reloadKeyboardToPc());
    QVERIFY(tab->isDataValid());
    QVERIFY(tab->pages()->isEnabled());
    QVERIFY(tab->findChild<QToolButton *>(QStringLiteral("saveToFile"))->isEnabled());
    QCOMPARE(nameOf(FrameFixture::set(tab), Id::Tone::TONE_TONE_NAME), QStringLiteral("Fresh"));
}

void TestEditorTransfer::failedReloadLeavesTabAsItWas_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("area");   // user area selected first; -1: none
    QTest::addColumn<int>("timbre"); // what zone 1 of the keyboard plays; -1: as it is
    QTest::newRow("stage setting, nothing selected") << 0 << -1 << -1;
    QTest::newRow("tone Z1, user tone 3, keyboard on a layer tone") << 1 << 3 << 5;
}

void TestEditorTransfer::failedReloadLeavesTabAsItWas()
{
    QFETCH(int, tab);
    QFETCH(int, area);
    QFETCH(int, timbre);
    FrameFixture f;
    ParameterEditorWidget *frame = f.tab(tab);
    const Category category = tab == 0 ? Patch : Tone;
    if (area >= 0)
        QVERIFY(frame->onSelectData(category, User, area));
    if (timbre >= 0) {
        f.host->setKeyboardValue(Tone, Work, 0, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, quint32(timbre));
        f.host->setKeyboardValue(Patch, Work, 0, Id::Patch::PATCH_PART_TONE_NUM, {0}, 0,
                                 toneNumberOfRow(LayerTone, 2));
    }
    const QString label = frame->dataSelectText();
    const QList<QByteArray> images = tabImages(frame);
    const int page = int(frame->currentPage()->category());
    const QList<bool> enabled = selectionButtonsEnabled(frame);
    QCOMPARE(enabled.contains(true), area >= 0);

    // The keyboard names its current data but refuses to send them.
    f.bulk->resetCounters();
    f.bulk->queueFault(sx::HBR, 1, kov::test::EmulatorBulk::Fault::Rjc, 20);
    f.messages.clear();
    frame->findChild<QToolButton *>(QStringLiteral("reloadData"))->click();
    QVERIFY(f.bulk->count(sx::HBR) > 0);
    QVERIFY(!f.messages.isEmpty());

    QCOMPARE(frame->dataSelectText(), label);
    QVERIFY(!frame->isEdited());
    QCOMPARE(frame->currentArea(), area);
    QCOMPARE(int(frame->currentPage()->category()), page);
    QCOMPARE(selectionButtonsEnabled(frame), enabled);
    QVERIFY(tabImages(frame) == images);
}

void TestEditorTransfer::keyboardDataWithoutPageKeepsPage()
{
    FrameFixture f;
    ParameterEditorWidget *tab = f.toneTab(2);
    QVERIFY(tab->onSelectData(Tone, Preset, 1));
    // Zone 3 of the keyboard plays a drum set, for which the tab has no page.
    f.host->setKeyboardValue(Tone, Work, 2, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, 2);
    f.messages.clear();
    QVERIFY(!tab->reloadKeyboardToPc());
    QCOMPARE(f.messages, QList<int>{MessageKind::CommunicationError});
    QCOMPARE(int(tab->currentPage()->category()), int(Tone));
    QCOMPARE(tab->currentArea(), 1);
    QCOMPARE(tab->dataSelectText(), tab->currentAreaString());
}

void TestEditorTransfer::followingKeyboardTakesEditFlag_data()
{
    QTest::addColumn<int>("timbre");
    QTest::addColumn<int>("page");
    QTest::addColumn<uint>("flag");
    QTest::newRow("melody, edited") << 0 << int(Tone) << 1u;
    QTest::newRow("drum, edited") << 2 << int(Drum) << 1u;
    QTest::newRow("layer tone, not edited") << 5 << int(LayerTone) << 0u;
}

void TestEditorTransfer::followingKeyboardTakesEditFlag()
{
    QFETCH(int, timbre);
    QFETCH(int, page);
    QFETCH(uint, flag);
    FrameFixture f;
    ParameterEditorWidget *tab = f.toneTab(0);
    f.host->setKeyboardValue(Tone, Work, 0, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, quint32(timbre));
    f.host->setKeyboardValue(Patch, Work, 0, Id::Patch::PATCH_PART_TONE_NUM, {0}, 0, toneNumberOfRow(Category(page), 2));
    f.host->setKeyboardValue(System, Work, 0, Id::System::SYSTEM_UIM_TONE_EDIT_FLAG, {}, 0, flag);
    QVERIFY(tab->reloadKeyboardToPc());
    QCOMPARE(int(tab->currentPage()->category()), page);
    QCOMPARE(tab->currentArea(), 2);
    QCOMPARE(tab->isEdited(), flag != 0);
    QCOMPARE(tab->dataSelectText(), (flag ? QStringLiteral("!") : QString()) + tab->currentAreaString());
}

void TestEditorTransfer::dataSelectButtonRunsSelector()
{
    FrameFixture f;
    ParameterEditorWidget *tab = f.toneTab(1);
    bool drumAllowed = true;
    EditDataSelector::setAnswerer([&drumAllowed](EditDataSelector &dialog) {
        drumAllowed = dialog.findChild<QWidget *>(QStringLiteral("pcmDrum"))->isEnabled();
        EditDataSelector::Data state;
        state.memType = User;
        state.category = Melody;
        state.row = 6;
        dialog.setState(&state);
        dialog.on_ok_clicked();
    });
    tab->show();
    tab->findChild<QToolButton *>(QStringLiteral("dataSelect"))->click();
    QVERIFY(!drumAllowed);
    QCOMPARE(tab->currentArea(), 6);
    QCOMPARE(int(tab->currentMemType()), int(User));
    QCOMPARE(f.keyboardToneNumber(1), toneNumberOfRow(Tone, 306));
}

void TestEditorTransfer::oldLayerToneIsConvertedQuietly()
{
    FrameFixture f;
    QList<QPair<QString, unsigned int>> values;
    for (int osc = 0; osc < 6; ++osc) {
        values.append({QStringLiteral("%1|LAYERTONE_LAYERTONE_OSC_FILTER_KEY_FOLLOW|0").arg(osc), 100u + osc});
        values.append({QStringLiteral("%1|LAYERTONE_LAYERTONE_OSC_FILTER_KEY_FOLLOW_BASE|0").arg(osc), 40u + osc});
        values.append({QStringLiteral("%1|LAYERTONE_LAYERTONE_OSC_AMP_KEY_FOLLOW|0").arg(osc), 150u + osc});
        values.append({QStringLiteral("%1|LAYERTONE_LAYERTONE_OSC_AMP_KEY_FOLLOW_BASE|0").arg(osc), 50u + osc});
    }
    // Data of data version 0, as an older keyboard wrote them.
    f.storeWork(LayerTone, 1, FrameFixture::image(LayerTone, QString(), values));
    f.storeWork(Tone, 1, FrameFixture::image(Tone, QStringLiteral("Old layer")));
    f.host->setKeyboardValue(Tone, Work, 1, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, 5);
    f.host->setKeyboardValue(Patch, Work, 0, Id::Patch::PATCH_PART_TONE_NUM, {1}, 0, toneNumberOfRow(LayerTone, 51));
    ParameterEditorWidget *tab = f.toneTab(1);
    f.host->clear();
    QVERIFY(tab->reloadKeyboardToPc());
    QCOMPARE(int(tab->currentPage()->category()), int(LayerTone));
    PsDataContainer *layer = FrameFixture::set(tab, 0);
    PsDataContainer *tone = FrameFixture::set(tab, 1);
    for (unsigned short osc = 0; osc < 6; ++osc) {
        QCOMPARE(layer->getDataAsPsValue(Id::LayerTone::LAYERTONE_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW, {osc}, 0), 100u + osc);
        QCOMPARE(layer->getDataAsPsValue(Id::LayerTone::LAYERTONE_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW_BASE, {osc}, 0), 40u + osc);
        QCOMPARE(layer->getDataAsPsValue(Id::LayerTone::LAYERTONE_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW, {osc}, 0), 150u + osc);
        QCOMPARE(layer->getDataAsPsValue(Id::LayerTone::LAYERTONE_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW_BASE, {osc}, 0), 50u + osc);
    }
    QCOMPARE(tone->getDataAsPsValue(Id::Tone::TONE_TONE_ADDITIONAL_DATA_VERSION, {}, 0), 1u);
    // The keyboard hears nothing of it: no parameter, no edit flag.
    for (const auto &m : f.host->messages())
        QVERIFY2(m.category != LayerTone && m.category != Tone && !(m.category == System && m.id == Id::System::SYSTEM_UIM_TONE_EDIT_FLAG),
                 qPrintable(QString::number(m.id)));
    QVERIFY(!tab->isEdited());
}

// ---------------------------------------------------------------- reset and store

void TestEditorTransfer::resetHoldsStageSettingFilter()
{
    FrameFixture f;
    ParameterEditorWidget *tab = f.tab(0);
    tab->changePcCurrentArea(Patch, User, 4);
    tab->setParameterEditedFlag(false);
    f.host->setKeyboardValue(Spec, Work, 0, Id::Spec::SPEC_PATCH_FILTER, {}, 0, 5);
    int asked = 0;
    kov::dman::comm::setQuestionHandler([&asked](kov::dman::comm::QuestionKind::E) {
        ++asked;
        return true;
    });
    f.host->clear();
    // The panel never reaches its base screen: the re-selection fails.
    f.host->setKeyboardValue(System, Work, 0, Id::System::SYSTEM_UIM_MODE, {}, 0, 7);
    tab->findChild<QToolButton *>(QStringLiteral("reset"))->click();
    QCOMPARE(asked, 1);
    QList<quint32> filterWrites;
    for (const auto &m : f.host->messages()) {
        if (m.category == Spec && m.id == Id::Spec::SPEC_PATCH_FILTER)
            filterWrites.append(m.value());
    }
    QCOMPARE(filterWrites, (QList<quint32>{0, 5}));
    QCOMPARE(f.host->keyboardValue(Spec, Work, 0, Id::Spec::SPEC_PATCH_FILTER, {}, 0), 5u);
    // The failed reset leaves the data edited as they were.
    QVERIFY(tab->isEdited());
    QVERIFY(!f.messages.isEmpty());

    // Refused, nothing happens at all.
    kov::dman::comm::setQuestionHandler([](kov::dman::comm::QuestionKind::E) { return false; });
    f.host->clear();
    tab->findChild<QToolButton *>(QStringLiteral("reset"))->click();
    QVERIFY(f.host->messages().isEmpty());
}

void TestEditorTransfer::drumStoreSendsDrumThenTone()
{
    FrameFixture f;
    ParameterEditorWidget *tab = f.toneTab(0);
    f.host->setKeyboardValue(Tone, Work, 0, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, 2); // zone 1 plays a drum set
    f.host->setKeyboardValue(Patch, Work, 0, Id::Patch::PATCH_PART_TONE_NUM, {0}, 0, toneNumberOfRow(Drum, 21));
    QVERIFY(tab->reloadKeyboardToPc());
    QCOMPARE(int(tab->currentPage()->category()), int(Drum));
    const QString shown = tab->currentPage()->dataNameLineEdit->text();
    f.nameWork(Drum, 0, shown);
    f.nameWork(Tone, 0, shown);
    f.host->clear();
    f.bulk->resetCounters();

    QVERIFY(tab->storeToUserArea(Drum, User, 2));
    const QList<int> areas = DataCategory::fromPsId(Drum, 0)->getUserAreaCorresponding(
        DataCategory::fromPsId(Drum, 0)->uiPsIdIndex(), 2);
    QCOMPARE(areas.size(), 2);
    QVERIFY(f.bulk->hasStoredSet(Drum, User, areas.at(0)));
    QVERIFY(f.bulk->hasStoredSet(Tone, User, areas.at(1)));
    // The drum goes first, then its tone, in one session (beside the
    // display image the keyboard shows meanwhile).
    QList<int> order;
    for (const auto &packet : f.bulk->receivedPackets()) {
        if (packet.category != LcdController && (order.isEmpty() || order.last() != packet.category))
            order.append(packet.category);
    }
    QCOMPARE(order, (QList<int>{Drum, Tone}));
    // The keyboard is told which zone the tone belongs to: zone index 0.
    bool zoneWritten = false;
    for (const auto &m : f.host->messages()) {
        if (m.category == System && m.id == Id::System::SYSTEM_UIM_CURRENT_ZONE) {
            QCOMPARE(m.value(), 0u);
            zoneWritten = true;
        }
    }
    QVERIFY(zoneWritten);
    QCOMPARE(int(tab->currentMemType()), int(User));
    QCOMPARE(tab->currentArea(), 2);
    QVERIFY(!tab->isEdited());
}

void TestEditorTransfer::storeAndSaveCheckTheWorkingName_data()
{
    QTest::addColumn<int>("category"); // Tone: Tone Z1; Patch: the Stage Setting tab
    QTest::addColumn<QString>("dataName"); // the selected data's name; null: as they come
    QTest::addColumn<QString>("keyboardName"); // the keyboard's name of its working copy
    QTest::addColumn<bool>("accepted");
    QTest::newRow("other keyboard data") << int(Tone) << QString() << QStringLiteral("Somebody else") << false;
    QTest::newRow("16-character name, shown cut")
        << int(Tone) << QStringLiteral("Melody Tone 16ch") << QStringLiteral("Melody Tone 16ch") << true;
    // Other data whose name begins with what the field shows.
    QTest::newRow("same first 12 characters, other data")
        << int(Tone) << QStringLiteral("Melody Tone 16ch") << QStringLiteral("Melody Tone 17ch") << false;
    QTest::newRow("keyboard's name is the part shown")
        << int(Tone) << QStringLiteral("Melody Tone 16ch") << QStringLiteral("Melody Tone") << false;
    QTest::newRow("stage setting, whole name")
        << int(Patch) << QStringLiteral("Stage Setting 16") << QStringLiteral("Stage Setting 16") << true;
    QTest::newRow("stage setting, same first 12 characters")
        << int(Patch) << QStringLiteral("Stage Setting 16") << QStringLiteral("Stage Setting 17") << false;
    // The field shows a character it cannot show as "_", which other data
    // may hold in its place.
    QTest::newRow("stage setting, a control character against _")
        << int(Patch) << QStringLiteral("Stage\x7fSetting 16") << QStringLiteral("Stage_Setting 16") << false;
    QTest::newRow("tone, _ against a control character")
        << int(Tone) << QStringLiteral("Melody_Tone 16ch") << QStringLiteral("Melody\x01Tone 16ch") << false;
}

// Storing and saving go on only while the keyboard's working copy carries
// the whole name the tab's data hold, of which the name field shows the
// first 12 characters.
void TestEditorTransfer::storeAndSaveCheckTheWorkingName()
{
    QFETCH(int, category);
    QFETCH(QString, dataName);
    QFETCH(QString, keyboardName);
    QFETCH(bool, accepted);
    FrameFixture f;
    const Category kind = Category(category);
    ParameterEditorWidget *tab = kind == Patch ? f.tab(0) : f.toneTab(0);
    const unsigned int nameId = kind == Patch ? Id::Patch::PATCH_ETC_NAME : Id::Tone::TONE_TONE_NAME;
    if (!dataName.isNull()) {
        // The name the data carry, whether the selection reads them from
        // the area or from the working copy.
        f.bulk->setStoredSet(kind, User, 1, FrameFixture::image(kind, dataName), dataName);
        for (int i = 0; i < dataName.size(); ++i)
            f.host->setKeyboardValue(kind, Work, 0, int(nameId), {}, i, dataName.at(i).unicode());
    }
    QVERIFY(tab->onSelectData(kind, User, 1));
    if (!dataName.isNull()) {
        QCOMPARE(nameOf(FrameFixture::set(tab), nameId), dataName);
        QCOMPARE(tab->currentPage()->dataNameLineEdit->text(),
                 DataNameLineEdit::toAvailableDataName(dataName).left(ParameterEditorWidget::kDataNameLength));
    }
    f.nameWork(kind, 0, keyboardName);
    const QList<int> refusal = accepted ? QList<int>() : QList<int>{MessageKind::PianoDataIsDifferent};
    f.messages.clear();
    const int sendsBefore = f.countToKeyboard(sx::SBS);
    QCOMPARE(tab->storeToUserArea(kind, User, 9), accepted);
    QCOMPARE(f.messages, refusal);
    QCOMPARE(f.countToKeyboard(sx::SBS) > sendsBefore, accepted);
    QCOMPARE(tab->currentArea(), accepted ? 9 : 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved") + DataCategory::fromPsId(kind, 0)->fileExtension());
    answerFileDialogs(QString(), path);
    f.messages.clear();
    tab->findChild<QToolButton *>(QStringLiteral("saveToFile"))->click();
    QCOMPARE(f.messages, refusal);
    QCOMPARE(QFileInfo::exists(path), accepted);
}

void TestEditorTransfer::nameFieldCommit_data()
{
    QTest::addColumn<int>("category"); // Tone: Tone Z1; Patch: the Stage Setting tab
    QTest::addColumn<QString>("dataName");
    QTest::addColumn<int>("erased"); // characters taken off the end of the field
    QTest::addColumn<QString>("typed"); // then typed, and Return
    QTest::addColumn<QString>("written"); // the name the set and the keyboard then hold; null: no write
    QTest::newRow("long name, last letter typed again")
        << int(Patch) << QStringLiteral("Stage Setting 16") << 1 << QStringLiteral("n") << QString();
    QTest::newRow("long tone name, last letter typed again")
        << int(Tone) << QStringLiteral("Grand Concert 16") << 1 << QStringLiteral("r") << QString();
    QTest::newRow("short name, last letter typed again")
        << int(Tone) << QStringLiteral("Piano") << 1 << QStringLiteral("o") << QString();
    QTest::newRow("long name, real edit")
        << int(Patch) << QStringLiteral("Stage Setting 16") << 2 << QStringLiteral("ix") << QStringLiteral("Stage Settix");
    QTest::newRow("short name, real edit")
        << int(Tone) << QStringLiteral("Piano") << 0 << QStringLiteral(" 2") << QStringLiteral("Piano 2");
}

// The toolbar's name field shows a name's first 12 characters. A commit of
// what it showed writes nothing and sends nothing: the name stays whole. A
// real edit writes what was typed.
void TestEditorTransfer::nameFieldCommit()
{
    QFETCH(int, category);
    QFETCH(QString, dataName);
    QFETCH(int, erased);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    FrameFixture f;
    const Category kind = Category(category);
    ParameterEditorWidget *tab = kind == Patch ? f.tab(0) : f.toneTab(0);
    const unsigned int nameId = kind == Patch ? Id::Patch::PATCH_ETC_NAME : Id::Tone::TONE_TONE_NAME;
    f.bulk->setStoredSet(kind, User, 1, FrameFixture::image(kind, dataName), dataName);
    const QString padded = dataName.leftJustified(16, QLatin1Char(' '));
    for (int i = 0; i < padded.size(); ++i)
        f.host->setKeyboardValue(kind, Work, 0, int(nameId), {}, i, padded.at(i).unicode());
    QVERIFY(tab->onSelectData(kind, User, 1));
    QVERIFY(!tab->isEdited());
    QLineEdit *field = tab->currentPage()->dataNameLineEdit;
    QCOMPARE(field->text().trimmed(), dataName.left(ParameterEditorWidget::kDataNameLength).trimmed());
    f.host->clear();

    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    for (int i = 0; i < erased; ++i)
        QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);

    const QString held = written.isNull() ? dataName : written;
    QCOMPARE(nameOf(FrameFixture::set(tab), nameId), held);
    // Once what was queued has gone out.
    int nameWrites = 0;
    for (const auto &m : f.host->messages())
        nameWrites += m.category == kind && m.id == int(nameId);
    QCOMPARE(nameWrites, written.isNull() ? 0 : 16);
    QString keyboard;
    for (int i = 0; i < 16; ++i)
        keyboard.append(QChar(char16_t(f.host->keyboardValue(kind, Work, 0, nameId, {}, i))));
    QCOMPARE(keyboard.trimmed(), held);
    QCOMPARE(tab->isEdited(), !written.isNull());
}

void TestEditorTransfer::adjustPatchKeys_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("editor");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stageKey");
    QTest::newRow("tone name, zone 2") << 2 << int(Tone) << 0 << QStringLiteral("|TONE_TONE_NAME|0")
                                       << QStringLiteral("2|PATCH_TONE_NAME|0");
    QTest::newRow("tone key with block, zone 0")
        << 0 << int(Tone) << 0 << QStringLiteral("0|TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE|0")
        << QStringLiteral("0:0|PATCH_TONE_KEYON_SPLIT_PARAM_OFFSET_PITCH_ENV_RATE|0");
    QTest::newRow("drum key, unprefixed") << 0 << int(Drum) << 0
                                          << QStringLiteral("0|DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT|0")
                                          << QStringLiteral("0|PATCH_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT|0");
    QTest::newRow("drum page's tone, zone 0") << 0 << int(Drum) << 1 << QStringLiteral("|TONE_TONE_NAME|0")
                                              << QStringLiteral("0|PATCH_TONE_NAME|0");
    QTest::newRow("layer tone, zone 1") << 1 << int(LayerTone) << 0
                                        << QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT|0")
                                        << QStringLiteral("1:0|PATCH_LAYERTONE_OSC_PITCH_PITCH_KEYCENT_PITCH_CENT|0");
}

void TestEditorTransfer::adjustPatchKeys()
{
    QFETCH(int, zone);
    QFETCH(int, page);
    QFETCH(int, editor);
    QFETCH(QString, key);
    QFETCH(QString, stageKey);
    FrameFixture f;
    ParameterEditorWidget *toneTab = f.toneTab(zone);
    toneTab->changePcCurrentArea(Category(page), User, 0);
    PsDataContainer *source = FrameFixture::set(toneTab, editor);
    QVERIFY2(source->existData(key) || !source->dumpedData().isEmpty(), qPrintable(key));
    const unsigned int value = source->getDataAsPsValue(key) == 77 ? 78 : 77;
    --source->m_sendCounter;
    source->setData(value, key);
    ++source->m_sendCounter;

    ParameterEditorWidget *stageTab = f.tab(0);
    stageTab->changePcCurrentArea(Patch, User, 0);
    PsDataContainer *stage = FrameFixture::set(stageTab);
    stageTab->adjustPatchParameterFromToneForSave();
    QCOMPARE(stage->dumpedData().value(stageKey), QString::number(value));
    QCOMPARE(stage->getDataAsPsValue(stageKey), value);
    // The layer tone's Spec companion has no place in a stage setting.
    for (auto it = stage->dumpedData().cbegin(); it != stage->dumpedData().cend(); ++it)
        QVERIFY2(!it.key().contains(QLatin1String("|SPEC_")), qPrintable(it.key()));
}

// ---------------------------------------------------------------- files

void TestEditorTransfer::toneBytePositions_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<uint>("zone");
    QTest::addColumn<uint>("position");
    QTest::newRow("tone zone 0") << int(Tone) << 0u << 1940u;
    QTest::newRow("tone zone 1") << int(Tone) << 1u << 2352u;
    QTest::newRow("tone zone 2") << int(Tone) << 2u << 2764u;
    QTest::newRow("tone zone 3") << int(Tone) << 3u << 3176u;
    QTest::newRow("layer tone zone 0") << int(LayerTone) << 0u << 3588u;
    QTest::newRow("layer tone zone 1") << int(LayerTone) << 1u << 4124u;
    QTest::newRow("drum, any zone") << int(Drum) << 3u << 4660u;
    QTest::newRow("layer tone zone 2: none") << int(LayerTone) << 2u << ParameterEditorWidget::kNoPosition;
    QTest::newRow("melody: none") << int(Melody) << 0u << ParameterEditorWidget::kNoPosition;
    QTest::newRow("stage setting: none") << int(Patch) << 0u << ParameterEditorWidget::kNoPosition;
}

void TestEditorTransfer::toneBytePositions()
{
    QFETCH(int, category);
    QFETCH(uint, zone);
    QFETCH(uint, position);
    QCOMPARE(ParameterEditorWidget::getToneTopBytePosOfPatch(Category(category), zone), position);
    // Twice: the second answer comes from the cache.
    QCOMPARE(ParameterEditorWidget::getToneTopBytePosOfPatch(Category(category), zone), position);
}

namespace {

// A stage-setting file whose zone carries a tone of its own.
QByteArray stageSettingWithZoneTone(int zone, const QByteArray &tone, int cut = 0,
                                    QList<QPair<QString, unsigned int>> values = {})
{
    values.append({QStringLiteral("%1|PATCH_ETC_ZONE_TONEDATA_SAVED|0").arg(zone), 1u});
    QByteArray image = FrameFixture::image(Patch, QStringLiteral("With tone"), values);
    const unsigned int at = ParameterEditorWidget::getToneTopBytePosOfPatch(Tone, unsigned(zone));
    image.replace(int(at), int(tone.size()), tone);
    image.chop(cut);
    return image;
}

bool writeFile(const QString &path, Category category, const QList<JdFileBody> &bodies, int version = -1)
{
    const QSharedPointer<JdFile> file = DataCategory::fromPsId(category, 0)->getFileFormatter();
    file->setDataList(bodies);
    if (version >= 0)
        file->setFileVersion(unsigned(version));
    return file->saveToFile(path) == kov::dman::file::AbstractFile::Error::None;
}

} // namespace

void TestEditorTransfer::stageSettingFileGivesZoneTone()
{
    FrameFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stage.ZPF"));
    const QByteArray tone = FrameFixture::image(Tone, QStringLiteral("Carried"));
    QCOMPARE(tone.size(), int(kov::ted::data::PsStructSizeHandler::get(Tone)));
    // Zone 1 plays preset tone 5, zone 4 user tone 7.
    const unsigned int userTone7 = toneNumberOfRow(Tone, 307);
    f.bulk->setStoredSet(Tone, User, 7, FrameFixture::image(Tone, QStringLiteral("User tone")), QString());
    QVERIFY(writeFile(path, Patch,
                      {JdFileBody(Patch, stageSettingWithZoneTone(2, tone, 0,
                                                                  {{QStringLiteral("0|PATCH_PART_TONE_NUM|0"), 5u},
                                                                   {QStringLiteral("3|PATCH_PART_TONE_NUM|0"), userTone7}}))}));
    QStringList captions;
    QStringList filters;
    answerFileDialogs(path, QString(), &captions, &filters);

    ParameterEditorWidget *stageTab = f.tab(0);
    stageTab->changePcCurrentArea(Patch, User, 0);
    stageTab->findChild<QToolButton *>(QStringLiteral("loadFromFile"))->click();
    QCOMPARE(captions, QStringList{QStringLiteral("Open User Data File")});
    QCOMPARE(filters, QStringList{QStringLiteral("Stage Setting File (*.ZPF)")});

    QCOMPARE(nameOf(FrameFixture::set(stageTab), Id::Patch::PATCH_ETC_NAME), QStringLiteral("With tone"));
    // The other zones read the tones the keyboard took for their numbers.
    QCOMPARE(nameOf(FrameFixture::set(f.toneTab(0)), Id::Tone::TONE_TONE_NAME), QStringLiteral("PNO Tone 05"));
    QCOMPARE(nameOf(FrameFixture::set(f.toneTab(3)), Id::Tone::TONE_TONE_NAME), QStringLiteral("User tone"));
    // Zone 3's carried tone went to the keyboard's working copy.
    QCOMPARE(nameOf(FrameFixture::set(f.toneTab(2)), Id::Tone::TONE_TONE_NAME), QStringLiteral("Carried"));
    QCOMPARE(f.bulk->storedSet(Tone, Work, 2), tone);
    QVERIFY(!stageTab->root()->property("LOADFROMFILE").toBool());

    // Another stage setting selected: the tone tabs follow the keyboard's
    // zones, to the tone a new number names, and to the tone the setting
    // carries for zone 4 under the number it had.
    f.bulk->setStoredSet(Patch, User, 3,
                         stageSettingWithZoneTone(3, FrameFixture::image(Tone, QStringLiteral("Next carried")), 0,
                                                  {{QStringLiteral("0|PATCH_PART_TONE_NUM|0"), 6u},
                                                   {QStringLiteral("3|PATCH_PART_TONE_NUM|0"), userTone7}}),
                         QString());
    QVERIFY(stageTab->onSelectData(Patch, User, 3));
    QCOMPARE(nameOf(FrameFixture::set(f.toneTab(0)), Id::Tone::TONE_TONE_NAME), QStringLiteral("PNO Tone 06"));
    QCOMPARE(nameOf(FrameFixture::set(f.toneTab(3)), Id::Tone::TONE_TONE_NAME), QStringLiteral("Next carried"));
}

namespace {

// A zone's chorus, reverb and delay sends: its part's in a stage setting and
// its tone's own.
constexpr unsigned int kPartSends[] = {Id::Patch::PATCH_PART_CHO_SEND, Id::Patch::PATCH_PART_REV_SEND,
                                       Id::Patch::PATCH_PART_DEL_SEND};
constexpr unsigned int kToneSends[] = {Id::Tone::TONE_TONE_SYS_FX_SEND_CHO_SEND,
                                       Id::Tone::TONE_TONE_SYS_FX_SEND_REV_SEND,
                                       Id::Tone::TONE_TONE_SYS_FX_SEND_DEL_SEND};

QList<QPair<QString, unsigned int>> toneSendValues(const QList<int> &sends)
{
    QList<QPair<QString, unsigned int>> values;
    for (int i = 0; i < sends.size(); ++i)
        values.append({QStringLiteral("|%1|0").arg(PsUtility::idToString(Tone, kToneSends[i])), unsigned(sends.at(i))});
    return values;
}

// The tones a zone names in these tests. The numbers follow the keyboard
// model, so they are made once a test has one.
enum NamedTone { PresetTone5, UserTone7, PresetDrum0 };

unsigned int toneNumberOf(NamedTone tone)
{
    switch (tone) {
    case PresetTone5: return 5;
    case UserTone7: return toneNumberOfRow(Tone, 307);
    case PresetDrum0: return toneNumberOfRow(Drum, 0);
    }
    return 0;
}

QList<int> partSendsOf(PsDataContainer *stage, int zone)
{
    QList<int> sends;
    for (unsigned int id : kPartSends)
        sends.append(int(stage->getDataAsPsValue(id, {static_cast<unsigned short>(zone)}, 0)));
    return sends;
}

QList<int> toneSendsOf(PsDataContainer *tone)
{
    QList<int> sends;
    for (unsigned int id : kToneSends)
        sends.append(int(tone->getDataAsPsValue(id, {}, 0)));
    return sends;
}

} // namespace

void TestEditorTransfer::stageSettingFileJoinsZoneSends_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QList<int>>("carried"); // the sends of the tone the file carries; empty: none carried
    QTest::addColumn<int>("named");          // the zone's tone number names a NamedTone
    QTest::addColumn<bool>("shownBefore");   // the tone tab showed that tone, then another
    QTest::addColumn<QList<int>>("sends");   // the zone's sends everywhere afterwards

    // The file's part sends are 77, 78, 79; user tone 7's are 55, 56, 57; a
    // preset's and a tone tab's at the start 0, 40, 0.
    const QList<int> own{66, 67, 68};
    const QList<int> defaults{0, 40, 0};
    const int preset = PresetTone5;
    const int user = UserTone7;
    const int drum = PresetDrum0;
    QTest::newRow("carried tone with sends of its own") << 0 << own << preset << false << own;
    QTest::newRow("drum carried with a tone of sends of its own") << 0 << own << drum << false << own;
    QTest::newRow("user tone named, not carried: the tone's sends")
        << 3 << QList<int>() << user << false << QList<int>{55, 56, 57};
    // The drum page's tone already holds the sends the zone ends with, so
    // loading it changes none of their values.
    QTest::newRow("drum shown before, carried with the sends it held") << 0 << defaults << drum << true << defaults;
}

// After a stage-setting file is opened, a zone's sends are one value: the
// Stage Setting page, the Mixer, the tone tab, the keyboard's part and its
// working tone, and the next saved file hold the sends of the zone's tone,
// whatever the file's part held.
void TestEditorTransfer::stageSettingFileJoinsZoneSends()
{
    QFETCH(int, zone);
    QFETCH(QList<int>, carried);
    QFETCH(int, named);
    QFETCH(bool, shownBefore);
    QFETCH(QList<int>, sends);
    FrameFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stage.ZPF"));
    const QString saved = dir.filePath(QStringLiteral("saved.ZPF"));
    const QByteArray userTone = FrameFixture::image(Tone, QStringLiteral("User tone"), toneSendValues({55, 56, 57}));
    f.bulk->setStoredSet(Tone, User, 7, userTone, QString());
    const unsigned short block = static_cast<unsigned short>(zone);
    QList<QPair<QString, unsigned int>> values{
        {QStringLiteral("%1|PATCH_PART_TONE_NUM|0").arg(zone), toneNumberOf(NamedTone(named))}};
    for (int i = 0; i < 3; ++i) {
        const QString key = QStringLiteral("%1|%2|0").arg(zone).arg(PsUtility::idToString(Patch, kPartSends[i]));
        values.append({key, 77u + unsigned(i)});
    }
    const QByteArray image = carried.isEmpty()
        ? FrameFixture::image(Patch, QStringLiteral("With tone"), values)
        : stageSettingWithZoneTone(zone, FrameFixture::image(Tone, QStringLiteral("Carried"), toneSendValues(carried)),
                                   0, values);
    QVERIFY(writeFile(path, Patch, {JdFileBody(Patch, image)}));
    answerFileDialogs(path, saved);

    ParameterEditorWidget *stageTab = f.tab(0);
    ParameterEditorWidget *mixerTab = f.tab(5);
    ParameterEditorWidget *toneTab = f.toneTab(zone);
    if (shownBefore) {
        Category category = CategoryNone;
        bool isPreset = true;
        unsigned int area = 0;
        QVERIFY(ToneAreaSwitchInfo::toneNumToMemTypeAndArea(toneNumberOf(NamedTone(named)), &category, &isPreset,
                                                             &area));
        QVERIFY(toneTab->onSelectData(category == Melody ? Tone : category, isPreset ? Preset : User, int(area)));
        QVERIFY(toneTab->onSelectData(Tone, Preset, 1));
    }
    stageTab->changePcCurrentArea(Patch, User, 0);
    stageTab->findChild<QToolButton *>(QStringLiteral("loadFromFile"))->click();
    QCOMPARE(f.messages, QList<int>());
    QCOMPARE(partSendsOf(FrameFixture::set(stageTab), zone), sends);
    QCOMPARE(partSendsOf(FrameFixture::set(mixerTab), zone), sends);
    QCOMPARE(toneSendsOf(toneTab->getEditorWidget(Tone)->psData()), sends);
    QList<int> keyboardPart;
    QList<int> keyboardTone;
    for (int i = 0; i < 3; ++i) {
        keyboardPart.append(int(f.host->keyboardValue(Patch, Work, 0, int(kPartSends[i]), {block}, 0)));
        keyboardTone.append(int(f.host->keyboardValue(Tone, Work, zone, int(kToneSends[i]), {}, 0)));
    }
    QCOMPARE(keyboardPart, sends);
    QCOMPARE(keyboardTone, sends);

    // Saving re-reads the keyboard's working copy first: nothing moves.
    stageTab->findChild<QToolButton *>(QStringLiteral("saveToFile"))->click();
    QCOMPARE(f.messages, QList<int>());
    QCOMPARE(partSendsOf(FrameFixture::set(stageTab), zone), sends);
    QCOMPARE(toneSendsOf(toneTab->getEditorWidget(Tone)->psData()), sends);
    const QSharedPointer<JdFile> file = DataCategory::fromPsId(Patch, 0)->getFileFormatter();
    QCOMPARE(file->loadFromFile(saved), kov::dman::file::AbstractFile::Error::None);
    PsDataContainer written(Patch);
    written.unlock();
    QVERIFY(kov::ted::data::PsAllParameterHandler::assignBinaryToPsData(&written, file->dataList().value(0).data));
    QCOMPARE(partSendsOf(&written, zone), sends);
    QList<int> writtenTone;
    for (unsigned int id : kToneSends) {
        // A tone's "TONE_TONE_x" is the stage setting's "PATCH_TONE_x" of the zone.
        const QString name = PsUtility::idToString(Tone, id).mid(int(qstrlen("TONE_")));
        writtenTone.append(int(written.getDataAsPsValue(QStringLiteral("%1|PATCH_%2|0").arg(zone).arg(name))));
    }
    QCOMPARE(writtenTone, sends);
}

void TestEditorTransfer::stageSettingFileTooShortForItsTones()
{
    FrameFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.ZPF"));
    const QByteArray tone = FrameFixture::image(Tone, QStringLiteral("Carried"));
    // Zone 4 names user tone 7 and the image ends inside the tone it
    // carries: the file holds no whole tone, so the zone plays the named one.
    f.bulk->setStoredSet(Tone, User, 7, FrameFixture::image(Tone, QStringLiteral("User tone")), QString());
    const QByteArray image =
        stageSettingWithZoneTone(3, tone, 0, {{QStringLiteral("3|PATCH_PART_TONE_NUM|0"), toneNumberOfRow(Tone, 307)}});
    const int cut = int(image.size()) - int(ParameterEditorWidget::getToneTopBytePosOfPatch(Tone, 3)) - 10;
    ParameterEditorWidget *stageTab = f.tab(0);
    stageTab->changePcCurrentArea(Patch, User, 0);
    f.messages.clear();
    stageTab->loadFromFile_patchAssignAndSend(stageTab->currentPage()->editors.first(), image.left(image.size() - cut));
    ParameterEditorWidget *toneTab = f.toneTab(3);
    QCOMPARE(nameOf(FrameFixture::set(toneTab), Id::Tone::TONE_TONE_NAME), QStringLiteral("User tone"));
    QCOMPARE(int(toneTab->currentMemType()), int(User));
    QCOMPARE(toneTab->currentArea(), 7);
    QCOMPARE(kov::ted::data::PsAllParameterHandler::psDataToBinary(FrameFixture::set(toneTab)),
             f.bulk->storedSet(Tone, Work, 3));
    QVERIFY(f.messages.contains(MessageKind::FileFormatError));
}

void TestEditorTransfer::openErrors_data()
{
    QTest::addColumn<int>("problem");
    QTest::addColumn<int>("kind");
    // The file classes refuse another data version while loading, so it
    // shows as the format error of the load, with the whole path.
    QTest::newRow("other data version") << 0 << int(MessageKind::FileFormatError);
    QTest::newRow("unreadable file") << 1 << int(MessageKind::FileReadError);
    QTest::newRow("damaged file") << 2 << int(MessageKind::FileFormatError);
}

void TestEditorTransfer::openErrors()
{
    QFETCH(int, problem);
    QFETCH(int, kind);
    FrameFixture f;
    ParameterEditorWidget *tab = f.toneTab(0);
    QVERIFY(tab->onSelectData(Tone, User, 1));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.ZTN"));
    const QByteArray other = FrameFixture::image(Tone, QStringLiteral("From file"));
    if (problem == 0) {
        QVERIFY(writeFile(path, Tone, {JdFileBody(Tone, other)}, 1));
    } else if (problem == 2) {
        QVERIFY(writeFile(path, Tone, {JdFileBody(Tone, other)}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.resize(file.size() - 7);
    }
    answerFileDialogs(path, QString());
    const QString before = nameOf(FrameFixture::set(tab), Id::Tone::TONE_TONE_NAME);
    f.messages.clear();
    f.details.clear();
    tab->findChild<QToolButton *>(QStringLiteral("loadFromFile"))->click();
    QCOMPARE(f.messages, QList<int>{kind});
    QCOMPARE(f.details.value(0), path);
    QCOMPARE(nameOf(FrameFixture::set(tab), Id::Tone::TONE_TONE_NAME), before);
    QVERIFY(!tab->isEdited());
}

void TestEditorTransfer::saveOpenRoundTrip()
{
    FrameFixture f;
    ParameterEditorWidget *tab = f.toneTab(0);
    f.storeWork(Tone, 0, FrameFixture::image(Tone, QStringLiteral("Layered")));
    f.host->setKeyboardValue(Tone, Work, 0, Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE, {}, 0, 5); // a layer tone on zone 1
    f.host->setKeyboardValue(Patch, Work, 0, Id::Patch::PATCH_PART_TONE_NUM, {0}, 0, toneNumberOfRow(LayerTone, 52));
    QVERIFY(tab->reloadKeyboardToPc());
    QCOMPARE(int(tab->currentPage()->category()), int(LayerTone));
    f.nameWork(LayerTone, 0, QStringLiteral("Layered"));
    f.nameWork(Tone, 0, QStringLiteral("Layered"));

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.ZLT"));
    const QString second = dir.filePath(QStringLiteral("second.ZLT"));
    QStringList captions;
    answerFileDialogs(first, first, &captions);
    tab->findChild<QToolButton *>(QStringLiteral("saveToFile"))->click();
    QCOMPARE(captions, QStringList{QStringLiteral("Save User Data File")});
    const QByteArray saved = fileBytes(first);
    QVERIFY(!saved.isEmpty());
    // Only the tone and layer-tone bodies: the Spec companion stays out.
    const QSharedPointer<JdFile> file = DataCategory::fromPsId(LayerTone, 0)->getFileFormatter();
    QCOMPARE(file->loadFromFile(first), kov::dman::file::AbstractFile::Error::None);
    QCOMPARE(file->dataList().size(), 2);

    // Opened again, sent to the keyboard, read back and saved: the same file.
    tab->findChild<QToolButton *>(QStringLiteral("loadFromFile"))->click();
    QVERIFY(f.messages.isEmpty());
    answerFileDialogs(second, second);
    tab->findChild<QToolButton *>(QStringLiteral("saveToFile"))->click();
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(fileBytes(second), saved);
}

namespace {

// The ways a part's tone number goes through the tabs and back.
enum PastTablePath {
    StageFile,         // the Stage Setting tab's Save File (its zones carry their
                       // tones), other tones, Open File
    StageFileNaming,   // Open File of a stage setting whose zones carry no tone
    ToneFile,          // each zone tab's Save File and Open File
    ToneReloads,       // each zone tab's Reload both ways and Reset
    StageStore,        // the Stage Setting tab's Store into a user area
};

// Puts tone numbers on the keyboard's parts (0 to 3 the zones, 4 on the
// Mixer's other parts), and lets every tab read them as they do at start.
void playParts(FrameFixture &f, const QList<int> &parts, const QList<uint> &numbers)
{
    for (int i = 0; i < parts.size(); ++i) {
        const unsigned short part = static_cast<unsigned short>(parts.at(i));
        f.host->setKeyboardValue(Patch, Work, 0, Id::Patch::PATCH_PART_TONE_NUM, {part}, 0, numbers.at(i));
    }
    QVERIFY(f.tab(0)->reloadKeyboardToPc());
    QVERIFY(f.tab(5)->reloadKeyboardToPc());
    for (int zone = 0; zone < 4; ++zone)
        QVERIFY(f.toneTab(zone)->reloadKeyboardToPc());
}

// Where a part's tone number is not itself: the keyboard, the Stage
// Setting's and the Mixer's sets; for a number past the tone table also
// their tone buttons' labels and the zone tab's label; and any message shown.
QStringList pastTableFaults(FrameFixture &f, const QList<int> &parts, const QList<uint> &numbers, const char *after)
{
    QStringList faults;
    for (int i = 0; i < parts.size(); ++i) {
        const int part = parts.at(i);
        const QString number = QString::number(numbers.at(i));
        const QVector<unsigned short> block{static_cast<unsigned short>(part)};
        const auto fault = [&](const QString &where, const QString &shown) {
            if (shown != number)
                faults << QStringLiteral("after %1, part %2: %3 %4 for %5").arg(QLatin1String(after)).arg(part + 1).arg(where, shown, number);
        };
        fault(QStringLiteral("the keyboard plays"), QString::number(f.keyboardToneNumber(part)));
        fault(QStringLiteral("the Stage Setting holds"),
              QString::number(FrameFixture::set(f.tab(0))->getDataAsPsValue(Id::Patch::PATCH_PART_TONE_NUM, block, 0)));
        fault(QStringLiteral("the Mixer holds"),
              QString::number(FrameFixture::set(f.tab(5))->getDataAsPsValue(Id::Patch::PATCH_PART_TONE_NUM, block, 0)));
        Category kind = CategoryNone;
        bool preset = true;
        unsigned int area = 0;
        if (ToneAreaSwitchInfo::toneNumToMemTypeAndArea(numbers.at(i), &kind, &preset, &area))
            continue;
        fault(QStringLiteral("the Mixer's button names"),
              f.root->mixerEditor()->partUnits().at(part)->toneButtonText().section(QLatin1Char('\n'), 0, 0));
        if (part >= 4)
            continue;
        fault(QStringLiteral("the zone's button names"),
              f.root->stageSettingEditor()->zonePage()->units().at(part)->toneButtonText().section(QLatin1Char('\n'), 0, 0));
        ParameterEditorWidget *tab = f.toneTab(part);
        QString label = tab->dataSelectText();
        if (label.startsWith(QLatin1Char('!')))
            label.remove(0, 1);
        fault(QStringLiteral("the zone's tab names"), label);
        fault(QStringLiteral("the zone's tab selects"),
              tab->currentMemType() == AreaSwitchInfo::kOwnNumber
                  ? QString::number(tab->currentArea())
                  : QStringLiteral("area %1 of memory %2").arg(tab->currentArea()).arg(int(tab->currentMemType())));
    }
    for (int kind : qAsConst(f.messages))
        faults << QStringLiteral("after %1: message %2").arg(QLatin1String(after)).arg(kind);
    f.messages.clear();
    return faults;
}

// The keyboard's name of a tab's working data is the name the tab shows:
// the Save File and the Store check it.
void nameWorkAsShown(FrameFixture &f, ParameterEditorWidget *tab, Category category, int number)
{
    const unsigned int nameId = category == Patch ? Id::Patch::PATCH_ETC_NAME : Id::Tone::TONE_TONE_NAME;
    f.nameWork(category, number, nameOf(FrameFixture::set(tab), nameId));
}

} // namespace

void TestEditorTransfer::numbersPastTheToneTable_data()
{
    QTest::addColumn<QList<int>>("parts"); // 0 to 3 the zones, 4 on the Mixer's other parts
    QTest::addColumn<QList<uint>>("numbers");
    QTest::addColumn<int>("path");
    // 720 is the first number past the model's tone table, 896 the first
    // past the parts' tone lists.
    const QList<int> zones{1, 2, 3};
    const QList<uint> zoneNumbers{720, 896, 1500};
    const QList<int> parts{0, 4, 6};
    const QList<uint> partNumbers{720, 1500, 1200};
    QTest::newRow("zones 2-4, stage setting file") << zones << zoneNumbers << int(StageFile);
    QTest::newRow("zones 2-4, stage setting file naming them only") << zones << zoneNumbers << int(StageFileNaming);
    QTest::newRow("mixer parts, stage setting file") << parts << partNumbers << int(StageFile);
    QTest::newRow("mixer parts, stage setting file naming them only") << parts << partNumbers << int(StageFileNaming);
    QTest::newRow("zones 2-4, their tabs' files") << zones << zoneNumbers << int(ToneFile);
    QTest::newRow("zones 2-4, their tabs' reloads and reset") << zones << zoneNumbers << int(ToneReloads);
    QTest::newRow("zones 2-4 and mixer parts, stage setting stored") << QList<int>{1, 3, 6} << QList<uint>{720, 1500, 1200}
                                                                     << int(StageStore);
    // Numbers in the table of tones the zone's tab has no page for, a user
    // drum set (555) on zone 2 and a user layer tone (719) on zone 4: the
    // numbers stay all the same, whatever area the tabs stand on.
    const QList<int> zones24{1, 3};
    const QList<uint> noPageNumbers{555, 719};
    QTest::newRow("zones 2 and 4 on a user drum set and layer tone, stage setting file")
        << zones24 << noPageNumbers << int(StageFile);
    QTest::newRow("zones 2 and 4 on a user drum set and layer tone, stage setting file naming them only")
        << zones24 << noPageNumbers << int(StageFileNaming);
    QTest::newRow("zones 2 and 4 on a user drum set and layer tone, stage setting stored")
        << zones24 << noPageNumbers << int(StageStore);
}

// A tone number the model's tone table has no area for (the keyboard plays
// it) stands for itself on every path: files saved and opened again, reloads
// and a store keep it on the keyboard and in both stage-setting tabs, and
// every label names it. A number in the table is kept the same way.
void TestEditorTransfer::numbersPastTheToneTable()
{
    QFETCH(QList<int>, parts);
    QFETCH(QList<uint>, numbers);
    QFETCH(int, path);
    FrameFixture f;
    kov::dman::comm::setQuestionHandler([](kov::dman::comm::QuestionKind::E) { return true; });
    playParts(f, parts, numbers);
    QStringList faults = pastTableFaults(f, parts, numbers, "the tabs read the keyboard");

    QTemporaryDir dir;
    ParameterEditorWidget *stageTab = f.tab(0);
    switch (path) {
    case StageFile:
    case StageFileNaming: {
        const QString file = dir.filePath(QStringLiteral("stage.ZPF"));
        answerFileDialogs(file, file);
        if (path == StageFile) {
            nameWorkAsShown(f, stageTab, Patch, 0);
            stageTab->findChild<QToolButton *>(QStringLiteral("saveToFile"))->click();
            faults << pastTableFaults(f, parts, numbers, "Save File");
        } else {
            QList<QPair<QString, unsigned int>> values;
            for (int i = 0; i < parts.size(); ++i)
                values.append({QStringLiteral("%1|PATCH_PART_TONE_NUM|0").arg(parts.at(i)), numbers.at(i)});
            for (int zone = 0; zone < 4; ++zone)
                values.append({QStringLiteral("%1|PATCH_ETC_ZONE_TONEDATA_SAVED|0").arg(zone), 0u});
            QVERIFY(writeFile(file, Patch, {JdFileBody(Patch, FrameFixture::image(Patch, QStringLiteral("Named"), values))}));
        }
        QVERIFY(QFileInfo::exists(file));
        // Other tones meanwhile: the file alone brings the numbers back.
        playParts(f, parts, QList<uint>(parts.size(), 3u));
        stageTab->findChild<QToolButton *>(QStringLiteral("loadFromFile"))->click();
        faults << pastTableFaults(f, parts, numbers, "Open File");
        break;
    }
    case ToneFile:
        for (int zone : qAsConst(parts)) {
            ParameterEditorWidget *tab = f.toneTab(zone);
            const QString file = dir.filePath(QStringLiteral("zone%1.ZTN").arg(zone));
            answerFileDialogs(file, file);
            nameWorkAsShown(f, tab, Tone, zone);
            tab->findChild<QToolButton *>(QStringLiteral("saveToFile"))->click();
            QVERIFY(QFileInfo::exists(file));
            faults << pastTableFaults(f, parts, numbers, "a zone's Save File");
            tab->findChild<QToolButton *>(QStringLiteral("loadFromFile"))->click();
            faults << pastTableFaults(f, parts, numbers, "a zone's Open File");
        }
        break;
    case ToneReloads:
        for (int zone : qAsConst(parts)) {
            ParameterEditorWidget *tab = f.toneTab(zone);
            QVERIFY(tab->reloadKeyboardToPc());
            QVERIFY(tab->reloadPcToKeyboard());
            faults << pastTableFaults(f, parts, numbers, "a zone's reloads");
            tab->findChild<QToolButton *>(QStringLiteral("reset"))->click();
            faults << pastTableFaults(f, parts, numbers, "a zone's Reset");
        }
        break;
    case StageStore: {
        nameWorkAsShown(f, stageTab, Patch, 0);
        QVERIFY(stageTab->storeToUserArea(Patch, User, 4));
        faults << pastTableFaults(f, parts, numbers, "Store");
        PsDataContainer stored(Patch);
        stored.unlock();
        QVERIFY(kov::ted::data::PsAllParameterHandler::assignBinaryToPsData(&stored, f.bulk->storedSet(Patch, User, 4)));
        for (int i = 0; i < parts.size(); ++i)
            QCOMPARE(stored.getDataAsPsValue(Id::Patch::PATCH_PART_TONE_NUM, {static_cast<unsigned short>(parts.at(i))}, 0),
                     numbers.at(i));
        break;
    }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

KOV_SHARDED_TEST_MAIN(TestEditorTransfer)
#include "tst_editortransfer.moc"
