// A walk over the Parameter Edit tabs against the keyboard emulator: every
// bound control the page lets the user reach is edited, set to its Default
// and every button of the page that may write is pressed. After each action
// the keyboard holds what every tab shows; one undo gives back the walked
// tab's data, what its controls show and the keyboard exactly, one redo the
// action's. The controls and buttons come from the pages themselves.
//
// Every fault met is collected, so one run names them all.

#include "dm/source/ps/PsIds.h"
#include "parameditor/ParameterEditorPage.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "parameditor/ParameterEditorWidget.h"
#include "tests/parameditor/FrameFixture.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/TestShard.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/UndoBuffer.h"
#include "toneeditor/gui/pages/common/EditDataSelector.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

// Under the sanitizers every action costs many times more: each control is
// walked with one edited value instead of two, every tab all the same.
#if defined(__SANITIZE_ADDRESS__)
#define KOV_WALK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOV_WALK_SANITIZED 1
#endif
#endif
#ifndef KOV_WALK_SANITIZED
#define KOV_WALK_SANITIZED 0
#endif

using kov::ped::gui::ParameterEditorPage;
using kov::ped::gui::ParameterEditorWidget;
using kov::ted::data::PsDataContainer;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::EditorWidgetBase;
using kov::test::FrameFixture;
using namespace kov::dman::sysex::PS;

namespace {

constexpr int kValuesPerControl = KOV_WALK_SANITIZED ? 1 : 2;
constexpr int kFirstPresetDrum = 300;
constexpr int kFirstPresetLayerTone = 320;

// Buttons of the pages the walk leaves alone, by object name: each opens a
// data selector whose choice lands in the hidden list it stands for, and
// that list is walked as a bound control.
const QStringList kDeniedButtons{
    QStringLiteral("toneNumButton"),   // a zone's tone (toneNum)
    QStringLiteral("arpNumButton"),    // a zone's arpeggio (arpNumCombo)
    QStringLiteral("phraseNumButton"), // a zone's phrase (phraseNumCombo)
    QStringLiteral("toneSelect"),      // a mixer part's tone (tone)
    QStringLiteral("phraseButton"),    // the stage setting's phrase (phraseCombo)
};

// Whether the widget and every parent up to the tab are shown, a page of a
// tab widget counting as shown: the user brings it up with its tab.
bool shownOnTab(const QWidget *widget, const QWidget *tab)
{
    for (const QWidget *w = widget; w && w != tab; w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        const bool tabPage = parent && qobject_cast<const QStackedWidget *>(parent)
            && qobject_cast<const QTabWidget *>(parent->parentWidget());
        if (w->isHidden() && !tabPage)
            return false;
    }
    return true;
}

EditorPartsMixin *boundOf(QObject *object)
{
    auto *control = dynamic_cast<EditorPartsMixin *>(object);
    return control && control->isBound() && control->ownerEditor ? control : nullptr;
}

struct ShownKey {
    PsDataContainer *set;
    QString key;
    unsigned int id;
    QVector<unsigned short> block;
    unsigned int index;
};

// What one check compares: the walked tab's sets and shown values, and the
// keyboard's values of the keys every tab shows.
struct State {
    QList<QMap<QString, QString>> images;
    QStringList shown;
    QMap<QString, quint32> keyboard;
};

class Walk
{
public:
    Walk(FrameFixture &f, int tabIndex)
        : m_f(f)
        , m_tab(f.tab(tabIndex))
    {
    }

    QStringList faults;

