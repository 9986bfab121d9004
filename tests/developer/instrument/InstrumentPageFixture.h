#pragma once

// What the developer instrument page tests share: a page's named children,
// the value a fader shows, one bound control's edit with the one write and
// message it must cause, and the pitch set on a coarse and a fine fader.
//
// The checks report through QtTest and return early; a caller that goes on
// to read the write or the message stops first when the test has failed:
//
//   writesOnce(host, page->findParts(control), input, key, stored);
//   if (QTest::currentTestFailed())
//       return;

#include "tests/support/EditorTestHost.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include <QString>
#include <QTest>
#include <QWidget>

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

// Puts the text into the control: exactly one write, of the key with the
// stored value, and one message.
inline void writesOnce(EditorTestHost &host, ted::gui::EditorPartsMixin *control, const QString &input,
                       const QString &key, const QString &stored)
{
    QVERIFY(control);
    host.clear();
    control->setValueFromString(input);
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key, key);
    QCOMPARE(host.writes().at(0).value, stored);
    QCOMPARE(host.messages().size(), 1);
}

// Sets the shown coarse (offset 64) and fine (offset 512) pitch on the two
// faders; the host keeps what the fine edit alone wrote and sent.
inline void setPitch(EditorTestHost &host, QWidget *page, const char *coarseFader, const char *fineFader,
                     int coarse, int fine)
{
    fader(page, coarseFader)->setValueFromString(QString::number(coarse + 64));
    host.clear();
    fader(page, fineFader)->setValueFromString(QString::number(fine + 512));
}

} // namespace test
} // namespace kov
