#pragma once

// One user action, one undo step, exact: checks of an edit on a page that
// EditorTestHost built, against the whole parameter set.
//
//   undoesExactly(host, page, [&] { control->setValueFromString("12"); });
//   if (QTest::currentTestFailed())
//       return;
//
// The edit must add exactly one step to the page's history. One undo must
// give back the set's whole image as it was before the edit, send every
// restored value and leave every bound control of the page showing what it
// showed before; one redo must give back the image after the edit.
//
// A family's table names each row's control ("name", or "name@n" for the
// n-th of a row of like units), what the page holds first and the edit:
//
//   prepareRow(page, {"2|TONE_TONE_KEYON_SPLIT_PARAM_OFFSET_TVF_ENV_RATE|0=500", "level=90"});
//   undoesExactly(host, page, [&] { userEdit(boundControl(page, "filterDecayTime"), "-10", drag); });
//
// or the whole gesture in one text (userInput): "12" typed, "drag:12", a
// wheel notch "wheel:+1" or "wheel:-1", Up twice in a fader's field
// "keys:+2", "click" on a button, "index:5" chosen in a list, "text:300" put
// into a plain field, "mouse:170,342>170,300>170,250" a press, moves and a
// release of the left button on a widget (one point: a click), or a gesture
// made while a fader's strip is held ("held:wheel:+1").
//
// A button after an edit is a step of its own: one undo gives back the
// state after the edit, the keyboard holding it, and one more the state
// before it:
//
//   actionAfterEditUndoesExactly(host, page, [&] { userInput(level, "40"); },
//                                [&] { userInput(paste, "click"); });
//
// An edit that a page's rule takes back at once changes nothing and must
// leave the history as it was: undoesExactly(..., Outcome::NoStep).

#include "tests/support/EditorTestHost.h"
#include "tests/support/HeldFader.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/SimpleFader.h"
#include "toneeditor/gui/framework/SimpleFaderLineEdit.h"
#include "toneeditor/gui/framework/UndoBuffer.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWheelEvent>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

namespace kov {
namespace test {

using SetImage = QMap<QString, QString>;

inline SetImage setImage(const ted::data::PsDataContainer *set)
{
    return set ? set->dumpedData() : SetImage();
}

// The keys whose texts differ, "key: a -> b" (a key one image lacks reads
// "<none>"); empty when the images are the same.
inline QStringList imageDifference(const SetImage &a, const SetImage &b)
{
    QStringList out;
    SetImage all = a;
    all.insert(b);
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        const QString x = a.value(it.key(), QStringLiteral("<none>"));
        const QString y = b.value(it.key(), QStringLiteral("<none>"));
        if (x != y)
            out << QStringLiteral("%1: %2 -> %3").arg(it.key(), x, y);
    }
    return out;
}

// What every bound control of the page (its units' included) shows. A
// control its unit hides (a DSP unit shows a list, a dial or a fader as the
// algorithm places the parameter) shows nothing and is left out.
inline QStringList shownValues(ted::gui::EditorWidgetBase *page)
{
    QStringList out;
    const QList<ted::gui::EditorPartsMixin *> parts = page->allPartsList();
    for (ted::gui::EditorPartsMixin *c : parts) {
        if (c->ownerEditor && c->ownerEditor != page && !c->asWidget()->isVisibleTo(c->ownerEditor))
            continue;
        out << c->asWidget()->objectName() + QLatin1Char('=') + c->getWidgetValueAsString();
    }
    return out;
}

inline void compareImages(const SetImage &actual, const SetImage &expected, const char *what)
{
    const QStringList diff = imageDifference(expected, actual);
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("%1 differs in %2 keys, first: %3")
                                            .arg(QLatin1String(what))
                                            .arg(diff.size())
                                            .arg(diff.mid(0, 4).join(QStringLiteral("; ")))));
}

