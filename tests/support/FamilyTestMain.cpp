// The main of a family's test executable: runs the QtTest classes that the
// family's files registered with KOV_FAMILY_TEST, all of them or those that
// hold the functions named on the command line.

#include "tests/support/FamilyTest.h"
#include "tests/support/ShardedTestMain.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QSet>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace kov {
namespace test {

namespace {

// The meta-object is read only once main runs: registration happens during
// static initialisation, in whatever order the files start.
struct Registered {
    const QMetaObject *meta;
    std::function<QObject *()> make;
    QByteArray name() const { return QByteArray(meta->className()); }
};

std::vector<Registered> &registry()
{
    static std::vector<Registered> classes;
    return classes;
}

// QtTest's options that take the next argument as their value.
bool takesValue(const QByteArray &option)
{
    static const QSet<QByteArray> withValue{"-o", "-maxwarnings", "-eventdelay", "-keydelay", "-mousedelay",
                                            "-seed", "-minimumvalue", "-minimumtotal", "-iterations", "-median",
                                            "-perfcounter", "-repeat", "-platform"};
    return withValue.contains(option);
}

// The test functions of a class: its private slots but init and cleanup,
// the data functions and QtTest's own hooks.
QList<QByteArray> testFunctions(const QMetaObject *meta)
{
    static const QSet<QByteArray> hooks{"initTestCase", "initTestCase_data", "cleanupTestCase", "init", "cleanup"};
    QList<QByteArray> names;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private
            || method.parameterCount() != 0)
            continue;
        const QByteArray name = method.name();
        if (!hooks.contains(name) && !name.endsWith("_data"))
            names.append(name);
    }
    return names;
}

// The part of a named function that this class runs, empty when the name
// is not one of its functions. "Class" alone selects the whole class, which
// is "*" here.
QByteArray selects(const Registered &test, const QByteArray &argument)
{
    QByteArray function = argument;
    const int scope = argument.indexOf("::");
    if (scope >= 0) {
        if (argument.left(scope) != test.name())
            return {};
        function = argument.mid(scope + 2);
    } else if (argument == test.name()) {
        return QByteArrayLiteral("*");
    }
    const int tag = function.indexOf(':');
    const QByteArray name = tag >= 0 ? function.left(tag) : function;
    return testFunctions(test.meta).contains(name) ? function : QByteArray();
}

} // namespace

int registerFamilyTest(const QMetaObject *meta, std::function<QObject *()> make)
{
    registry().push_back({meta, std::move(make)});
    return int(registry().size());
}

} // namespace test
} // namespace kov

int main(int argc, char **argv)
{
    using kov::test::registry;

    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);

    QList<QByteArray> options;
    QList<QByteArray> named;
    bool listFunctions = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-functions") {
            listFunctions = true;
        } else if (argument.startsWith('-')) {
            options.append(argument);
            if (kov::test::takesValue(argument) && i + 1 < argc)
                options.append(QByteArray(argv[++i]));
        } else {
            named.append(argument);
        }
    }

    // A part of a sharded run takes its share of the rows of all the
    // classes; given arguments, the program runs as they say.
    if (argc == 1 && kov::test::sharesAllRows()) {
        QList<QByteArray> classes;
        for (const auto &test : registry())
            classes.append(test.name());
        if (const std::optional<int> ended = kov::test::takeShareOfRows(named, classes))
            return *ended;
    }

    if (listFunctions) {
        for (const auto &test : registry()) {
            for (const QByteArray &function : kov::test::testFunctions(test.meta))
                std::printf("%s::%s()\n", test.name().constData(), function.constData());
        }
        return 0;
    }

    // Which functions each class runs; a name no class holds is an error,
    // as in a single-class executable.
    std::vector<QList<QByteArray>> runs(registry().size());
    std::vector<bool> whole(registry().size(), named.isEmpty());
    QSet<QByteArray> found;
    for (size_t i = 0; i < registry().size(); ++i) {
        for (const QByteArray &argument : named) {
            const QByteArray part = kov::test::selects(registry()[i], argument);
            if (part.isEmpty())
                continue;
            found.insert(argument);
            if (part == "*")
                whole[i] = true;
            else
                runs[i].append(part);
        }
    }
    for (const QByteArray &argument : named) {
        if (!found.contains(argument)) {
            std::fprintf(stderr, "Unknown test function or class: '%s'. Run with -functions for the list.\n",
                         argument.constData());
            return 1;
        }
    }

    int failed = 0;
    for (size_t i = 0; i < registry().size(); ++i) {
        if (!whole[i] && runs[i].isEmpty())
            continue;
        QList<QByteArray> arguments{QByteArray(argv[0])};
        arguments += options;
        if (!whole[i])
            arguments += runs[i];
        std::vector<char *> pointers;
        for (QByteArray &argument : arguments)
            pointers.push_back(argument.data());
        std::unique_ptr<QObject> object(registry()[i].make());
        failed += QTest::qExec(object.get(), int(pointers.size()), pointers.data());
    }
    return failed > 0 ? 1 : 0;
}