    // The controls the user reaches on the walked tab's page: shown ones,
    // and a hidden list that a shown button stands for (no shown control
    // of the page has its key).
    QList<EditorPartsMixin *> walkedControls() const
    {
        QList<EditorPartsMixin *> all;
        QSet<EditorPartsMixin *> seen;
        for (EditorWidgetBase *editor : m_tab->currentPage()->editors) {
            for (EditorPartsMixin *c : editor->allPartsList()) {
                if (boundOf(c->asWidget()) && !seen.contains(c)) {
                    seen.insert(c);
                    all.append(c);
                }
            }
        }
        QSet<QString> shownKeys;
        for (EditorPartsMixin *c : all) {
            if (shownOnTab(c->asWidget(), m_tab))
                shownKeys.insert(keyOf(c));
        }
        QList<EditorPartsMixin *> walked;
        for (EditorPartsMixin *c : all) {
            QWidget *w = c->asWidget();
            if (!w->isEnabledTo(m_tab))
                continue;
            const bool standIn = w->isHidden() && w->parentWidget() && shownOnTab(w->parentWidget(), m_tab)
                && !shownKeys.contains(keyOf(c));
            if (shownOnTab(w, m_tab) || standIn)
                walked.append(c);
        }
        return walked;
    }

    // The page's buttons that are no bound control nor part of one, shown
    // and enabled, less the denied ones.
    QList<QAbstractButton *> walkedButtons() const
    {
        QList<QAbstractButton *> buttons;
        for (EditorWidgetBase *editor : m_tab->currentPage()->editors) {
            for (QAbstractButton *b : editor->findChildren<QAbstractButton *>()) {
                if (buttons.contains(b) || kDeniedButtons.contains(b->objectName()) || !shownOnTab(b, m_tab)
                    || !b->isEnabledTo(m_tab))
                    continue;
                bool inControl = false;
                for (QObject *o = b; o && !inControl; o = o->parent())
                    inControl = boundOf(o) != nullptr;
                if (!inControl)
                    buttons.append(b);
            }
        }
        return buttons;
    }

    // Texts other than the shown one: the next step, then the far end.
    static QStringList editedValues(EditorPartsMixin *c)
    {
        constexpr int kBeyond = 1 << 24;
        const QString shown = c->getWidgetValueAsString();
        QStringList values;
        QString next = c->addDiffValue(shown, 1);
        if (next == shown)
            next = c->addDiffValue(shown, -1);
        if (next != shown)
            values << next;
        if (values.size() < kValuesPerControl) {
            QString far = c->addDiffValue(shown, kBeyond);
            if (far == shown || far == next)
                far = c->addDiffValue(shown, -kBeyond);
            if (far != shown && far != next)
                values << far;
        }
        return values;
    }

    void walkControls()
    {
        for (EditorPartsMixin *c : walkedControls()) {
            const QString name = nameOf(c);
            for (const QString &value : editedValues(c))
                act(QStringLiteral("%1 set to %2").arg(name, value), [c, value] { c->setValueFromString(value); });
            QAction *reset = nullptr;
            for (QAction *a : c->contextMenu.actions()) {
                if (a->text() == QLatin1String("Default"))
                    reset = a;
            }
            if (reset)
                act(QStringLiteral("%1 Default").arg(name), [reset] { reset->trigger(); });
        }
    }

    void walkButtons()
    {
        for (QAbstractButton *b : walkedButtons()) {
            const QPointer<QAbstractButton> button(b);
            const QString name = QStringLiteral("button %1 (%2)")
                                     .arg(b->objectName(), QLatin1String(b->metaObject()->className()));
            const bool stepped = act(name, [button] {
                if (button)
                    button->click();
            });
            // A switch that wrote nothing (a sync button) goes back as it was.
            if (!stepped && button && button->isCheckable())
                button->click();
        }
    }

