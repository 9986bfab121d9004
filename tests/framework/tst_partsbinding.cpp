// The binding table: a page binds its form's controls by object name in one
// call, and every row it cannot bind is reported (a warning naming the page
// and the object, and a false result); the int-ranged controls refuse the
// 32-bit rows, which the fader shows.
#include "dm/source/ps/PsIds.h"
#include "tests/framework/TestControls.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/gui/framework/EditorPartsDial.h"
#include "toneeditor/gui/framework/EditorPartsSlider.h"
#include "toneeditor/gui/framework/PartsBinding.h"
#include "toneeditor/gui/framework/SimpleFader.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <vector>

using namespace kov::ted::gui;
using kov::test::EditorTestHost;
namespace PS = kov::dman::sysex::PS;
namespace Id = PS::Id;

// What a designer form gives a page: named widgets, some of them bound
// controls, one name twice, and a sub-unit with controls of its own. The
// page binds the rows it is given.
class FormPage : public EditorWidgetBase
{
    Q_OBJECT
public:
    // The rows are kept and not bound here: binding reads the finished form, so it has to wait for
    // initialize(), after every named control below exists.
    FormPage(Category category, std::vector<PartsBinding> rows, QVector<unsigned short> outerBlock = {})
        : m_category(category)
        , m_rows(std::move(rows))
        , m_outerBlock(std::move(outerBlock))
    {
        auto *layout = new QVBoxLayout(this);
        auto add = [&](QWidget *w, const char *name) {
            w->setObjectName(QLatin1String(name));
            layout->addWidget(w);
        };
        // The order of creation is volume, then pan. The tables of tableBindsInOrder name pan
        // first, so the two orders can be told apart.
        add(volume = new SpinControl(this), "volume");
        add(pan = new SpinControl(this), "pan");
        add(new QLabel(this), "caption");
        add(new SpinControl(this), "twin");
        add(new SpinControl(this), "twin");
        add(dial = new EditorPartsDial2(this), "dial");
        add(slider = new EditorPartsSlider(this), "slider");
        add(fader = new SimpleFader(this), "fader");
        // The unit is a page of its own inside this one. Its control is a descendant of FormPage
        // too, but a lookup on FormPage must stop at the unit's border, which the row "unitOnly"
        // checks.
        unit = new OneControlPage<SpinControl>(category, 0);
        unit->setParent(this);
        auto *inUnit = new SpinControl(unit);
        inUnit->setObjectName(QStringLiteral("unitOnly"));
    }
    Category category() const override { return m_category; }
    // The outer block numbers are put before each row's own: outer {2} and row {1} give "2:1", and
    // a row without a block gives "2".
    void initialize() override { bound = bindParts(m_rows.data(), m_rows.size(), m_outerBlock); }

    // False until initialize() has run, so a true value after build() also proves that build() got
    // that far.
    bool bound = false;
    SpinControl *volume;
    SpinControl *pan;
    EditorPartsDial2 *dial;
    EditorPartsSlider *slider;
    SimpleFader *fader;
    EditorWidgetBase *unit;

private:
    Category m_category;
    // Held by the page because initialize() needs the table after the constructor's arguments are
    // gone.
    std::vector<PartsBinding> m_rows;
    QVector<unsigned short> m_outerBlock;
};

namespace {

// Lists the bound controls' keys in the order of partsList(). A key reads blocks, parameter name
// and element, as in "2:1|PATCH_ETC_KNOB_ASSIGNABLE_MIN|0"; the block part is empty for a
// parameter without one.
QStringList keysOf(const EditorWidgetBase *page)
{
    QStringList keys;
    for (EditorPartsMixin *c : page->partsList())
        keys << c->makePsDataKey(page->psData());
    return keys;
}

// The rows a page cannot bind, each followed in its table by a good row.
const PartsBinding kBadRows[] = {
    {"nowhere", Id::Patch::PATCH_MASTER_VOLUME},
    {"unitOnly", Id::Patch::PATCH_MASTER_VOLUME},
    {"twin", Id::Patch::PATCH_MASTER_VOLUME},
    {"caption", Id::Patch::PATCH_MASTER_VOLUME},
    {"volume", Id::Patch::PATCH_PART_VOLUME},
    {"volume", Id::Patch::PATCH_PART_VOLUME, {16}},
    {"volume", Id::Patch::PATCH_MASTER_VOLUME, {}, 1},
    {"volume", 12},
};

} // namespace

