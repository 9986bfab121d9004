#pragma once

// The main of a test program of many cases that ctest runs as several parts
// side by side without the program cutting its tables itself (SHARDS n
// ALL_ROWS of kov_add_test): each part runs every n-th row of all its test
// functions' rows, in their order, so that the parts end near together.
//
//   KOV_SHARDED_TEST_MAIN(TestEditorTransfer)
//
// in place of QTEST_MAIN. Run by hand (no KOV_TEST_SHARD) or given any
// argument, the program runs as QTEST_MAIN would.

#include "tests/support/TestShard.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QtTest>

#include <cstdio>
#include <optional>
#include <vector>

namespace kov {
namespace test {

// Whether this program runs as a part of a run that shares out the rows of
// all its test functions.
inline bool sharesAllRows()
{
    return testShard().second > 1 && qEnvironmentVariableIsSet("KOV_TEST_SHARD_ALL_ROWS");
}

// The rows this part of a sharded run takes, in the program's order, each as
// "function:tag", or "function" for a function without data; with classes
// (a family's program, whose classes QtTest lists one run each), as
// "Class::function:tag" for the rows of each class in turn. An empty list
// when the part takes none. The rows are those QtTest's -datatags lists
// when the program is run again alone; nullopt when that listing fails.
inline std::optional<QList<QByteArray>> rowsOfShard(const QList<QByteArray> &classes = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("KOV_TEST_SHARD"));
    QList<QByteArray> rows;
    int position = 0;
    const QList<QByteArray> listed = classes.isEmpty() ? QList<QByteArray>{QByteArray()} : classes;
    for (const QByteArray &listedClass : listed) {
        QProcess lister;
        lister.setProcessEnvironment(environment);
        lister.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{QStringLiteral("-datatags")};
        if (!listedClass.isEmpty())
            arguments.prepend(QString::fromLatin1(listedClass));
        lister.start(QCoreApplication::applicationFilePath(), arguments);
        if (!lister.waitForFinished(-1) || lister.exitStatus() != QProcess::NormalExit || lister.exitCode() != 0)
            return std::nullopt;
        // "Class function" or "Class function tag", one line a row; a tag
        // may hold spaces.
        for (const QByteArray &line : lister.readAllStandardOutput().split('\n')) {
            const int afterClass = line.indexOf(' ');
            if (afterClass <= 0)
                continue;
            const int afterFunction = line.indexOf(' ', afterClass + 1);
            QByteArray row = listedClass.isEmpty() ? QByteArray() : line.left(afterClass) + "::";
            if (afterFunction < 0)
                row += line.mid(afterClass + 1);
            else
                row += line.mid(afterClass + 1, afterFunction - afterClass - 1) + ':' + line.mid(afterFunction + 1);
            if (rowInShard(position++))
                rows.append(row);
        }
    }
    if (position == 0)
        return std::nullopt;
    return rows;
}

// Puts this part's rows into rows; an exit code when the part ends here
// instead: its rows could not be listed, or it has none.
inline std::optional<int> takeShareOfRows(QList<QByteArray> &rows, const QList<QByteArray> &classes = {})
{
    const std::optional<QList<QByteArray>> share = rowsOfShard(classes);
    if (!share) {
        std::fprintf(stderr, "The test rows could not be listed for this part of the run.\n");
        return 1;
    }
    if (share->isEmpty()) {
        std::printf("This part of the run has no test row.\n");
        return 0;
    }
    rows = *share;
    return std::nullopt;
}

// QTest::qExec for this part of a sharded run: this part's rows; the
// arguments as given when the run is not sharded or is given any.
inline int execShard(QObject *test, int argc, char **argv)
{
    if (!sharesAllRows() || argc > 1)
        return QTest::qExec(test, argc, argv);
    QList<QByteArray> rows;
    if (const std::optional<int> ended = takeShareOfRows(rows))
        return *ended;
    QList<QByteArray> arguments{QByteArray(argv[0])};
    arguments += rows;
    std::vector<char *> pointers;
    for (QByteArray &argument : arguments)
        pointers.push_back(argument.data());
    return QTest::qExec(test, int(pointers.size()), pointers.data());
}

} // namespace test
} // namespace kov

#define KOV_SHARDED_TEST_MAIN(TestObject)                                                          \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return ::kov::test::execShard(&tc, argc, argv);                                            \
    }