// The bound control of that object name on the page or in its units, in
// walking order; "name@n" names the n-th of that name (0: the first), as a
// unit's control in a row of like units. Null when there is none.
inline ted::gui::EditorPartsMixin *boundControl(ted::gui::EditorWidgetBase *page, const QString &name)
{
    const QString object = name.section(QLatin1Char('@'), 0, 0);
    int skip = name.contains(QLatin1Char('@')) ? name.section(QLatin1Char('@'), 1).toInt() : 0;
    for (ted::gui::EditorPartsMixin *c : page->allPartsList()) {
        if (c->asWidget()->objectName() == object && skip-- == 0)
            return c;
    }
    return nullptr;
}

// Readies a page for a row: "control=text" puts the text into that bound
// control as the user does; "key=text" (a key holds '|') stores the text
// unsent, as a loaded set holds it; then the page shows the set, as after
// a load.
inline void prepareRow(ted::gui::EditorWidgetBase *page, const QStringList &lines)
{
    for (const QString &line : lines) {
        const QString name = line.section(QLatin1Char('='), 0, 0);
        const QString text = line.section(QLatin1Char('='), 1);
        if (name.contains(QLatin1Char('|'))) {
            unsigned int id = 0;
            QVector<unsigned short> block;
            unsigned int index = 0;
            QVERIFY2(page->psData()->extractPsInfoFromKey(name, id, block, index), qPrintable(name));
            page->psData()->setData(text, id, block, index, false);
            continue;
        }
        ted::gui::EditorPartsMixin *c = boundControl(page, name);
        QVERIFY2(c, qPrintable(name));
        c->setValueFromString(text);
    }
    page->reload();
}

// The user's edit of a bound control: the text put in, or with drag the
// control held down while it passes every position up to the text's, then
// released; a fader's drag may pass several texts in turn ("542>512"), and
// "undo" among them is an undo asked for while the strip is held.
inline void userEdit(ted::gui::EditorPartsMixin *control, const QString &text, bool drag)
{
    QVERIFY(control);
    if (!drag) {
        control->setValueFromString(text);
        return;
    }
    if (auto *fader = qobject_cast<ted::gui::SimpleFader *>(control->asWidget())) {
        HeldFader held(fader);
        for (const QString &to : text.split(QLatin1Char('>'))) {
            if (to == QLatin1String("undo")) {
                QVERIFY(control->ownerEditor);
                control->ownerEditor->undoCurrentData();
            } else {
                held.moveTo(to);
            }
            if (QTest::currentTestFailed())
                return;
        }
        held.release();
        return;
    }
    const int diff = control->getValueDiff(control->getWidgetValueAsString(), text);
    auto *slider = qobject_cast<QAbstractSlider *>(control->asWidget());
    QVERIFY2(slider, "only a dial, a slider or a fader is dragged");
    const int target = slider->value() + diff;
    QVERIFY2(target != slider->value() && target >= slider->minimum() && target <= slider->maximum(),
             qPrintable(QStringLiteral("no drag from %1 to %2").arg(slider->value()).arg(target)));
    slider->setSliderDown(true);
    const int step = target > slider->value() ? 1 : -1;
    while (slider->value() != target)
        slider->setValue(slider->value() + step);
    slider->setSliderDown(false);
}

// The widget of that object name: a bound control as boundControl finds it,
// else any widget of the page, its units and their windows, in creation
// order ("name@n" the n-th). Null when there is none.
inline QWidget *namedWidget(ted::gui::EditorWidgetBase *page, const QString &name)
{
    if (ted::gui::EditorPartsMixin *control = boundControl(page, name))
        return control->asWidget();
    const QString object = name.section(QLatin1Char('@'), 0, 0);
    const int n = name.contains(QLatin1Char('@')) ? name.section(QLatin1Char('@'), 1).toInt() : 0;
    return page->findChildren<QWidget *>(object).value(n);
}