class TestPartsBinding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slot with the suffix _data first, then calls the slot of the base name once
    // for each row added there.
    void tableBindsInOrder_data();
    void tableBindsInOrder();
    void badRowReported_data();
    void badRowReported();
    void thirtyTwoBitRows_data();
    void thirtyTwoBitRows();
};

void TestPartsBinding::tableBindsInOrder_data()
{
    QTest::addColumn<QVector<unsigned short>>("outer");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("row blocks") << QVector<unsigned short>{}
                                << QStringList{"5|PATCH_PART_VOLUME|0", "|PATCH_MASTER_VOLUME|0"};
    QTest::newRow("outer block first") << QVector<unsigned short>{2}
                                       << QStringList{"2:1|PATCH_ETC_KNOB_ASSIGNABLE_MIN|0",
                                                      "2|PATCH_PART_VOLUME|0"};
}

void TestPartsBinding::tableBindsInOrder()
{
    QFETCH(QVector<unsigned short>, outer);
    QFETCH(QStringList, keys);
    std::vector<PartsBinding> rows;
    // The table is picked by whether an outer block is given, so a new data row must keep its keys
    // in step with the branch it falls into.
    if (outer.isEmpty())
        rows = {{"pan", Id::Patch::PATCH_PART_VOLUME, {5}}, {"volume", Id::Patch::PATCH_MASTER_VOLUME}};
    else
        rows = {{"pan", Id::Patch::PATCH_ETC_KNOB_ASSIGNABLE_MIN, {1}}, {"volume", Id::Patch::PATCH_PART_VOLUME}};

    // The pattern matches a warning with at least one character, so a table of good rows has to
    // bind silently. It must be set before the page is built, as the warnings come from there.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    EditorTestHost host;
    auto *page = host.build<FormPage>(PS::Patch, PS::Patch, rows, outer);

    QVERIFY(page->bound);
    QCOMPARE(keysOf(page), keys);
    // The list follows the table, pan before volume, and not the order in which the form made
    // them.
    QCOMPARE(page->partsList(), (QList<EditorPartsMixin *>{page->pan, page->volume}));
    QCOMPARE(page->findParts(QStringLiteral("volume")), page->volume);
    // The edit path is connected: an edit writes the row's key.
    page->volume->setValueWithForceSignal(33);
    // One edit gives one write; a control connected twice would give two. Volume is the second
    // row, hence keys.at(1) below.
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key, keys.at(1));
    QCOMPARE(host.writes().at(0).value, QStringLiteral("33"));
}

// The number is an index into kBadRows, so the two tables must be changed together.
void TestPartsBinding::badRowReported_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no such name") << 0 << R"(FormPage: no control "nowhere" for |PATCH_MASTER_VOLUME|0)";
    QTest::newRow("only in a sub-unit") << 1 << R"(FormPage: no control "unitOnly" for |PATCH_MASTER_VOLUME|0)";
    // A name found twice is refused outright. Binding the first match would leave it to the form's
    // order which control is meant.
    QTest::newRow("name twice") << 2 << R"(FormPage: 2 controls named "twin")";
    QTest::newRow("not a bound control") << 3 << R"(FormPage: "caption" is a QLabel, not a bound control)";
    QTest::newRow("block missing") << 4 << R"(FormPage: "volume": no parameter |PATCH_PART_VOLUME|0)";
    QTest::newRow("block beyond") << 5 << R"(FormPage: "volume": no parameter 16|PATCH_PART_VOLUME|0)";
    QTest::newRow("element beyond") << 6 << R"(FormPage: "volume": no parameter |PATCH_MASTER_VOLUME|1)";
    // An id with no parameter has no name either, so its key is "||0": empty block, empty name,
    // element 0.
    QTest::newRow("id of no parameter") << 7 << R"(FormPage: "volume": no parameter ||0)";
}

