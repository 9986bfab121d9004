// Every category window's edits with two rows selected, walked from the
// windows' own controls and buttons: an edit made with row A current and
// row B selected leaves B as the same edit leaves B shown alone, leaves A
// as the edit leaves A alone, goes to the keyboard as A alone sends it, and
// one Undo gives both rows back.
#include "tests/developer/shell/ShellFixture.h"
#include "tests/developer/shell/ShellHelpers.h"
#include "tests/support/FamilyTest.h"
#include "tests/support/TestShard.h"
#include "toneeditor/gui/developer/shell/CategoryWindows.h"
#include "toneeditor/gui/framework/EditorPartsLineEdit.h"
#include "tools/devhost/DevHostWindow.h"
#include "tools/devworkspace/DevWorkspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace kov::test;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::CategoryWindow;
using kov::ted::gui::EditorFormBase;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::EditorWidgetBase;
using kov::tools::DevHostWindow;
using kov::tools::DevWorkspace;
namespace PS = kov::dman::sysex::PS;
using Data = QMap<QString, QString>;

namespace {

// The sanitizer build runs some five to ten times slower: there every window
// is still walked, with one edit a control and every third control's Default.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The page's buttons the sweep does not click, each with why.
const QHash<QString, QString> &deniedButtons()
{
    static const QHash<QString, QString> denied{
        {QStringLiteral("openButton"), QStringLiteral("loads a monitor's values from a file")},
        {QStringLiteral("saveButton"), QStringLiteral("saves a monitor's values to a file")},
        {QStringLiteral("verifyButton"), QStringLiteral("compares the keyboard's memory with a file, writes no set")},
        {QStringLiteral("dspRamMonitorButton"), QStringLiteral("opens the DSP RAM monitor window")},
        {QStringLiteral("resoRamMonitorButton"), QStringLiteral("opens the resonator RAM monitor window")},
        {QStringLiteral("phraseButton"), QStringLiteral("opens the phrase selection dialog")},
        {QStringLiteral("arpNumButton"), QStringLiteral("opens the arpeggio selection dialog")},
        {QStringLiteral("phraseNumButton"), QStringLiteral("opens the phrase selection dialog")},
        {QStringLiteral("toneNumButton"), QStringLiteral("opens the tone selection dialog")},
    };
    return denied;
}

// A bound control of the window's own set, as the user reaches it: enabled,
// not hidden, not the page's hidden helper.
bool sweptControl(const EditorFormBase *window, EditorPartsMixin *c)
{
    QWidget *w = c->asWidget();
    return c->isBound() && c->ownerEditor && c->ownerEditor->psData() == window->psData() && w->isEnabled()
        && !w->isHidden() && QLatin1String(w->metaObject()->className()) != QLatin1String("kov::ted::gui::EditorPartsHidden");
}

// Names one control the same way in each window: its key, its object name
// and which of the controls of that name and key it is.
struct ControlId {
    QString key;
    QString name;
    QString className;
    int occurrence = 0;
    QString text() const
    {
        return QStringLiteral("%1 (%2) %3").arg(name.isEmpty() ? QStringLiteral("<unnamed>") : name,
                                                className.section(QLatin1String("::"), -1), key);
    }
};

QList<QPair<ControlId, EditorPartsMixin *>> sweptControls(const EditorFormBase *window)
{
    QList<QPair<ControlId, EditorPartsMixin *>> list;
    QHash<QString, int> seen;
    for (EditorPartsMixin *c : window->widget()->allPartsList()) {
        if (!sweptControl(window, c))
            continue;
        ControlId id;
        id.key = c->makePsDataKey(window->psData());
        id.name = c->asWidget()->objectName();
        id.className = QString::fromLatin1(c->asWidget()->metaObject()->className());
        id.occurrence = seen[id.name + QLatin1Char('\n') + id.key]++;
        list.append({id, c});
    }
    return list;
}

EditorPartsMixin *findControl(const EditorFormBase *window, const ControlId &id)
{
    for (const auto &entry : sweptControls(window)) {
        if (entry.first.key == id.key && entry.first.name == id.name && entry.first.occurrence == id.occurrence)
            return entry.second;
    }
    // Disabled where the row's own values disable it: still the same control.
    int occurrence = 0;
    for (EditorPartsMixin *c : window->widget()->allPartsList()) {
        if (c->isBound() && c->ownerEditor && c->ownerEditor->psData() == window->psData()
            && c->makePsDataKey(window->psData()) == id.key && c->asWidget()->objectName() == id.name
            && occurrence++ == id.occurrence)
            return c;
    }
    return nullptr;
}

// The page a widget belongs to: the nearest page above it.
EditorWidgetBase *pageOf(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *page = qobject_cast<EditorWidgetBase *>(p))
            return page;
    }
    return nullptr;
}

