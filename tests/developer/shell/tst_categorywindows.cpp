// The eighteen category windows, opened through the developer host on a
// generated workspace, their file lists' titles, and the categories that
// have none.
#include "tests/developer/shell/ShellFixture.h"
#include "tests/developer/shell/ShellHelpers.h"
#include "tests/pages/PageGuards.h"
#include "tests/support/ClippedTexts.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/HeldFader.h"
#include "tests/support/KeyboardTraffic.h"
#include "tests/support/UndoChecks.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"
#include "toneeditor/gui/developer/shell/GeneralController.h"
#include "toneeditor/gui/framework/LogForm.h"
#include "toneeditor/gui/framework/PartsSynchronizer.h"
#include "toneeditor/gui/framework/RadioGroup.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneUnitWidget.h"
#include "toneeditor/gui/pages/dsp/DspEditorWidget.h"
#include "tools/devhost/DevHostWindow.h"
#include "tools/devworkspace/DevWorkspace.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QPointer>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

using namespace kov::test;
using kov::ted::gui::CategoryWindow;
using kov::ted::gui::EditorFormBase;
using kov::ted::gui::EditorWidgetBase;
using kov::ted::gui::GeneralController;
using kov::ted::gui::PatchZoneUnitWidget;
using kov::tools::DevHostWindow;
using kov::tools::DevWorkspace;
namespace PS = kov::dman::sysex::PS;

namespace {

// Collects the program's log lines while it lives.
class MessageLog
{
public:
    MessageLog()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&MessageLog::collect);
    }
    ~MessageLog() { qInstallMessageHandler(m_previous); }
    QStringList containing(const QString &text) const { return s_lines.filter(text); }

private:
    static void collect(QtMsgType, const QMessageLogContext &, const QString &line) { s_lines.append(line); }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines that only one of two set files holds, each marked with the file
// that holds it; empty when the files are the same byte for byte.
QString lineDifferences(const QByteArray &saved, const QByteArray &expected)
{
    if (saved == expected)
        return QString();
    const QList<QByteArray> got = saved.split('\n');
    const QList<QByteArray> wanted = expected.split('\n');
    QStringList lines;
    for (const QByteArray &line : got) {
        if (!wanted.contains(line))
            lines.append(QStringLiteral("saved: ") + QString::fromUtf8(line));
    }
    for (const QByteArray &line : wanted) {
        if (!got.contains(line))
            lines.append(QStringLiteral("expected: ") + QString::fromUtf8(line));
    }
    return lines.isEmpty() ? QStringLiteral("the same lines in another order") : lines.join(QLatin1Char('\n'));
}

// The key of the first control bound to the set, in the window's order.
QString firstBoundKey(QWidget *window, kov::ted::data::PsDataContainer *set)
{
    for (EditorWidgetBase *page : window->findChildren<EditorWidgetBase *>()) {
        for (kov::ted::gui::EditorPartsMixin *c : page->partsList()) {
            if (c->isBound() && page->psData() == set)
                return c->makePsDataKey(set);
        }
    }
    return QString();
}

// A bound control of the page's own set that shows the stored text as it
// is, one the user can drag where the page has one, with three texts it
// takes other than the key's default.
struct PickedControl {
    kov::ted::gui::EditorPartsMixin *control = nullptr;
    QAbstractSlider *slider = nullptr;
    QString key;
    QStringList texts;
};

QStringList textsOf(QWidget *widget)
{
    QStringList texts;
    const auto numbers = [&texts](int from, int to) {
        for (int v = from; v <= to && texts.size() < 4; ++v)
            texts.append(QString::number(v));
    };
    if (auto *slider = qobject_cast<QAbstractSlider *>(widget))
        numbers(slider->minimum(), slider->maximum());
    else if (auto *spin = qobject_cast<QSpinBox *>(widget))
        numbers(spin->minimum(), spin->maximum());
    else if (auto *fader = qobject_cast<kov::ted::gui::SimpleFader *>(widget))
        numbers(int(fader->m_minimum), int(qMin<quint64>(fader->m_maximum, INT_MAX)));
    else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        for (int i = 0; i < combo->count() && texts.size() < 4; ++i)
            texts.append(combo->itemText(i));
    }
    return texts;
}

PickedControl editableControl(EditorFormBase *window, QString *seen)
{
    kov::ted::data::PsDataContainer *set = window->psData();
    PickedControl picked;
    for (kov::ted::gui::EditorPartsMixin *c : window->widget()->allPartsList()) {
        QWidget *w = c->asWidget();
        if (!c->isBound() || !c->ownerEditor || c->ownerEditor->psData() != set || !w->isEnabled())
            continue;
        *seen += QStringLiteral(" %1(%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
        const QString key = c->makePsDataKey(set);
        if (c->getWidgetValueAsString() != set->getData(key))
            continue;
        QStringList texts = textsOf(w);
        texts.removeAll(set->defaultPsString(key));
        if (texts.size() < 3)
            continue;
        auto *slider = qobject_cast<QAbstractSlider *>(w);
        if (!picked.control || (slider && !picked.slider))
            picked = PickedControl{c, slider, key, texts.mid(0, 3)};
        if (picked.slider)
            break;
    }
    return picked;
}

// Stores the text under the key in a set file; a null text takes the key out.
void rewriteSet(kov::ted::data::PsDataContainer::Category category, const QString &path, const QString &key,
                const QString &text)
{
    kov::ted::data::PsDataContainer set(category);
    set.load(path, QStringLiteral("Rewritten"), PS::Preset, 0);
    QMap<QString, QString> data = set.dumpedData();
    if (text.isNull())
        data.remove(key);
    else
        data.insert(key, text);
    set.setDumpedData(data);
    set.save(path);
}

// The text of a "key=text" line; a text "#n" is the text the key reads as n.
QString textOf(kov::ted::data::PsDataContainer::Category category, const QString &line)
{
    const QString text = line.section(QLatin1Char('='), 1);
    if (!text.startsWith(QLatin1Char('#')))
        return text;
    const kov::ted::data::PsDataContainer set(category);
    return set.psValueToString(category, line.section(QLatin1Char('='), 0, 0), text.mid(1).toUInt());
}

// The values of a set's list parameters that do not read back as
// themselves once written as text, each as "key=value: text reads back":
// every value an item names, the value after it and the ends of the
// parameter's range, at each element of the parameter's first place, as the
// window's lists give them.
QStringList valuesNotReadBack(const kov::ted::data::PsDataContainer &set)
{
    kov::ted::data::PsItemStringTable &table = kov::ted::data::PsItemStringTable::s_instance;
    const PS::Category category = set.category();
    QStringList out;
    for (const QString &key : kov::ted::data::PsAllParameterHandler::makeAllKeyList(category)) {
        kov::ted::data::PsDataSpecifier spec;
        if (!set.extractPsInfoFromKey(key, spec) || !table.existDelegate(qMakePair(category, spec.id))
            || !std::all_of(spec.block.cbegin(), spec.block.cend(), [](unsigned short b) { return b == 0; }))
            continue;
        const auto &row = PsGetParameterAttrib(category, spec.id);
        table.setDelegateMode(qMakePair(category, spec.id), &set, spec.block, int(spec.index));
        QList<unsigned int> named = table.getPsValueList(qMakePair(category, spec.id));
        if (named.isEmpty()) {
            for (int i = 0; i < table.getList(qMakePair(category, spec.id)).size(); ++i)
                named.append(unsigned(i));
        }
        QList<quint64> values{row.minimum, row.maximum};
        for (unsigned int v : std::as_const(named))
            values << v << quint64(v) + 1;
        QSet<quint64> tried;
        for (quint64 v : std::as_const(values)) {
            if (v < row.minimum || v > row.maximum || tried.contains(v))
                continue;
            tried.insert(v);
            const QString text = set.psValueToString(category, key, unsigned(v));
            const unsigned int back = set.stringToPsValue(text, key);
            if (back != v)
                out.append(QStringLiteral("%1=%2: \"%3\" reads %4").arg(key).arg(v).arg(text).arg(back));
        }
    }
    return out;
}

// The values of list parameters whose text names another value, each with
// why it stays so.
struct NotReadBack {
    PS::Category category;
    const char *value; // as valuesNotReadBack gives it
    const char *why;
};
const NotReadBack kNotReadBack[] = {
    {PS::Spec, "|SPEC_DEVICE_ID|0=16: \"16\" reads 15",
     "the device IDs show counted from 1, so the number 16 of a value past them is the name of ID 15; the text "
     "stays, as stored files and the keyboard's own display use it"},
};

// A category window opened through the developer host on the workspace the
// tool writes, the way most functions here start.
class WorkspaceWindow : public ShellFixture
{
public:
    // False when the workspace cannot be written or no window opens.
    bool open(PS::Category category)
    {
        if (DevWorkspace::write(dir.path()).isEmpty())
            return false;
        DevWorkspace::applyTo(settings);
        devHost = std::make_unique<DevHostWindow>();
        window = devHost->openWindow(category);
        return window;
    }
    // Stores the text under the key in the file of the window's row; a null
    // text takes the key out. The row reads it when it is next loaded.
    void rewriteRow(int row, const QString &key, const QString &text) const
    {
        rewriteSet(window->category(), setPath(window->category(), rowNames(window).at(row)), key, text);
    }

    std::unique_ptr<DevHostWindow> devHost;
    QPointer<EditorFormBase> window;
};

// Runs one step of a choice on a page, as the user would: "name=n" sets
// the list or fader of that object name to n, "name" clicks that button;
// "name#k" takes the k-th widget of the name (repeated units repeat their
// names). False when there is no such widget.
bool runStep(QWidget *page, const QString &step)
{
    QString name = step.section(QLatin1Char('='), 0, 0);
    int nth = 0;
    if (name.contains(QLatin1Char('#'))) {
        nth = name.section(QLatin1Char('#'), 1).toInt();
        name = name.section(QLatin1Char('#'), 0, 0);
    }
    const QList<QWidget *> found = page->findChildren<QWidget *>(name);
    if (nth >= found.size())
        return false;
    QWidget *widget = found.at(nth);
    const int n = step.section(QLatin1Char('='), 1).toInt();
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setCurrentIndex(n);
    else if (auto *fader = qobject_cast<kov::ted::gui::SimpleFader *>(widget))
        fader->setValue(quint64(n));
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->click();
    else
        return false;
    return true;
}

} // namespace

class TestCategoryWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windows_data()
    {
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("pageClass");
        const struct {
            const char *window;
            PS::Category category;
            const char *title;
            const char *page;
        } rows[] = {
            {"SystemEditor", PS::System, "System Editor", "SystemEditorWidget"},
            {"PatchEditor", PS::Patch, "Patch Editor", "PatchEditorWidget"},
            {"ToneEditor", PS::Tone, "Tone Editor", "ToneEditorWidget"},
            {"PianoEditor", PS::Piano, "Piano Editor", "PianoEditorWidget"},
            {"MelodyEditor", PS::Melody, "Melody Editor", "MelodyEditorWidget"},
            {"DrumEditor", PS::Drum, "Drum Editor", "DrumEditorWidget"},
            {"LMPianoEditor", PS::LMPiano, "LMPiano Editor", "LMPianoEditorWidget"},
            {"LMMelodyEditor", PS::LMMelody, "LMMelody Editor", "LMMelodyEditorWidget"},
            {"LayerToneEditor", PS::LayerTone, "LayerTone Editor", "LayerToneEditorWidget"},
            {"SplitEditor", PS::Split, "Split Editor", "SplitEditorWidget"},
            {"InstEditor", PS::Inst, "Inst Editor", "InstEditorWidget"},
            {"WaveParamEditor", PS::WaveParam, "WaveParam Editor", "WaveParamEditorWidget"},
            {"StretchTuneEditor", PS::StretchTune, "StretchTune Editor", "StretchTuneEditorWidget"},
            {"ExtTblEditor", PS::ExtTbl, "ExtTbl Editor", "ExtTblEditorWidget"},
            {"TableEditor", PS::Table, "Table Editor", "TableEditorWidget"},
            {"ToneStretchTuneEditor", PS::ToneStretchTune, "ToneStretchTune Editor", "ToneStretchTuneEditorWidget"},
            {"SpecEditor", PS::Spec, "Spec Editor", "SpecEditorWidget"},
            {"ResonatorEditor", PS::Resonator, "Resonator Editor", "ResonatorEditorWidget"},
        };
        for (const auto &r : rows) {
            QTest::newRow(r.window) << QStringLiteral("kov::ted::gui::") + QLatin1String(r.window) << int(r.category)
                                    << QString::fromLatin1(r.title)
                                    << QStringLiteral("kov::ted::gui::") + QLatin1String(r.page);
        }
    }
    void windows()
    {
        QFETCH(QString, windowClass);
        QFETCH(int, category);
        QFETCH(QString, title);
        QFETCH(QString, pageClass);
        const CategoryWindow *row = kov::ted::gui::categoryWindow(PS::Category(category));
        QVERIFY(row);
        QCOMPARE(QString::fromLatin1(row->windowClass->className()), windowClass);
        QCOMPARE(QString::fromLatin1(row->pageClass->className()), pageClass);

        WorkspaceWindow f;
        QVERIFY(f.open(PS::Category(category)));
        QPointer<EditorFormBase> window = f.window;
        QCOMPARE(QString::fromLatin1(window->metaObject()->className()), windowClass);
        QCOMPARE(int(window->category()), category);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(int(window->psData()->category()), category);
        QVERIFY(!window->psData()->isLocked());

        int pages = 0;
        for (EditorWidgetBase *page : window->findChildren<EditorWidgetBase *>()) {
            if (QString::fromLatin1(page->metaObject()->className()) == pageClass)
                ++pages;
        }
        QCOMPARE(pages, 1);
        QPointer<EditorWidgetBase> page = window->widget();
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageClass);
        // The tone stretch page is a stretch-tuning page: it answers the
        // StretchTune category while it edits its window's set.
        QCOMPARE(int(page->category()), category == PS::ToneStretchTune ? int(PS::StretchTune) : category);
        QCOMPARE(page->psDataList(), &window->psDataList());
        QCOMPARE(page->psData(), window->psData());

        // The workspace's Preset list: its names and a last row without file.
        QStringList rows = DevWorkspace::presetNames(PS::Category(category));
        rows.append(QStringLiteral("//NA"));
        QCOMPARE(rowNames(window), rows);
        QCOMPARE(window->getCurrentPsName(), rows.first());
        QVERIFY(pageEnabled(window));
        QVERIFY(f.answers.boxes().isEmpty());

        // Every list parameter's value written as the set writes it reads
        // back as itself, a number past the list too: a wave, split or tone
        // the list lacks is sent and saved as itself.
        QStringList notReadBack;
        for (const NotReadBack &known : kNotReadBack) {
            if (known.category == PS::Category(category))
                notReadBack.append(QString::fromLatin1(known.value));
        }
        QCOMPARE(valuesNotReadBack(*window->psData()), notReadBack);

        // Asked again: the same window, raised.
        QCOMPARE(f.devHost->openWindow(PS::Category(category)), window.data());
        window->selectPsFile(1);
        QCOMPARE(window->getCurrentPsName(), rows.at(1));
        QVERIFY(f.answers.boxes().isEmpty());
        // The page goes with its window.
        f.devHost.reset();
        QVERIFY(!window);
        QVERIFY(!page);
    }

    // A set opened on the workspace and saved untouched keeps its file byte
    // for byte: opening a window writes nothing the user did not set. An
    // edit then is the one value the next save adds.
    void unchangedSetSavesTheSameFile_data()
    {
        QTest::addColumn<int>("category");
        // The lines a window writes into a set it shows once its set is
        // unlocked (the first row is shown before, and gets none): the tone
        // page marks its set changed, and the MIDI tables (areas 2 and 3)
        // store the volume they show.
        QTest::addColumn<QStringList>("added");
        for (const CategoryWindow &row : kov::ted::gui::categoryWindows()) {
            QStringList added;
            if (row.category == PS::Tone)
                added = QStringList{"|TONE_TONE_CHANGED|0\t1"};
            else if (row.category == PS::Table)
                added = QStringList{"0|TABLE_DAMPER|6\t128"};
            QTest::newRow(row.windowClass->className()) << int(row.category) << added;
        }
    }
    void unchangedSetSavesTheSameFile()
    {
        QFETCH(int, category);
        QFETCH(QStringList, added);
        const auto cat = PS::Category(category);
        WorkspaceWindow f;
        QVERIFY(f.open(cat));
        EditorFormBase *window = f.window;
        // The third row's file holds every key at its default but those the
        // window adds; the row reads it when it is selected.
        QMap<QString, QString> full;
        {
            kov::ted::data::PsDataContainer defaults(cat);
            for (const QString &key : kov::ted::data::PsAllParameterHandler::makeAllKeyList(cat))
                full.insert(key, defaults.getData(key));
        }
        QMap<QString, QString> withAdded = full;
        for (const QString &line : added) {
            full.remove(line.section(QLatin1Char('\t'), 0, 0));
            withAdded.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));
        }
        const QString third = DevWorkspace::presetNames(cat).at(2);
        {
            kov::ted::data::PsDataContainer set(cat);
            set.setDumpedData(full);
            set.save(f.setPath(cat, third));
        }
        const QString name = window->getCurrentPsName();
        const QString file = f.setPath(cat, name);
        QVERIFY(QFileInfo::exists(file));
        const QByteArray before = fileBytes(file);

        QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        QVERIFY(!fileBytes(file).contains("PATCH_ETC_CHANGED"));
        // The stage setting's zone units leave their saved flags as stored.
        QVERIFY(!fileBytes(file).contains("TONEDATA_SAVED"));
        QCOMPARE(fileBytes(file), before);
        QVERIFY(window->unsavedFileList().isEmpty());
        QVERIFY(f.answers.boxes().isEmpty());

        const QString key = kov::ted::data::PsAllParameterHandler::makeAllKeyList(cat).first();
        const QString value = window->psData()->getData(key) == QLatin1String("1") ? QStringLiteral("2")
                                                                                  : QStringLiteral("1");
        window->psData()->setData(key, value);
        QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        kov::ted::data::PsDataContainer stored(cat);
        stored.load(file, name, PS::Preset, 0);
        QCOMPARE(stored.dumpedData(), (QMap<QString, QString>{{key, value}}));

        // A later row of a full file, saved untouched: the same file and the
        // window's own lines.
        window->selectPsFile(2);
        QCOMPARE(window->getCurrentPsName(), third);
        QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
        QVERIFY(f.answers.boxes().isEmpty());
        QVERIFY(window->unsavedFileList().isEmpty());
        kov::ted::data::PsDataContainer expected(cat);
        expected.setDumpedData(withAdded);
        const QString unexpected = lineDifferences(fileBytes(f.setPath(cat, third)), expected.toText());
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
    }

    // Two rows selected, A current, B linked, each with a value of its own
    // (or none, reading the default): an edit writes both; one undo gives
    // each its own value back and sends only the current set's, which the
    // keyboard then holds; a row whose value the edit did not change never
    // becomes unsaved; redo gives the edit back in both. An undo that takes
    // out of B a key B never held leaves B's buffer without it too, also when
    // B reads the same either way (the edit set the default). A drag held
    // across a switch to the next row stays the step of the row it was made on.
    // The step reaches B whatever the selection did before the undo (A
    // clicked alone, or A and B selected again), as it is B's latest step
    // too (eachRowUndoesItsOwnLatestStep): B's buffer then holds B's
    // own values, B shown alone holds them with nothing of its own to undo,
    // and the redo gives B the edit again.
    void selectedRowsUndoTheirOwnValues_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("scenario");
        // The pages with a dial or slider of their own set.
        const QList<PS::Category> dragged{PS::Patch, PS::Tone, PS::Drum, PS::LayerTone};
        // The pages whose edit writes the one key: its undo alone takes the
        // key B never held out of B again.
        const QList<PS::Category> defaulted{PS::Patch, PS::Drum, PS::LayerTone, PS::Spec, PS::Inst, PS::Split};
        // The pages of like units, whose rows the selection changes are tried on.
        const QList<PS::Category> reselected{PS::Patch, PS::LayerTone};
        for (const CategoryWindow &row : kov::ted::gui::categoryWindows()) {
            // The System page binds no control: it shows the RAM monitors.
            if (row.category == PS::System)
                continue;
            for (const char *scenario :
                 {"both hold", "B holds none", "A holds none", "B holds the edit", "drag across the row switch",
                  "B holds none, the edit its default", "both hold, A clicked alone before the undo",
                  "both hold, the same rows selected again before the undo"}) {
                if (scenario[0] == 'd' && !dragged.contains(row.category))
                    continue;
                if (QLatin1String(scenario).endsWith(QLatin1String("before the undo"))
                    && !reselected.contains(row.category))
                    continue;
                if (QLatin1String(scenario).endsWith(QLatin1String("its default"))
                    && !defaulted.contains(row.category))
                    continue;
                QTest::addRow("%s, %s", row.windowClass->className(), scenario)
                    << int(row.category) << QString::fromLatin1(scenario);
            }
        }
    }
    void selectedRowsUndoTheirOwnValues()
    {
        QFETCH(int, category);
        QFETCH(QString, scenario);
        const auto cat = PS::Category(category);
        WorkspaceWindow f;
        QVERIFY(f.open(cat));
        EditorFormBase *window = f.window;
        QString seen;
        const PickedControl picked = editableControl(window, &seen);
        QVERIFY2(picked.control, qPrintable(QStringLiteral("no control to edit among") + seen));
        const QString &key = picked.key;
        const QStringList names = rowNames(window);
        const bool toDefault = scenario.endsWith(QLatin1String("its default"));
        const bool clickedAlone = scenario.endsWith(QLatin1String("A clicked alone before the undo"));
        const bool selectedAgain = scenario.endsWith(QLatin1String("selected again before the undo"));
        const QString valueA = scenario == QLatin1String("A holds none") ? QString() : picked.texts.at(0);
        const QString edited = toDefault ? window->psData()->defaultPsString(key) : picked.texts.at(2);
        const QString valueB = scenario == QLatin1String("B holds none") || toDefault ? QString()
                               : scenario == QLatin1String("B holds the edit") ? edited
                                                                               : picked.texts.at(1);
        f.rewriteRow(0, key, valueA);
        f.rewriteRow(1, key, valueB);
        window->selectPsFile(1);
        window->selectPsFile(0);
        kov::ted::data::PsDataContainer *a = window->psData();
        const QMap<QString, QString> imageA = a->dumpedData();
        QCOMPARE(imageA.value(key), valueA);
        unsigned int id = 0;
        QVector<unsigned short> block;
        unsigned int index = 0;
        QVERIFY(a->extractPsInfoFromKey(key, id, block, index));

        if (scenario == QLatin1String("drag across the row switch")) {
            QAbstractSlider *slider = picked.slider;
            QVERIFY2(slider, qPrintable(QStringLiteral("no control to drag among") + seen));
            slider->setSliderDown(true);
            while (slider->value() != edited.toInt())
                slider->setValue(slider->value() + (slider->value() < edited.toInt() ? 1 : -1));
            QCOMPARE(a->getData(key), edited);
            QVERIFY(trigger(window, QStringLiteral("Set Editing Ps File Down")));
            QCOMPARE(window->getCurrentPsName(), names.at(1));
            const QMap<QString, QString> imageB = a->dumpedData();
            slider->setSliderDown(false);
            f.host->clear();
            QVERIFY(trigger(window, QStringLiteral("Undo")));
            QCOMPARE(a->dumpedData(), imageB);
            for (const auto &m : f.host->messages())
                QVERIFY2(m.id != int(id), "the undo on the next row sent the dragged key");
            QCoreApplication::processEvents();
            QCOMPARE(yellowRows(window), QList<int>{0});
            // Back on the row it was made on, the drag is one step.
            window->selectPsFile(0);
            QCOMPARE(a->getData(key), edited);
            QVERIFY(trigger(window, QStringLiteral("Undo")));
            QCOMPARE(a->dumpedData(), imageA);
            QVERIFY(trigger(window, QStringLiteral("Redo")));
            QCOMPARE(a->getData(key), edited);
            return;
        }

        window->psTreeWidget()->topLevelItem(1)->setSelected(true);
        QCOMPARE(window->getCurrentPsName(), names.at(0));
        QCOMPARE(window->linkedPsData().size(), 1);
        QPointer<kov::ted::data::PsDataContainer> b = window->linkedPsData().first();
        const QMap<QString, QString> imageB = b->dumpedData();
        QCOMPARE(imageB.value(key), valueB);

        picked.control->setValueFromString(edited);
        QCOMPARE(a->getData(key), edited);
        QCOMPARE(b->getData(key), edited);
        const QMap<QString, QString> afterA = a->dumpedData();
        const QMap<QString, QString> afterB = b->dumpedData();
        // A page may write further keys with an edit (a changed flag).
        const bool bChanged = afterB != imageB;
        QCoreApplication::processEvents();
        QCOMPARE(yellowRows(window), bChanged ? (QList<int>{0, 1}) : QList<int>{0});
        // A and B selected anew: B's set is read again from its buffer.
        const auto selectAB = [&]() {
            window->selectPsFile(0);
            window->psTreeWidget()->topLevelItem(1)->setSelected(true);
            b = window->linkedPsData().value(0);
            return b && window->linkedPsData().size() == 1;
        };
        if (clickedAlone || selectedAgain) {
            QVERIFY(bChanged);
            window->selectPsFile(0);
            QCOMPARE(window->psTreeWidget()->selectedItems().size(), 1);
            QVERIFY(window->linkedPsData().isEmpty());
            QVERIFY(!b);
            if (selectedAgain)
                QVERIFY(selectAB());
            QCOMPARE(window->getCurrentPsName(), names.at(0));
        }

        f.host->clear();
        QVERIFY(trigger(window, QStringLiteral("Undo")));
        QCOMPARE(a->dumpedData(), imageA);
        if (!clickedAlone)
            QCOMPARE(b->dumpedData(), imageB);
        QCOMPARE(picked.control->getWidgetValueAsString(), a->getData(key));
        // What the undo sent is the current set's value; nothing went to
        // B's row, and the keyboard holds what the current set reads.
        bool restoredSent = false;
        for (const auto &m : f.host->messages()) {
            QVERIFY2(m.number != 1, "the undo sent to B's row");
            if (m.id == int(id)) {
                QCOMPARE(m.value(), a->getDataAsPsValue(key));
                restoredSent = true;
            }
        }
        QVERIFY(restoredSent);
        QCOMPARE(f.host->keyboardValue(a->category(), PS::Preset, 0, int(id), block, int(index)),
                 a->getDataAsPsValue(key));
        QCoreApplication::processEvents();
        QCOMPARE(yellowRows(window), bChanged ? (QList<int>{0, 1}) : QList<int>{0});
        // B's buffer holds B's own values: a save writes them.
        if (bChanged) {
            QVERIFY(window->saveUnsavedFile(names.at(1)));
            kov::ted::data::PsDataContainer stored(cat);
            stored.load(f.setPath(cat, names.at(1)), names.at(1), PS::Preset, 0);
            QCOMPARE(stored.dumpedData(), imageB);
        }
        if (clickedAlone) {
            // Shown alone, B holds its own value and has no step to undo;
            // A's step is there still, to redo.
            window->selectPsFile(1);
            QCOMPARE(window->getCurrentPsName(), names.at(1));
            QCOMPARE(window->psData()->getData(key), valueB.isNull() ? a->defaultPsString(key) : valueB);
            QVERIFY(!menuAction(window, QStringLiteral("Undo"))->isEnabled());
            QVERIFY(selectAB());
            QCOMPARE(b->dumpedData(), imageB);
            QVERIFY(menuAction(window, QStringLiteral("Redo"))->isEnabled());
        }

        QVERIFY(trigger(window, QStringLiteral("Redo")));
        QCOMPARE(a->dumpedData(), afterA);
        QCOMPARE(b->dumpedData(), afterB);
        QCOMPARE(picked.control->getWidgetValueAsString(), edited);
        QVERIFY(f.answers.boxes().isEmpty());
    }

    // Two Tone rows selected, A current, B linked. An edit whose value the
    // keyboard takes as a number read through another key (a timbre number
    // through its type, a DSP parameter through the algorithm) goes out as
    // the current set reads it, and the keyboard holds that: B shares A's
    // area, so its value (a timbre number named after its own type) is
    // stored and buffered, never sent. Receiving the
    // keyboard's set parameter by parameter fills the current set alone, as
    // the bulk receive does; a receive, a reset or a Copy From shows the
    // current set anew, and what the page marks in the set it shows stays
    // there: B is left as it was.
    void selectedRowsSendOnlyTheCurrentSet_data()
    {
        // "key=text" lines each row's file holds besides the workspace's; a
        // line of a key alone takes that key out of the file.
        QTest::addColumn<QStringList>("aHolds");
        QTest::addColumn<QStringList>("bHolds");
        // "page:control=text" (text "#n": the text A reads as n), or a menu
        // item of the window.
        QTest::addColumn<QString>("action");
        // The level A reads after a menu item: a receive gets 55 from the
        // keyboard, Copy From 40 from its file, a reset A's own file's.
        QTest::addColumn<QString>("levelA");
        // After a control's edit, the text B reads under its key: the same
        // number named after B's own type; empty, the text A reads.
        QTest::addColumn<QString>("bReads");
        QTest::newRow("timbre number over B's drum type")
            << QStringList{"|TONE_TONE_KEYON_TIMBRE_TYPE|0=Melody"}
            << QStringList{"|TONE_TONE_KEYON_TIMBRE_TYPE|0=Drum"} << "tone:keyOnTimbreNumber=#3" << ""
            << "DrumPresetData0";
        QTest::newRow("DSP algorithm over B's chorus")
            << QStringList{} << QStringList{"|TONE_TONE_DSP_ALGORITHM|0=Chorus"} << "dsp:dspAlgorithm=Equalizer"
            << "" << "";
        const QStringList levelA{"|TONE_TONE_LEVEL|0=20"};
        const QStringList levelB{"|TONE_TONE_LEVEL|0=30"};
        const QStringList unmarkedB{"|TONE_TONE_LEVEL|0=30", "|TONE_TONE_CHANGED|0"};
        QTest::newRow("receive all parameters") << levelA << levelB << "Receive All Parameters" << "55" << "";
        QTest::newRow("receive all parameters, B unmarked")
            << levelA << unmarkedB << "Receive All Parameters" << "55" << "";
        QTest::newRow("reset current data, B unmarked") << levelA << unmarkedB << "Reset Current Data" << "20" << "";
        QTest::newRow("copy from a file, B unmarked")
            << levelA << unmarkedB << "Copy From Existing File" << "40" << "";
    }
    void selectedRowsSendOnlyTheCurrentSet()
    {
        QFETCH(QStringList, aHolds);
        QFETCH(QStringList, bHolds);
        QFETCH(QString, action);
        QFETCH(QString, levelA);
        QFETCH(QString, bReads);
        const auto cat = PS::Tone;
        WorkspaceWindow f;
        QVERIFY(f.open(cat));
        EditorFormBase *window = f.window;
        const QStringList names = rowNames(window);
        for (int row : {0, 1}) {
            // The page marks the set it shows as changed; held already, that
            // mark makes no row unsaved.
            f.rewriteRow(row, QStringLiteral("|TONE_TONE_CHANGED|0"), QStringLiteral("1"));
            for (const QString &line : row == 0 ? aHolds : bHolds) {
                f.rewriteRow(row, line.section(QLatin1Char('='), 0, 0),
                             line.contains(QLatin1Char('=')) ? line.section(QLatin1Char('='), 1) : QString());
            }
        }
        window->selectPsFile(1);
        window->selectPsFile(0);
        window->psTreeWidget()->topLevelItem(1)->setSelected(true);
        QCOMPARE(window->getCurrentPsName(), names.at(0));
        QCOMPARE(window->linkedPsData().size(), 1);
        kov::ted::data::PsDataContainer *a = window->psData();
        kov::ted::data::PsDataContainer *b = window->linkedPsData().first();
        const QMap<QString, QString> imageB = b->dumpedData();
        QCoreApplication::processEvents();
        QVERIFY(yellowRows(window).isEmpty());
        f.host->clear();

        if (!action.contains(QLatin1Char('='))) {
            const unsigned int level = PS::Id::Tone::TONE_TONE_LEVEL;
            f.host->setKeyboardValue(cat, PS::Work, 1, int(level), {}, 0, 55);
            f.answers.selection(1, 1);
            {
                kov::ted::data::PsDataContainer source(cat);
                source.setDumpedData({{ShellFixture::kLevelKey, QStringLiteral("40")}});
                source.save(f.path(QStringLiteral("elsewhere/Source.tone")));
            }
            f.answers.file(f.path(QStringLiteral("elsewhere/Source.tone")));
            QVERIFY(trigger(window, action));
            QCOMPARE(a->getData(ShellFixture::kLevelKey), levelA);
            QCOMPARE(b->dumpedData(), imageB);
            QCoreApplication::processEvents();
            // A's file holds 20: the row is unsaved when A reads another.
            const bool unsavedA = levelA != QLatin1String("20");
            QCOMPARE(window->unsavedFileList(), unsavedA ? QStringList{names.at(0)} : QStringList{});
            QCOMPARE(yellowRows(window), unsavedA ? QList<int>{0} : QList<int>{});
            QVERIFY(f.answers.boxes().isEmpty());
            return;
        }

        const QString place = action.section(QLatin1Char(':'), 0, 0);
        const QString name = action.section(QLatin1Char(':'), 1).section(QLatin1Char('='), 0, 0);
        QString text = action.section(QLatin1Char('='), 1);
        EditorWidgetBase *page = window->widget();
        if (place == QLatin1String("dsp"))
            page = window->findChild<kov::ted::gui::DspEditorWidget *>();
        QVERIFY(page);
        kov::ted::gui::EditorPartsMixin *control = page->findParts(name);
        QVERIFY(control);
        const QString key = control->makePsDataKey(a);
        if (text.startsWith(QLatin1Char('#'))) {
            unsigned int id = 0;
            QVector<unsigned short> block;
            unsigned int index = 0;
            QVERIFY(a->extractPsInfoFromKey(key, id, block, index));
            text = a->psValueToString(cat, id, text.mid(1).toUInt(), block, index);
        }
        control->setValueFromString(text);
        QCOMPARE(a->getData(key), text);
        QCOMPARE(b->getData(key), bReads.isEmpty() ? text : bReads);

        // Every message carries what the current set reads, and the keyboard
        // holds it.
        const auto sent = f.host->messages();
        QVERIFY(!sent.isEmpty());
        for (const auto &m : sent) {
            if (m.category != int(cat))
                continue;
            const QString sentKey = a->getKey(unsigned(m.id), m.block, unsigned(m.element));
            QVERIFY2(m.value() == a->getDataAsPsValue(sentKey),
                     qPrintable(QStringLiteral("%1 sent as %2, the current set reads %3")
                                    .arg(sentKey)
                                    .arg(m.value())
                                    .arg(a->getDataAsPsValue(sentKey))));
            QCOMPARE(f.host->keyboardValue(cat, PS::MemType(m.memType), m.number, m.id, m.block, m.element),
                     a->getDataAsPsValue(sentKey));
        }
        // B keeps its copy, buffered under its own name.
        QCoreApplication::processEvents();
        QCOMPARE(yellowRows(window), (QList<int>{0, 1}));
        QVERIFY(window->saveUnsavedFile(names.at(1)));
        kov::ted::data::PsDataContainer stored(cat);
        stored.load(f.setPath(cat, names.at(1)), names.at(1), PS::Preset, 0);
        QCOMPARE(stored.dumpedData(), b->dumpedData());
        QVERIFY(f.answers.boxes().isEmpty());
    }

    // Two rows selected, A current, B linked, each with values of its own
    // at the key, block or element a page moves its controls to. Choosing
    // it shows A's values. Where the page sends the shown values again
    // (a stretch-tuning key, layer or split, a resonator key) they go back
    // unchanged, into A alone; elsewhere nothing is written or sent.
    // Either way B keeps its values and stays saved, and no undo step is
    // recorded. A curve copied while another is shown reaches B, the value
    // shown does not. Choices the set's lock already guarded keep rows too:
    // a unit may store a value it lacks on the way, which must reach no set.
    void selectedRowsKeepTheirValuesOnAKeyChoice_data()
    {
        QTest::addColumn<int>("category");
        // "key=text" lines each row's file holds besides the workspace's.
        QTest::addColumn<QStringList>("aHolds");
        QTest::addColumn<QStringList>("bHolds");
        // Steps (see runStep) made before B is selected, and the steps tried.
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("choice");
        // The messages the choice sends, each of what A reads.
        QTest::addColumn<int>("sent");
        // The choice is an edit that copies into B too.
        QTest::addColumn<bool>("copies");
        const auto holding = [](const QString &pattern, int count, const QString &text) {
            QStringList lines;
            for (int i = 0; i < count; ++i)
                lines.append(pattern.arg(i) + QLatin1Char('=') + text);
            return lines;
        };
        const QString lmSplit = QStringLiteral("%1:62:%2|LMPIANO_PIANO_CHANNEL_KEY_SPLITS_PIANO_SPLITS_MAX_LEVEL|0");
        QTest::newRow("LMPianoEditor, key list of channel 0")
            << int(PS::LMPiano) << holding(lmSplit.arg(0), 8, "11") << holding(lmSplit.arg(0), 8, "22")
            << QStringList{} << QStringList{"keySelectComboBox=62"} << 0 << false;
        QTest::newRow("LMPianoEditor, key fader of channel 1")
            << int(PS::LMPiano) << holding(lmSplit.arg(1), 8, "11") << holding(lmSplit.arg(1), 8, "22")
            << QStringList{} << QStringList{"keySelectFader#1=62"} << 0 << false;
        QTest::newRow("ToneStretchTuneEditor, key")
            << int(PS::ToneStretchTune) << QStringList{"|TONESTRETCHTUNE_KEYTUNE|20=700"}
            << QStringList{"|TONESTRETCHTUNE_KEYTUNE|20=300"} << QStringList{} << QStringList{"keyNumber=20"} << 1
            << false;
        const QString tune = QStringLiteral("%1|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|%2");
        QTest::newRow("StretchTuneEditor, key")
            << int(PS::StretchTune) << QStringList{tune.arg("0:0").arg(20) + "=700"}
            << QStringList{tune.arg("0:0").arg(20) + "=300"} << QStringList{} << QStringList{"keyNumber=20"} << 1
            << false;
        QTest::newRow("StretchTuneEditor, layer")
            << int(PS::StretchTune) << QStringList{tune.arg("1:0").arg(0) + "=700"}
            << QStringList{tune.arg("1:0").arg(0) + "=300"} << QStringList{} << QStringList{"layer2"} << 1 << false;
        QTest::newRow("StretchTuneEditor, split with both layers on")
            << int(PS::StretchTune) << QStringList{tune.arg("0:2").arg(0) + "=700", tune.arg("1:2").arg(0) + "=650"}
            << QStringList{tune.arg("0:2").arg(0) + "=300", tune.arg("1:2").arg(0) + "=250"}
            << QStringList{"layer1and2"} << QStringList{"split3"} << 1 << false;
        // Layer 1, split 1 copied to layer 2, split 1 with split 2 shown: 88
        // values copied, then the value shown again.
        QTest::newRow("StretchTuneEditor, curve copied while another is shown")
            << int(PS::StretchTune) << QStringList{tune.arg("0:1").arg(0) + "=700"}
            << QStringList{tune.arg("0:1").arg(0) + "=300"} << QStringList{"split2", "copyLayer3=1"}
            << QStringList{"copybutton2"} << 89 << true;
        const QString decay = QStringLiteral("39|RESONATOR_DAMPERRESO_RESOENV_DECAY_RATE|0");
        QTest::newRow("ResonatorEditor, key") << int(PS::Resonator) << QStringList{decay + "=700"}
                                              << QStringList{decay + "=300"} << QStringList{}
                                              << QStringList{"DR_AssignKeySelect=39"} << 10 << false;
        QTest::newRow("ResonatorEditor, key with Sync All on")
            << int(PS::Resonator) << QStringList{decay + "=700"} << QStringList{decay + "=300"}
            << QStringList{"DamperResoSync"} << QStringList{"DR_AssignKeySelect=39"} << 10 << false;
        QTest::newRow("TableEditor, block of the hidden fader")
            << int(PS::Table) << QStringList{"1|TABLE_DAMPER|0=70"} << QStringList{"1|TABLE_DAMPER|0=30"}
            << QStringList{} << QStringList{"nodeIndexWidget1=1"} << 0 << false;
        QTest::newRow("ExtTblEditor, block of the hidden fader")
            << int(PS::ExtTbl) << QStringList{"1|EXTTBL_DATA_VALUE|0=700"} << QStringList{"1|EXTTBL_DATA_VALUE|0=300"}
            << QStringList{} << QStringList{"nodeIndexWidget1=1"} << 0 << false;
        // A graph the user cleared stays empty after a computation with B
        // selected, as A alone's: Execute has no nodes to compute from, and
        // the Set after it none either, so neither writes. B holds no curve.
        const auto curve = [](const char *level, int first, int last, QList<QPoint> nodes) {
            const QString key = QStringLiteral("%1|") + QLatin1String(level) + QStringLiteral("|%2=%3");
            QStringList lines{key.arg(0).arg(3).arg(nodes.size() - 1), key.arg(0).arg(4).arg(first),
                              key.arg(0).arg(5).arg(last)};
            for (int i = 0; i < nodes.size(); ++i)
                lines << key.arg(i).arg(1).arg(nodes.at(i).x()) << key.arg(i).arg(2).arg(nodes.at(i).y());
            return lines;
        };
        const QStringList afterClear{"clearButton", "executeButton", "setnodeButton"};
        QTest::newRow("TableEditor, Execute and Set after Clear")
            << int(PS::Table) << curve("TABLE_DAMPER", 5, 120, {{0, 492}, {128, 300}, {384, 200}, {512, 28}})
            << QStringList{} << QStringList{} << afterClear << 0 << false;
        QTest::newRow("ExtTblEditor, Execute and Set after Clear")
            << int(PS::ExtTbl)
            << curve("EXTTBL_DATA_VALUE", 1000, 60000, {{0, 505}, {170, 300}, {340, 200}, {512, 44}})
            << QStringList{} << QStringList{} << afterClear << 0 << false;
        // Choices that show under the set's lock already; the split block's
        // units fill in an upper key a split lacks on the way.
        QTest::newRow("PianoEditor, key")
            << int(PS::Piano) << QStringList{"0:62:0|PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_LEVEL|0=11"}
            << QStringList{"0:62:0|PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_LEVEL|0=22"} << QStringList{}
            << QStringList{"keySelectComboBox=62"} << 0 << false;
        QTest::newRow("DrumEditor, instrument")
            << int(PS::Drum) << QStringList{"5|DRUM_DRUM_INSTRUMENTS_VOLUME|0=11"}
            << QStringList{"5|DRUM_DRUM_INSTRUMENTS_VOLUME|0=22"} << QStringList{}
            << QStringList{"assignKeySelect=5"} << 0 << false;
        QTest::newRow("WaveParamEditor, start type")
            << int(PS::WaveParam) << QStringList{"1|WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_BASE_AMP|0=11"}
            << QStringList{"1|WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_BASE_AMP|0=22"} << QStringList{}
            << QStringList{"startTypeWidget=1"} << 0 << false;
        QTest::newRow("SplitEditor, block of splits")
            << int(PS::Split) << QStringList{"5|SPLIT_WAVE_SPLITS_GAIN_OFFSET|0=11"}
            << QStringList{"5|SPLIT_WAVE_SPLITS_GAIN_OFFSET|0=22"} << QStringList{}
            << QStringList{"blockSelectComboBox=1"} << 0 << false;
    }
    void selectedRowsKeepTheirValuesOnAKeyChoice()
    {
        QFETCH(int, category);
        QFETCH(QStringList, aHolds);
        QFETCH(QStringList, bHolds);
        QFETCH(QStringList, setup);
        QFETCH(QStringList, choice);
        QFETCH(int, sent);
        QFETCH(bool, copies);
        const auto cat = PS::Category(category);
        WorkspaceWindow f;
        QVERIFY(f.open(cat));
        EditorFormBase *window = f.window;
        const QStringList names = rowNames(window);
        for (int row : {0, 1}) {
            for (const QString &line : row == 0 ? aHolds : bHolds)
                f.rewriteRow(row, line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        }
        window->selectPsFile(1);
        window->selectPsFile(0);
        EditorWidgetBase *page = window->widget();
        for (const QString &step : setup)
            QVERIFY2(runStep(page, step), qPrintable(step));
        window->psTreeWidget()->topLevelItem(1)->setSelected(true);
        QCOMPARE(window->getCurrentPsName(), names.at(0));
        QCOMPARE(window->linkedPsData().size(), 1);
        kov::ted::data::PsDataContainer *a = window->psData();
        kov::ted::data::PsDataContainer *b = window->linkedPsData().first();
        const QMap<QString, QString> imageA = a->dumpedData();
        const QMap<QString, QString> imageB = b->dumpedData();
        for (const QString &line : aHolds)
            QCOMPARE(a->getData(line.section(QLatin1Char('='), 0, 0)), line.section(QLatin1Char('='), 1));
        for (const QString &line : bHolds)
            QCOMPARE(b->getData(line.section(QLatin1Char('='), 0, 0)), line.section(QLatin1Char('='), 1));
        QCoreApplication::processEvents();
        QVERIFY(window->unsavedFileList().isEmpty());
        const quint64 steps = page->getUndoSequence();
        f.host->clear();

        for (const QString &step : choice)
            QVERIFY2(runStep(page, step), qPrintable(step));
        QCoreApplication::processEvents();

        for (const QString &line : aHolds)
            QCOMPARE(a->getData(line.section(QLatin1Char('='), 0, 0)), line.section(QLatin1Char('='), 1));
        for (const QString &line : bHolds)
            QCOMPARE(b->getData(line.section(QLatin1Char('='), 0, 0)), line.section(QLatin1Char('='), 1));
        int messages = 0;
        for (const auto &m : f.host->messages()) {
            if (m.category != int(cat))
                continue;
            ++messages;
            const QString sentKey = a->getKey(unsigned(m.id), m.block, unsigned(m.element));
            QVERIFY2(m.value() == a->getDataAsPsValue(sentKey),
                     qPrintable(QStringLiteral("%1 sent as %2, the current set reads %3")
                                    .arg(sentKey)
                                    .arg(m.value())
                                    .arg(a->getDataAsPsValue(sentKey))));
        }
        QCOMPARE(messages, sent);
        if (copies)
            return;
        // A value sent again is stored as A read it; a key A lacked then
        // holds the default A read there.
        if (sent == 0)
            QCOMPARE(a->dumpedData(), imageA);
        const QMap<QString, QString> afterA = a->dumpedData();
        for (auto it = afterA.cbegin(); it != afterA.cend(); ++it)
            QCOMPARE(it.value(), imageA.value(it.key(), a->defaultPsString(it.key())));
        QCOMPARE(b->dumpedData(), imageB);
        QVERIFY(!window->unsavedFileList().contains(names.at(1)));
        QVERIFY(!yellowRows(window).contains(1));
        if (sent == 0)
            QVERIFY(yellowRows(window).isEmpty());
        QCOMPARE(page->getUndoSequence(), steps);
        QVERIFY(f.answers.boxes().isEmpty());
    }

    // Two rows selected, A current, B linked. An edit after which the page
    // derives further keys from the set's own other keys (a timbre type's
    // number renamed after the type, the key ranges made consistent after a
    // key edit) gives each row the edit and derives each row's keys from
    // that row, never copies A's: a number stays where a row's type does
    // not change. Only A's values go to the keyboard; one undo gives each
    // row back what it held.
    void selectedRowsDeriveTheirOwnKeys_data()
    {
        QTest::addColumn<int>("category");
        // "key=text" lines each row's file holds besides the workspace's.
        QTest::addColumn<QStringList>("aHolds");
        QTest::addColumn<QStringList>("bHolds");
        // "[object name@]key=text": the control bound to the key takes the
        // text; text "default": the control's Default action. Or
        // "name=index;name": the page's selector of that name takes the
        // index, then its button of the other name is clicked (a copy is
        // one undo step, both rows' keys in it). Or ";title/name": the button
        // of that name in the window of that title is clicked, one undo step.
        // Or "+name[ +name]": the window's buttons of those names are clicked
        // in turn, each but the last before the rows' values are taken, the
        // last as the edit. Or "name mouse:x,y>x,y>x,y": the widget of that
        // name pressed, moved and released so (Redo checked too), or "name
        // typed:text": the text typed over that fader's field and Return
        // ("typed:" Return on the field's own text). Any of
        // them after "sync ids mode: ": the sync buttons of those ids on, in
        // mode absolute or relative, first. Or any of them after "Init By
        // Wave on: " or "Init By Wave off: ": the keyboard's Init By Wave so,
        // and the edited oscillator playing split 6 on the keyboard, first.
        // Or any of them after "Timbre type N: ": the keyboard's zone tone
        // of timbre type N, first.
        QTest::addColumn<QString>("edit");
        // "key=text" lines each row then reads.
        QTest::addColumn<QStringList>("aReads");
        QTest::addColumn<QStringList>("bReads");
        const auto timbre = [](const char *pair, const char *type, const char *number) {
            return QStringList{QStringLiteral("|TONE_TONE_%1_TIMBRE_TYPE|0=%2").arg(pair, type),
                               QStringLiteral("|TONE_TONE_%1_TIMBRE_NUM|0=%2").arg(pair, number)};
        };
        for (const char *pair : {"KEYON", "KEYOFF"}) {
            const QString type = QStringLiteral("|TONE_TONE_%1_TIMBRE_TYPE|0=").arg(pair);
            const QString number = QStringLiteral("|TONE_TONE_%1_TIMBRE_NUM|0=").arg(pair);
            const QStringList a = timbre(pair, "Drum", "DrumSet03");
            const QStringList aMelody{type + "Melody", number + "MelodySet03"};
            QTest::addRow("%s timbre type Melody, B of Drum", pair)
                << int(PS::Tone) << a << timbre(pair, "Drum", "DrumPresetData1") << type + "Melody" << aMelody
                << QStringList{type + "Melody", number + "MelodyPresetData1"};
            QTest::addRow("%s timbre type Melody, B of Melody", pair)
                << int(PS::Tone) << a << timbre(pair, "Melody", "MelodyPresetData1") << type + "Melody" << aMelody
                << QStringList{type + "Melody", number + "MelodyPresetData1"};
            QTest::addRow("%s timbre type default, B of Drum", pair)
                << int(PS::Tone) << a << timbre(pair, "Drum", "DrumPresetData1") << type + "default" << aMelody
                << QStringList{type + "Melody", number + "MelodyPresetData1"};
            QTest::addRow("%s timbre type default, B of Melody", pair)
                << int(PS::Tone) << a << timbre(pair, "Melody", "MelodySet02") << type + "default" << aMelody
                << QStringList{type + "Melody", number + "MelodySet02"};
            // A number past the names of B's type is a number still: the
            // new type's name for it (Melody's 40th, after its three sets).
            QTest::addRow("%s timbre type Melody, B's number past its type's names", pair)
                << int(PS::Tone) << a << QStringList{type + "Drum", number + "40"} << type + "Melody" << aMelody
                << QStringList{type + "Melody", number + "MelodyPresetData37"};
        }
        // Layer 1's key 0 copied and pasted back: each row takes the copied
        // splits, the shown row's own, as it would shown alone.
        const QString pianoLevel = QStringLiteral("0:0:0|PIANO_PIANO_LAYER_KEY_SPLITS_PIANO_SPLITS_LEVEL|0=");
        const QString pianoOn = QStringLiteral("0|PIANO_PIANO_LAYER_ENABLE|0=1");
        QTest::newRow("Piano key paste") << int(PS::Piano) << QStringList{pianoOn, pianoLevel + "11"}
                                         << QStringList{pianoOn, pianoLevel + "22"} << "+copyButton +pasteButton"
                                         << QStringList{pianoLevel + "11"} << QStringList{pianoLevel + "11"};
        // The DSP block: Enable keeps each row's block aside and gives each
        // its own back; a row whose algorithm a choice or Default leaves as
        // it is keeps its parameters and panning; a row it changes derives
        // them from its own algorithm.
        const QString algorithm = QStringLiteral("|TONE_TONE_DSP_ALGORITHM|0=");
        const QString panning = QStringLiteral("|TONE_TONE_DYNAMIC_PANNING|0=");
        const QString p7 = QStringLiteral("|TONE_TONE_DSP_PARAMETER7|%1=%2");
        const QString p16 = QStringLiteral("|TONE_TONE_DSP_PARAMETER16|%1=%2");
        const QStringList reflection{algorithm + "Early Reflection", panning + "1", p7.arg(0).arg(20),
                                     p7.arg(1).arg(30)};
        const QStringList limiter{algorithm + "Limiter", panning + "1", p7.arg(0).arg(77), p16.arg(1).arg(4660)};
        const QStringList through{algorithm + "Through", panning + "0"};
        QTest::newRow("DSP Enable on") << int(PS::Tone) << reflection << limiter << "+enableButton" << through
                                       << through;
        QTest::newRow("DSP Enable on, then off")
            << int(PS::Tone) << reflection << limiter << "+enableButton +enableButton"
            << reflection + QStringList{p7.arg(2).arg(120)}
            << limiter + QStringList{p7.arg(1).arg(0), p16.arg(0).arg(0x7FFFF)};
        const QStringList equalizer{algorithm + "Equalizer", panning + "0", p7.arg(0).arg(QStringLiteral("200Hz"))};
        QTest::newRow("DSP algorithm B holds already")
            << int(PS::Tone) << QStringList{} << equalizer << "dspAlgorithm@|TONE_TONE_DSP_ALGORITHM|0=Equalizer"
            << QStringList{algorithm + "Equalizer", panning + "1", p7.arg(0).arg(QStringLiteral("1.3kHz"))}
            << equalizer;
        // B holds the value chosen as its own number, which its list names
        // no item: alone, its list shows that item already and the choice
        // writes nothing, so B keeps its text.
        const QString rotary = algorithm + "Rotary";
        QTest::newRow("DSP parameter chosen, B on it as its number")
            << int(PS::Tone) << QStringList{rotary, p7.arg(0).arg("Fast")} << QStringList{rotary, p7.arg(0).arg(0)}
            << p7.arg(0).arg("Slow") << QStringList{p7.arg(0).arg("Slow")} << QStringList{p7.arg(0).arg(0)};
        // B's algorithm shows a dial where A's shows the list: alone, B
        // offers no such item, and keeps its number.
        const QString ring = algorithm + "Ring Modulator";
        QTest::newRow("DSP parameter chosen, B's algorithm without the list")
            << int(PS::Tone) << QStringList{algorithm + "Equalizer", p7.arg(0).arg("1.6kHz")}
            << QStringList{ring, p7.arg(0).arg(124)} << p7.arg(0).arg("2.0kHz") << QStringList{p7.arg(0).arg("2.0kHz")}
            << QStringList{p7.arg(0).arg(124)};
        // The timbre's own wave (15): the Default that reaches B alone
        // stores B's default and writes nothing of A.
        const QString vibratoWave = QStringLiteral("|TONE_TONE_LFO_VIB_WAVE|0=");
        QTest::newRow("LFO wave Default, A on it already")
            << int(PS::Tone) << QStringList{} << QStringList{vibratoWave + "#2"} << vibratoWave + "default"
            << QStringList{vibratoWave + "#15"} << QStringList{vibratoWave + "#15"};
        // B on the timbre's own wave, which its list shows as its melody
        // timbre's wave, Sin: alone, the choice of Sin writes nothing, so B
        // keeps 15 where A takes the wave.
        QTest::newRow("LFO wave chosen, B on the timbre's own wave showing it")
            << int(PS::Tone) << QStringList{vibratoWave + "#2"} << QStringList{vibratoWave + "#15"}
            << vibratoWave + "Sin" << QStringList{vibratoWave + "#0"} << QStringList{vibratoWave + "#15"};
        // A zone tone of a timbre type without a wave parameter (14): the
        // list names no item for the timbre's own wave, and the Default still
        // stores it in each row, as each row alone, sent once.
        for (const char *wave : {"VIB", "LFO"}) {
            const QString waveKey = QStringLiteral("|TONE_TONE_LFO_%1_WAVE|0=").arg(QLatin1String(wave));
            QTest::addRow("%s wave Default, timbre without a wave, B on 14", wave)
                << int(PS::Tone) << QStringList{waveKey + "#2"} << QStringList{waveKey + "#14"}
                << "Timbre type 14: " + waveKey + "default" << QStringList{waveKey + "#15"}
                << QStringList{waveKey + "#15"};
            QTest::addRow("%s wave Default, timbre without a wave, A and B on 14", wave)
                << int(PS::Tone) << QStringList{waveKey + "#14"} << QStringList{waveKey + "#14"}
                << "Timbre type 14: " + waveKey + "default" << QStringList{waveKey + "#15"}
                << QStringList{waveKey + "#15"};
        }
        // A Default of a dial whose steps are every second value of the key
        // (the depth the set stores doubled): the default itself is sent,
        // once.
        const QString depth = QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_FILTER_LFO_LAYER_DEPTH|0=");
        QTest::newRow("LFO depth Default, A and B away from it")
            << int(PS::LayerTone) << QStringList{depth + "#100"} << QStringList{depth + "#200"} << depth + "default"
            << QStringList{depth + "#127"} << QStringList{depth + "#127"};
        const QString keyOffVelocity = QStringLiteral("|TONE_TONE_KEYOFF_VELOCITY_SELECTOR|0=");
        QTest::newRow("key-off velocity selector Default")
            << int(PS::Tone) << QStringList{keyOffVelocity + "#2"} << QStringList{keyOffVelocity + "#1"}
            << "keyOffVelocitySelector@" + keyOffVelocity + "default" << QStringList{keyOffVelocity + "#0"}
            << QStringList{keyOffVelocity + "#0"};
        QTest::newRow("DSP algorithm Default, A on it already")
            << int(PS::Tone) << QStringList{algorithm + "Through"} << limiter
            << "dspAlgorithm@|TONE_TONE_DSP_ALGORITHM|0=default"
            << through << through + QStringList{p7.arg(0).arg(77)};
        const auto uppers = [](int first, int second, int third) {
            return QStringList{QStringLiteral("0|SPLIT_WAVE_SPLITS_KEY_HIGH|0=%1").arg(first),
                               QStringLiteral("1|SPLIT_WAVE_SPLITS_KEY_HIGH|0=%1").arg(second),
                               QStringLiteral("2|SPLIT_WAVE_SPLITS_KEY_HIGH|0=%1").arg(third)};
        };
        // A's ranges are consistent as stored: an undo's keys make the page
        // put them in order again.
        QStringList ranges;
        for (int n = 0; n < 16; ++n) {
            const int low = n == 0 ? 0 : n <= 3 ? 10 + 30 * n + 1 : 127;
            const int high = n < 3 ? 40 + 30 * n : 127;
            ranges << QStringLiteral("%1|SPLIT_WAVE_SPLITS_KEY_LOW|0=%2").arg(n).arg(low)
                   << QStringLiteral("%1|SPLIT_WAVE_SPLITS_KEY_HIGH|0=%2").arg(n).arg(high);
        }
        // A timbre number is its type's name for it: B takes the same
        // number under its own type's name, a Default its own type's default.
        for (const char *pair : {"KEYON", "KEYOFF"}) {
            const QString number = QStringLiteral("|TONE_TONE_%1_TIMBRE_NUM|0=").arg(pair);
            const QString control = qstrcmp(pair, "KEYON") == 0 ? QStringLiteral("keyOnTimbreNumber@")
                                                                 : QStringLiteral("keyOffTimbreNumber@");
            const QStringList a = timbre(pair, "Melody", "MelodySet01");
            const QStringList b = timbre(pair, "LayerTone", "LayerToneSet02");
            QTest::addRow("%s timbre number chosen, B of LayerTone", pair)
                << int(PS::Tone) << a << b << control + number + "MelodySet03" << QStringList{number + "MelodySet03"}
                << (timbre(pair, "LayerTone", "LayerToneSet03"));
            // Past the names of B's type: its first, as a type's choice.
            QTest::addRow("%s timbre number past B's names", pair)
                << int(PS::Tone) << a << b << control + number + "MelodyPresetData100"
                << QStringList{number + "MelodyPresetData100"} << (timbre(pair, "LayerTone", "LayerToneSet01"));
            QTest::addRow("%s timbre number default, B of LayerTone", pair)
                << int(PS::Tone) << timbre(pair, "Melody", "MelodySet03") << b << control + number + "default"
                << QStringList{number + "MelodySet01"} << (timbre(pair, "LayerTone", "LayerToneSet01"));
            QTest::addRow("%s timbre number default, A on it already, B of LayerTone", pair)
                << int(PS::Tone) << timbre(pair, "Melody", "MelodySet01") << b << control + number + "default"
                << QStringList{number + "MelodySet01"} << (timbre(pair, "LayerTone", "LayerToneSet01"));
        }
        const auto velocities = [](int low, int high) {
            return QStringList{QStringLiteral("0|PATCH_ETC_ZONE_VELRANGE_LOW|0=%1").arg(low),
                               QStringLiteral("0|PATCH_ETC_ZONE_VELRANGE_HI|0=%1").arg(high)};
        };
        QTest::newRow("zone velocity low past both highs")
            << int(PS::Patch) << velocities(10, 69) << velocities(20, 49) << "0|PATCH_ETC_ZONE_VELRANGE_LOW|0=117"
            << velocities(68, 69) << velocities(48, 49);
        QTest::newRow("zone velocity low past A's high")
            << int(PS::Patch) << velocities(10, 40) << velocities(20, 100) << "0|PATCH_ETC_ZONE_VELRANGE_LOW|0=50"
            << velocities(39, 40) << velocities(50, 100);
        QTest::newRow("zone velocity high below B's low")
            << int(PS::Patch) << velocities(10, 100) << velocities(60, 120) << "0|PATCH_ETC_ZONE_VELRANGE_HI|0=30"
            << velocities(10, 30) << velocities(60, 61);
        QTest::newRow("zone velocity high below both lows")
            << int(PS::Patch) << velocities(50, 100) << velocities(80, 120) << "0|PATCH_ETC_ZONE_VELRANGE_HI|0=20"
            << velocities(50, 51) << velocities(80, 81);
        const auto bendLimits = [](int down, int up, int range) {
            return QStringList{QStringLiteral("0|PATCH_ETC_ZONE_BENDRANGE_LOW|0=%1").arg(down),
                               QStringLiteral("0|PATCH_ETC_ZONE_BENDRANGE_HI|0=%1").arg(up),
                               QStringLiteral("0|PATCH_PART_BEND_RANGE|0=%1").arg(range)};
        };
        QTest::newRow("zone bend limit default")
            << int(PS::Patch) << bendLimits(12, 2, 12) << bendLimits(3, 20, 20)
            << "mixerBendRangeDown@0|PATCH_ETC_ZONE_BENDRANGE_LOW|0=default" << bendLimits(2, 2, 2)
            << bendLimits(2, 20, 20);
        const auto followBases = [](int low, int high) {
            return QStringList{QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_FILTER_KEY_FOLLOW_BASE|0=#%1").arg(low),
                               QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW_BASE|0=#%1")
                                   .arg(high)};
        };
        QTest::newRow("oscillator high key follow base default")
            << int(PS::LayerTone) << followBases(72, 100) << followBases(50, 90)
            << "0|LAYERTONE_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW_BASE|0=default" << followBases(72, 72)
            << followBases(50, 60);
        // A's Default given already: its high end stays on its low end.
        QTest::newRow("oscillator high key follow base default, A's given already")
            << int(PS::LayerTone) << followBases(72, 72) << followBases(50, 90)
            << "0|LAYERTONE_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW_BASE|0=default" << followBases(72, 72)
            << followBases(50, 60);
        QTest::newRow("split key edit") << int(PS::Split) << ranges << uppers(30, 60, 90)
                                        << "1|SPLIT_WAVE_SPLITS_KEY_HIGH|0=65"
                                        << (uppers(40, 65, 100) << "1|SPLIT_WAVE_SPLITS_KEY_LOW|0=41"
                                                                << "2|SPLIT_WAVE_SPLITS_KEY_LOW|0=66")
                                        << (uppers(30, 65, 90) << "1|SPLIT_WAVE_SPLITS_KEY_LOW|0=31"
                                                               << "2|SPLIT_WAVE_SPLITS_KEY_LOW|0=66");
        // An upper key set to what B holds there already leaves B as B alone
        // leaves it: its ranges are not ordered anew, and its unused splits
        // keep their lower keys.
        const auto fourRanges = [](const QList<int> &uppers, int unusedLow) {
            QStringList lines;
            for (int n = 0; n < 16; ++n) {
                const int low = n == 0 ? 0 : n < 4 ? uppers.at(n - 1) + 1 : unusedLow;
                const int high = n < 4 ? uppers.at(n) : 127;
                lines << QStringLiteral("%1|SPLIT_WAVE_SPLITS_KEY_LOW|0=%2").arg(n).arg(low)
                      << QStringLiteral("%1|SPLIT_WAVE_SPLITS_KEY_HIGH|0=%2").arg(n).arg(high);
            }
            return lines;
        };
        QTest::newRow("split key edit to B's own upper key")
            << int(PS::Split) << fourRanges({20, 40, 60, 127}, 127) << fourRanges({30, 50, 100, 127}, 0)
            << "2|SPLIT_WAVE_SPLITS_KEY_HIGH|0=100"
            << QStringList{"2|SPLIT_WAVE_SPLITS_KEY_HIGH|0=100", "3|SPLIT_WAVE_SPLITS_KEY_LOW|0=101"}
            << QStringList{"2|SPLIT_WAVE_SPLITS_KEY_HIGH|0=100", "3|SPLIT_WAVE_SPLITS_KEY_LOW|0=101",
                           "4|SPLIT_WAVE_SPLITS_KEY_LOW|0=0", "15|SPLIT_WAVE_SPLITS_KEY_LOW|0=0"};
        const auto bends = [](int down, int up) {
            return QStringList{QStringLiteral("0|PATCH_ETC_ZONE_BENDRANGE_LOW|0=%1").arg(down),
                               QStringLiteral("0|PATCH_ETC_ZONE_BENDRANGE_HI|0=%1").arg(up)};
        };
        QTest::newRow("zone bend limit") << int(PS::Patch) << bends(12, 2) << bends(3, 20)
                                         << "mixerBendRangeDown@0|PATCH_ETC_ZONE_BENDRANGE_LOW|0=5"
                                         << (bends(5, 2) << "0|PATCH_PART_BEND_RANGE|0=5")
                                         << (bends(5, 20) << "0|PATCH_PART_BEND_RANGE|0=20");
        // A chorus type's choice loads the type's preset dials (feedback,
        // tone, delay time) into each row whose type it changes, also a
        // dial A holds at the preset already.
        const auto chorus = [](int type, int feedback, int tone, int delay) {
            return QStringList{QStringLiteral("|PATCH_SYS_CHO_TYPE|0=#%1").arg(type),
                               QStringLiteral("|PATCH_SYS_CHO_FEEDBACK|0=%1").arg(feedback),
                               QStringLiteral("|PATCH_SYS_CHO_TONE|0=%1").arg(tone),
                               QStringLiteral("|PATCH_SYS_CHO_DELAY|0=%1").arg(delay)};
        };
        QTest::newRow("chorus type, B of another type")
            << int(PS::Patch) << chorus(3, 112, 79, 0) << chorus(2, 30, 100, 50) << "|PATCH_SYS_CHO_TYPE|0=#0"
            << chorus(0, 0, 79, 117) << chorus(0, 0, 79, 117);
        QTest::newRow("chorus type, B of that type keeps its dials")
            << int(PS::Patch) << chorus(3, 112, 127, 0) << chorus(0, 30, 100, 50) << "|PATCH_SYS_CHO_TYPE|0=#0"
            << chorus(0, 0, 79, 117) << chorus(0, 30, 100, 50);
        const auto keys = [](int low, int high) {
            return QStringList{QStringLiteral("0|PATCH_ETC_ZONE_KEYRANGE_LOW|0=#%1").arg(low),
                               QStringLiteral("0|PATCH_ETC_ZONE_KEYRANGE_HI|0=#%1").arg(high)};
        };
        const auto oscRange = [](const char *range, int low, int high) {
            return QStringList{QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_%1_RANGE_LOW|0=#%2").arg(range).arg(low),
                               QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_%1_RANGE_HIGH|0=#%2").arg(range).arg(high)};
        };
        QTest::newRow("oscillator key range low past A's high")
            << int(PS::LayerTone) << oscRange("KEY", 30, 40) << oscRange("KEY", 20, 80)
            << "0|LAYERTONE_LAYERTONE_OSC_KEY_RANGE_LOW|0=#50" << oscRange("KEY", 40, 40) << oscRange("KEY", 50, 80);
        QTest::newRow("oscillator velocity range high below B's low")
            << int(PS::LayerTone) << oscRange("VELOCITY", 10, 40) << oscRange("VELOCITY", 50, 60)
            << "0|LAYERTONE_LAYERTONE_OSC_VELOCITY_RANGE_HIGH|0=#30" << oscRange("VELOCITY", 10, 30)
            << oscRange("VELOCITY", 50, 50);
        // Oscillators 1 and 4 synchronized: each row's oscillator 4 moves by
        // the step its own oscillator 1 took (relative), or takes the value
        // unless it holds it already (absolute), as the row would alone.
        const auto cutoffs = [](int first, int fourth) {
            return QStringList{QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0=%1").arg(first),
                               QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0=%1").arg(fourth)};
        };
        QTest::newRow("oscillators synchronized, relative")
            << int(PS::LayerTone) << cutoffs(50, 60) << cutoffs(70, 90)
            << "sync 0 3 relative: 0|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0=55" << cutoffs(55, 65) << cutoffs(55, 75);
        // A relative Default moves each row's partner by the step its own
        // source takes to the default (127): A by 7, B by 27.
        QTest::newRow("oscillators synchronized, relative Default")
            << int(PS::LayerTone) << cutoffs(120, 10) << cutoffs(100, 20)
            << "sync 0 3 relative: 0|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0=default" << cutoffs(127, 17)
            << cutoffs(127, 47);
        QTest::newRow("oscillators synchronized, absolute, A's partner on the value")
            << int(PS::LayerTone) << cutoffs(50, 55) << cutoffs(70, 90)
            << "sync 0 3 absolute: 0|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0=55" << cutoffs(55, 55) << cutoffs(55, 55);
        QTest::newRow("oscillators synchronized, absolute, B's partner on the value")
            << int(PS::LayerTone) << cutoffs(50, 60) << cutoffs(70, 55)
            << "sync 0 3 absolute: 0|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0=55" << cutoffs(55, 55) << cutoffs(55, 55);
        // B's oscillator 1 on the value already: alone, the choice of the
        // value it shows changes nothing, so B's oscillator 4 keeps its own.
        QTest::newRow("oscillators synchronized, absolute, B's source on the value")
            << int(PS::LayerTone) << cutoffs(50, 60) << cutoffs(55, 90)
            << "sync 0 3 absolute: 0|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0=55" << cutoffs(55, 55) << cutoffs(55, 90);
        // The partner's edit derives for each row from the row's own values:
        // B's key range low, moved past its own high, gives way to it.
        const auto oscKeys = [](int first, int fourth, int fourthHigh) {
            return QStringList{QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_KEY_RANGE_LOW|0=#%1").arg(first),
                               QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_KEY_RANGE_LOW|0=#%1").arg(fourth),
                               QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_KEY_RANGE_HIGH|0=#%1").arg(fourthHigh)};
        };
        QTest::newRow("oscillators synchronized, relative, B's range in order")
            << int(PS::LayerTone) << oscKeys(10, 20, 127) << oscKeys(30, 60, 65)
            << "sync 0 3 relative: 0|LAYERTONE_LAYERTONE_OSC_KEY_RANGE_LOW|0=#40" << oscKeys(40, 50, 127)
            << oscKeys(40, 65, 65);
        // A dial that shows the set's value converted (a depth the set
        // stores doubled): each row's step is the one its own dial shows.
        // B's oscillator 1 shows 30 and goes to 15, so its oscillator 4
        // goes from 50 to 35 (stored 70), as B alone gives.
        const auto depths = [](int first, int fourth) {
            return QStringList{QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_FILTER_LFO_LAYER_DEPTH|0=#%1").arg(first),
                               QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_FILTER_LFO_LAYER_DEPTH|0=#%1").arg(fourth)};
        };
        QTest::newRow("oscillators synchronized, relative, depth the set stores doubled")
            << int(PS::LayerTone) << depths(20, 40) << depths(60, 100)
            << "sync 0 3 relative: 0|LAYERTONE_LAYERTONE_OSC_FILTER_LFO_LAYER_DEPTH|0=15" << depths(30, 50)
            << depths(30, 70);
        // Its Default the same: B's oscillator 1 goes from 100 to the 63 its
        // dial shows of the default, so its oscillator 4 goes from 80 to 43.
        QTest::newRow("oscillators synchronized, relative Default, depth the set stores doubled")
            << int(PS::LayerTone) << depths(100, 40) << depths(200, 160)
            << "sync 0 3 relative: 0|LAYERTONE_LAYERTONE_OSC_FILTER_LFO_LAYER_DEPTH|0=default" << depths(127, 66)
            << depths(127, 86);
        // Oscillator 1's key range low moved past B's own high gives way to
        // it while A's needs nothing: B's oscillator 1 took 30 to 50, so its
        // oscillator 4 moves by 20 (relative) or takes 50 (absolute), once.
        const auto oscEnds = [](int firstLow, int firstHigh, int fourthLow) {
            return QStringList{QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_KEY_RANGE_LOW|0=#%1").arg(firstLow),
                               QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_KEY_RANGE_HIGH|0=#%1").arg(firstHigh),
                               QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_KEY_RANGE_LOW|0=#%1").arg(fourthLow),
                               QStringLiteral("3|LAYERTONE_LAYERTONE_OSC_KEY_RANGE_HIGH|0=#127")};
        };
        QTest::newRow("oscillators synchronized, relative, B's own end gives way")
            << int(PS::LayerTone) << oscEnds(10, 100, 20) << oscEnds(30, 50, 40)
            << "sync 0 3 relative: 0|LAYERTONE_LAYERTONE_OSC_KEY_RANGE_LOW|0=#80" << oscEnds(80, 100, 90)
            << oscEnds(50, 50, 60);
        QTest::newRow("oscillators synchronized, absolute, B's own end gives way")
            << int(PS::LayerTone) << oscEnds(10, 100, 20) << oscEnds(30, 50, 40)
            << "sync 0 3 absolute: 0|LAYERTONE_LAYERTONE_OSC_KEY_RANGE_LOW|0=#80" << oscEnds(80, 100, 80)
            << oscEnds(50, 50, 50);
        // Oscillator 1's high key follow base lowered below A's own low base
        // is given back to it, the value A held: A's oscillator 4 takes
        // what the control keeps, not what it was given; B's high base goes
        // where its own low allows, and its oscillator 4 with it.
        const auto bases = [](int firstLow, int firstHigh, int fourthHigh) {
            const QString low = QStringLiteral("%1|LAYERTONE_LAYERTONE_OSC_AMP_KEY_FOLLOW_BASE|0=#%2");
            const QString high = QStringLiteral("%1|LAYERTONE_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW_BASE|0=#%2");
            return QStringList{low.arg(0).arg(firstLow), high.arg(0).arg(firstHigh), low.arg(3).arg(0),
                               high.arg(3).arg(fourthHigh)};
        };
        QTest::newRow("oscillators synchronized, absolute, A's high base given back to its low")
            << int(PS::LayerTone) << bases(100, 100, 120) << bases(10, 20, 50)
            << "sync 0 3 absolute: 0|LAYERTONE_LAYERTONE_OSC_ADDITIONAL_AMP_HIGH_KEY_FOLLOW_BASE|0=#60"
            << bases(100, 100, 100) << bases(10, 60, 60);
        // A wave chosen for oscillator 1 while the keyboard's Init By Wave
        // is on: each row whose wave it changes takes the keyboard's split
        // (6) and the split's initial settings (amp attack time 108); a row
        // on that wave already is given no change, as alone, where the
        // choice of the wave it holds changes nothing: it keeps its split
        // and its own envelope. Off, a row takes the wave and the split and
        // keeps its envelope.
        const auto wave = [](const char *name, int split, int attack) {
            const QString chosen = QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0=");
            return QStringList{chosen + QLatin1String(name),
                               QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER|0=#%1").arg(split),
                               QStringLiteral("0:1|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME|0=%1").arg(attack)};
        };
        const QString pianoAttack = QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0=PianoAttack1");
        QTest::newRow("wave chosen, Init By Wave on, B on another wave")
            << int(PS::LayerTone) << wave("Wave 002", 591, 30) << wave("Pulse Wave10", 592, 20)
            << "Init By Wave on: " + pianoAttack << wave("PianoAttack1", 591, 107) << wave("PianoAttack1", 591, 107);
        QTest::newRow("wave chosen, Init By Wave on, B on that wave already")
            << int(PS::LayerTone) << wave("Wave 002", 591, 30) << wave("PianoAttack1", 592, 20)
            << "Init By Wave on: " + pianoAttack << wave("PianoAttack1", 591, 107) << wave("PianoAttack1", 592, 20);
        QTest::newRow("wave chosen, Init By Wave off")
            << int(PS::LayerTone) << wave("Wave 002", 591, 30) << wave("Pulse Wave10", 592, 20)
            << "Init By Wave off: " + pianoAttack << wave("PianoAttack1", 591, 30) << wave("PianoAttack1", 591, 20);
        // A wave past the list shows as the wave of its split number (split
        // 441 is Wave 436's), the list's first where the split names none:
        // B alone shows Wave 436, so the choice of GrPiano1-L changes its
        // wave, and it takes that wave's split and settings.
        const QString firstWave = QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0=GrPiano1-L");
        QTest::newRow("wave chosen, Init By Wave on, B past the list showing its split's wave")
            << int(PS::LayerTone) << wave("Wave 002", 591, 30) << wave("#440", 441, 20) << "Init By Wave on: " + firstWave
            << QStringList{firstWave} << wave("GrPiano1-L", 6, 108);
        // The choice of the wave B's list shows changes nothing there.
        const QString splitWave = QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0=Wave 436");
        QTest::newRow("wave chosen, Init By Wave on, B past the list showing that wave")
            << int(PS::LayerTone) << wave("Wave 002", 591, 30) << wave("#440", 441, 20) << "Init By Wave on: " + splitWave
            << QStringList{splitWave} << wave("#440", 441, 20);
        // Its Default still changes the wave B holds, as alone.
        QTest::newRow("wave Default, Init By Wave on, B past the list")
            << int(PS::LayerTone) << wave("Wave 002", 591, 30) << wave("#440", 441, 20)
            << "Init By Wave on: 0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0=default" << QStringList{firstWave}
            << wave("GrPiano1-L", 6, 108);
        // The wave's Default with A on the default wave already: B takes it
        // as alone, the keyboard's Init By Wave setting asked for it, never
        // taken from the switch, which a fresh window shows off.
        QTest::newRow("wave Default, A at it already, Init By Wave on")
            << int(PS::LayerTone) << wave("GrPiano1-L", 6, 30) << wave("Pulse Wave10", 592, 20)
            << "Init By Wave on: 0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0=default" << wave("GrPiano1-L", 6, 30)
            << wave("GrPiano1-L", 6, 108);
        // Oscillators 1 and 4 synchronized, a wave chosen for oscillator 1:
        // each row's oscillator 4 plays the split its own new wave plays, as
        // the keyboard derives it, never the one the keyboard tells of the
        // shown row's; with Init By Wave on it takes that split's settings.
        // Relative, A's oscillator 1 steps 6 waves (Wave 006, split 12 for
        // its oscillator 4), B's 7 (Wave 432 to Pink Noise, split 5).
        const auto oscWaves = [](const char *first, int firstSplit, const char *fourth, int fourthSplit) {
            const QString chosen = QStringLiteral("%1|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0=%2");
            const QString split = QStringLiteral("%1|LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER|0=#%2");
            return QStringList{chosen.arg(0).arg(QLatin1String(first)), split.arg(0).arg(firstSplit),
                               chosen.arg(3).arg(QLatin1String(fourth)), split.arg(3).arg(fourthSplit)};
        };
        const QString syncedWave = QStringLiteral("sync 0 3 %1: ") + pianoAttack;
        // A third row C selected too, on other waves than A and B: each row
        // its own step and its own split.
        const auto inC = [](const QStringList &lines) {
            QStringList out;
            for (const QString &line : lines)
                out.append(QStringLiteral("C: ") + line);
            return out;
        };
        QTest::newRow("oscillators synchronized, relative, wave chosen, Init By Wave off, three rows")
            << int(PS::LayerTone) << oscWaves("Wave 002", 8, "GrPiano1-L", 6)
            << oscWaves("GrPiano1-R", 7, "Wave 432", 437) + inC(oscWaves("Wave 015", 20, "Wave 007", 13))
            << "Init By Wave off: " + syncedWave.arg("relative") << oscWaves("PianoAttack1", 591, "Wave 006", 12)
            << oscWaves("PianoAttack1", 591, "Pink Noise", 5) + inC(oscWaves("PianoAttack1", 591, "GrPiano1-L", 6));
        const QString fourthAttack = QStringLiteral("3:1|LAYERTONE_LAYERTONE_OSC_AMP_AMP_ENVELOPE_TIME|0=%1");
        // On, B's oscillator 1 steps back 7 waves, its oscillator 4 to
        // GrPiano1-L: split 6 and that split's own attack; C's to Pink
        // Noise, split 5 and its attack.
        QTest::newRow("oscillators synchronized, relative, wave chosen, Init By Wave on, three rows")
            << int(PS::LayerTone) << oscWaves("Wave 002", 8, "GrPiano1-L", 6) + QStringList{fourthAttack.arg(30)}
            << oscWaves("Wave 015", 20, "Wave 007", 13) + QStringList{fourthAttack.arg(20)}
                   + inC(oscWaves("GrPiano1-R", 7, "Wave 432", 437) + QStringList{fourthAttack.arg(40)})
            << "Init By Wave on: " + syncedWave.arg("relative")
            << oscWaves("PianoAttack1", 591, "Wave 006", 12) + QStringList{fourthAttack.arg(107)}
            << oscWaves("PianoAttack1", 591, "GrPiano1-L", 6) + QStringList{fourthAttack.arg(108)}
                   + inC(oscWaves("PianoAttack1", 591, "Pink Noise", 5) + QStringList{fourthAttack.arg(107)});
        // Absolute, A's oscillator 4 on the wave already: the keyboard is
        // told nothing of it, and B's and C's oscillator 4 still play the
        // wave's own split.
        QTest::newRow("oscillators synchronized, absolute, wave chosen, A's partner on it, three rows")
            << int(PS::LayerTone) << oscWaves("Wave 002", 8, "PianoAttack1", 591)
            << oscWaves("GrPiano1-R", 7, "Wave 432", 437) + inC(oscWaves("Wave 015", 20, "Wave 007", 13))
            << "Init By Wave off: " + syncedWave.arg("absolute")
            << oscWaves("PianoAttack1", 591, "PianoAttack1", 591)
            << oscWaves("PianoAttack1", 591, "PianoAttack1", 591) + inC(oscWaves("PianoAttack1", 591, "PianoAttack1", 591));
        // A Default whose shown row is at the default already still gives a
        // further row its own Default, derived as its own edit derives: the
        // depth the dial shows halved is the default itself, not its
        // neighbour.
        QTest::newRow("LFO depth Default, A at it already")
            << int(PS::LayerTone) << QStringList{"0|LAYERTONE_LAYERTONE_OSC_AMP_LFO_LAYER_DEPTH|0=#127"}
            << QStringList{"0|LAYERTONE_LAYERTONE_OSC_AMP_LFO_LAYER_DEPTH|0=#209"}
            << "0|LAYERTONE_LAYERTONE_OSC_AMP_LFO_LAYER_DEPTH|0=default"
            << QStringList{"0|LAYERTONE_LAYERTONE_OSC_AMP_LFO_LAYER_DEPTH|0=#127"}
            << QStringList{"0|LAYERTONE_LAYERTONE_OSC_AMP_LFO_LAYER_DEPTH|0=#127"};
        // Zones 1 and 4 of the stage setting the same.
        const auto volumes = [](int first, int fourth) {
            return QStringList{QStringLiteral("0|PATCH_PART_VOLUME|0=%1").arg(first),
                               QStringLiteral("3|PATCH_PART_VOLUME|0=%1").arg(fourth)};
        };
        QTest::newRow("zones synchronized, relative")
            << int(PS::Patch) << volumes(50, 60) << volumes(70, 90)
            << "sync 0 3 relative: mixerVol@0|PATCH_PART_VOLUME|0=55" << volumes(55, 65) << volumes(55, 75);
        QTest::newRow("zones synchronized, absolute, A's partner on the value")
            << int(PS::Patch) << volumes(50, 55) << volumes(70, 90)
            << "sync 0 3 absolute: mixerVol@0|PATCH_PART_VOLUME|0=55" << volumes(55, 55) << volumes(55, 55);
        const auto zoneVelocities = [](int first, int fourth, int fourthHigh) {
            return QStringList{QStringLiteral("0|PATCH_ETC_ZONE_VELRANGE_LOW|0=%1").arg(first),
                               QStringLiteral("3|PATCH_ETC_ZONE_VELRANGE_LOW|0=%1").arg(fourth),
                               QStringLiteral("3|PATCH_ETC_ZONE_VELRANGE_HI|0=%1").arg(fourthHigh)};
        };
        QTest::newRow("zones synchronized, relative, B's range in order")
            << int(PS::Patch) << zoneVelocities(10, 20, 127) << zoneVelocities(30, 60, 65)
            << "sync 0 3 relative: 0|PATCH_ETC_ZONE_VELRANGE_LOW|0=40" << zoneVelocities(40, 50, 127)
            << zoneVelocities(40, 64, 65);
        // Zone 1's key range high moved below each row's own low gives way
        // to it, and the synchronized zone 4 follows that correction too, as
        // the row alone does: B's zone 4 goes from 120 by -110, gives way to
        // its low 40, then follows zone 1's +30 to 70.
        // Zones 1 and 4's ends of one range; a key is given by its list
        // position ("#"), a velocity by its value.
        const auto zoneEnds = [](const QString &range, int firstLow, int first, int fourthLow, int fourth) {
            const QString mark = range == QLatin1String("KEYRANGE") ? QStringLiteral("#") : QString();
            const auto end = [&](int zone, const char *which, int value) {
                return QStringLiteral("%1|PATCH_ETC_ZONE_%2_%3|0=%4%5")
                    .arg(zone)
                    .arg(range, QLatin1String(which), mark)
                    .arg(value);
            };
            return QStringList{end(0, "LOW", firstLow), end(0, "HI", first), end(3, "LOW", fourthLow),
                               end(3, "HI", fourth)};
        };
        const auto zoneKeys = [&zoneEnds](int firstLow, int first, int fourthLow, int fourth) {
            return zoneEnds(QStringLiteral("KEYRANGE"), firstLow, first, fourthLow, fourth);
        };
        QTest::newRow("zones synchronized, relative, each row's key range in order")
            << int(PS::Patch) << zoneKeys(10, 100, 20, 90) << zoneKeys(30, 110, 40, 120)
            << "sync 0 3 relative: mixerKeyRangeHi@0|PATCH_ETC_ZONE_KEYRANGE_HI|0=#0" << zoneKeys(10, 10, 20, 30)
            << zoneKeys(30, 30, 40, 70);
        // Zone 1's key range low set past the high end of zones 2 and 3:
        // each gives way to its own high end, in each row.
        const auto lows = [](int first, int second, int third, int fourth) {
            QStringList lines;
            const QList<int> highs{127, 124, 123, 126};
            const QList<int> given{first, second, third, fourth};
            for (int zone = 0; zone < 4; ++zone)
                lines << QStringLiteral("%1|PATCH_ETC_ZONE_KEYRANGE_LOW|0=#%2").arg(zone).arg(given.at(zone))
                      << QStringLiteral("%1|PATCH_ETC_ZONE_KEYRANGE_HI|0=#%2").arg(zone).arg(highs.at(zone));
            return lines;
        };
        QTest::newRow("zones synchronized, absolute, key low past two zones' highs")
            << int(PS::Patch) << lows(0, 10, 20, 30) << lows(5, 15, 25, 35)
            << "sync 0 1 2 3 absolute: mixerKeyRangeLow@0|PATCH_ETC_ZONE_KEYRANGE_LOW|0=#125"
            << lows(125, 124, 123, 125) << lows(125, 124, 123, 125);
        QTest::newRow("zones synchronized, absolute, each row's key range in order")
            << int(PS::Patch) << zoneKeys(10, 100, 20, 90) << zoneKeys(30, 110, 40, 120)
            << "sync 0 3 absolute: mixerKeyRangeHi@0|PATCH_ETC_ZONE_KEYRANGE_HI|0=#0" << zoneKeys(10, 10, 20, 20)
            << zoneKeys(30, 30, 40, 40);
        // The same with the velocity ends, which give way to one past the
        // other end: B's zone 4 goes from 120 by -105, gives way to 41, then
        // follows zone 1's +26 to 67.
        const auto zoneVelocityEnds = [&zoneEnds](int firstLow, int first, int fourthLow, int fourth) {
            return zoneEnds(QStringLiteral("VELRANGE"), firstLow, first, fourthLow, fourth);
        };
        QTest::newRow("zones synchronized, relative, each row's velocity range in order")
            << int(PS::Patch) << zoneVelocityEnds(10, 100, 20, 90) << zoneVelocityEnds(30, 110, 40, 120)
            << "sync 0 3 relative: mixerVeloRangeHi@0|PATCH_ETC_ZONE_VELRANGE_HI|0=5"
            << zoneVelocityEnds(10, 11, 20, 27) << zoneVelocityEnds(30, 31, 40, 67);
        QTest::newRow("zones synchronized, absolute, each row's velocity range in order")
            << int(PS::Patch) << zoneVelocityEnds(10, 100, 20, 90) << zoneVelocityEnds(30, 110, 40, 120)
            << "sync 0 3 absolute: mixerVeloRangeHi@0|PATCH_ETC_ZONE_VELRANGE_HI|0=5"
            << zoneVelocityEnds(10, 11, 20, 21) << zoneVelocityEnds(30, 31, 40, 41);
        // The program the dial shows counts from 1, the set's from 0: B's
        // zone 1 shows 41 and goes to 16, so its zone 4 goes from 61 to 36.
        const auto programs = [](int first, int fourth) {
            return QStringList{QStringLiteral("0|PATCH_ETC_ZONE_PROGBANK_PROGRAM_CHANGE|0=#%1").arg(first),
                               QStringLiteral("3|PATCH_ETC_ZONE_PROGBANK_PROGRAM_CHANGE|0=#%1").arg(fourth)};
        };
        QTest::newRow("zones synchronized, relative, program counted from 1")
            << int(PS::Patch) << programs(10, 20) << programs(40, 60)
            << "sync 0 3 relative: ProgChange@0|PATCH_ETC_ZONE_PROGBANK_PROGRAM_CHANGE|0=16" << programs(15, 25)
            << programs(15, 35);
        // A tone number goes to no zone that cannot play its kind, in any
        // row; another goes to each row's zone that does not hold it yet.
        const auto tones = [](int first, int second) {
            return QStringList{QStringLiteral("0|PATCH_PART_TONE_NUM|0=#%1").arg(first),
                               QStringLiteral("1|PATCH_PART_TONE_NUM|0=#%1").arg(second)};
        };
        QTest::newRow("zones synchronized, drum set kept off zone 2")
            << int(PS::Patch) << tones(5, 7) << tones(9, 11) << "sync 0 1 absolute: toneNum@0|PATCH_PART_TONE_NUM|0=#300"
            << tones(300, 7) << tones(300, 11);
        QTest::newRow("zones synchronized, tone A's zone 2 holds")
            << int(PS::Patch) << tones(5, 12) << tones(9, 11) << "sync 0 1 absolute: toneNum@0|PATCH_PART_TONE_NUM|0=#12"
            << tones(12, 12) << tones(12, 12);
        // All four zones synchronized, zone 3's drum tone to its Default: the
        // veto judges each zone by the tone zone 3 shows after the act, a
        // melody tone, so every zone takes the default, in every row.
        const auto zoneTones = [](int first, int second, int third, int fourth) {
            const QString tone = QStringLiteral("%1|PATCH_PART_TONE_NUM|0=#%2");
            return QStringList{tone.arg(0).arg(first), tone.arg(1).arg(second), tone.arg(2).arg(third),
                               tone.arg(3).arg(fourth)};
        };
        QTest::newRow("zones synchronized, drum zone's tone Default")
            << int(PS::Patch) << zoneTones(5, 12, 300, 77) << zoneTones(9, 11, 300, 70)
            << "sync 0 1 2 3 absolute: toneNum@2|PATCH_PART_TONE_NUM|0=default" << zoneTones(0, 0, 0, 0)
            << zoneTones(0, 0, 0, 0);
        // A step moves each zone of each row within its own tone's kind:
        // the veto judges the tone that zone would take, not the source's.
        // Zone 2 steps from a layer tone as zone 1 steps onto a drum set;
        // A's drum set on zone 3 and B's layer tone on zone 4 stay, where
        // they cannot play, as zone 1 steps to a melody tone.
        QTest::newRow("zones synchronized, relative, each zone to its own next tone")
            << int(PS::Patch) << zoneTones(301, 321, 7, 8) << zoneTones(301, 7, 8, 9)
            << "sync 0 1 2 3 relative: toneNum@0|PATCH_PART_TONE_NUM|0=#302" << zoneTones(302, 322, 8, 9)
            << zoneTones(302, 8, 9, 10);
        QTest::newRow("zones synchronized, relative, drum set and layer tone kept where they cannot play")
            << int(PS::Patch) << zoneTones(5, 12, 300, 77) << zoneTones(9, 11, 25, 330)
            << "sync 0 1 2 3 relative: toneNum@0|PATCH_PART_TONE_NUM|0=#6" << zoneTones(6, 13, 300, 78)
            << zoneTones(6, 8, 22, 330);
        // A row whose zones hold tone numbers past the page's list still
        // takes the value, as it would alone.
        QTest::newRow("zones synchronized, B's tones past the list")
            << int(PS::Patch) << zoneTones(5, 12, 20, 77) << zoneTones(9, 13304, 2786, 4750)
            << "sync 0 1 2 3 absolute: toneNum@0|PATCH_PART_TONE_NUM|0=#389" << zoneTones(389, 389, 389, 389)
            << zoneTones(389, 389, 389, 389);
        // The stage-setting filter mask follows the Pedal 2 filter in each
        // row, from the row's own bits, when A is at the default already.
        QTest::newRow("Pedal 2 filter Default, A at it already")
            << int(PS::Spec) << QStringList{"|SPEC_PEDAL2_FILTER|0=Off", "|SPEC_PATCH_FILTER|0=#95"}
            << QStringList{"|SPEC_PEDAL2_FILTER|0=On", "|SPEC_PATCH_FILTER|0=#31327"}
            << "ssfilterPedal2@|SPEC_PEDAL2_FILTER|0=default"
            << QStringList{"|SPEC_PEDAL2_FILTER|0=Off", "|SPEC_PATCH_FILTER|0=#95"}
            << QStringList{"|SPEC_PEDAL2_FILTER|0=Off", "|SPEC_PATCH_FILTER|0=#607"};
        QTest::newRow("stretch-tune curve copy")
            << int(PS::StretchTune) << QStringList{"0:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|5=600"}
            << QStringList{"0:0|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|5=400"} << "copySplit3=1;copybutton2"
            << QStringList{"0:1|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|5=600"}
            << QStringList{"0:1|STRETCHTUNE_LAYER_SPLIT_KEYTUNE|5=400"};
        // Linear draws its line from the page's First and Last values, the
        // user's, not a row's: each row takes the same table. ELEMENT COUNT
        // is chosen as the page shows it: another choice is a write of its
        // own.
        QTest::newRow("ExtTbl Linear")
            << int(PS::ExtTbl)
            << QStringList{"0|EXTTBL_DATA_VALUE|4=1000", "0|EXTTBL_DATA_VALUE|5=60000", "0|EXTTBL_DATA_VALUE|0=7"}
            << QStringList{"0|EXTTBL_DATA_VALUE|0=9", "255|EXTTBL_DATA_VALUE|0=11"}
            << "nodePointMaxWidget=2;straightButton"
            << QStringList{"0|EXTTBL_DATA_VALUE|0=1000", "255|EXTTBL_DATA_VALUE|0=60000"}
            << QStringList{"0|EXTTBL_DATA_VALUE|0=1000", "255|EXTTBL_DATA_VALUE|0=60000"};
        // A row that holds First and Last values of its own draws its line
        // from them, as it would shown alone.
        QTest::newRow("ExtTbl Linear, B's own First and Last")
            << int(PS::ExtTbl)
            << QStringList{"0|EXTTBL_DATA_VALUE|4=1000", "0|EXTTBL_DATA_VALUE|5=60000", "0|EXTTBL_DATA_VALUE|0=7"}
            << QStringList{"0|EXTTBL_DATA_VALUE|4=2000", "0|EXTTBL_DATA_VALUE|5=50000", "0|EXTTBL_DATA_VALUE|0=9",
                           "255|EXTTBL_DATA_VALUE|0=11"}
            << "nodePointMaxWidget=2;straightButton"
            << QStringList{"0|EXTTBL_DATA_VALUE|0=1000", "255|EXTTBL_DATA_VALUE|0=60000"}
            << QStringList{"0|EXTTBL_DATA_VALUE|0=2000", "255|EXTTBL_DATA_VALUE|0=50000", "0|EXTTBL_DATA_VALUE|4=2000",
                           "0|EXTTBL_DATA_VALUE|5=50000"};
        // Set with the node fields as the shown row gives them: each row's
        // curve runs through its own nodes and from its own First to its own
        // Last value.
        const auto curve = [](int first, int last, QList<QPoint> nodes) {
            QStringList lines{"0|EXTTBL_DATA_VALUE|3=3", QStringLiteral("0|EXTTBL_DATA_VALUE|4=%1").arg(first),
                              QStringLiteral("0|EXTTBL_DATA_VALUE|5=%1").arg(last)};
            for (int i = 0; i < nodes.size(); ++i)
                lines << QStringLiteral("%1|EXTTBL_DATA_VALUE|1=%2").arg(i).arg(nodes.at(i).x())
                      << QStringLiteral("%1|EXTTBL_DATA_VALUE|2=%2").arg(i).arg(nodes.at(i).y());
            return lines;
        };
        QTest::newRow("ExtTbl Set")
            << int(PS::ExtTbl) << curve(1000, 60000, {{0, 505}, {170, 300}, {340, 200}, {512, 30}})
            << curve(2000, 50000, {{0, 497}, {170, 100}, {340, 400}, {512, 121}}) << "nodePointEditWidget=0;setnodeButton"
            << QStringList{"0|EXTTBL_DATA_VALUE|0=1000", "255|EXTTBL_DATA_VALUE|0=60000"}
            << QStringList{"0|EXTTBL_DATA_VALUE|0=2000", "255|EXTTBL_DATA_VALUE|0=50000", "1|EXTTBL_DATA_VALUE|2=100",
                           "2|EXTTBL_DATA_VALUE|2=400", "0|EXTTBL_DATA_VALUE|4=2000"};
        QTest::newRow("ExtTbl Execute")
            << int(PS::ExtTbl) << curve(1000, 60000, {{0, 505}, {170, 300}, {340, 200}, {512, 30}})
            << curve(2000, 50000, {{0, 497}, {170, 100}, {340, 400}, {512, 121}}) << "nodePointEditWidget=0;executeButton"
            << QStringList{"0|EXTTBL_DATA_VALUE|0=1000", "255|EXTTBL_DATA_VALUE|0=60000"}
            << QStringList{"0|EXTTBL_DATA_VALUE|0=2000", "255|EXTTBL_DATA_VALUE|0=50000", "1|EXTTBL_DATA_VALUE|2=100",
                           "2|EXTTBL_DATA_VALUE|2=400", "0|EXTTBL_DATA_VALUE|4=2000"};
        // A node dragged on the graph: each row's own node 1 goes where A's
        // was dropped, and each row's curve runs through its own other nodes
        // from its own First to its own Last value, as B alone gives (its
        // entry 128 as B alone computes it; A's as before).
        QTest::newRow("ExtTbl node drag, B's own nodes")
            << int(PS::ExtTbl) << curve(1000, 60000, {{0, 505}, {170, 300}, {340, 200}, {512, 30}})
            << curve(2000, 50000, {{0, 497}, {170, 100}, {340, 400}, {512, 121}})
            << "extTblGraphWidget mouse:170,300>185,280>200,250"
            << QStringList{"0|EXTTBL_DATA_VALUE|0=1000", "255|EXTTBL_DATA_VALUE|0=60000", "1|EXTTBL_DATA_VALUE|1=200",
                           "1|EXTTBL_DATA_VALUE|2=250", "128|EXTTBL_DATA_VALUE|0=34560"}
            << QStringList{"0|EXTTBL_DATA_VALUE|0=2000", "255|EXTTBL_DATA_VALUE|0=50000", "1|EXTTBL_DATA_VALUE|1=200",
                           "1|EXTTBL_DATA_VALUE|2=250", "2|EXTTBL_DATA_VALUE|2=400", "0|EXTTBL_DATA_VALUE|4=2000",
                           "128|EXTTBL_DATA_VALUE|0=24192"};
        // A Table row without First and Last values of its own shows 0 and
        // 127, and its line runs between them, as it would shown alone.
        QTest::newRow("Table Linear")
            << int(PS::Table) << QStringList{"0|TABLE_DAMPER|4=5", "0|TABLE_DAMPER|5=120", "|TABLE_DAMPER|0=50"}
            << QStringList{"|TABLE_DAMPER|0=60", "|TABLE_DAMPER|127=3"} << "nodePointMaxWidget=1;straightButton"
            << QStringList{"|TABLE_DAMPER|0=5", "|TABLE_DAMPER|127=120"}
            << QStringList{"|TABLE_DAMPER|0=0", "|TABLE_DAMPER|127=127"};
        // The same on the Table page, whose rows hold their own First and
        // Last values: a drag, and Set and Execute with the node fields as
        // the shown row gives them.
        const auto table = [](int first, int last, QList<QPoint> nodes) {
            QStringList lines{"0|TABLE_DAMPER|3=3", QStringLiteral("0|TABLE_DAMPER|4=%1").arg(first),
                              QStringLiteral("0|TABLE_DAMPER|5=%1").arg(last)};
            for (int i = 0; i < nodes.size(); ++i)
                lines << QStringLiteral("%1|TABLE_DAMPER|1=%2").arg(i).arg(nodes.at(i).x())
                      << QStringLiteral("%1|TABLE_DAMPER|2=%2").arg(i).arg(nodes.at(i).y());
            return lines;
        };
        QTest::newRow("Table node drag, B's own nodes")
            << int(PS::Table) << table(5, 120, {{0, 492}, {128, 300}, {384, 200}, {512, 28}})
            << table(10, 100, {{0, 472}, {128, 100}, {384, 400}, {512, 108}})
            << "tableGraphWidget mouse:128,300>150,280>200,250"
            << QStringList{"|TABLE_DAMPER|0=5", "|TABLE_DAMPER|127=120", "1|TABLE_DAMPER|1=200", "1|TABLE_DAMPER|2=250",
                           "|TABLE_DAMPER|32=38"}
            << QStringList{"|TABLE_DAMPER|0=10", "|TABLE_DAMPER|127=100", "1|TABLE_DAMPER|1=200",
                           "1|TABLE_DAMPER|2=250", "2|TABLE_DAMPER|2=400", "0|TABLE_DAMPER|4=10",
                           "|TABLE_DAMPER|32=34", "|TABLE_DAMPER|64=46"};
        QTest::newRow("Table Set, B's own nodes")
            << int(PS::Table) << table(5, 120, {{0, 492}, {128, 300}, {384, 200}, {512, 28}})
            << table(10, 100, {{0, 472}, {128, 100}, {384, 400}, {512, 108}})
            << "nodePointEditWidget=0;setnodeButton"
            << QStringList{"|TABLE_DAMPER|0=5", "|TABLE_DAMPER|127=120", "|TABLE_DAMPER|64=64"}
            << QStringList{"|TABLE_DAMPER|0=10", "|TABLE_DAMPER|127=100", "1|TABLE_DAMPER|1=128",
                           "1|TABLE_DAMPER|2=100", "2|TABLE_DAMPER|2=400", "0|TABLE_DAMPER|4=10",
                           "|TABLE_DAMPER|64=62"};
        QTest::newRow("Table Execute, B's own nodes")
            << int(PS::Table) << table(5, 120, {{0, 492}, {128, 300}, {384, 200}, {512, 28}})
            << table(10, 100, {{0, 472}, {128, 100}, {384, 400}, {512, 108}})
            << "nodePointEditWidget=0;executeButton"
            << QStringList{"|TABLE_DAMPER|0=5", "|TABLE_DAMPER|127=120", "|TABLE_DAMPER|64=64"}
            << QStringList{"|TABLE_DAMPER|0=10", "|TABLE_DAMPER|127=100", "1|TABLE_DAMPER|1=128",
                           "1|TABLE_DAMPER|2=100", "2|TABLE_DAMPER|2=400", "0|TABLE_DAMPER|4=10",
                           "|TABLE_DAMPER|64=62"};
        QTest::newRow("zone key range low past A's high")
            << int(PS::Patch) << keys(30, 40) << keys(20, 80) << "0|PATCH_ETC_ZONE_KEYRANGE_LOW|0=#50" << keys(40, 40)
            << keys(50, 80);
        QTest::newRow("zone key range high below A's low")
            << int(PS::Patch) << keys(30, 40) << keys(10, 20) << "0|PATCH_ETC_ZONE_KEYRANGE_HI|0=#25" << keys(30, 30)
            << keys(10, 25);
        QTest::newRow("zone key range high below B's low")
            << int(PS::Patch) << keys(10, 40) << keys(50, 60) << "0|PATCH_ETC_ZONE_KEYRANGE_HI|0=#30" << keys(10, 30)
            << keys(50, 50);
        // One half of a packed key-plus-fine pitch: each row keeps its own
        // other half. 1124 is key 2 and fine 100, 1224 key 2 and fine 200,
        // 1724 key 3 and fine 188; 34916 key -60 and fine 100, 36964 key -56
        // and fine 100, 37064 key -56 and fine 200.
        const auto one = [](const QString &key, qint64 value) {
            return QStringList{key + QLatin1Char('=') + QString::number(value)};
        };
        const QString drumPitch = QStringLiteral("0|DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT|0");
        QTest::newRow("Drum pitch coarse")
            << int(PS::Drum) << one(drumPitch, 1124) << one(drumPitch, 1224) << "dcoCoarse@" + drumPitch + "=67"
            << one(drumPitch, 1636) << one(drumPitch, 1736);
        QTest::newRow("Drum pitch fine")
            << int(PS::Drum) << one(drumPitch, 1124) << one(drumPitch, 1724) << "dcoFine@" + drumPitch + "=522"
            << one(drumPitch, 1034) << one(drumPitch, 1546);
        const QString instPitch = QStringLiteral("|INST_PITCH_KEYCENT_PITCH_KEY_CENT|0");
        QTest::newRow("Inst pitch fine")
            << int(PS::Inst) << one(instPitch, 34916) << one(instPitch, 36964) << "dcoFine@" + instPitch + "=522"
            << one(instPitch, 34826) << one(instPitch, 36874);
        QTest::newRow("Inst pitch coarse")
            << int(PS::Inst) << one(instPitch, 34916) << one(instPitch, 37064) << "dcoCoarse@" + instPitch + "=10"
            << one(instPitch, 37988) << one(instPitch, 38088);
        const QString wavePitch = QStringLiteral("|WAVEPARAM_PITCH_KEYCENT_PITCH_KEY_CENT|0");
        QTest::newRow("WaveParam pitch coarse")
            << int(PS::WaveParam) << one(wavePitch, 1124) << one(wavePitch, 1224)
            << "coarseWidget@" + wavePitch + "=67" << one(wavePitch, 1636) << one(wavePitch, 1736);
        QTest::newRow("WaveParam pitch fine")
            << int(PS::WaveParam) << one(wavePitch, 34916) << one(wavePitch, 36964)
            << "fineWidget@" + wavePitch + "=522" << one(wavePitch, 34826) << one(wavePitch, 36874);
        // Text that names no new value, typed into one half: each row keeps
        // its own value, the shown row's own other half too (1324 is key 2
        // and fine 300).
        QTest::newRow("Drum pitch fine, refused text")
            << int(PS::Drum) << one(drumPitch, 1124) << one(drumPitch, 1324) << "dcoFine typed:abc"
            << one(drumPitch, 1124) << one(drumPitch, 1324);
        QTest::newRow("Drum pitch coarse, refused text")
            << int(PS::Drum) << one(drumPitch, 1124) << one(drumPitch, 1324) << "dcoCoarse typed:x"
            << one(drumPitch, 1124) << one(drumPitch, 1324);
        QTest::newRow("Drum pitch fine, Return on its own text")
            << int(PS::Drum) << one(drumPitch, 1124) << one(drumPitch, 1324) << "dcoFine typed:"
            << one(drumPitch, 1124) << one(drumPitch, 1324);
        // The resonance fader shows the upper 7 of 14 bits: refused text
        // leaves each row's value whole.
        const QString resonance = QStringLiteral("|SPLIT_TVF_RESONANCE|0");
        QTest::newRow("Split resonance, refused text")
            << int(PS::Split) << one(resonance, 16383) << one(resonance, 200) << "tvfFilterResonance typed:abc"
            << one(resonance, 16383) << one(resonance, 200);
        // The split's key and cents are keys of their own.
        const auto splitPitch = [](int key, int cents) {
            return QStringList{QStringLiteral("|SPLIT_PITCH_KEYCENT_PITCH_KEY|0=%1").arg(key),
                               QStringLiteral("|SPLIT_PITCH_KEYCENT_PITCH_CENT|0=%1").arg(cents)};
        };
        QTest::newRow("Split pitch coarse")
            << int(PS::Split) << splitPitch(66, 100) << splitPitch(60, 65500)
            << "dcoCoarse@|SPLIT_PITCH_KEYCENT_PITCH_KEY|0=67" << splitPitch(67, 100) << splitPitch(67, 65500);
        QTest::newRow("Split pitch fine")
            << int(PS::Split) << splitPitch(66, 100) << splitPitch(60, 65500)
            << "dcoFine@|SPLIT_PITCH_KEYCENT_PITCH_CENT|0=300" << splitPitch(66, 44) << splitPitch(60, 44);
        // One switch of a filter mask: each row's other bits stay its own.
        const QString stageFilter = QStringLiteral("|SPEC_PATCH_FILTER|0");
        QTest::newRow("stage-setting filter Delay on")
            << int(PS::Spec) << one(stageFilter, 1) << one(stageFilter, 6) << "ssfilterDelay@" + stageFilter + "=1"
            << one(stageFilter, 17) << one(stageFilter, 22);
        QTest::newRow("stage-setting filter Reverb off")
            << int(PS::Spec) << one(stageFilter, 5) << one(stageFilter, 6) << "ssfilterReverb@" + stageFilter + "=0"
            << one(stageFilter, 1) << one(stageFilter, 2);
        QTest::newRow("Pedal 1 filter On")
            << int(PS::Spec) << one(stageFilter, 1) << one(stageFilter, 6) << "|SPEC_PEDAL1_FILTER|0=#1"
            << (one(stageFilter, 129) << "|SPEC_PEDAL1_FILTER|0=#1")
            << (one(stageFilter, 134) << "|SPEC_PEDAL1_FILTER|0=#1");
        const QString rxFilter = QStringLiteral("|SPEC_ADDITIONAL_MIDI_RX_FLAG|0");
        QTest::newRow("MIDI Rx filter Pitch Bend on")
            << int(PS::Spec) << one(rxFilter, 1) << one(rxFilter, 6) << "rxFilterPitchBend@" + rxFilter + "=1"
            << one(rxFilter, 9) << one(rxFilter, 14);
        // A wave header's upper part and low byte: 0x12345678 and 0x0ABCDEF0
        // take upper part 0x111111 or low byte 0x22.
        const QString startHeader = QStringLiteral("0|WAVEPARAM_START_POINTS_WAVE_DATA_INIT_VALUE_HEADER|0");
        QTest::newRow("WaveParam start header upper part")
            << int(PS::WaveParam) << one(startHeader, 305419896) << one(startHeader, 180150000)
            << "startInitHeaderWidget@" + startHeader + "=1118481" << one(startHeader, 286331256)
            << one(startHeader, 286331376);
        const QString loopHeader = QStringLiteral("0|WAVEPARAM_LOOP_POINTS_WAVE_DATA_INIT_VALUE_HEADER|0");
        QTest::newRow("WaveParam loop header low byte")
            << int(PS::WaveParam) << one(loopHeader, 305419896) << one(loopHeader, 180150000)
            << "loopInitHeaderDecWidget@" + loopHeader + "=34" << one(loopHeader, 305419810)
            << one(loopHeader, 180149794);
        // A pitch-envelope step's coarse and fine halves of one level: 8458
        // is coarse +2 and fine +10, 7848 coarse -3 and fine +40.
        const QString instStep = QStringLiteral("1|INST_PITCH_ENV_LEVEL|0");
        QTest::newRow("Inst pitch envelope step coarse")
            << int(PS::Inst) << one(instStep, 8458) << one(instStep, 7848) << "coarse@" + instStep + "=70"
            << one(instStep, 8970) << one(instStep, 9000);
        const QString splitStep = QStringLiteral("2|SPLIT_PITCH_ENV_LEVEL|0");
        QTest::newRow("Split pitch envelope step fine")
            << int(PS::Split) << one(splitStep, 8458) << one(splitStep, 7848) << "fine@" + splitStep + "=100"
            << one(splitStep, 8420) << one(splitStep, 7780);
        // All levels a step up or down, each row's from its own, within the
        // levels' range.
        const auto toneLevels = [](int first, int fourth, int fifth) {
            const QString level = QStringLiteral("%1|TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVA_ENV_LEVEL|0=#%2");
            return QStringList{level.arg(0).arg(first), level.arg(3).arg(fourth), level.arg(4).arg(fifth)};
        };
        QTest::newRow("Tone TVA all levels up")
            << int(PS::Tone) << toneLevels(231, 255, 50) << toneLevels(62, 10, 0)
            << ";ToneTvaEnvelopeEditor/allLevelUp" << toneLevels(232, 255, 51) << toneLevels(63, 11, 1);
        QTest::newRow("Tone TVA all levels down")
            << int(PS::Tone) << toneLevels(231, 0, 50) << toneLevels(62, 10, 0)
            << ";ToneTvaEnvelopeEditor/allLevelDown" << toneLevels(230, 0, 49) << toneLevels(61, 9, 0);
        // Inst levels count in steps of 128; the rates beside them stay.
        const auto instLevels = [](int second, int seventh, int rate) {
            return QStringList{QStringLiteral("0:1|INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0=%1").arg(second),
                               QStringLiteral("0:6|INST_TVA_ENV_STEP_RATE_LEVEL_LEVEL|0=%1").arg(seventh),
                               QStringLiteral("0:1|INST_TVA_ENV_STEP_RATE_LEVEL_RATE|0=%1").arg(rate)};
        };
        QTest::newRow("Inst TVA all levels up")
            << int(PS::Inst) << instLevels(12800, 16256, 300) << instLevels(2565, 0, 700)
            << ";InstTvaEnvelopeEditor/allLevelUp" << instLevels(12928, 16256, 300) << instLevels(2688, 128, 700);
        QTest::newRow("Inst TVA all levels down")
            << int(PS::Inst) << instLevels(12800, 16256, 300) << instLevels(2565, 0, 700)
            << ";InstTvaEnvelopeEditor/allLevelDown" << instLevels(12672, 16128, 300) << instLevels(2432, 0, 700);
    }
    void selectedRowsDeriveTheirOwnKeys()
    {
        QFETCH(int, category);
        QFETCH(QStringList, aHolds);
        QFETCH(QStringList, bHolds);
        QFETCH(QString, edit);
        QFETCH(QStringList, aReads);
        QFETCH(QStringList, bReads);
        // B's lines that start "C: " are a third row's, selected too.
        const auto rowC = [](QStringList &lines) {
            QStringList c;
            for (qsizetype i = lines.size() - 1; i >= 0; --i) {
                if (lines.at(i).startsWith(QLatin1String("C: ")))
                    c.prepend(lines.takeAt(i).mid(3));
            }
            return c;
        };
        const QStringList cHolds = rowC(bHolds);
        const QStringList cReads = rowC(bReads);
        const int further = cHolds.isEmpty() ? 1 : 2;
        int timbreType = -1;
        if (edit.startsWith(QLatin1String("Timbre type "))) {
            timbreType = edit.section(QLatin1String(": "), 0, 0).section(QLatin1Char(' '), -1).toInt();
            edit = edit.section(QLatin1String(": "), 1);
        }
        int initByWave = -1;
        if (edit.startsWith(QLatin1String("Init By Wave "))) {
            initByWave = edit.startsWith(QLatin1String("Init By Wave on: ")) ? 1 : 0;
            edit = edit.section(QLatin1String(": "), 1);
        }
        QStringList syncIds;
        bool relative = false;
        if (edit.startsWith(QLatin1String("sync "))) {
            syncIds = edit.section(QLatin1String(": "), 0, 0).split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(1);
            relative = syncIds.takeLast() == QLatin1String("relative");
            edit = edit.section(QLatin1String(": "), 1);
        }
        const auto cat = PS::Category(category);
        // The tone-kind veto asks the connected model what a tone number is.
        std::optional<ModelEntry> model;
        if (!syncIds.isEmpty())
            model.emplace(kov::dman::data::rk586v0110Info());
        WorkspaceWindow f;
        QVERIFY(f.open(cat));
        EditorFormBase *window = f.window;
        const QStringList names = rowNames(window);
        for (int row = 0; row <= further; ++row) {
            // Held already, the tone page's changed mark makes no row unsaved.
            if (cat == PS::Tone)
                f.rewriteRow(row, QStringLiteral("|TONE_TONE_CHANGED|0"), QStringLiteral("1"));
            for (const QString &line : row == 0 ? aHolds : row == 1 ? bHolds : cHolds)
                f.rewriteRow(row, line.section(QLatin1Char('='), 0, 0), textOf(cat, line));
        }
        window->selectPsFile(1);
        window->selectPsFile(0);
        for (int row = 1; row <= further; ++row)
            window->psTreeWidget()->topLevelItem(row)->setSelected(true);
        QCOMPARE(window->linkedPsData().size(), further);
        kov::ted::data::PsDataContainer *a = window->psData();
        kov::ted::data::PsDataContainer *b = window->linkedPsData().first();
        kov::ted::data::PsDataContainer *c = window->linkedPsData().value(1);
        int synced = 0;
        for (kov::ted::gui::PartsSyncButton *button : window->findChildren<kov::ted::gui::PartsSyncButton *>()) {
            if (!syncIds.contains(button->syncId()))
                continue;
            button->setOnOff(true);
            button->setMode(relative ? kov::ted::gui::PartsSynchronizer::Relative
                                     : kov::ted::gui::PartsSynchronizer::Absolute);
            ++synced;
        }
        QVERIFY(synced >= syncIds.size());
        const QStringList presses =
            edit.startsWith(QLatin1Char('+')) ? edit.split(QLatin1Char(' '), Qt::SkipEmptyParts) : QStringList();
        const auto press = [window](const QString &step) {
            auto *button = window->findChild<QAbstractButton *>(step.mid(1));
            if (button)
                button->click();
            return button != nullptr;
        };
        for (qsizetype i = 0; i + 1 < presses.size(); ++i)
            QVERIFY2(press(presses.at(i)), qPrintable(presses.at(i)));
        const QMap<QString, QString> imageA = a->dumpedData();
        const QMap<QString, QString> imageB = b->dumpedData();
        const QMap<QString, QString> imageC = c ? c->dumpedData() : QMap<QString, QString>();
        if (!presses.isEmpty()) {
            f.host->clear();
            QVERIFY2(press(presses.last()), qPrintable(presses.last()));
        }
        // A gesture on a named widget, as the user makes it ("graph
        // mouse:press>move>release").
        const bool gesture = edit.contains(QLatin1String(" mouse:")) || edit.contains(QLatin1String(" typed:"));
        const bool click = !gesture && edit.contains(QLatin1Char(';'));
        const bool copy = click && !edit.startsWith(QLatin1Char(';'));
        if (gesture) {
            auto *widget = window->findChild<QWidget *>(edit.section(QLatin1Char(' '), 0, 0));
            QVERIFY2(widget, qPrintable(edit));
            f.host->clear();
            kov::test::userInput(widget, edit.section(QLatin1Char(' '), 1));
        } else if (copy) {
            auto *selector = window->findChild<QComboBox *>(edit.section(QLatin1Char('='), 0, 0));
            auto *button = window->findChild<QAbstractButton *>(edit.section(QLatin1Char(';'), 1));
            QVERIFY(selector && button);
            selector->setCurrentIndex(edit.section(QLatin1Char('='), 1).section(QLatin1Char(';'), 0, 0).toInt());
            f.host->clear();
            button->click();
        } else if (click) {
            const QString title = edit.mid(1).section(QLatin1Char('/'), 0, 0);
            QAbstractButton *button = nullptr;
            for (QWidget *w : window->findChildren<QWidget *>()) {
                if (!button && w->windowTitle() == title)
                    button = w->findChild<QAbstractButton *>(edit.section(QLatin1Char('/'), 1));
            }
            QVERIFY2(button, qPrintable(edit));
            f.host->clear();
            button->click();
        }
        const bool edited = gesture || click || !presses.isEmpty();
        const QString target = edited ? QString() : edit.section(QLatin1Char('='), 0, 0);
        const QString name = target.contains(QLatin1Char('@')) ? target.section(QLatin1Char('@'), 0, 0) : QString();
        const QString key = target.section(QLatin1Char('@'), -1);
        const QString text = textOf(cat, key + QLatin1Char('=') + edit.section(QLatin1Char('='), 1));
        kov::ted::gui::EditorPartsMixin *control = nullptr;
        EditorWidgetBase *owner = nullptr;
        for (EditorWidgetBase *page : window->findChildren<EditorWidgetBase *>()) {
            for (kov::ted::gui::EditorPartsMixin *c : page->partsList()) {
                if (!control && c->isBound() && page->psData() == a && c->makePsDataKey(a) == key
                    && (name.isEmpty() || c->asWidget()->objectName() == name)) {
                    control = c;
                    owner = page;
                }
            }
        }
        QVERIFY2(edited || control, qPrintable(key));
        if (initByWave >= 0) {
            QVERIFY(f.host->flush());
            f.host->setKeyboardValue(PS::LayerTone, PS::Work, a->m_areaNumber,
                                     int(PS::Id::LayerTone::LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER),
                                     {quint16(key.section(QLatin1Char('|'), 0, 0).toUInt())}, 0, 6);
            f.host->setKeyboardValue(PS::Spec, PS::Work, 0, int(PS::Id::Spec::SPEC_INIT_BY_WAVE), {}, 0,
                                     quint32(initByWave));
        }
        if (timbreType >= 0) {
            QVERIFY(f.host->flush());
            f.host->setKeyboardValue(PS::Tone, PS::Work, a->m_areaNumber,
                                     int(PS::Id::Tone::TONE_TONE_KEYON_TIMBRE_TYPE), {}, 0, quint32(timbreType));
        }
        if (!edited) {
            f.host->clear();
            if (text == QLatin1String("default"))
                owner->partsToDefault(control);
            else
                control->setValueFromString(text);
        }
        // A control's edit or Default sends each key once to each place it
        // goes (the set's own, and the Work tone the window mirrors it to): a
        // second message, of the same value or another, is one the act did
        // not mean. An end of a range that gives way to the other end is
        // sent as it is kept, not first as it was given.
        QHash<QString, quint32> sentOnce;
        QString sentTwice;
        for (const auto &m : !edited ? f.host->messages() : decltype(f.host->messages())()) {
            QString place = QStringLiteral("%1/%2/%3 ").arg(m.category).arg(m.memType).arg(m.number);
            place += a->getKey(unsigned(m.id), m.block, unsigned(m.element));
            if (sentTwice.isEmpty() && sentOnce.contains(place))
                sentTwice = QStringLiteral("%1 (%2, then %3)").arg(place).arg(sentOnce.value(place)).arg(m.value());
            sentOnce.insert(place, m.value());
        }
        QVERIFY2(sentTwice.isEmpty(), qPrintable(QStringLiteral("sent twice: ") + sentTwice));
        for (const QString &line : aReads)
            QCOMPARE(a->getData(line.section(QLatin1Char('='), 0, 0)), textOf(cat, line));
        for (const QString &line : bReads)
            QCOMPARE(b->getData(line.section(QLatin1Char('='), 0, 0)), textOf(cat, line));
        for (const QString &line : cReads)
            QCOMPARE(c->getData(line.section(QLatin1Char('='), 0, 0)), textOf(cat, line));
        // The keyboard holds what the current set reads of every key sent. A
        // Default that leaves the current set as it is sends nothing: the
        // keyboard would reset what the key makes it load.
        if (text == QLatin1String("default") && a->dumpedData() == imageA) {
            for (const auto &m : f.host->messages())
                QFAIL(qPrintable(QStringLiteral("sent ") + a->getKey(unsigned(m.id), m.block, unsigned(m.element))));
        } else {
            QVERIFY(!f.host->messages().isEmpty());
        }
        for (const auto &m : f.host->messages()) {
            const QString sentKey = a->getKey(unsigned(m.id), m.block, unsigned(m.element));
            if (m.category == int(cat)) {
                QVERIFY2(f.host->keyboardValue(cat, PS::MemType(m.memType), m.number, m.id, m.block, m.element)
                             == a->getDataAsPsValue(sentKey),
                         qPrintable(sentKey));
            }
        }
        // A key the act sent, or else one a control shows, for the check
        // that closes the act.
        QString probe;
        for (const auto &m : f.host->messages()) {
            if (probe.isEmpty() && m.category == int(cat))
                probe = a->getKey(unsigned(m.id), m.block, unsigned(m.element));
        }
        if (probe.isEmpty())
            probe = firstBoundKey(window, a);
        QVERIFY(!probe.isEmpty());
        // A row is unsaved where the edit changed it.
        QCoreApplication::processEvents();
        QList<int> changed;
        if (a->dumpedData() != imageA)
            changed.append(0);
        if (b->dumpedData() != imageB)
            changed.append(1);
        if (c && c->dumpedData() != imageC)
            changed.append(2);
        QCOMPARE(yellowRows(window), changed);
        // The page still shows the current row, the partners included: a
        // control shows what the page's reload of the row shows (in its own
        // units, where it shows a converted value).
        if (!syncIds.isEmpty()) {
            for (const QString &line : aReads) {
                const QString shownKey = line.section(QLatin1Char('='), 0, 0);
                for (EditorWidgetBase *page : window->findChildren<EditorWidgetBase *>()) {
                    for (kov::ted::gui::EditorPartsMixin *c : page->partsList()) {
                        if (!c->isBound() || page->psData() != a || c->makePsDataKey(a) != shownKey)
                            continue;
                        const QString shown = c->getWidgetValueAsString();
                        page->reloadSpecificWidget(c);
                        QCOMPARE(shown, c->getWidgetValueAsString());
                    }
                }
            }
        }
        const QMap<QString, QString> editedA = a->dumpedData();
        const QMap<QString, QString> editedB = b->dumpedData();
        const QMap<QString, QString> editedC = c ? c->dumpedData() : QMap<QString, QString>();
        QVERIFY(trigger(window, QStringLiteral("Undo")));
        QCOMPARE(a->dumpedData(), imageA);
        QCOMPARE(b->dumpedData(), imageB);
        if (c)
            QCOMPARE(c->dumpedData(), imageC);
        if (!syncIds.isEmpty() || gesture) {
            QVERIFY(trigger(window, QStringLiteral("Redo")));
            QCOMPARE(a->dumpedData(), editedA);
            QCOMPARE(b->dumpedData(), editedB);
            if (c)
                QCOMPARE(c->dumpedData(), editedC);
        }
        QVERIFY(f.answers.boxes().isEmpty());
        // The act is over: nothing of it holds back the current set's
        // messages, and its next write goes out at once.
        f.host->clear();
        {
            const kov::ted::data::PsDataContainer::LinksHeld shownSetOnly;
            a->setData(probe, a->getData(probe));
        }
        bool probeSent = false;
        for (const auto &m : f.host->messages())
            probeSent = probeSent || a->getKey(unsigned(m.id), m.block, unsigned(m.element)) == probe;
        QVERIFY2(probeSent, qPrintable(QStringLiteral("after the act, nothing sent of ") + probe));
    }

    // A synchronized act with further rows selected: the keyboard receives
    // exactly what the shown row alone sends, in the same order, for the
    // act, its Undo and its Redo. A further row's channel messages (an All
    // Sound Off, a controller reset, a bend centre) or its reads would go to
    // the shown zones' channels again and cut their notes; a key a further
    // row's partner wrote must not keep the shown row's partner from being
    // sent again by the Undo and the Redo, as it is alone.
    void syncedActSendsWhatTheShownRowAloneSends_data()
    {
        QTest::addColumn<int>("category");
        // "key=text" lines the shown row's file holds, and each further row's.
        QTest::addColumn<QStringList>("aHolds");
        QTest::addColumn<QStringList>("othersHold");
        // The sync ids switched on (none: every one), all absolute.
        QTest::addColumn<QStringList>("syncIds");
        // "name" of a control of the first unit, or "[name@]key".
        QTest::addColumn<QString>("control");
        // The text it takes ("#n": the text of n).
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("further");
        for (const char *name : {"midiGenOut", "knob1Enable", "benderEnable"}) {
            QTest::addRow("zone switch %s off", name)
                << int(PS::Patch) << QStringList{} << QStringList{} << QStringList{} << name << "#0" << 1;
        }
        QTest::newRow("zone switch knob1Enable off, A's zone 4 off already")
            << int(PS::Patch) << QStringList{"3|PATCH_ETC_ZONE_KNOB1_ENABLE|0=#0"} << QStringList{} << QStringList{}
            << "knob1Enable" << "#0" << 1;
        QTest::newRow("oscillators 1 and 4, A's oscillator 4 on the value")
            << int(PS::LayerTone)
            << QStringList{"0|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0=50", "3|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0=55"}
            << QStringList{"0|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0=70", "3|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0=90"}
            << QStringList{"0", "3"} << "0|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0" << "55" << 2;
        QTest::newRow("zones 1 and 4 volume, A's zone 4 on the value")
            << int(PS::Patch) << QStringList{"0|PATCH_PART_VOLUME|0=50", "3|PATCH_PART_VOLUME|0=55"}
            << QStringList{"0|PATCH_PART_VOLUME|0=70", "3|PATCH_PART_VOLUME|0=90"} << QStringList{"0", "3"}
            << "mixerVol@0|PATCH_PART_VOLUME|0" << "55" << 2;
        const auto waves = [](const char *first, int firstSplit, const char *fourth, int fourthSplit) {
            const QString chosen = QStringLiteral("%1|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0=%2");
            const QString split = QStringLiteral("%1|LAYERTONE_LAYERTONE_OSC_SPLIT_NUMBER|0=#%2");
            return QStringList{chosen.arg(0).arg(QLatin1String(first)), split.arg(0).arg(firstSplit),
                               chosen.arg(3).arg(QLatin1String(fourth)), split.arg(3).arg(fourthSplit)};
        };
        QTest::newRow("oscillators 1 and 4, wave chosen, A's oscillator 4 on it")
            << int(PS::LayerTone) << waves("Wave 002", 8, "PianoAttack1", 591)
            << waves("GrPiano1-R", 7, "Wave 432", 437) << QStringList{"0", "3"}
            << "0|LAYERTONE_LAYERTONE_OSC_SPLIT_UI_NUMBER|0" << "PianoAttack1" << 2;
    }

    void syncedActSendsWhatTheShownRowAloneSends()
    {
        QFETCH(int, category);
        QFETCH(QStringList, aHolds);
        QFETCH(QStringList, othersHold);
        QFETCH(QStringList, syncIds);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(int, further);
        const auto cat = PS::Category(category);
        // The tone-kind veto asks the connected model what a tone number is.
        std::optional<ModelEntry> model;
        if (!syncIds.isEmpty())
            model.emplace(kov::dman::data::rk586v0110Info());
        // What the act, its Undo and its Redo send.
        QList<QByteArray> sent[2][3];
        for (int alone = 0; alone < 2; ++alone) {
            const int rows = alone ? 1 : 1 + further;
            WorkspaceWindow f;
            QVERIFY(f.open(cat));
            EditorFormBase *window = f.window;
            for (int row = 0; row <= further; ++row) {
                for (const QString &line : row == 0 ? aHolds : othersHold)
                    f.rewriteRow(row, line.section(QLatin1Char('='), 0, 0), textOf(cat, line));
            }
            window->selectPsFile(1);
            window->selectPsFile(0);
            for (int row = 1; row < rows; ++row)
                window->psTreeWidget()->topLevelItem(row)->setSelected(true);
            QCOMPARE(window->linkedPsData().size(), rows - 1);
            kov::ted::data::PsDataContainer *a = window->psData();
            for (kov::ted::gui::PartsSyncButton *button : window->findChildren<kov::ted::gui::PartsSyncButton *>()) {
                if (!syncIds.isEmpty() && !syncIds.contains(button->syncId()))
                    continue;
                button->setOnOff(true);
                button->setMode(kov::ted::gui::PartsSynchronizer::Absolute);
            }
            const bool byKey = control.contains(QLatin1Char('|'));
            const QString name = byKey ? control.section(QLatin1Char('@'), 0, 0, QString::SectionSkipEmpty) : control;
            const QString wantedKey = byKey ? control.section(QLatin1Char('@'), -1) : QString();
            kov::ted::gui::EditorPartsMixin *edited = nullptr;
            for (EditorWidgetBase *page : window->findChildren<EditorWidgetBase *>()) {
                for (kov::ted::gui::EditorPartsMixin *c : page->partsList()) {
                    if (edited || !c->isBound() || page->psData() != a)
                        continue;
                    const bool named = (byKey && !control.contains(QLatin1Char('@')))
                                       || c->asWidget()->objectName() == name;
                    if (named && (byKey ? c->makePsDataKey(a) == wantedKey : c->getPsBlock().value(0) == 0))
                        edited = c;
                }
            }
            QVERIFY2(edited, qPrintable(control));
            const QString key = edited->makePsDataKey(a);
            const QString value = textOf(cat, key + QLatin1Char('=') + text);
            const auto sends = [&f](const std::function<void()> &act, QList<QByteArray> &into) {
                const int mark = keyboardMark(*f.host);
                act();
                into = keyboardTraffic(*f.host, mark);
            };
            const QString before = a->getData(key);
            sends([&] { edited->setValueFromString(value); }, sent[alone][0]);
            QCOMPARE(a->getData(key), value);
            bool undone = false;
            sends([&] { undone = trigger(window, QStringLiteral("Undo")); }, sent[alone][1]);
            QVERIFY(undone);
            QCOMPARE(a->getData(key), before);
            bool redone = false;
            sends([&] { redone = trigger(window, QStringLiteral("Redo")); }, sent[alone][2]);
            QVERIFY(redone);
            QCOMPARE(a->getData(key), value);
        }
        for (int act = 0; act < 3; ++act) {
            QVERIFY(!sent[1][act].isEmpty());
            const QString difference = trafficDifference(sent[0][act], sent[1][act]);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("%1 with further rows against alone: %2")
                                    .arg(QStringList{"the act", "its Undo", "its Redo"}.at(act), difference)));
        }
    }

    // A zone's edit synchronized over the four zones with further rows
    // selected: the keyboard receives exactly what the shown row alone
    // sends, in the same order, reads and name queries included. A further
    // row's channel messages (an All Sound Off, a controller reset, a bend
    // centre) would go to the shown zones' channels again and cut their
    // notes; its reads (a tone button's name, a phrase's name) each block
    // the window until the keyboard answers, for a name the button never
    // shows. Each row holds tones and phrases of its own, so a partner's
    // list shows numbers the shown row's does not.
    void syncedZoneEditSendsWhatTheShownRowAloneSends_data()
    {
        QTest::addColumn<QString>("name"); // the control's object name
        QTest::addColumn<int>("zone");     // its zone index
        // "#n" the text the key reads as n, or "default" (its Default).
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<int>("further"); // rows selected beside the shown one
        const auto holds = [](const char *id, const QList<int> &first) {
            QStringList lines;
            for (int row = 0; row < first.size(); ++row) {
                for (int zone = 0; zone < 4; ++zone) {
                    lines << QStringLiteral("%1:%2|%3|0=#%4")
                                 .arg(row)
                                 .arg(zone)
                                 .arg(QLatin1String(id))
                                 .arg(first.at(row) + zone * (zone == 3 ? 2 : 1));
                }
            }
            return lines;
        };
        // "row:key=#n" lines the rows' files hold.
        QTest::addColumn<QStringList>("holds");
        const QStringList tones = holds("PATCH_PART_TONE_NUM", {5, 10, 20});
        QTest::newRow("zone 1 tone 5 to 8, relative") << "toneNum" << 0 << "#8" << true << 2 << tones;
        QTest::newRow("zone 1 tone 5 to 300, absolute") << "toneNum" << 0 << "#300" << false << 2 << tones;
        QTest::newRow("zone 3 tone Default, relative") << "toneNum" << 2 << "default" << true << 2 << tones;
        const QStringList phrases = holds("PATCH_ETC_ZONE_ARPEGGIO_PHRASE_NUMBER", {400, 500, 600});
        QTest::newRow("zone 1 user phrase, relative")
            << "phraseNumCombo" << 0 << "#403" << true << 2 << phrases;
    }

    void syncedZoneEditSendsWhatTheShownRowAloneSends()
    {
        QFETCH(QString, name);
        QFETCH(int, zone);
        QFETCH(QString, edit);
        QFETCH(bool, relative);
        QFETCH(int, further);
        QFETCH(QStringList, holds);
        // The tone-kind veto asks the connected model what a tone number is.
        ModelEntry model(kov::dman::data::rk586v0110Info());
        QList<QByteArray> sent[2];
        // The shown row's data-select buttons after the edit: their labels
        // and names, as the shown row alone leaves them.
        QStringList labels[2];
        for (int run = 0; run < 2; ++run) {
            WorkspaceWindow f;
            QVERIFY(f.open(PS::Patch));
            EditorFormBase *window = f.window;
            for (const QString &line : holds) {
                f.rewriteRow(line.section(QLatin1Char(':'), 0, 0).toInt(), line.section(QLatin1Char(':'), 1).section(QLatin1Char('='), 0, 0),
                             textOf(PS::Patch, line.section(QLatin1Char(':'), 1)));
            }
            window->selectPsFile(1);
            window->selectPsFile(0);
            const int rows = run == 0 ? 0 : further;
            for (int row = 1; row <= rows; ++row)
                window->psTreeWidget()->topLevelItem(row)->setSelected(true);
            QCOMPARE(window->linkedPsData().size(), rows);
            kov::ted::data::PsDataContainer *a = window->psData();
            for (kov::ted::gui::PartsSyncButton *button : window->findChildren<kov::ted::gui::PartsSyncButton *>()) {
                button->setOnOff(true);
                button->setMode(relative ? kov::ted::gui::PartsSynchronizer::Relative
                                         : kov::ted::gui::PartsSynchronizer::Absolute);
            }
            kov::ted::gui::EditorPartsMixin *control = nullptr;
            EditorWidgetBase *owner = nullptr;
            for (EditorWidgetBase *page : window->findChildren<EditorWidgetBase *>()) {
                for (kov::ted::gui::EditorPartsMixin *c : page->partsList()) {
                    if (!control && c->isBound() && page->psData() == a && c->asWidget()->objectName() == name
                        && c->getPsBlock().value(0) == zone) {
                        control = c;
                        owner = page;
                    }
                }
            }
            QVERIFY2(control, qPrintable(name));
            const QString key = control->makePsDataKey(a);
            const QString text = edit == QLatin1String("default") ? a->defaultPsString(key)
                                                                  : textOf(PS::Patch, key + QLatin1Char('=') + edit);
            QVERIFY(a->getData(key) != text);
            const int mark = keyboardMark(*f.host);
            if (edit == QLatin1String("default"))
                owner->partsToDefault(control);
            else
                control->setValueFromString(text);
            sent[run] = keyboardTraffic(*f.host, mark);
            QCOMPARE(a->getData(key), text);
            for (QToolButton *button : window->findChildren<QToolButton *>()) {
                if (button->objectName().endsWith(QLatin1String("NumButton")))
                    labels[run] << button->objectName() + QLatin1Char(' ') + button->text();
            }
        }
        QVERIFY(!sent[0].isEmpty());
        const QString difference = trafficDifference(sent[1], sent[0]);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(!labels[0].isEmpty());
        QCOMPARE(labels[1], labels[0]);
    }

    // An act that changes further rows alone (the shown row and its
    // partners hold the value already) has its Undo and Redo send nothing:
    // no key went out, so the keyboard loaded nothing that the shown row's
    // values would have to override, and the further rows are not on it.
    void undoOfFurtherRowsAloneSendsNothing_data()
    {
        QTest::addColumn<QString>("sync"); // "", "relative" or "absolute"
        QTest::newRow("zone 1 volume Default, zones synchronized relative") << "relative";
        QTest::newRow("zone 1 volume Default, zones synchronized absolute") << "absolute";
        QTest::newRow("zone 1 volume Default, no sync") << "";
    }
    void undoOfFurtherRowsAloneSendsNothing()
    {
        QFETCH(QString, sync);
        WorkspaceWindow f;
        QVERIFY(f.open(PS::Patch));
        EditorFormBase *window = f.window;
        for (int zone = 0; zone < 4; ++zone)
            f.rewriteRow(1, QStringLiteral("%1|PATCH_PART_VOLUME|0").arg(zone), QString::number(40 + zone));
        window->selectPsFile(1);
        window->selectPsFile(0);
        window->psTreeWidget()->topLevelItem(1)->setSelected(true);
        QCOMPARE(window->linkedPsData().size(), 1);
        kov::ted::data::PsDataContainer *a = window->psData();
        kov::ted::data::PsDataContainer *b = window->linkedPsData().first();
        for (kov::ted::gui::PartsSyncButton *button : window->findChildren<kov::ted::gui::PartsSyncButton *>()) {
            button->setOnOff(!sync.isEmpty());
            button->setMode(sync == QLatin1String("relative") ? kov::ted::gui::PartsSynchronizer::Relative
                                                              : kov::ted::gui::PartsSynchronizer::Absolute);
        }
        kov::ted::gui::EditorPartsMixin *control = nullptr;
        EditorWidgetBase *owner = nullptr;
        for (EditorWidgetBase *page : window->findChildren<EditorWidgetBase *>()) {
            for (kov::ted::gui::EditorPartsMixin *c : page->partsList()) {
                if (!control && c->isBound() && page->psData() == a
                    && c->asWidget()->objectName() == QLatin1String("mixerVol") && c->getPsBlock().value(0) == 0) {
                    control = c;
                    owner = page;
                }
            }
        }
        QVERIFY(control);
        const QString key = control->makePsDataKey(a);
        const QString text = a->defaultPsString(key);
        QCOMPARE(a->getData(key), text);
        // The shown row's values, whether its file holds them or reads them
        // as defaults.
        const auto volumes = [](const kov::ted::data::PsDataContainer *set) {
            QStringList values;
            for (int zone = 0; zone < 4; ++zone)
                values << set->getData(QStringLiteral("%1|PATCH_PART_VOLUME|0").arg(zone));
            return values;
        };
        const QStringList imageA = volumes(a);
        const QMap<QString, QString> imageB = b->dumpedData();
        owner->partsToDefault(control);
        QCOMPARE(b->getData(key), text);
        const QMap<QString, QString> editedB = b->dumpedData();
        int mark = keyboardMark(*f.host);
        QVERIFY(trigger(window, QStringLiteral("Undo")));
        QCOMPARE(b->dumpedData(), imageB);
        QCOMPARE(volumes(a), imageA);
        QCOMPARE(trafficDifference(keyboardTraffic(*f.host, mark), {}), QString());
        mark = keyboardMark(*f.host);
        QVERIFY(trigger(window, QStringLiteral("Redo")));
        QCOMPARE(b->dumpedData(), editedB);
        QCOMPARE(volumes(a), imageA);
        QCOMPARE(trafficDifference(keyboardTraffic(*f.host, mark), {}), QString());
    }

    // Each row keeps its own undo history. A step of several rows stands
    // in the history of each row it edited; an Undo on the shown row gives
    // back that row's latest step, and the step's other rows with it only
    // where it is their latest too: a row edited since keeps its later
    // values, and its own Undo gives back its part later. Redo the same way.
    // Whichever row a step was made on, the row shown at its Undo or Redo
    // is the one the keyboard hears, and it ends holding what that row reads.
    void eachRowUndoesItsOwnLatestStep_data()
    {
        QTest::addColumn<int>("category");
        // "row:key=text" (text "#n": the text the key reads as n): what the
        // row's file holds; "row:key=": the file holds no such key.
        QTest::addColumn<QStringList>("holds");
        // In turn: "rows R S..." (row R shown, the rows S selected with it);
        // "[name@]key=text" the control bound to the key takes the text,
        // text "default" its Default; "click name" the page's button or
        // switch of that name is clicked; "Undo" or "Redo" from the window's
        // menu; "reads row:key=text ..." what each row holds now (see the
        // other verbs below).
        QTest::addColumn<QStringList>("steps");
        const QString pitch = QStringLiteral("0|DRUM_DRUM_INSTRUMENTS_PITCH_PITCH_KEY_CENT|0");
        const auto pitches = [&](int a, int b) {
            return QStringLiteral("reads 0:%1=%2 1:%1=%3").arg(pitch).arg(a).arg(b);
        };
        // Key 4 and fine 10, key 125 and fine 20; coarse 70 is key 6, 71 key 7.
        QTest::newRow("Drum pitch pair, the second step made on B, undone on A")
            << int(PS::Drum) << QStringList{"0:" + pitch + "=2058", "1:" + pitch + "=64020"}
            << QStringList{"rows 0 1", "dcoCoarse@" + pitch + "=70", pitches(3082, 3092), "rows 1 0",
                           "dcoCoarse@" + pitch + "=71", pitches(3594, 3604), "rows 0", "Undo",
                           pitches(3082, 3092), "Undo", pitches(2058, 64020), "Redo", pitches(3082, 3092),
                           "Redo", pitches(3594, 3604)};
        QTest::newRow("Drum pitch pair, B's own step between")
            << int(PS::Drum) << QStringList{"0:" + pitch + "=2058", "1:" + pitch + "=64020"}
            << QStringList{"rows 0 1", "dcoCoarse@" + pitch + "=70", "rows 1", "dcoCoarse@" + pitch + "=71",
                           pitches(3082, 3604), "rows 0 1", "Undo", pitches(2058, 3604), "Redo",
                           pitches(3082, 3604), "Undo", "rows 1", "Undo", pitches(2058, 3092), "Undo",
                           pitches(2058, 64020), "Redo", pitches(3082, 3092)};
        // The timbre's own wave (15) is the Default.
        const QString wave = QStringLiteral("|TONE_TONE_LFO_VIB_WAVE|0");
        const auto waves = [&](int a, int b) {
            return QStringLiteral("reads 0:%1=#%2 1:%1=#%3").arg(wave).arg(a).arg(b);
        };
        QTest::newRow("Tone LFO wave Default, then an edit on B, undone on A")
            << int(PS::Tone) << QStringList{"0:" + wave + "=#2", "1:" + wave + "=#5"}
            << QStringList{"rows 0 1", wave + "=default", waves(15, 15), "rows 1 0", wave + "=#3", waves(3, 3),
                           "rows 0", "Undo", waves(15, 15), "Undo", waves(2, 5), "Redo", waves(15, 15)};
        QTest::newRow("Tone LFO wave Default, B's own edit between")
            << int(PS::Tone) << QStringList{"0:" + wave + "=#2", "1:" + wave + "=#5"}
            << QStringList{"rows 0 1", wave + "=default", "rows 1", wave + "=#3", waves(15, 3), "rows 0 1", "Undo",
                           waves(2, 3), "rows 1", "Undo", waves(2, 15), "Undo", waves(2, 5)};
        // The damper-noise switch repeats a cutoff over the four blocks.
        const QString noise = QStringLiteral("%1|RESONATOR_DAMPERNOISE_HPF_CUTOFF|0");
        const auto noises = [&](int a, int b) {
            return QStringLiteral("reads 0:%1=%3 0:%2=%3 1:%1=%4 1:%2=%4")
                .arg(noise.arg(0), noise.arg(3))
                .arg(a)
                .arg(b);
        };
        const QStringList noiseHolds{"0:" + noise.arg(0) + "=10", "0:" + noise.arg(3) + "=10",
                                     "1:" + noise.arg(0) + "=20", "1:" + noise.arg(3) + "=20"};
        QTest::newRow("Resonator damper noise synchronized, then an edit on B, undone on A")
            << int(PS::Resonator) << noiseHolds
            << QStringList{"rows 0 1", "click DamperNoiseSync", "DN_HPFCutoff0@" + noise.arg(0) + "=30",
                           noises(30, 30), "rows 1 0", "DN_HPFCutoff0@" + noise.arg(0) + "=40", noises(40, 40),
                           "rows 0", "Undo", noises(30, 30), "Undo", noises(10, 20)};
        QTest::newRow("Resonator damper noise synchronized, B's own edit between")
            << int(PS::Resonator) << noiseHolds
            << QStringList{"rows 0 1", "click DamperNoiseSync", "DN_HPFCutoff0@" + noise.arg(0) + "=30", "rows 1",
                           "DN_HPFCutoff0@" + noise.arg(0) + "=40", noises(30, 40), "rows 0 1", "Undo",
                           noises(10, 40), "rows 1", "Undo", noises(10, 30), "Undo", noises(10, 20)};
        const QString cutoff = QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_FILTER_CUTOFF|0");
        const auto cutoffs = [&](int a, int b, int c) {
            return QStringLiteral("reads 0:%1=%2 1:%1=%3 2:%1=%4").arg(cutoff).arg(a).arg(b).arg(c);
        };
        // A set replaced whole since a step (read back from its file, copied
        // over, imported over, left by its row) takes nothing of it from
        // another row's Undo or Redo; its own row's history still holds it.
        const QString level = QStringLiteral("|TONE_TONE_LEVEL|0");
        const auto levels = [&](int a, int b) {
            return QStringLiteral("reads 0:%1=%2 1:%1=%3").arg(level).arg(a).arg(b);
        };
        const QStringList levelHolds{"0:" + level + "=10", "1:" + level + "=10", "2:" + level + "=70"};
        const QStringList levelSteps{"rows 0", level + "=20", "rows 0 1", level + "=30", levels(30, 30), "rows 0"};
        QTest::newRow("Tone level, A reset, B's Undo and Redo")
            << int(PS::Tone) << levelHolds
            << (levelSteps
                + QStringList{"Reset", levels(10, 30), "unsaved 1", "rows 1", "Undo", levels(10, 10), "unsaved 1",
                              "Redo", levels(10, 30), "unsaved 1", "rows 0", "Undo", levels(20, 10), "Redo",
                              levels(30, 30)});
        QTest::newRow("Tone level, A copied from C, B's Undo and Redo")
            << int(PS::Tone) << levelHolds
            << (levelSteps
                + QStringList{"copy 2", levels(70, 30), "rows 1", "Undo", levels(70, 10), "Redo", levels(70, 30)});
        QTest::newRow("Tone level, A imported over its own name, B's Undo")
            << int(PS::Tone) << levelHolds
            << (levelSteps + QStringList{"Save", "import @0 " + level + "=90", levels(90, 30), "rows 1", "Undo",
                                         levels(90, 10), "Redo", levels(90, 30), "rows 0", "Save",
                                         "file 0:" + level + "=90"});
        QTest::newRow("Tone level, A renamed by Create New File, B's Undo")
            << int(PS::Tone) << levelHolds
            << (levelSteps + QStringList{"create Fresh Save", "rows 1", "Undo", "unsaved 1", "Redo", "unsaved 1"});
        QTest::newRow("LayerTone cutoff of three rows, B's own edit between")
            << int(PS::LayerTone) << QStringList{"0:" + cutoff + "=50", "1:" + cutoff + "=70", "2:" + cutoff + "=120"}
            << QStringList{"rows 0 1 2", cutoff + "=55", cutoffs(55, 55, 55), "rows 1", cutoff + "=80",
                           cutoffs(55, 80, 55), "rows 0 1 2", "Undo", cutoffs(50, 80, 120), "Redo",
                           cutoffs(55, 80, 55), "Undo", "rows 1", "Undo", cutoffs(50, 55, 120), "Undo",
                           cutoffs(50, 70, 120), "Redo", cutoffs(55, 55, 55), "rows 2 0", "Undo",
                           cutoffs(50, 70, 120), "Redo", cutoffs(55, 55, 55), "rows 1", "Redo",
                           cutoffs(55, 80, 55)};
        // Two rows naming one file take each step and its Undo alike, and
        // the cutoff goes out once.
        const QString resonance = QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_FILTER_RESONANCE|0");
        const auto at = [&](const char *rows, int a, int b, int c) {
            QStringList out;
            const int values[] = {a, b, c};
            int i = 0;
            for (const QString &row : QString::fromLatin1(rows).split(QLatin1Char(' ')))
                out << QStringLiteral("%1:%2=%3").arg(row, cutoff).arg(values[i++]);
            return QStringLiteral("reads ") + out.join(QLatin1Char(' '));
        };
        QTest::newRow("LayerTone, one file in rows 1 and 2")
            << int(PS::LayerTone) << QStringList{"0:" + cutoff + "=50", "1:" + cutoff + "=70"}
            << QStringList{"rows 2", "import 1", "rows 0 1 2", cutoff + "=55", at("0 1 2", 55, 55, 55),
                           "rows 0 1 2", "Undo", at("0 1 2", 50, 70, 70), "rows 1 0 2", resonance + "=99", at("1 2", 70, 70, 0),
                           "rows 0 2", cutoff + "=55", "rows 1", "Undo", at("1 2", 70, 70, 0), "Save",
                           "file 2:" + cutoff + "=70"};
        // The shown row's keys go out on its Undo and Redo, whatever the
        // row the step was made on sent.
        QTest::newRow("LayerTone cutoff Default made on B, A's Undo and Redo")
            << int(PS::LayerTone) << QStringList{"0:" + cutoff + "=50", "1:" + cutoff + "=127"}
            << QStringList{"rows 1 0", cutoff + "=default", at("0 1", 127, 127, 0), "rows 0", "Undo",
                           at("0", 50, 0, 0), "Redo", at("0", 127, 0, 0)};
        // A Default made on a row that reads the key as its default (its file
        // holds none) changes the further row alone: shown later, that row's
        // Undo and Redo send what they change in its own set.
        const QString octave = QStringLiteral("|SPEC_OCTAVE_SHIFT|0");
        const auto octaves = [&](int a, int b) {
            return QStringLiteral("reads 0:%1=#%2 1:%1=#%3").arg(octave).arg(a).arg(b);
        };
        QTest::newRow("Spec octave Default made on A reading its default, B's Undo and Redo")
            << int(PS::Spec) << QStringList{"0:" + octave + "=", "1:" + octave + "=#67"}
            << QStringList{"rows 0 1", octave + "=default", octaves(64, 64), "rows 1", "Undo", octaves(64, 67),
                           "Redo", octaves(64, 64), "Undo", octaves(64, 67)};
        // The Default shows the default on A's control for a moment without
        // keeping it: A's set still lacks the key, and its Redo adds none.
        QTest::newRow("Spec octave Default made on A reading its default, A's Undo and Redo")
            << int(PS::Spec) << QStringList{"0:" + octave + "=", "1:" + octave + "=#67"}
            << QStringList{"rows 0 1", octave + "=default", octaves(64, 64), "lacks 0:" + octave, "Undo",
                           octaves(64, 67), "Redo", octaves(64, 64), "lacks 0:" + octave, "unsaved 1"};
        // B's high end stays at its own low end, where it reads already: B
        // takes no write, and its file no key it lacked.
        const QString low = QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_FILTER_KEY_FOLLOW_BASE|0");
        const QString high = QStringLiteral("0|LAYERTONE_LAYERTONE_OSC_ADDITIONAL_FILTER_HIGH_KEY_FOLLOW_BASE|0");
        QTest::newRow("LayerTone filter key follow high end lowered on A, B's high end where it reads")
            << int(PS::LayerTone) << QStringList{"0:" + low + "=#60", "0:" + high + "=#72", "1:" + low + "=#60", "1:" + high + "="}
            << QStringList{"rows 0 1", high + "=Eb-1", "lacks 1:" + high, "reads 1:" + high + "=#60", "Undo",
                           "reads 0:" + high + "=#72", "lacks 1:" + high, "Redo", "lacks 1:" + high};
    }
    void eachRowUndoesItsOwnLatestStep()
    {
        QFETCH(int, category);
        QFETCH(QStringList, holds);
        QFETCH(QStringList, steps);
        const auto cat = PS::Category(category);
        WorkspaceWindow f;
        QVERIFY(f.open(cat));
        EditorFormBase *window = f.window;
        // A row's name as it stands: Import and Create New File rename one.
        QStringList names = rowNames(window);
        for (const QString &line : holds) {
            const QString keyed = line.section(QLatin1Char(':'), 1);
            f.rewriteRow(line.section(QLatin1Char(':'), 0, 0).toInt(), keyed.section(QLatin1Char('='), 0, 0),
                         keyed.endsWith(QLatin1Char('=')) ? QString() : textOf(cat, keyed));
        }
        window->selectPsFile(1);
        window->selectPsFile(0);
        // What a row holds now, shown, selected or neither: an unselected
        // row's unsaved edits are read as the window reads the row.
        const auto rowHolds = [&](int row, const QString &key) {
            const QString name = names.at(row);
            if (window->getCurrentPsName() == name)
                return window->psData()->getData(key);
            for (kov::ted::data::PsDataContainer *set : window->linkedPsData()) {
                if (set->name() == name)
                    return set->getData(key);
            }
            kov::ted::data::PsDataContainer read(cat);
            read.unlock();
            bool loaded = false;
            QMetaObject::invokeMethod(window, "loadPsFile", Qt::DirectConnection, Q_RETURN_ARG(bool, loaded),
                                      Q_ARG(QString, name), Q_ARG(kov::ted::data::PsDataContainer *, &read));
            return loaded ? read.getData(key) : QStringLiteral("<unread>");
        };
        QSet<QString> keys;
        for (qsizetype at = 0; at < steps.size(); ++at) {
            const QString &step = steps.at(at);
            const QString done = QStringLiteral("after: ") + steps.mid(0, at + 1).join(QStringLiteral(" / "));
            if (step.startsWith(QLatin1String("rows "))) {
                const QStringList rows = step.mid(5).split(QLatin1Char(' '));
                window->selectPsFile(rows.first().toInt());
                for (const QString &row : rows.mid(1))
                    window->psTreeWidget()->topLevelItem(row.toInt())->setSelected(true);
                QCOMPARE(window->getCurrentPsName(), names.at(rows.first().toInt()));
                // Rows that name one file share one set.
                QSet<QString> further;
                for (const QString &row : rows.mid(1))
                    further.insert(names.at(row.toInt()));
                further.remove(names.at(rows.first().toInt()));
                QCOMPARE(window->linkedPsData().size(), further.size());
            } else if (step.startsWith(QLatin1String("click "))) {
                auto *button = window->widget()->findChild<QAbstractButton *>(step.mid(6));
                QVERIFY2(button, qPrintable(step));
                button->click();
            } else if (step == QLatin1String("Reset") || step == QLatin1String("Save")) {
                QVERIFY2(trigger(window, step == QLatin1String("Reset") ? QStringLiteral("Reset Current Data")
                                                                           : QStringLiteral("Save Overwrite")),
                         qPrintable(done));
            } else if (step.startsWith(QLatin1String("copy "))) {
                // "copy R": the shown row takes row R's file.
                f.answers.file(f.setPath(cat, names.at(step.mid(5).toInt())));
                QVERIFY2(trigger(window, QStringLiteral("Copy From Existing File")), qPrintable(done));
            } else if (step.startsWith(QLatin1String("import ")) || step.startsWith(QLatin1String("create "))) {
                // "import NAME key=text": a file of that name from outside
                // the data folder; "import R": row R's own file, so that two
                // rows name it. "create NAME [Save|Discard]": a new file, the
                // answer given where the row's old name keeps unsaved edits.
                const QStringList words = step.split(QLatin1Char(' '));
                const bool import = words.first() == QLatin1String("import");
                bool isRow = false;
                const int row = words.at(1).toInt(&isRow);
                if (import && isRow) {
                    f.answers.file(f.setPath(cat, names.at(row)));
                } else if (import) {
                    kov::ted::data::PsDataContainer outside(cat);
                    const QString keyed = words.value(2);
                    const QString name = words.at(1).startsWith(QLatin1Char('@'))
                        ? names.at(words.at(1).mid(1).toInt())
                        : words.at(1);
                    // A saved set of the name is replaced when the user says so.
                    f.answers.box(QMessageBox::Yes);
                    outside.setDumpedData({{keyed.section(QLatin1Char('='), 0, 0), textOf(cat, keyed)}});
                    const QString path = f.path(QStringLiteral("elsewhere/")
                                                + kov::ted::data::PsDataContainer::baseNameToFileName(cat, name));
                    QDir().mkpath(QFileInfo(path).absolutePath());
                    outside.save(path);
                    f.answers.file(path);
                } else {
                    f.answers.text(words.at(1));
                    if (words.size() > 2)
                        f.answers.box(words.at(2) == QLatin1String("Save") ? QMessageBox::Save : QMessageBox::Discard);
                }
                QVERIFY2(trigger(window, import ? QStringLiteral("Import Existing File")
                                                : QStringLiteral("Create New File")),
                         qPrintable(done));
                // The question about the row's old name was asked and answered.
                f.answers.clear();
                names = rowNames(window);
            } else if (step.startsWith(QLatin1String("unsaved"))) {
                // "unsaved R S...": the rows marked unsaved.
                QCoreApplication::processEvents();
                QList<int> rows;
                for (const QString &row : step.mid(7).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    rows.append(row.toInt());
                QVERIFY2(yellowRows(window) == rows, qPrintable(done));
                // Nor does the buffer keep the edits of a name no row shows.
                QStringList buffered;
                for (int row : std::as_const(rows)) {
                    if (!buffered.contains(names.at(row)))
                        buffered.append(names.at(row));
                }
                QStringList unsaved = window->unsavedFileList();
                unsaved.sort();
                buffered.sort();
                QVERIFY2(unsaved == buffered, qPrintable(unsaved.join(QLatin1Char(' ')) + QStringLiteral(", ") + done));
            } else if (step.startsWith(QLatin1String("file "))) {
                // "file R:key=text": what row R's file holds.
                const QString keyed = step.mid(5).section(QLatin1Char(':'), 1);
                kov::ted::data::PsDataContainer stored(cat);
                stored.load(f.setPath(cat, names.at(step.mid(5).section(QLatin1Char(':'), 0, 0).toInt())), QString(),
                            PS::Preset, 0);
                QVERIFY2(stored.getData(keyed.section(QLatin1Char('='), 0, 0)) == textOf(cat, keyed),
                         qPrintable(QStringLiteral("the file holds %1, %2")
                                        .arg(stored.getData(keyed.section(QLatin1Char('='), 0, 0)), done)));
            } else if (step == QLatin1String("Undo") || step == QLatin1String("Redo")) {
                f.host->clear();
                QVERIFY2(trigger(window, step), qPrintable(done));
                // The keyboard holds what the shown row reads, and hears
                // nothing for another row.
                kov::ted::data::PsDataContainer *shown = window->psData();
                QVERIFY(f.host->flush());
                for (const QString &key : std::as_const(keys)) {
                    unsigned int id = 0;
                    QVector<unsigned short> block;
                    unsigned int index = 0;
                    QVERIFY(shown->extractPsInfoFromKey(key, id, block, index));
                    QVERIFY2(f.host->keyboardValue(cat, shown->memType(), shown->m_areaNumber, int(id), block,
                                                   int(index))
                                 == shown->getDataAsPsValue(key),
                             qPrintable(QStringLiteral("the keyboard holds other than the shown row in %1, %2")
                                            .arg(key, done)));
                }
                // (The Tone window mirrors the shown row's messages to the
                // first Work tone.) No value goes out twice.
                QSet<QString> heard;
                for (const auto &m : f.host->messages()) {
                    if (m.category == int(cat) && m.memType == int(shown->memType()))
                        QVERIFY2(m.number == shown->m_areaNumber,
                                 qPrintable(QStringLiteral("sent to another row, ") + done));
                    QString value = QStringLiteral("%1 %2 %3 %4 %5").arg(m.category).arg(m.memType).arg(m.number).arg(m.id).arg(m.element);
                    for (unsigned short b : m.block)
                        value += QLatin1Char(' ') + QString::number(b);
                    QVERIFY2(!heard.contains(value), qPrintable(QStringLiteral("sent twice: %1, %2").arg(value, done)));
                    heard.insert(value);
                }
            } else if (step.startsWith(QLatin1String("lacks "))) {
                // "lacks R:key": row R's set holds no such key (it reads
                // the default, and its file leaves the key out).
                const QString name = names.at(step.mid(6).section(QLatin1Char(':'), 0, 0).toInt());
                const QString key = step.mid(6).section(QLatin1Char(':'), 1);
                kov::ted::data::PsDataContainer *set = window->getCurrentPsName() == name ? window->psData() : nullptr;
                for (kov::ted::data::PsDataContainer *further : window->linkedPsData()) {
                    if (!set && further->name() == name)
                        set = further;
                }
                QVERIFY2(set, qPrintable(done));
                QVERIFY2(!set->existData(key), qPrintable(QStringLiteral("the set holds %1, %2").arg(set->getData(key), done)));
            } else if (step.startsWith(QLatin1String("reads "))) {
                for (const QString &read : step.mid(6).split(QLatin1Char(' '))) {
                    const int row = read.section(QLatin1Char(':'), 0, 0).toInt();
                    const QString keyed = read.section(QLatin1Char(':'), 1);
                    const QString key = keyed.section(QLatin1Char('='), 0, 0);
                    const QString got = rowHolds(row, key);
                    const QString want = textOf(cat, keyed);
                    QVERIFY2(got == want, qPrintable(QStringLiteral("row %1 holds %2 (%3) in %4, %5")
                                                          .arg(row)
                                                          .arg(got, want, key, done)));
                }
            } else {
                const QString target = step.section(QLatin1Char('='), 0, 0);
                const QString name =
                    target.contains(QLatin1Char('@')) ? target.section(QLatin1Char('@'), 0, 0) : QString();
                const QString key = target.section(QLatin1Char('@'), -1);
                kov::ted::data::PsDataContainer *a = window->psData();
                kov::ted::gui::EditorPartsMixin *control = nullptr;
                EditorWidgetBase *owner = nullptr;
                for (EditorWidgetBase *page : window->findChildren<EditorWidgetBase *>()) {
                    for (kov::ted::gui::EditorPartsMixin *c : page->partsList()) {
                        if (!control && c->isBound() && page->psData() == a && c->makePsDataKey(a) == key
                            && (name.isEmpty() || c->asWidget()->objectName() == name)) {
                            control = c;
                            owner = page;
                        }
                    }
                }
                QVERIFY2(control, qPrintable(step));
                keys.insert(key);
                const QString text = textOf(cat, key + QLatin1Char('=') + step.section(QLatin1Char('='), 1));
                if (text == QLatin1String("default"))
                    owner->partsToDefault(control);
                else
                    control->setValueFromString(text);
            }
            QCoreApplication::processEvents();
        }
        QVERIFY(f.answers.boxes().isEmpty());
    }

    // A fader's strip or a dial held on row A, dragged, and still held when
    // the row switches to B: what the drag sent is A's one step (a fader's
    // position still waiting for the trailing pause goes nowhere), and the
    // release writes nothing into B, whatever B holds (its own value, none,
    // a value past the control's range): B stays saved and gets no step.
    void pressHeldAcrossTheRowSwitch_data()
    {
        QTest::addColumn<QString>("kind");   // "fader" or "dial", of range 0..127
        QTest::addColumn<QString>("holdsB"); // "own", "none", "damaged"
        QTest::addColumn<bool>("waiting");   // a fader's last position waits for the pause
        QTest::newRow("fader, B holds its own") << "fader" << "own" << false;
        QTest::newRow("fader, B holds none") << "fader" << "none" << false;
        QTest::newRow("fader, B holds a value past the range") << "fader" << "damaged" << false;
        QTest::newRow("fader, B holds none, the last position waiting") << "fader" << "none" << true;
        QTest::newRow("dial, B holds a value past the range") << "dial" << "damaged" << false;
    }
    void pressHeldAcrossTheRowSwitch()
    {
        QFETCH(QString, kind);
        QFETCH(QString, holdsB);
        QFETCH(bool, waiting);
        const auto cat = PS::Tone;
        WorkspaceWindow f;
        QVERIFY(f.open(cat));
        EditorFormBase *window = f.window;
        kov::ted::data::PsDataContainer *a = window->psData();
        kov::ted::gui::EditorPartsMixin *control = nullptr;
        for (kov::ted::gui::EditorPartsMixin *c : window->widget()->allPartsList()) {
            QWidget *w = c->asWidget();
            if (!c->isBound() || !c->ownerEditor || c->ownerEditor->psData() != a || !w->isEnabled())
                continue;
            auto *fader = qobject_cast<kov::ted::gui::SimpleFader *>(w);
            auto *dial = qobject_cast<QAbstractSlider *>(w);
            if (kind == QLatin1String("fader") ? fader && fader->m_minimum == 0 && fader->m_maximum == 127
                                               : dial && dial->minimum() == 0 && dial->maximum() == 127) {
                control = c;
                break;
            }
        }
        QVERIFY2(control, qPrintable(QStringLiteral("no %1 of range 0..127 on the page").arg(kind)));
        const QString key = control->makePsDataKey(a);
        const QStringList names = rowNames(window);
        const QString valueB = holdsB == QLatin1String("own")       ? QStringLiteral("20")
                               : holdsB == QLatin1String("damaged") ? QStringLiteral("200")
                                                                    : QString();
        f.rewriteRow(0, key, QStringLiteral("10"));
        f.rewriteRow(1, key, valueB);
        window->selectPsFile(1);
        window->selectPsFile(0);
        const QMap<QString, QString> imageA = a->dumpedData();
        QCOMPARE(imageA.value(key), QStringLiteral("10"));

        std::unique_ptr<kov::test::HeldFader> heldFader;
        auto *dial = qobject_cast<QAbstractSlider *>(control->asWidget());
        if (dial) {
            dial->setSliderDown(true);
            while (dial->value() != 30)
                dial->setValue(dial->value() + 1);
        } else {
            heldFader = std::make_unique<kov::test::HeldFader>(
                static_cast<kov::ted::gui::SimpleFader *>(control->asWidget()));
            heldFader->moveTo(QStringLiteral("30"));
            if (waiting)
                heldFader->moveTo(QStringLiteral("35"), false);
        }
        QCOMPARE(a->getData(key), QStringLiteral("30"));
        QVERIFY(trigger(window, QStringLiteral("Set Editing Ps File Down")));
        QCOMPARE(window->getCurrentPsName(), names.at(1));
        const QMap<QString, QString> imageB = a->dumpedData();
        QCOMPARE(imageB.value(key), valueB);
        const int stepsB = window->widget()->getCurrentUndoBuffer()->count();
        if (dial)
            dial->setSliderDown(false);
        else
            heldFader->release();
        QCoreApplication::processEvents();
        QCOMPARE(a->dumpedData(), imageB);
        QCOMPARE(window->widget()->getCurrentUndoBuffer()->count(), stepsB);
        QCOMPARE(yellowRows(window), QList<int>{0});

        // Back on the row it was made on, the drag is one step.
        window->selectPsFile(0);
        QCOMPARE(a->getData(key), QStringLiteral("30"));
        QVERIFY(trigger(window, QStringLiteral("Undo")));
        QCOMPARE(a->dumpedData(), imageA);
        QVERIFY(trigger(window, QStringLiteral("Redo")));
        QCOMPARE(a->getData(key), QStringLiteral("30"));
        QVERIFY(f.answers.boxes().isEmpty());
    }

    // Every window on the workspace as the tool writes it, read through its
    // settings files as the developer host reads them: every list a page
    // fills from a list file has its items, and every stored value finds its
    // item, so no page logs a value it cannot show.
    void everyPageShowsItsLists_data() { unchangedSetSavesTheSameFile_data(); }
    void everyPageShowsItsLists()
    {
        QFETCH(int, category);
        ShellFixture f;
        const QString ini = DevWorkspace::write(f.dir.path());
        QVERIFY(!ini.isEmpty());
        kov::ted::data::Settings files(ini, true);
        kov::ted::data::Settings::s_current = &files;
        for (const char *key : {"LfoWaveListPath", "TableListPath", "StretchTuneListPath"})
            QVERIFY2(QFileInfo::exists(files.text(QLatin1String(key))), key);

        const MessageLog log;
        DevHostWindow host;
        EditorFormBase *window = host.openWindow(PS::Category(category));
        QVERIFY(window);
        QStringList failed = log.containing(QStringLiteral("Failed to Set Value"));
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
        for (QComboBox *combo : window->findChildren<QComboBox *>())
            QVERIFY2(combo->findText(QStringLiteral("/ERROR")) < 0, qPrintable(combo->objectName()));
    }

    // The file list's column titles show whole over the few rows of the
    // workspace's list, where room for the numbers alone is narrow.
    void fileListTitlesShowWhole_data() { unchangedSetSavesTheSameFile_data(); }
    void fileListTitlesShowWhole()
    {
        QFETCH(int, category);
        WorkspaceWindow f;
        QVERIFY(f.open(PS::Category(category)));
        EditorFormBase *window = f.window;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kov::test::kEventWaitMs));
        auto *list = window->psTreeWidget();
        QCOMPARE(list->headerItem()->text(0), QStringLiteral("No"));
        const QStringList cut = kov::test::clippedTexts(list);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // The host's set-up gives the pages the keyboard model they name tones
    // by: the Patch window's zones label their tones and the tone selector
    // lists the model's tones.
    void hostSetUpNamesTheZonesTones()
    {
        const ModelEntry model(nullptr);
        DevHostWindow::setUpPages();
        WorkspaceWindow f;
        QVERIFY(f.open(PS::Patch));
        const QList<PatchZoneUnitWidget *> zones = f.window->findChildren<PatchZoneUnitWidget *>();
        QCOMPARE(zones.size(), 4);
        for (PatchZoneUnitWidget *zone : zones)
            QVERIFY2(!zone->toneButtonText().section(QLatin1Char('\n'), 0, 0).isEmpty(), qPrintable(zone->toneButtonText()));
        kov::ped::gui::EditDataSelector selector;
        selector.setupForToneAreaSelection(3);
        const kov::ped::gui::EditDataSelector::Data presetTones{0, PS::Melody, 0, QString()};
        selector.setState(&presetTones);
        auto *list = selector.findChild<QTreeWidget *>(QStringLiteral("dataList"));
        QVERIFY(list);
        QVERIFY(list->topLevelItemCount() > 0);
        QVERIFY(!list->topLevelItem(0)->text(2).isEmpty());
    }

    // A row's file may hold a value a list names no item for (a number
    // past its items, as another program's file may hold it): shown after a
    // row whose value the list names, every list-like control (list box,
    // radio group) shows none of its items, neither the one it showed nor
    // its last, and the row keeps its value.
    void listsShowNoItemForAValuePastThem_data() { unchangedSetSavesTheSameFile_data(); }
    void listsShowNoItemForAValuePastThem()
    {
        QFETCH(int, category);
        const auto cat = PS::Category(category);
        WorkspaceWindow f;
        QVERIFY(f.open(cat));
        EditorFormBase *window = f.window;
        struct ListControl {
            kov::ted::gui::EditorPartsMixin *control;
            QComboBox *box;
            kov::RadioGroup *group;
        };
        const auto lists = [&]() {
            QList<ListControl> out;
            for (EditorWidgetBase *page : window->findChildren<EditorWidgetBase *>()) {
                if (page->psData() != window->psData())
                    continue;
                for (kov::ted::gui::EditorPartsMixin *c : page->partsList()) {
                    auto *box = qobject_cast<QComboBox *>(c->asWidget());
                    auto *group = qobject_cast<kov::RadioGroup *>(c->asWidget());
                    if (c->isBound() && (box || group))
                        out.append({c, box, group});
                }
            }
            return out;
        };
        const auto names = [](const ListControl &l, const QString &text) {
            return l.box ? l.box->findText(text) >= 0 : l.group->indexOf(text) >= 0;
        };
        const auto itemText = [](const ListControl &l, int i) { return l.box ? l.box->itemText(i) : l.group->text(i); };
        // B's file takes a value past each list's items where the
        // parameter's range goes on past them.
        window->selectPsFile(1);
        kov::ted::data::PsDataContainer *set = window->psData();
        QMap<QString, QString> past;
        for (const ListControl &l : lists()) {
            const QString key = l.control->makePsDataKey(set);
            kov::ted::data::PsDataSpecifier spec;
            const int count = l.box ? l.box->count() : l.group->count();
            if (count == 0 || past.contains(key) || !set->extractPsInfoFromKey(key, spec))
                continue;
            unsigned int listed = 0;
            for (int i = 0; i < count; ++i)
                listed = qMax(listed, set->stringToPsValue(itemText(l, i), key));
            const quint32 maximum = PsGetParameterAttrib(cat, spec.id).maximum;
            for (quint32 v = listed + 1; v <= maximum && v <= listed + 64; ++v) {
                const QString text = set->psValueToString(cat, key, v);
                if (!names(l, text)) {
                    past.insert(key, text);
                    break;
                }
            }
        }
        if (past.isEmpty())
            QSKIP("no list of the window has a value past its items");
        for (auto it = past.constBegin(); it != past.constEnd(); ++it)
            f.rewriteRow(1, it.key(), it.value());
        window->selectPsFile(0);
        window->selectPsFile(1);
        QCoreApplication::processEvents();
        set = window->psData();
        int checked = 0;
        for (const ListControl &l : lists()) {
            const QString key = l.control->makePsDataKey(set);
            const QString held = set->getData(key);
            // A page may show another item for the value (a wave past the
            // list shows the wave of the split its oscillator plays).
            if (!past.contains(key) || names(l, l.control->ownerEditor->textOf(l.control, *set)))
                continue;
            ++checked;
            QCOMPARE(held, past.value(key));
            const int shown = l.box ? l.box->currentIndex() : l.group->currentIndex();
            QVERIFY2(shown == -1, qPrintable(QStringLiteral("%1 (%2) holds %3, shows %4")
                                                 .arg(l.control->asWidget()->objectName(), key, held, itemText(l, shown))));
        }
        QVERIFY(checked > 0);
        QVERIFY(window->unsavedFileList().isEmpty());
    }

    void categoriesWithoutWindow_data()
    {
        QTest::addColumn<int>("category");
        for (PS::Category c : {PS::Setup, PS::WaveData, PS::Dsp, PS::Keyscanner, PS::ScaleTune, PS::SMF,
                               PS::ArpeggioDir, PS::PhraseDir, PS::SongDir, PS::LcdController})
            QTest::newRow(qPrintable(PS::PsUtility::categoryInfo(c).name)) << int(c);
    }
    void categoriesWithoutWindow()
    {
        QFETCH(int, category);
        QVERIFY(!kov::ted::gui::categoryWindow(PS::Category(category)));
        QCOMPARE(DevHostWindow::categoryOfName(PS::PsUtility::categoryInfo(PS::Category(category)).name),
                 PS::CategoryNone);
        DevHostWindow host;
        QVERIFY(!host.openWindow(PS::Category(category)));
    }

    void hostListsTheWindows()
    {
        ShellFixture f;
        DevHostWindow host;
        QCOMPARE(host.windowList()->count(), 18);
        QCOMPARE(host.windowList()->item(2)->text(), QStringLiteral("Tone Editor"));
        QCOMPARE(DevHostWindow::categoryOfName(QStringLiteral("tone")), PS::Tone);
        // A page's request for another editor opens it at the named set.
        QVERIFY(!DevWorkspace::write(f.dir.path()).isEmpty());
        DevWorkspace::applyTo(f.settings);
        EditorFormBase *patch = host.openWindow(PS::Patch);
        const QString wanted = DevWorkspace::presetNames(PS::Tone).at(1);
        Q_EMIT patch->widget()->otherEditorRequired(int(PS::Tone), wanted);
        EditorFormBase *tone = host.window(PS::Tone);
        QVERIFY(tone);
        QCOMPARE(tone->getCurrentPsName(), wanted);
    }

    // Closing the host quits the tools: two windows (of quickly built
    // pages), each with its first row edited (or none), ask in the
    // unsaved-files dialog with every set checked. OK saves the checked sets
    // and closes every window, the test panel and the windows a page opens
    // too; Cancel, or a checked set that cannot be saved, keeps the host and
    // the windows open with their unsaved sets.
    void quitAsksAboutUnsavedSets_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("quits");
        QTest::addColumn<bool>("firstSaved");
        QTest::addColumn<bool>("secondSaved");
        QTest::addColumn<bool>("others"); // the test panel and a page's own window shown too
        QTest::newRow("nothing unsaved quits at once") << false << "" << true << false << false << false;
        QTest::newRow("the test panel and a page's window close with the host")
            << false << "" << true << false << false << true;
        QTest::newRow("OK saves every set") << true << "ok" << true << true << true << false;
        QTest::newRow("an unchecked set is not saved") << true << "uncheck the first" << true << false << true
                                                        << false;
        QTest::newRow("cancel keeps the program open") << true << "cancel" << false << false << false << false;
        QTest::newRow("a set that cannot be saved keeps it open") << true << "first unwritable" << false << false
                                                                   << true << false;
        // Each set file holds one value: a save cut by the disk would show.
        QTest::newRow("a full disk keeps it open") << true << "full disk" << false << false << false << false;
        QTest::newRow("a nearly full disk keeps it open") << true << "nearly full disk" << false << false << false
                                                          << false;
    }
    void quitAsksAboutUnsavedSets()
    {
        QFETCH(bool, edited);
        QFETCH(QString, answer);
        QFETCH(bool, quits);
        QFETCH(bool, firstSaved);
        QFETCH(bool, secondSaved);
        QFETCH(bool, others);
        const int room = answer == QLatin1String("full disk") ? 0 : answer == QLatin1String("nearly full disk") ? 8 : -1;
        ShellFixture f;
        const QList<PS::Category> categories{PS::Melody, PS::StretchTune};
        // One row each, holding an empty set (or one value).
        for (PS::Category cat : categories) {
            f.setUp(cat, 1);
            const QString name = PS::PsUtility::categoryInfo(cat).name;
            f.writeText(QStringLiteral("List/Preset") + name + QStringLiteral(".lst"), {name + QStringLiteral("A")});
            QStringList lines;
            if (room >= 0)
                lines.append(kov::ted::data::PsAllParameterHandler::makeAllKeyList(cat).first() + QStringLiteral("\t1"));
            f.writeText(QStringLiteral("Data/") + kov::ted::data::PsDataContainer::baseNameToFileName(
                                                      cat, name + QStringLiteral("A")),
                        lines);
        }
        DevHostWindow host;
        host.show();
        struct Opened {
            EditorFormBase *window;
            QString name;
            QString file;
            QByteArray bytes;
            QString key;
            QString value;
        };
        QList<Opened> opened;
        for (PS::Category cat : categories) {
            EditorFormBase *window = host.openWindow(cat);
            QVERIFY(window);
            Opened o{window, window->getCurrentPsName(), {}, {}, {}, {}};
            o.file = f.setPath(cat, o.name);
            o.bytes = fileBytes(o.file);
            o.key = kov::ted::data::PsAllParameterHandler::makeAllKeyList(cat).first();
            o.value = window->psData()->getData(o.key) == QLatin1String("1") ? QStringLiteral("2")
                                                                            : QStringLiteral("1");
            if (edited) {
                window->psData()->setData(o.key, o.value);
                QCOMPARE(window->unsavedFileList(), QStringList{o.name});
            }
            opened.append(o);
        }
        if (answer == QLatin1String("first unwritable")) {
            QVERIFY(QFile::remove(opened.at(0).file));
            QVERIFY(QDir().mkpath(opened.at(0).file));
        }
        QStringList listed;
        QList<bool> checkedAtFirst;
        if (!answer.isEmpty()) {
            f.answers.dialog([&](QDialog &dialog) {
                auto *form = qobject_cast<kov::ted::gui::UnsavedFileCheckForm *>(&dialog);
                QVERIFY(form);
                for (QCheckBox *box : form->checkBoxes()) {
                    listed.append(box->text());
                    checkedAtFirst.append(box->isChecked());
                }
                if (answer == QLatin1String("uncheck the first"))
                    form->checkBoxes().at(0)->setChecked(false);
                DialogAnswers::click(dialog, answer == QLatin1String("cancel") ? QDialogButtonBox::Cancel
                                                                              : QDialogButtonBox::Ok);
            });
        }

        // A page's own windows (envelopes, monitors) are its children made
        // windows, as this one.
        QWidget *pageWindow = others ? new QWidget(opened.at(0).window->widget(), Qt::Window) : nullptr;
        if (others) {
            host.showTestPanel();
            pageWindow->show();
        }
        {
            // The edits reach their temporary files before the disk fills.
            std::optional<FileSizeLimit> disk;
            if (room >= 0) {
                QCoreApplication::processEvents();
                disk.emplace(rlim_t(room));
            }
            QCOMPARE(host.close(), quits);
        }
        if (others) {
            QCOMPARE(GeneralController::instance()->isVisible(), !quits);
            QCOMPARE(pageWindow->isVisible(), !quits);
        }
        QCOMPARE(f.answers.dialogCount(), edited ? 1 : 0);
        if (edited) {
            QCOMPARE(listed, (QStringList{opened.at(0).name + QStringLiteral(".melody"),
                                          opened.at(1).name + QStringLiteral(".stretchtune")}));
            QCOMPARE(checkedAtFirst, (QList<bool>{true, true}));
        }
        QCOMPARE(host.isVisible(), !quits);
        const QList<bool> saved{firstSaved, secondSaved};
        for (int i = 0; i < opened.size(); ++i) {
            const Opened &o = opened.at(i);
            QCOMPARE(o.window->isVisible(), !quits);
            // A set not saved keeps its edits in its window.
            QCOMPARE(o.window->unsavedFileList(), edited && !saved.at(i) ? QStringList{o.name} : QStringList{});
            if (saved.at(i)) {
                kov::ted::data::PsDataContainer stored(o.window->category());
                stored.load(o.file, o.name, PS::Preset, 0);
                QCOMPARE(stored.getData(o.key), o.value);
            } else if (i == 1 || answer != QLatin1String("first unwritable")) {
                QCOMPARE(fileBytes(o.file), o.bytes);
            }
        }
        QStringList boxes;
        if (answer == QLatin1String("first unwritable") || room >= 0)
            boxes.append(opened.at(0).name + QStringLiteral(" cannot be saved."));
        if (room >= 0)
            boxes.append(opened.at(1).name + QStringLiteral(" cannot be saved."));
        QCOMPARE(f.answers.boxTexts(), boxes);
    }
};

KOV_FAMILY_TEST(TestCategoryWindows)
#include "tst_categorywindows.moc"