    // The action, then the checks; back to the state before it. True when
    // the action made an undo step.
    bool act(const QString &what, const std::function<void()> &action)
    {
        m_f.host->flush();
        const State before = state();
        const quint64 sequenceBefore = latestSequence();
        closeDialogsDuring(what, action);
        m_f.host->flush();
        checkAgreement(what);
        const State after = state();
        const quint64 sequenceAfter = latestSequence();
        const bool stepped = sequenceAfter != sequenceBefore && sequenceAfter != 0;
        // A button that brings up other controls changes what is shown,
        // not the data: only the keys shown before and after count.
        const bool changed = after.images != before.images || !sameCommonKeys(before.keyboard, after.keyboard);
        if (!stepped) {
            if (changed)
                fault(what, QStringLiteral("changed the data without an undo step: %1").arg(difference(before, after)));
            return false;
        }
        m_tab->on_undo_clicked();
        m_f.host->flush();
        checkAgreement(what + QStringLiteral(", undone"));
        const State undone = state();
        if (undone.images != before.images || undone.shown != before.shown
            || !sameCommonKeys(undone.keyboard, before.keyboard))
            fault(what, QStringLiteral("one undo is not the state before: %1").arg(difference(before, undone)));
        m_tab->on_redo_clicked();
        m_f.host->flush();
        checkAgreement(what + QStringLiteral(", redone"));
        const State redone = state();
        if (redone.images != after.images || redone.shown != after.shown
            || !sameCommonKeys(redone.keyboard, after.keyboard))
            fault(what, QStringLiteral("one redo is not the state after: %1").arg(difference(after, redone)));
        m_tab->on_undo_clicked();
        m_f.host->flush();
        return true;
    }

    // The keyboard holds, for every key a tab shows, what that tab's set
    // holds.
    void checkAgreement(const QString &what)
    {
        QStringList differing;
        for (const ShownKey &k : shownKeys()) {
            const quint32 held = m_f.host->keyboardValue(k.set->category(), Work, k.set->m_areaNumber, int(k.id),
                                                         k.block, int(k.index));
            const quint32 shown = k.set->getDataAsPsValue(k.id, k.block, k.index);
            if (held != shown)
                differing << QStringLiteral("%1 %2: page %3, keyboard %4")
                                 .arg(categoryName(k.set))
                                 .arg(k.key)
                                 .arg(shown)
                                 .arg(held);
        }
        // A difference is named by the action that made it, not again by
        // every action after it.
        QStringList fresh;
        for (const QString &d : qAsConst(differing)) {
            if (!m_differing.contains(d))
                fresh << d;
        }
        m_differing = QSet<QString>(differing.cbegin(), differing.cend());
        if (!fresh.isEmpty())
            fault(what, QStringLiteral("page and keyboard differ in %1 keys: %2")
                            .arg(fresh.size())
                            .arg(fresh.mid(0, 4).join(QStringLiteral("; "))));
    }

private:
    FrameFixture &m_f;
    ParameterEditorWidget *m_tab;
    QSet<QString> m_differing;

    static QString keyOf(EditorPartsMixin *c) { return c->makePsDataKey(c->ownerEditor->psData()); }

    static QString categoryName(const PsDataContainer *set)
    {
        return QStringLiteral("%1/%2").arg(int(set->category())).arg(set->m_areaNumber);
    }

    QString nameOf(EditorPartsMixin *c) const
    {
        return QStringLiteral("%1 (%2)").arg(c->asWidget()->objectName(), keyOf(c));
    }

    void fault(const QString &what, const QString &text)
    {
        faults << QStringLiteral("%1: %2").arg(what, text);
    }