// Inside a bound control (a radio group's buttons, a dial's arrows) or Qt's
// own scroll and tab arrows: not a button of the page.
bool partOfAnotherWidget(QWidget *w, QWidget *page)
{
    for (QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget()) {
        if (dynamic_cast<EditorPartsMixin *>(p) || qobject_cast<QTabBar *>(p) || qobject_cast<QScrollBar *>(p))
            return true;
    }
    return false;
}

QString buttonName(QAbstractButton *b)
{
    return b->objectName().isEmpty() ? QStringLiteral("\"%1\"").arg(b->text()) : b->objectName();
}

// The page's buttons that may write: neither bound controls nor parts of
// one, enabled, of the window's own set, not denied; each named by its
// object name (or text) and which of that name it is.
QList<QPair<QString, QAbstractButton *>> sweptButtons(const EditorFormBase *window, bool enabledOnly = true)
{
    QList<QPair<QString, QAbstractButton *>> list;
    QHash<QString, int> seen;
    QWidget *page = window->widget();
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>()) {
        if (dynamic_cast<EditorPartsMixin *>(b) || partOfAnotherWidget(b, page) || b->isHidden()
            || b->objectName().startsWith(QLatin1String("qt_")))
            continue;
        EditorWidgetBase *owner = pageOf(b);
        if (!owner || owner->psData() != window->psData())
            continue;
        const QString name = buttonName(b);
        if (deniedButtons().contains(name))
            continue;
        const QString id = QStringLiteral("%1#%2").arg(name).arg(seen[name]++);
        if (b->isEnabled() || !enabledOnly)
            list.append({id, b});
    }
    return list;
}

QAbstractButton *findButton(const EditorFormBase *window, const QString &id)
{
    for (const auto &entry : sweptButtons(window, false)) {
        if (entry.first == id)
            return entry.second;
    }
    return nullptr;
}

// The first keys two sets read differently, "key: got (wanted)"; empty when
// they read the same. A key a set does not hold reads its default: a row
// that holds the default and one that holds nothing read the same.
QString differences(const Data &got, const Data &wanted, const PsDataContainer &defaults, int most = 3)
{
    QStringList lines;
    int more = 0;
    QStringList keys = got.keys();
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        if (!got.contains(it.key()))
            keys.append(it.key());
    }
    keys.sort();
    for (const QString &key : std::as_const(keys)) {
        const QString g = got.contains(key) ? got.value(key) : defaults.defaultPsString(key);
        const QString w = wanted.contains(key) ? wanted.value(key) : defaults.defaultPsString(key);
        if (g == w)
            continue;
        if (lines.size() >= most) {
            ++more;
            continue;
        }
        lines.append(QStringLiteral("%1: %2 (%3)").arg(key, g, w));
    }
    if (more)
        lines.append(QStringLiteral("%1 more").arg(more));
    return lines.join(QStringLiteral("; "));
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The three windows of one category over the same files and keyboard:
// A current with B selected, A alone, B alone.
class SweepWindows : public ShellFixture
{
public:
    enum Which { Both, AAlone, BAlone };