// The user's gesture on a widget: "text" typed into a bound control,
// "drag:text" (userEdit), "wheel:+n" or "wheel:-n" notches of the wheel
// over the widget, "keys:+n" or "keys:-n" presses of Up or Down in a
// fader's field, "typed:text" the text typed over a fader's field and Return
// ("typed:" Return on the field's own text), "click" on a button; "held:gesture" is the gesture made
// while the fader's strip is held, and released unmoved. The wheel reaches
// the widget under the pointer in its shown window, and goes up the
// parents it is left to.
inline void userInput(QWidget *widget, const QString &input)
{
    QVERIFY(widget);
    const QString gesture = input.section(QLatin1Char(':'), 0, 0);
    const QString text = input.section(QLatin1Char(':'), 1);
    if (gesture == QLatin1String("held")) {
        auto *fader = qobject_cast<ted::gui::SimpleFader *>(widget);
        QVERIFY2(fader, "only a fader's strip is held");
        HeldFader held(fader);
        userInput(widget, text);
        held.release();
    } else if (gesture == QLatin1String("keys")) {
        auto *fader = qobject_cast<ted::gui::SimpleFader *>(widget);
        QVERIFY2(fader, "keys go to a fader's field");
        const int presses = text.toInt();
        for (int i = 0; i < qAbs(presses); ++i)
            QTest::keyClick(fader->lineEdit(), presses > 0 ? Qt::Key_Up : Qt::Key_Down);
    } else if (gesture == QLatin1String("typed")) {
        auto *fader = qobject_cast<ted::gui::SimpleFader *>(widget);
        QVERIFY2(fader, "text is typed into a fader's field");
        if (!text.isEmpty()) {
            fader->lineEdit()->selectAll();
            QTest::keyClicks(fader->lineEdit(), text);
        }
        QTest::keyClick(fader->lineEdit(), Qt::Key_Return);
    } else if (gesture == QLatin1String("click")) {
        auto *button = qobject_cast<QAbstractButton *>(widget);
        QVERIFY2(button, "only a button is clicked");
        QVERIFY2(button->isEnabled(), "a disabled button takes no click");
        button->click();
    } else if (gesture == QLatin1String("index")) {
        auto *box = qobject_cast<QComboBox *>(widget);
        QVERIFY2(box, "an index is chosen in a list");
        box->setCurrentIndex(text.toInt());
    } else if (gesture == QLatin1String("text")) {
        auto *field = qobject_cast<QLineEdit *>(widget);
        QVERIFY2(field, "a text is put into a field");
        field->setText(text);
    } else if (gesture == QLatin1String("mouse")) {
        QList<QPoint> points;
        for (const QString &p : text.split(QLatin1Char('>')))
            points.append(QPoint(p.section(QLatin1Char(','), 0, 0).toInt(), p.section(QLatin1Char(','), 1).toInt()));
        QTest::mousePress(widget, Qt::LeftButton, {}, points.first());
        for (qsizetype i = 1; i + 1 < points.size(); ++i)
            QTest::mouseMove(widget, points.at(i));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, points.last());
    } else if (gesture == QLatin1String("wheel")) {
        // The pointer comes in first: a bound control leaves a wheel that
        // does not start over it to the page. Each notch goes up the parents
        // until one takes it, within the window, as the platform's does.
        widget->window()->show();
        const QPointF at = QRectF(widget->rect()).center();
        const QPointF global = widget->mapToGlobal(at);
        QEnterEvent enter(at, at, global);
        QApplication::sendEvent(widget, &enter);
        const int notches = text.toInt();
        for (int i = 0; i < qAbs(notches); ++i) {
            for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
                QWheelEvent wheel(w->mapFromGlobal(global), global, QPoint(), QPoint(0, notches > 0 ? 120 : -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(w, &wheel);
                if (wheel.isAccepted())
                    break;
            }
        }
    } else {
        const bool drag = gesture == QLatin1String("drag");
        userEdit(dynamic_cast<ted::gui::EditorPartsMixin *>(widget), drag ? text : input, drag);
    }
}

