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

#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/framework/UndoBuffer.h"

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

// What every bound control of the page (its units' included) shows.
inline QStringList shownValues(ted::gui::EditorWidgetBase *page)
{
    QStringList out;
    const QList<ted::gui::EditorPartsMixin *> parts = page->allPartsList();
    for (ted::gui::EditorPartsMixin *c : parts)
        out << c->asWidget()->objectName() + QLatin1Char('=') + c->getWidgetValueAsString();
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

inline void undoesExactly(EditorTestHost &host, ted::gui::EditorWidgetBase *page, const std::function<void()> &edit)
{
    ted::data::PsDataContainer *set = page->psData();
    QVERIFY(set);
    ted::gui::UndoBuffer *history = page->getCurrentUndoBuffer();
    const SetImage before = setImage(set);
    const QStringList shownBefore = shownValues(page);
    const int position = history->position();

    edit();
    const SetImage after = setImage(set);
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
    QCOMPARE(shownValues(page), shownBefore);
    QCOMPARE(history->position(), position);

    page->redoCurrentData();
    compareImages(setImage(set), after, "the image after redo");
    QCOMPARE(history->position(), position + 1);
}

} // namespace test
} // namespace kov