    bool open(PS::Category category)
    {
        m_category = category;
        if (DevWorkspace::write(dir.path()).isEmpty())
            return false;
        DevWorkspace::applyTo(settings);
        return true;
    }

    bool openWindow(int which)
    {
        hosts[which] = std::make_unique<DevHostWindow>();
        windows[which] = hosts[which]->openWindow(m_category);
        if (!windows[which])
            return false;
        if (which == Both)
            windows[which]->psTreeWidget()->topLevelItem(1)->setSelected(true);
        else if (which == BAlone)
            windows[which]->selectPsFile(1);
        settle();
        return which != Both || windows[which]->linkedPsData().size() == 1;
    }
    bool openAll()
    {
        for (int which : {Both, AAlone, BAlone}) {
            if (!openWindow(which))
                return false;
        }
        return true;
    }
    void closeAll()
    {
        for (auto &host : hosts)
            host.reset();
    }

    // The set the window edits as "the row" of its kind: A in the first two,
    // B in the third.
    PsDataContainer *shown(int which) const { return windows[which]->psData(); }
    PsDataContainer *linked() const { return windows[Both]->linkedPsData().value(0); }

    std::unique_ptr<DevHostWindow> hosts[3];
    QPointer<EditorFormBase> windows[3];

private:
    PS::Category m_category = PS::CategoryNone;
};

// What one action left in one window.
struct Outcome {
    bool done = false;
    Data a;      // the shown set after the action
    Data b;      // the linked set after it (the first window)
    QSet<QByteArray> sent;
    QList<EditorTestHost::Message> messages;
    QStringList boxes;
    QString undoFault;
};

// The texts the rows' files hold for a control: A one step above the
// default, B two steps below the top, each other than the default where the
// control's range has room, and other than each other.
QPair<QString, QString> rowTexts(EditorPartsMixin *c, const PsDataContainer &set, const QString &key)
{
    if (qobject_cast<kov::ted::gui::EditorPartsLineEdit *>(c->asWidget()))
        return {QStringLiteral("SweepA"), QStringLiteral("SweepB")};
    const QString shown = c->getWidgetValueAsString();
    QString low = c->addDiffValue(shown, -1000000);
    QString high = c->addDiffValue(shown, 1000000);
    QString def = set.defaultPsString(key);
    auto *combo = qobject_cast<QComboBox *>(c->asWidget());
    if (combo && combo->count() > 0) {
        low = combo->itemText(0);
        high = combo->itemText(combo->count() - 1);
    }
    if ((combo && combo->findText(def) < 0) || shown != set.getData(key))
        def = low;
    QString a = c->addDiffValue(def, 1);
    if (a == def)
        a = c->addDiffValue(def, -1);
    const QStringList candidates{c->addDiffValue(high, -2), c->addDiffValue(high, -1), high, c->addDiffValue(low, 2),
                                 low, def};
    QString b = a;
    for (const QString &t : candidates) {
        if (t != a && t != def) {
            b = t;
            break;
        }
    }
    if (b == a) {
        for (const QString &t : candidates) {
            if (t != a) {
                b = t;
                break;
            }
        }
    }
    return {a, b};
}

// False when the control does not take the text.
bool writeControl(EditorPartsMixin *c, const QString &text)
{
    try {
        if (qobject_cast<kov::ted::gui::EditorPartsLineEdit *>(c->asWidget()))
            c->setValueWithForceSignal(text);
        else
            c->setValueFromString(text);
    } catch (const QString &) {
        return false;
    }
    settle();
    return true;
}

} // namespace

