#pragma once

// What the developer instrument page tests share: a page's named children,
// the value a fader shows, one bound control's edit with the one write and
// message it must cause (writesOnce of EditChecks.h), and the pitch set on a
// coarse and a fine fader and shown after an edit. The checks report through
// QtTest and return early.
//
// A table of bound controls runs each row on a fresh page, and what a page
// checks beyond the one write follows it:
//
//   checkBoundControl<InstEditorWidget>(PS::Inst, [](EditorTestHost &host, auto *page, const auto &row) {
//       QCOMPARE(host.messages().at(0).id, int(page->psData()->extractPsIdFromKey(row.key)));
//   });

#include "tests/support/EditChecks.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/UndoChecks.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include <QRegularExpression>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>

namespace kov {
namespace test {

template <class T>
T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

inline ted::gui::SimpleFader *fader(QWidget *w, const char *name)
{
    return child<ted::gui::SimpleFader>(w, name);
}

// The value a fader shows: its position less its display offset.
inline qint64 shown(const ted::gui::SimpleFader *f)
{
    return qint64(f->m_value) - qint64(f->m_displayOffset);
}

// The columns of a bound-control table: control, text put in, key written,
// value stored.
inline void addBoundControlColumns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
}

// One row of a bound-control table.
struct BoundControlRow {
    QString control;
    QString input;
    QString key;
    QString stored;
};

// The current row of a bound-control table on a fresh page of the category,
// which opens without a warning and without a write: the row's text put into
// its control writes once (writesOnce), then then(host, page, row) checks
// what the page adds.
template <class Page, class Then>
void checkBoundControl(EditorTestHost::Category category, Then then)
{
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    EditorTestHost host;
    auto *page = host.build<Page>(category);
    QVERIFY(host.writes().isEmpty());
    writesOnce(host, page->findParts(control), input, key, stored);
    if (QTest::currentTestFailed())
        return;
    then(host, page, BoundControlRow{control, input, key, stored});
}

// Sets the shown coarse (offset 64) and fine (offset 512) pitch on the two
// faders; the host keeps what the fine edit alone wrote and sent. The
// coarse half is only shown: written, the page would show the pair a
// reload of its pitch shows, whose coarse half may differ.
inline void setPitch(EditorTestHost &host, ted::gui::EditorWidgetBase *page, const char *coarseFader,
                     const char *fineFader, int coarse, int fine)
{
    page->psData()->lock();
    fader(page, coarseFader)->setValueFromString(QString::number(coarse + 64));
    page->psData()->unlock();
    host.clear();
    fader(page, fineFader)->setValueFromString(QString::number(fine + 512));
}

// The columns of a pitch table: coarse and fine shown, pitch word stored.
inline void addPitchColumns()
{
    QTest::addColumn<int>("coarse");
    QTest::addColumn<int>("fine");
    QTest::addColumn<QString>("stored");
}

// Sets the current row's pitch (addPitchColumns) on the two faders: the fine
// edit alone writes the row's pitch word under the key, once.
inline void pitchWritesOnce(EditorTestHost &host, ted::gui::EditorWidgetBase *page, const char *coarseFader,
                            const char *fineFader, const QString &key)
{
    QFETCH(int, coarse);
    QFETCH(int, fine);
    QFETCH(QString, stored);
    setPitch(host, page, coarseFader, fineFader, coarse, fine);
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key, key);
    QCOMPARE(host.writes().at(0).value, stored);
}

// The columns of a table of pitch pair edits: the half edited ("coarse" or
// "fine"), the user's input (userInput of UndoChecks.h), the pitch word
// stored before and after.
inline void addPitchPairEditColumns()
{
    QTest::addColumn<QString>("half");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("stored");
}

// The current row's edit (addPitchPairEditColumns) on a page of the class
// over its stored pitch word: the word written is the row's, and the pair
// then shows what a reload of that word shows on a fresh page. shows: what
// makes a page show the key, done on each page built.
template <class Page>
void pitchPairShowsWhatAReloadShows(dman::sysex::PS::Category category, const char *coarseFader,
                                    const char *fineFader, const QString &key,
                                    const std::function<void(Page *)> &shows = {})
{
    QFETCH(QString, half);
    QFETCH(QString, input);
    QFETCH(int, before);
    QFETCH(int, stored);
    EditorTestHost host;
    auto *page = host.build<Page>(category);
    if (shows)
        shows(page);
    page->psData()->setData(key, QString::number(before));
    page->reload();
    userInput(fader(page, half == QLatin1String("coarse") ? coarseFader : fineFader), input);
    QCOMPARE(page->psData()->getData(key), QString::number(stored));

    auto *fresh = host.build<Page>(category);
    if (shows)
        shows(fresh);
    fresh->psData()->setData(key, QString::number(stored));
    fresh->reload();
    const auto pair = [&](QWidget *p) {
        return QStringLiteral("%1/%2").arg(shown(fader(p, coarseFader))).arg(shown(fader(p, fineFader)));
    };
    QCOMPARE(pair(page), pair(fresh));
}

// The two faders show the current row's coarse and fine pitch.
inline void showsPitch(QWidget *page, const char *coarseFader, const char *fineFader)
{
    QFETCH(int, coarse);
    QFETCH(int, fine);
    QCOMPARE(shown(fader(page, coarseFader)), qint64(coarse));
    QCOMPARE(shown(fader(page, fineFader)), qint64(fine));
}

} // namespace test
} // namespace kov
