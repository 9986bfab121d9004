// The tone page: every bound control of its table writes its key, shows the
// value and sends one message; a zone's page sends to its zone.
#include "dm/source/ps/PsIds.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/FamilyTest.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/pages/tone/ToneEditorWidgetForPublish.h"

#include <QRegularExpression>
#include <QTest>

using kov::test::EditorTestHost;
using kov::ted::gui::EditorPartsMixin;
using kov::ted::gui::ToneEditorWidgetForPublish;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id::Tone;

class TestTonePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundControls_data();
    void boundControls();
    void zonePageSendsToItsZone();
};

void TestTonePage::boundControls_data()
{
    QTest::addColumn<QString>("control"); // object name in the form
    QTest::addColumn<QString>("input");   // what the control is set to
    QTest::addColumn<QString>("key");     // written to the set
    QTest::addColumn<QString>("value");   // stored and shown
    QTest::addColumn<int>("id");          // of the message sent
    QTest::addColumn<quint32>("sent");    // raw value of that message

    QTest::newRow("portamento on") << "portamentoOnOff" << "1" << "|TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF|0"
                                   << "1" << int(Id::TONE_TONE_ADDITIONAL_PORTAMENTO_ONOFF) << 1u;
    QTest::newRow("key-off velocity Both") << "keyOffVelocityMode" << "Both"
                                           << "|TONE_TONE_KEYOFF_VELOCITY_SELECTOR|0" << "Both"
                                           << int(Id::TONE_TONE_KEYOFF_VELOCITY_SELECTOR) << 2u;
    QTest::newRow("octave shift +2") << "octaveShift" << "6" << "|TONE_TONE_OCT_SHIFT|0" << "6"
                                     << int(Id::TONE_TONE_OCT_SHIFT) << 6u;
}

void TestTonePage::boundControls()
{
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(int, id);
    QFETCH(quint32, sent);

    // Every row of the page's table binds: any binding warning fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    EditorTestHost host;
    auto *page = host.build<ToneEditorWidgetForPublish>(PS::Tone);
    EditorPartsMixin *c = page->findParts(control);
    QVERIFY(c);
    QVERIFY(c->isBound());
    host.clear();

    // As a user's change does: the control's own change signal carries it.
    c->setValueFromString(input);

    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key, key);
    QCOMPARE(host.writes().at(0).value, value);
    QCOMPARE(c->getWidgetValueAsString(), value);
    const QList<EditorTestHost::Message> messages = host.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).category, int(PS::Tone));
    QCOMPARE(messages.at(0).id, id);
    QCOMPARE(messages.at(0).value(), sent);
}

void TestTonePage::zonePageSendsToItsZone()
{
    EditorTestHost host;
    auto *page = host.buildInArea<ToneEditorWidgetForPublish>(PS::Tone, 3);
    QCOMPARE(page->psData()->m_areaNumber, 3);
    host.clear();

    page->findParts(QStringLiteral("octaveShift"))->setValueFromString(QStringLiteral("2"));

    const QList<EditorTestHost::Message> messages = host.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).number, 3);
    QCOMPARE(messages.at(0).value(), 2u);
    QCOMPARE(host.keyboardValue(PS::Tone, PS::Work, 3, int(Id::TONE_TONE_OCT_SHIFT), {}, 0), 2u);
}

KOV_FAMILY_TEST(TestTonePage)
#include "tst_tonepage.moc"