class TestSelectedRowSweep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyEditOfTwoRows_data()
    {
        QTest::addColumn<int>("category");
        int position = 0;
        for (const CategoryWindow &row : kov::ted::gui::categoryWindows()) {
            if (!kov::test::rowInShard(position++))
                continue;
            const QByteArray name =
                QString::fromLatin1(row.windowClass->className()).section(QLatin1String("::"), -1).toLatin1();
            QTest::newRow(name.constData()) << int(row.category);
        }
    }

    // Rows A and B hold other values in every key the page's controls show.
    // Each control takes an edit (two in the full run) and its Default,
    // then every button of the page that writes is clicked, the same way in
    // the three windows; after each, one Undo gives each window back where
    // it started. Every difference is listed; the row fails once at the end.
    void everyEditOfTwoRows()
    {
        QFETCH(int, category);
        const auto cat = PS::Category(category);
        SweepWindows f;
        QVERIFY(f.open(cat));
        writeRows(f, cat);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(f.openAll());
        const PsDataContainer defaults(cat);
        QStringList faults;
        QStringList notes;
        const auto record = [&](const QString &where, const QString &fault) {
            faults.append(where + QStringLiteral(": ") + fault);
        };

        // The start: each row reads the same in each window that has it.
        {
            const Data a = f.shown(SweepWindows::Both)->dumpedData();
            const Data b = f.linked()->dumpedData();
            const QString aDiffers = differences(a, f.shown(SweepWindows::AAlone)->dumpedData(), defaults);
            if (!aDiffers.isEmpty())
                record(QStringLiteral("start"), QStringLiteral("A differs from A alone: ") + aDiffers);
            const QString bDiffers = differences(b, f.shown(SweepWindows::BAlone)->dumpedData(), defaults);
            if (!bDiffers.isEmpty())
                record(QStringLiteral("start"), QStringLiteral("B differs from B alone: ") + bDiffers);
            if (differences(a, b, defaults).isEmpty() && !sweptControls(f.windows[SweepWindows::Both]).isEmpty())
                record(QStringLiteral("start"), QStringLiteral("A and B hold the same values"));
        }

        int sentCount = 0;
        // Runs one action in each window and compares.
        const auto sweep = [&](const QString &where, const std::function<bool(EditorFormBase *, int)> &act) {
            Outcome out[3];
            for (int which : {SweepWindows::Both, SweepWindows::AAlone, SweepWindows::BAlone}) {
                EditorFormBase *window = f.windows[which];
                PsDataContainer *a = window->psData();
                PsDataContainer *b = which == SweepWindows::Both ? f.linked() : nullptr;
                const Data imageA = a->dumpedData();
                const Data imageB = b ? b->dumpedData() : Data();
                const int boxes = int(f.answers.boxes().size());
                if (which != SweepWindows::BAlone)
                    f.host->clear();
                const quint64 steps = window->widget()->getUndoSequence();
                out[which].done = act(window, which);
                settle();
                if (!out[which].done)
                    continue;
                out[which].a = a->dumpedData();
                if (b)
                    out[which].b = b->dumpedData();
                if (which != SweepWindows::BAlone) {
                    out[which].messages = f.host->messages();
                    for (const auto &m : std::as_const(out[which].messages))
                        out[which].sent.insert(m.bytes);
                }
                for (int i = boxes; i < f.answers.boxes().size(); ++i)
                    out[which].boxes.append(f.answers.boxes().at(i).text);
                // One Undo gives the start back; an action that wrote
                // nothing leaves no step to undo.
                const bool wrote = out[which].a != imageA || (b && out[which].b != imageB);
                if (wrote || window->widget()->getUndoSequence() != steps) {
                    trigger(window, QStringLiteral("Undo"));
                    settle();
                }
                QString undo;
                const QString undoA = differences(a->dumpedData(), imageA, defaults);
                if (!undoA.isEmpty())
                    undo += QStringLiteral(" the shown row: ") + undoA;
                const QString undoB = b ? differences(b->dumpedData(), imageB, defaults) : QString();
                if (!undoB.isEmpty())
                    undo += QStringLiteral(" B: ") + undoB;
                if (which == SweepWindows::Both && window->linkedPsData().size() != 1)
                    undo += QStringLiteral(" B no longer selected");
                if (!undo.isEmpty()) {
                    out[which].undoFault = undo;
                    f.openWindow(which);
                }
            }
            sentCount += int(out[SweepWindows::Both].messages.size());
            const Outcome &both = out[SweepWindows::Both];
            const Outcome &aAlone = out[SweepWindows::AAlone];
            const Outcome &bAlone = out[SweepWindows::BAlone];
            if (!both.done)
                return;
            if (!aAlone.done || !bAlone.done) {
                notes.append(where + QStringLiteral(": not found in the window of one row"));
                return;
            }
            const QString bDiffers = differences(both.b, bAlone.a, defaults);
            if (!bDiffers.isEmpty())
                record(where, QStringLiteral("B differs from B alone: ") + bDiffers);
            const QString aDiffers = differences(both.a, aAlone.a, defaults);
            if (!aDiffers.isEmpty())
                record(where, QStringLiteral("A differs from A alone: ") + aDiffers);
            if (both.sent != aAlone.sent) {
                QStringList extra;
                for (const auto &m : both.messages) {
                    if (aAlone.sent.contains(m.bytes))
                        continue;
                    const QString key = f.shown(SweepWindows::Both)->getKey(unsigned(m.id), m.block, unsigned(m.element));
                    extra.append(QStringLiteral("%1 #%2 = %3").arg(key).arg(m.number).arg(m.value()));
                }
                QStringList missing;
                for (const auto &m : aAlone.messages) {
                    if (both.sent.contains(m.bytes))
                        continue;
                    const QString key = f.shown(SweepWindows::AAlone)->getKey(unsigned(m.id), m.block, unsigned(m.element));
                    missing.append(QStringLiteral("%1 #%2 = %3").arg(key).arg(m.number).arg(m.value()));
                }
                record(where, QStringLiteral("sent other than A alone: sent %1; A alone sent %2")
                                  .arg(extra.mid(0, 3).join(QStringLiteral(", ")),
                                       missing.mid(0, 3).join(QStringLiteral(", "))));
            }
            if (!both.undoFault.isEmpty())
                record(where, QStringLiteral("Undo left") + both.undoFault);
            if (!aAlone.undoFault.isEmpty())
                record(where, QStringLiteral("Undo of A alone left") + aAlone.undoFault);
            if (!bAlone.undoFault.isEmpty())
                record(where, QStringLiteral("Undo of B alone left") + bAlone.undoFault);
            if (!both.boxes.isEmpty())
                notes.append(where + QStringLiteral(": a box: ") + both.boxes.join(QStringLiteral(" / ")));
        };

        // The controls, as the first window shows them.
        QList<ControlId> ids;
        for (const auto &entry : sweptControls(f.windows[SweepWindows::Both]))
            ids.append(entry.first);
        int n = 0;
        for (const ControlId &id : std::as_const(ids)) {
            EditorPartsMixin *c = findControl(f.windows[SweepWindows::Both], id);
            if (!c)
                continue;
            const QString shown = c->getWidgetValueAsString();
            QStringList edits;
            if (qobject_cast<kov::ted::gui::EditorPartsLineEdit *>(c->asWidget())) {
                edits.append(QStringLiteral("Swept"));
            } else {
                QString step = c->addDiffValue(shown, 1);
                if (step == shown)
                    step = c->addDiffValue(shown, -1);
                if (step != shown)
                    edits.append(step);
                const QString far = c->addDiffValue(shown, step == c->addDiffValue(shown, 1) ? -1000000 : 1000000);
                if (!kSanitized && far != shown && far != step)
                    edits.append(far);
            }
            for (const QString &text : std::as_const(edits)) {
                sweep(id.text() + QStringLiteral(" edit to ") + text, [&](EditorFormBase *window, int) {
                    EditorPartsMixin *control = findControl(window, id);
                    if (!control)
                        return false;
                    // A list the row's own values fill (a number after
                    // its type) may not hold the text: not comparable.
                    return writeControl(control, text);
                });
            }
            if (!kSanitized || n % 3 == 0) {
                sweep(id.text() + QStringLiteral(" Default"), [&](EditorFormBase *window, int) {
                    EditorPartsMixin *control = findControl(window, id);
                    if (!control)
                        return false;
                    for (QAction *action : control->contextMenu.actions()) {
                        if (action->text() == QLatin1String("Default")) {
                            action->trigger();
                            return true;
                        }
                    }
                    return false;
                });
            }
            ++n;
        }

        QStringList buttons;
        for (const auto &entry : sweptButtons(f.windows[SweepWindows::Both]))
            buttons.append(entry.first);
        for (const QString &id : std::as_const(buttons)) {
            sweep(QStringLiteral("button ") + id, [&](EditorFormBase *window, int) {
                QAbstractButton *button = findButton(window, id);
                if (!button)
                    return false;
                // A dialog of its own that no answerer reaches is closed,
                // and named.
                QTimer guard;
                guard.setInterval(20);
                QObject::connect(&guard, &QTimer::timeout, [&] {
                    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                        notes.append(QStringLiteral("button %1: opens a dialog no test answers: %2")
                                         .arg(id, QLatin1String(dialog->metaObject()->className())));
                        dialog->reject();
                    }
                });
                guard.start();
                // Where the row's own values disable it (a layer switched
                // off), the button does what it does on a row that has it on.
                if (button->isEnabled())
                    button->click();
                else
                    Q_EMIT button->clicked(button->isChecked());
                return true;
            });
        }
        qInfo("%s: %d controls, %d buttons (%s), %d messages sent", qPrintable(QTest::currentDataTag()),
              int(ids.size()), int(buttons.size()), qPrintable(buttons.join(QLatin1Char(' '))), sentCount);
        for (const QString &note : std::as_const(notes))
            qInfo("note: %s", qPrintable(note));
        f.closeAll();
        // One line each: a failure message is cut short.
        for (const QString &fault : std::as_const(faults))
            qInfo("fault: %s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 places, each a \"fault:\" line above").arg(faults.size())));
    }