// Menu commands a page or its unit answers (copy, paste), each "Class@n
// slot": the slot of the n-th widget of that class under the page, or of the
// page itself for "page slot", invoked as the menu entry invokes it.
inline void menuCommands(ted::gui::EditorWidgetBase *page, const QStringList &lines)
{
    for (const QString &line : lines) {
        const QString target = line.section(QLatin1Char(' '), 0, 0);
        const QByteArray slot = line.section(QLatin1Char(' '), 1).toLatin1();
        QObject *receiver = nullptr;
        if (target == QLatin1String("page")) {
            receiver = page;
        } else {
            const QString className = target.section(QLatin1Char('@'), 0, 0);
            const int index = target.section(QLatin1Char('@'), 1).toInt();
            int seen = 0;
            for (QWidget *w : page->findChildren<QWidget *>()) {
                if (QLatin1String(w->metaObject()->className()).endsWith(className) && seen++ == index) {
                    receiver = w;
                    break;
                }
            }
        }
        QVERIFY2(receiver, qPrintable(line));
        QVERIFY2(QMetaObject::invokeMethod(receiver, slot.constData()), qPrintable(line));
    }
}

// Gestures in turn, each "name gesture": the widget as namedWidget finds it
// and the gesture as userInput takes it; "menu:Class@n slot" is a menu
// command as menuCommands takes it.
inline void userInputs(ted::gui::EditorWidgetBase *page, const QStringList &lines)
{
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("menu:"))) {
            menuCommands(page, {line.mid(5)});
            if (QTest::currentTestFailed())
                return;
            continue;
        }
        QWidget *widget = namedWidget(page, line.section(QLatin1Char(' '), 0, 0));
        QVERIFY2(widget, qPrintable(line));
        userInput(widget, line.section(QLatin1Char(' '), 1));
        if (QTest::currentTestFailed())
            return;
    }
}

// What the edit must leave in the history.
enum class Outcome {
    // One new step that undo and redo walk exactly.
    OneStep,
    // A rule of the page took the edit back: the image as it was, and no
    // step that an undo would spend doing nothing.
    NoStep,
};

inline void undoesExactly(EditorTestHost &host, ted::gui::EditorWidgetBase *page, const std::function<void()> &edit,
                          Outcome outcome = Outcome::OneStep)
{
    ted::data::PsDataContainer *set = page->psData();
    QVERIFY(set);
    ted::gui::UndoBuffer *history = page->getCurrentUndoBuffer();
    const SetImage before = setImage(set);
    const QStringList shownBefore = shownValues(page);
    const int position = history->position();

    const int records = history->count();
    host.clear();
    edit();
    const SetImage after = setImage(set);
    if (outcome == Outcome::NoStep) {
        QVERIFY2(!host.writes().isEmpty(), "the edit wrote nothing to take back");
        compareImages(after, before, "the image after the edit taken back");
        QCOMPARE(shownValues(page), shownBefore);
        QCOMPARE(history->position(), position);
        QCOMPARE(history->count(), records);
        return;
    }
    const QStringList changed = imageDifference(before, after);
    QVERIFY2(!changed.isEmpty(), "the edit changed no key");
    QCOMPARE(history->position(), position + 1);
    QCOMPARE(history->count(), position + 2);

    host.clear();
    page->undoCurrentData();
    compareImages(setImage(set), before, "the image after one undo");
    if (QTest::currentTestFailed())
        return;
    // Every restored value went to the keyboard.
    const QList<EditorTestHost::Write> writes = host.writes();
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        if (after.value(it.key()) == it.value())
            continue;
        bool sent = false;
        for (const EditorTestHost::Write &w : writes)
            sent = sent || (w.key == it.key() && w.value == it.value());
        QVERIFY2(sent, qPrintable(QStringLiteral("%1 restored to %2 but not sent").arg(it.key(), it.value())));
    }
    // What the undo sent, the keyboard holds as the set now reads it: a key
    // the edit created reads its default again, and the default that goes
    // out is the one under the values put back, not the one the edit found.
    host.flush();
    for (const EditorTestHost::Write &w : writes) {
        const bool changed = before.contains(w.key) != after.contains(w.key) || before.value(w.key) != after.value(w.key);
        if (w.category != set->category() || !changed)
            continue;
        const quint32 held = host.keyboardValue(set->category(), set->memType(), set->m_areaNumber, int(w.id),
                                                w.block, int(w.index));
        QVERIFY2(held == set->getDataAsPsValue(w.key),
                 qPrintable(QStringLiteral("%1: the keyboard holds %2, the set reads %3")
                                .arg(w.key)
                                .arg(held)
                                .arg(set->getDataAsPsValue(w.key))));
    }
    QCOMPARE(shownValues(page), shownBefore);
    QCOMPARE(history->position(), position);

    page->redoCurrentData();
    compareImages(setImage(set), after, "the image after redo");
    QCOMPARE(history->position(), position + 1);
}