void TestPartsBinding::badRowReported()
{
    QFETCH(int, row);
    QFETCH(QString, warning);
    EditorTestHost host(EditorTestHost::Options{false});
    // This is a check as well as a filter: the test fails if the expected warning never arrives.
    // It has to stand before build(), which sets off the binding.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    auto *page = host.build<FormPage>(
        PS::Patch, PS::Patch, std::vector<PartsBinding>{kBadRows[row], {"pan", Id::Patch::PATCH_PART_PAN, {0}}});

    // One bad row makes the whole result false, although the good row behind it was bound.
    QVERIFY(!page->bound);
    // The rows after the bad one are bound all the same.
    QCOMPARE(keysOf(page), QStringList{"0|PATCH_PART_PAN|0"});
    QVERIFY(!page->volume->isBound());
}

// The parameter's upper end 4294967295 is above 2147483647, the largest 32-bit int, so a control
// that keeps its range in ints has to refuse it.
void TestPartsBinding::thirtyTwoBitRows_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("refusal"); // empty: bound
    QTest::newRow("dial") << "dial"
                          << R"(FormPage: kov::ted::gui::EditorPartsDial2 "dial" cannot show |SYSTEM_MEM_ADRS|0 )"
                             "(range 0..4294967295)";
    QTest::newRow("slider") << "slider"
                            << R"(FormPage: kov::ted::gui::EditorPartsSlider "slider" cannot show |SYSTEM_MEM_ADRS|0 )"
                               "(range 0..4294967295)";
    QTest::newRow("fader") << "fader" << QString();
}

void TestPartsBinding::thirtyTwoBitRows()
{
    QFETCH(QString, control);
    QFETCH(QString, refusal);
    // A named local, because the row is given a pointer into these bytes, which would dangle if
    // the array were a temporary.
    const QByteArray name = control.toLatin1();
    EditorTestHost host;
    // Announced for the refusing controls alone: for the fader no warning comes, and an expected
    // message that stays away is a failure.
    if (!refusal.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(refusal));
    auto *page = host.build<FormPage>(PS::System, PS::System,
                                      std::vector<PartsBinding>{{name.constData(), Id::System::SYSTEM_MEM_ADRS}});
    // The lookup by name finds a control whether it is bound or not, so it works before the two
    // outcomes part; partsList() holds the bound ones.
    EditorPartsMixin *c = page->findParts(control);
    QVERIFY(c);

    if (!refusal.isEmpty()) {
        // Refused, the control stays unbound and keeps its own range.
        QVERIFY(!page->bound);
        QVERIFY(!c->isBound());
        QVERIFY(page->partsList().isEmpty());
        return;
    }
    QVERIFY(page->bound);
    // Drops what building the page recorded, so that the counts of one below belong to the edit.
    host.clear();
    // 4000000000 fits the range but not a signed 32-bit int, so a detour through int anywhere
    // between control, write and message would change the number.
    c->setValueWithForceSignal(QStringLiteral("4000000000"));
    QCOMPARE(host.writes().size(), 1);
    QCOMPARE(host.writes().at(0).key, QStringLiteral("|SYSTEM_MEM_ADRS|0"));
    QCOMPARE(host.writes().at(0).value, QStringLiteral("4000000000"));
    QCOMPARE(c->getWidgetValueAsString(), QStringLiteral("4000000000"));
    const QList<EditorTestHost::Message> messages = host.messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).id, int(Id::System::SYSTEM_MEM_ADRS));
    // Compared as unsigned, since the value has its top bit set.
    QCOMPARE(messages.at(0).value(), 4000000000u);
}

QTEST_MAIN(TestPartsBinding)
#include "tst_partsbinding.moc"