    // A dialog the action opens is closed at once and noted: the walk
    // never waits on a person.
    void closeDialogsDuring(const QString &what, const std::function<void()> &action)
    {
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [this, what] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                fault(what, QStringLiteral("opened the dialog %1").arg(dialog->windowTitle()));
                dialog->reject();
            }
        });
        closer.start();
        action();
    }

    quint64 latestSequence() const
    {
        quint64 latest = 0;
        for (EditorWidgetBase *editor : m_tab->currentPage()->editors)
            latest = qMax(latest, editor->getUndoSequence());
        return latest;
    }

    // Every key a bound control of a tab's shown page shows, once.
    QList<ShownKey> shownKeys() const
    {
        QList<ShownKey> keys;
        QSet<QPair<PsDataContainer *, QString>> seen;
        for (ParameterEditorWidget *tab : m_f.root->allTabs()) {
            for (const Bound &b : boundOnPage(tab->currentPage())) {
                if (!shownOnTab(b.control->asWidget(), tab) || seen.contains(qMakePair(b.key.set, b.key.key)))
                    continue;
                seen.insert(qMakePair(b.key.set, b.key.key));
                keys.append(b.key);
            }
        }
        return keys;
    }

    struct Bound {
        EditorPartsMixin *control;
        ShownKey key;
    };
    // The bound controls of a page with their keys; a page binds its
    // controls once.
    QList<Bound> boundOnPage(ParameterEditorPage *page) const
    {
        auto found = m_bound.constFind(page);
        if (found != m_bound.constEnd())
            return *found;
        QList<Bound> list;
        for (EditorWidgetBase *editor : page->editors) {
            for (EditorPartsMixin *c : editor->allPartsList()) {
                if (!boundOf(c->asWidget()))
                    continue;
                PsDataContainer *set = c->ownerEditor->psData();
                list.append(Bound{c, ShownKey{set, c->makePsDataKey(set), c->psId(), c->getPsBlock(), c->psIndex()}});
            }
        }
        m_bound.insert(page, list);
        return list;
    }
    mutable QHash<ParameterEditorPage *, QList<Bound>> m_bound;

    State state() const
    {
        State s;
        QList<PsDataContainer *> sets;
        for (EditorWidgetBase *editor : m_tab->currentPage()->editors) {
            for (EditorPartsMixin *c : editor->allPartsList()) {
                PsDataContainer *set = c->ownerEditor ? c->ownerEditor->psData() : nullptr;
                if (set && !sets.contains(set))
                    sets.append(set);
            }
            for (EditorPartsMixin *c : editor->allPartsList()) {
                if (shownOnTab(c->asWidget(), m_tab))
                    s.shown << c->asWidget()->objectName() + QLatin1Char('=') + c->getWidgetValueAsString();
            }
        }
        // A key the set lacks reads its default: the same value as the
        // default stored.
        for (PsDataContainer *set : sets) {
            QMap<QString, QString> image = set->dumpedData();
            for (auto it = image.begin(); it != image.end();) {
                if (it.value() == set->defaultPsString(it.key()))
                    it = image.erase(it);
                else
                    ++it;
            }
            s.images << image;
        }
        for (const ShownKey &k : shownKeys()) {
            if (!sets.contains(k.set))
                continue;
            s.keyboard.insert(categoryName(k.set) + QLatin1Char(' ') + k.key,
                              m_f.host->keyboardValue(k.set->category(), Work, k.set->m_areaNumber, int(k.id),
                                                      k.block, int(k.index)));
        }
        return s;
    }

    static bool sameCommonKeys(const QMap<QString, quint32> &a, const QMap<QString, quint32> &b)
    {
        for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
            const auto other = b.constFind(it.key());
            if (other != b.constEnd() && *other != it.value())
                return false;
        }
        return true;
    }

    static QString difference(const State &a, const State &b)
    {
        QStringList out;
        for (int i = 0; i < qMin(a.images.size(), b.images.size()); ++i) {
            QMap<QString, QString> all = a.images.at(i);
            all.insert(b.images.at(i));
            for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
                const QString x = a.images.at(i).value(it.key(), QStringLiteral("<none>"));
                const QString y = b.images.at(i).value(it.key(), QStringLiteral("<none>"));
                if (x != y)
                    out << QStringLiteral("set %1 %2").arg(it.key(), x + QStringLiteral("->") + y);
            }
        }
        for (auto it = a.keyboard.constBegin(); it != a.keyboard.constEnd(); ++it) {
            if (b.keyboard.contains(it.key()) && b.keyboard.value(it.key()) != it.value())
                out << QStringLiteral("keyboard %1 %2->%3").arg(it.key()).arg(it.value()).arg(b.keyboard.value(it.key()));
        }
        for (int i = 0; i < qMin(a.shown.size(), b.shown.size()); ++i) {
            if (a.shown.at(i) != b.shown.at(i))
                out << QStringLiteral("shown %1->%2").arg(a.shown.at(i), b.shown.at(i));
        }
        return QStringLiteral("%1 differences, first: %2").arg(out.size()).arg(out.mid(0, 4).join(QStringLiteral("; ")));
    }
};

} // namespace

class TestParamEditWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void walk_data();
    void walk();
};

void TestParamEditWalk::walk_data()
{
    QTest::addColumn<int>("tab");
    // The tone a zone tab's zone plays first, so that the tab shows the
    // page of its timbre; -1: the preset melody tone it starts with.
    QTest::addColumn<int>("zoneTone");
    // The largest walks first, so that each part of a sharded run takes
    // one of them.
    const struct {
        const char *name;
        int tab;
        int zoneTone;
    } rows[] = {
        {"tone z1 layer tone", 1, kFirstPresetLayerTone},
        {"tone z2 layer tone", 2, kFirstPresetLayerTone},
        {"tone z1 drum", 1, kFirstPresetDrum},
        {"stage setting", 0, -1},
        {"mixer", 5, -1},
        {"tone z1", 1, -1},
        {"tone z2", 2, -1},
        {"tone z3", 3, -1},
        {"tone z4", 4, -1},
        {"system", 6, -1},
    };
    int position = 0;
    for (const auto &row : rows) {
        if (kov::test::rowInShard(position++))
            QTest::newRow(row.name) << row.tab << row.zoneTone;
    }
}

void TestParamEditWalk::walk()
{
    QFETCH(int, tab);
    QFETCH(int, zoneTone);
    FrameFixture f;
    kov::test::DialogAnswers answers;
    kov::ped::gui::EditDataSelector::setAnswerer([](kov::ped::gui::EditDataSelector &) {});
    // Every tab first shows what the keyboard holds, as its Reload does.
    for (ParameterEditorWidget *each : f.root->allTabs())
        each->reloadKeyboardToPc();
    if (zoneTone >= 0) {
        EditorWidgetBase *zones = f.tab(0)->currentPage()->editors.at(0);
        EditorPartsMixin *number = nullptr;
        for (EditorPartsMixin *c : zones->allPartsList()) {
            if (c->asWidget()->objectName() == QLatin1String("toneNum") && c->getPsBlock().value(0) == tab - 1)
                number = c;
        }
        QVERIFY(number);
        number->setValueFromString(QString::number(zoneTone));
        QVERIFY(f.tab(tab)->currentPage()->category() != Tone);
    }
    // The zones' tones carry edits of the user's that every tab shows: an
    // action that makes the keyboard load a zone's tone afresh drops them.
    for (int zone = 0; zone < 4; ++zone) {
        EditorWidgetBase *tone = f.toneTab(zone)->currentPage()->editors.at(0);
        EditorPartsMixin *level = tone->findParts(QStringLiteral("level"));
        EditorPartsMixin *send = tone->findParts(QStringLiteral("reverbSend"));
        if (level && send && tone->category() == Tone) {
            level->setValueFromString(QStringLiteral("102"));
            send->setValueFromString(QStringLiteral("42"));
        }
    }
    f.host->flush();
    Walk walk(f, tab);
    walk.checkAgreement(QStringLiteral("before the walk"));
    QVERIFY2(!walk.walkedControls().isEmpty(), "no control to walk");
    walk.walkControls();
    walk.walkButtons();
    qInfo("walked %d controls and %d buttons", int(walk.walkedControls().size()), int(walk.walkedButtons().size()));
    kov::ped::gui::EditDataSelector::setAnswerer(nullptr);
    for (const QString &fault : walk.faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY2(walk.faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, first: %2")
                                                   .arg(walk.faults.size())
                                                   .arg(walk.faults.mid(0, 3).join(QStringLiteral(" | ")))));
}

QTEST_MAIN(TestParamEditWalk)
#include "tst_parameditwalk.moc"
