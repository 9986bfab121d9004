#pragma once

// Checks of one edit on a page that EditorTestHost built: what the control
// writes into the set and sends to the keyboard.
//
// The checks report through QtTest and return early; a caller that goes on
// to read the write or the message stops first when the test has failed:
//
//   writesOnce(host, page->findParts(control), input, key, stored);
//   if (QTest::currentTestFailed())
//       return;

#include "tests/support/EditorTestHost.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"

#include <QString>
#include <QTest>

namespace kov {
namespace test {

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

// Puts the text into the control, which keeps it as it is: the set stores
// it under the key (writesOnce), the control shows it back, and the one
// message goes out in the category.
inline void keepsEdit(EditorTestHost &host, ted::gui::EditorPartsMixin *control, const QString &text,
                      const QString &key, EditorTestHost::Category category)
{
    writesOnce(host, control, text, key, text);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(control->getWidgetValueAsString(), text);
    QCOMPARE(host.messages().at(0).category, int(category));
}

} // namespace test
} // namespace kov
