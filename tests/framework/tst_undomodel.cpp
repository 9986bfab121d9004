// The walks' reference of the undo rules, held to a few plain cases so that
// a walk's failure points at the program, not at its reference.

#include "tests/support/UndoModel.h"

#include <QObject>
#include <QTest>

using kov::test::UndoModel;

class TestUndoModel : public QObject
{
    Q_OBJECT

private slots:
    void actsLeaveTheSetsTheRulesGive_data();
    void actsLeaveTheSetsTheRulesGive();
};

// Acts, one a word: "A+B=2" an edit made on set A writing the value 2 into
// sets A and B;
// "undo:A", "redo:A" with A shown; "reset:A=1" A read back from its file
// holding 1; "clear:A" a load clearing A's history; "named:A" only A is
// still named by a row. Every set starts at 1, saved.
void TestUndoModel::actsLeaveTheSetsTheRulesGive_data()
{
    QTest::addColumn<QString>("acts");
    QTest::addColumn<QString>("sets");
    QTest::addColumn<QString>("unsaved");

    QTest::newRow("selected rows undo together") << "A+B=2 undo:A" << "A=1 B=1" << "A B";
    QTest::newRow("redo on the other row") << "A+B=2 undo:A redo:B" << "A=2 B=2" << "A B";
    QTest::newRow("a later step of the other row keeps it") << "A+B=2 B=3 undo:A" << "A=1 B=3" << "A B";
    QTest::newRow("then its own undos give its part back") << "A+B=2 B=3 undo:A undo:B undo:B" << "A=1 B=1" << "A B";
    QTest::newRow("a reset set is not reached by another row")
        << "A=0 A+B=2 reset:A=1 undo:B" << "A=1 B=1" << "B";
    QTest::newRow("a reset set's own undo gives its part back")
        << "A=0 A+B=2 reset:A=1 undo:B undo:A" << "A=0 B=1" << "A B";
    QTest::newRow("a set no row names is not reached") << "A+B=2 named:A undo:A" << "A=1 B=2" << "A B";
    QTest::newRow("a new step drops its own sets' redo tail only")
        << "A+B=2 undo:A A=5 redo:B redo:A" << "A=5 B=2" << "A B";
    QTest::newRow("a cleared history leaves the other's") << "A+B=2 B=3 clear:A undo:B undo:B" << "A=2 B=2" << "A B";
    QTest::newRow("a cleared history keeps the other's own steps")
        << "B+A=2 A=3 clear:A undo:B" << "A=3 B=1" << "A B";
}

void TestUndoModel::actsLeaveTheSetsTheRulesGive()
{
    QFETCH(QString, acts);
    QFETCH(QString, sets);
    QFETCH(QString, unsaved);

    UndoModel model(UndoModel::Sets{{"A", {{"k", "1"}}}, {"B", {{"k", "1"}}}});
    for (const QString &act : acts.split(QLatin1Char(' '))) {
        const QString verb = act.section(QLatin1Char(':'), 0, 0);
        const QString what = act.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("undo")) {
            model.undo(what);
        } else if (verb == QLatin1String("redo")) {
            model.redo(what);
        } else if (verb == QLatin1String("reset")) {
            model.replaced(what.section(QLatin1Char('='), 0, 0), {{"k", what.section(QLatin1Char('='), 1)}}, false);
        } else if (verb == QLatin1String("clear")) {
            model.cleared({what});
        } else if (verb == QLatin1String("named")) {
            model.setNamed(what.split(QLatin1Char(',')));
        } else {
            const UndoModel::Sets before = model.expectedSets();
            UndoModel::Sets after = before;
            const QStringList ids = act.section(QLatin1Char('='), 0, 0).split(QLatin1Char('+'));
            for (const QString &id : ids)
                after[id].insert(QStringLiteral("k"), act.section(QLatin1Char('='), 1));
            model.recordStep(before, after, {}, ids.first());
        }
    }
    QStringList actual;
    const UndoModel::Sets result = model.expectedSets();
    for (auto it = result.constBegin(); it != result.constEnd(); ++it)
        actual << it.key() + QLatin1Char('=') + it->value(QStringLiteral("k"));
    QCOMPARE(actual.join(QLatin1Char(' ')), sets);
    QCOMPARE(model.expectedUnsaved().join(QLatin1Char(' ')), unsaved);
}

QTEST_GUILESS_MAIN(TestUndoModel)
#include "tst_undomodel.moc"