private:
    // Gives the first two rows' files other values in every key the page's
    // controls show, written through the controls of a window of their own
    // (a packed word's halves each through its own control), and saved.
    void writeRows(SweepWindows &f, PS::Category cat)
    {
        DevHostWindow host;
        EditorFormBase *window = host.openWindow(cat);
        QVERIFY(window);
        QList<QPair<ControlId, QPair<QString, QString>>> texts;
        for (const auto &entry : sweptControls(window)) {
            texts.append({entry.first, rowTexts(entry.second, *window->psData(), entry.first.key)});
        }
        for (int row : {0, 1}) {
            window->selectPsFile(row);
            settle();
            if (cat == PS::Tone)
                window->psData()->setData(QStringLiteral("|TONE_TONE_CHANGED|0"), QStringLiteral("1"));
            for (const auto &entry : std::as_const(texts)) {
                EditorPartsMixin *c = findControl(window, entry.first);
                const QString text = row == 0 ? entry.second.first : entry.second.second;
                if (c && !writeControl(c, text))
                    qInfo("note: %s does not take %s", qPrintable(entry.first.text()), qPrintable(text));
            }
            QVERIFY(trigger(window, QStringLiteral("Save Overwrite")));
            settle();
        }
        for (const auto &box : f.answers.boxes())
            qInfo("note: a box while the rows' files were written: %s", qPrintable(box.text));
        f.answers.clear();
        f.host->clear();
    }
};

KOV_FAMILY_TEST(TestSelectedRowSweep)
#include "tst_selectedrowsweep.moc"