// The keys a list of writes sent, each once.
inline QStringList sentKeys(const QList<EditorTestHost::Write> &writes, EditorTestHost::Category category)
{
    QStringList keys;
    for (const EditorTestHost::Write &w : writes) {
        if (w.category == category && !keys.contains(w.key))
            keys << w.key;
    }
    return keys;
}

// Each of the keys as the keyboard holds it is what the set reads.
inline void keyboardHoldsTheSet(EditorTestHost &host, const ted::data::PsDataContainer *set, const QStringList &keys,
                                const char *what)
{
    QVERIFY(host.flush());
    for (const QString &key : keys) {
        unsigned int id = 0;
        QVector<unsigned short> block;
        unsigned int index = 0;
        QVERIFY2(set->extractPsInfoFromKey(key, id, block, index), qPrintable(key));
        const quint32 held = host.keyboardValue(set->category(), set->memType(), set->m_areaNumber, int(id), block,
                                                int(index));
        QVERIFY2(held == set->getDataAsPsValue(key), qPrintable(QStringLiteral("%1, %2: the keyboard holds %3, the set reads %4")
                                                                   .arg(QLatin1String(what), key)
                                                                   .arg(held)
                                                                   .arg(set->getDataAsPsValue(key))));
    }
}

// An edit, then an action (a button that writes): each one step. One undo
// takes back the action alone and gives back the image after the edit,
// the keyboard holding it; a second undo gives back the image before the
// edit.
inline void actionAfterEditUndoesExactly(EditorTestHost &host, ted::gui::EditorWidgetBase *page,
                                         const std::function<void()> &edit, const std::function<void()> &action)
{
    ted::data::PsDataContainer *set = page->psData();
    QVERIFY(set);
    ted::gui::UndoBuffer *history = page->getCurrentUndoBuffer();
    const int position = history->position();
    const SetImage before = setImage(set);
    host.clear();
    edit();
    if (QTest::currentTestFailed())
        return;
    const SetImage edited = setImage(set);
    QVERIFY2(!imageDifference(before, edited).isEmpty(), "the edit changed no key");
    QCOMPARE(history->position(), position + 1);
    const QList<EditorTestHost::Write> editWrites = host.writes();

    host.clear();
    action();
    if (QTest::currentTestFailed())
        return;
    const SetImage acted = setImage(set);
    QVERIFY2(!imageDifference(edited, acted).isEmpty(), "the action changed no key");
    QCOMPARE(history->position(), position + 2);
    QCOMPARE(history->count(), position + 3);
    const QStringList sent = sentKeys(editWrites + host.writes(), set->category());

    page->undoCurrentData();
    compareImages(setImage(set), edited, "the image after one undo");
    if (QTest::currentTestFailed())
        return;
    keyboardHoldsTheSet(host, set, sent, "after one undo");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(history->position(), position + 1);

    page->undoCurrentData();
    compareImages(setImage(set), before, "the image after two undos");
    QCOMPARE(history->position(), position);
}

} // namespace test
} // namespace kov
