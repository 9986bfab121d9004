// The program closing over a settings file it cannot use, each case in a
// process of its own, as a user starts and closes the program: a damaged file
// is no write error and closing shows nothing; a file that cannot be written
// is reported while the main window still stands. Each case runs with a
// keyboard, whose connection saves while the window is built, and without
// one, where closing makes the first save. The process runs itself as the
// program (KOV_CLOSE_CASE names the file's case, KOV_CLOSE_KEYBOARD whether
// a keyboard answers) and writes every box it is shown, and whether the main
// window was visible then, to its output.

#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/MessageDialog.h"
#include "tests/support/MainWindowHost.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

using kov::dman::gui::MainWindow;
using kov::dman::gui::MessageDialog;
using kov::test::MainWindowHost;

namespace {

const char *const kCaseVariable = "KOV_CLOSE_CASE";
const char *const kKeyboardVariable = "KOV_CLOSE_KEYBOARD";

QString settingsFileName()
{
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("MORVE/ZUL/DataEditorWQ8D"),
                          QStringLiteral("settings"));
    return probe.fileName();
}

// The program's run, with the settings file spoilt as the case says before
// the program reads it; the window closes itself as a user closes it.
int runProgram(int argc, char **argv, const QString &closeCase)
{
    QApplication app(argc, argv);
    MainWindowHost::prepareProcess();
    const QString file = settingsFileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (closeCase == QLatin1String("damaged")) {
        QFile damaged(file);
        if (!damaged.open(QIODevice::WriteOnly))
            return 3;
        damaged.write("[Midi\nIn=\"unterminated\n\x01\x02garbage\n");
    } else if (closeCase == QLatin1String("unwritable")) {
        // A folder where the file should be: every write of it fails.
        QDir().mkpath(file);
    }

    QTextStream out(stdout);
    QPointer<MainWindow> window;
    // As the program: no box while the window is built; it enables them.
    MessageDialog::initialize();
    MessageDialog::setEnabled(false);
    MessageDialog::setAnswerer([&](QMessageBox &box) {
        const bool standing = window && window->isVisible();
        out << (standing ? "box with window: " : "box without window: ")
            << box.text().replace(QLatin1Char('\n'), QLatin1Char('|')) << Qt::endl;
        return int(QMessageBox::Ok);
    });
    int result = 0;
    {
        MainWindowHost::Options options;
        options.keyboard = qEnvironmentVariableIntValue(kKeyboardVariable) != 0;
        MainWindowHost host(options);
        window = host.window();
        window->show();
        QTimer::singleShot(0, window, &QWidget::close);
        result = QApplication::exec();
        // Whatever the closing left queued would run now.
        QCoreApplication::processEvents();
    }
    out << "settings file: " << file << Qt::endl;
    return result;
}

} // namespace

class TestMainWindowClose : public QObject
{
    Q_OBJECT

    struct Run {
        int exitCode = -1;
        QStringList boxes;
        QString settingsFile;
    };

    static Run runCase(const QString &closeCase, bool keyboard)
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kCaseVariable), closeCase);
        env.insert(QString::fromLatin1(kKeyboardVariable), keyboard ? QStringLiteral("1") : QStringLiteral("0"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QCoreApplication::applicationFilePath(), QStringList());
        Run run;
        // A box shown without a window would hold the process for good.
        if (!program.waitForFinished(2 * kov::test::kEventWaitMs)) {
            program.kill();
            program.waitForFinished();
            return run;
        }
        if (program.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitCode = program.exitCode();
        const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("box ")))
                run.boxes.append(line);
            else if (line.startsWith(QLatin1String("settings file: ")))
                run.settingsFile = line.mid(15);
        }
        return run;
    }

    static void keyboardOrNot()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("keyboard") << true;
        QTest::newRow("no keyboard") << false;
    }

private Q_SLOTS:
    void damagedFileClosesWithoutBox_data() { keyboardOrNot(); }
    void damagedFileClosesWithoutBox()
    {
        QFETCH(bool, keyboard);
        const Run run = runCase(QStringLiteral("damaged"), keyboard);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!run.settingsFile.isEmpty());
        QCOMPARE(run.boxes, QStringList());
    }

    void unwritableFileReportedBeforeTheWindowGoes_data() { keyboardOrNot(); }
    void unwritableFileReportedBeforeTheWindowGoes()
    {
        QFETCH(bool, keyboard);
        const Run run = runCase(QStringLiteral("unwritable"), keyboard);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!run.settingsFile.isEmpty());
        QCOMPARE(run.boxes, QStringList{QStringLiteral("box with window: File Write Error|") + run.settingsFile});
    }
};

int main(int argc, char **argv)
{
    const QString closeCase = qEnvironmentVariable(kCaseVariable);
    if (!closeCase.isEmpty())
        return runProgram(argc, argv, closeCase);
    QApplication app(argc, argv);
    TestMainWindowClose test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindowclose.moc"
