// The Transfer page's lists at size, in the main window against the keyboard
// emulator. Prints
//  - the time per row of the keyboard list of every phrase area, scrolled
//    through until each row shows its area, against the floor: the same area
//    queries made one after another straight through the communicator;
//  - the time to list and sort a computer folder of 5000 user-data files;
//  - the processor time the program takes while it waits for nothing (it
//    waits on events and conditions, so about none).

#include "dm/source/comm/CommandResults.h"
#include "dm/source/comm/KeyboardCommunicator.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/gui/KeyboardTreeView.h"
#include "dm/source/gui/MainWindow.h"
#include "dm/source/gui/MessageDialog.h"
#include "dm/source/gui/PcTreeView.h"
#include "dm/source/gui/Settings.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "tests/support/MainWindowHost.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>
#include <ctime>

using kov::dman::comm::AreaData;
using kov::dman::data::DataCategory;
using kov::dman::gui::KeyboardTreeView;
using kov::dman::gui::MainWindow;
using kov::dman::gui::MessageDialog;
using kov::test::MainWindowHost;
namespace PS = kov::dman::sysex::PS;

namespace {

constexpr int kFiles = 5000;
constexpr int kFloorQueries = 200;

bool rowLoaded(KeyboardTreeView *list, int row)
{
    const QString name = list->rowName(row);
    return name != KeyboardTreeView::LoadingItemString && name != KeyboardTreeView::ReservedItemString;
}

// Runs the event loop until done() or the deadline; false on the deadline.
// done() is looked at every few milliseconds between events.
template <typename Done>
bool waitFor(Done done, int ms)
{
    if (done())
        return true;
    QDeadlineTimer deadline(ms);
    QEventLoop loop;
    QTimer tick;
    bool met = false;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        met = done();
        if (met || deadline.hasExpired())
            loop.quit();
    });
    tick.start(2);
    loop.exec();
    return met;
}

// Runs the event loop for ms milliseconds.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The floor: one area query after another, each sent when the previous
// answer arrived, with nothing else in the way.
class FloorRunner : public QObject
{
    Q_OBJECT
public:
    FloorRunner(kov::dman::comm::KeyboardCommunicator *communicator, const DataCategory *category, int first,
                int areas)
        : m_communicator(communicator), m_category(category), m_first(first), m_areas(areas)
    {
    }
    void next()
    {
        const int number = m_category->uiUserAreaToBaseArea(m_first + m_sent % m_areas);
        ++m_sent;
        m_communicator->beginPsDataGetting(m_category->areaDataCategory(), unsigned(number),
                                           m_category->transferModeTargetMemType(), this,
                                           SLOT(answered(QVariant)), kov::dman::comm::CommandQueue::Normal,
                                           Qt::QueuedConnection);
    }
    int answers = 0;
    int failures = 0;

public Q_SLOTS:
    void answered(QVariant result)
    {
        ++answers;
        if (result.value<AreaData>().errorCode != kov::dman::comm::CommandErrorCode::NoError)
            ++failures;
        if (m_sent < kFloorQueries)
            next();
    }

private:
    kov::dman::comm::KeyboardCommunicator *m_communicator;
    const DataCategory *m_category;
    int m_first;
    int m_areas;
    int m_sent = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageDialog::initialize();
    MessageDialog::setAnswerer([](QMessageBox &) { return int(QMessageBox::Ok); });
    MainWindowHost::prepareProcess();

    const DataCategory *phrase = kov::dman::data::phraseDataCategory();
    MainWindowHost::Options options;
    options.replyTimeoutMs = 1500;
    options.blockingWaitLimitMs = 10000;
    MainWindowHost host(options);
    const kov::dman::data::KeyboardInfo *model = kov::dman::data::rk586v0110Info();
    const int areas = model->getAreaCount(phrase);
    QRandomGenerator rng(586);
    const int first = model->getAreaMinNum(phrase);
    for (int area = 0; area < areas; ++area)
        host.bulk().setStoredSet(PS::PhraseDir, PS::User, phrase->uiUserAreaToBaseArea(first + area),
                                 QByteArray(64 + int(rng.bounded(500)), '\x01'),
                                 QStringLiteral("Phrase %1").arg(area));
    host.channel().setAreaSize(PS::PhraseDir, 1048572u, 600000u);

    // The computer side: 5000 files in the data folder.
    const QDir folder(kov::dman::etc::Settings::get()->mainDataDirectory());
    folder.mkpath(QStringLiteral("."));
    for (int i = 0; i < kFiles; ++i) {
        QFile file(folder.filePath(QStringLiteral("Take %1 v%2.").arg(rng.bounded(100000)).arg(i)
                                   + phrase->fileExtension()));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QByteArray(16, '\0'));
    }

    MainWindow *window = host.window();
    if (!window->isDeviceConnected()) {
        std::printf("the emulator was not found\n");
        return 1;
    }
    Ui_MainWindow &form = window->ui();
    window->resize(900, 700);
    window->show();
    form.toolButtonTransfer->click();
    KeyboardTreeView *list = form.keyboardTreeView;
    const int index = form.comboBoxNormal->findText(phrase->name());

    // The keyboard list: choose the category, then scroll down a page at a
    // time as soon as the rows in view show their areas.
    QElapsedTimer clock;
    clock.start();
    form.comboBoxNormal->setCurrentIndex(index);
    const int rows = list->model()->rowCount();
    bool complete = true;
    int pages = 0;
    for (int row = 0; row < rows && complete; ++pages) {
        list->scrollTo(list->model()->index(row, 0), QAbstractItemView::PositionAtTop);
        const int bottom = list->indexAt(QPoint(0, list->viewport()->height() - 1)).row();
        const int last = bottom < 0 ? rows - 1 : bottom;
        complete = waitFor([&] { return rowLoaded(list, last) && rowLoaded(list, row); }, 60000);
        row = last + 1;
    }
    complete = complete && waitFor([&] {
                   for (int row = 0; row < rows; ++row)
                       if (!rowLoaded(list, row))
                           return false;
                   return true;
               }, 60000);
    const double listMs = clock.nsecsElapsed() / 1e6;
    int errors = 0;
    for (int row = 0; row < rows; ++row)
        errors += list->rowName(row) == KeyboardTreeView::ErrorItemString ? 1 : 0;

    // The floor, once the list is idle.
    idle(300);
    FloorRunner floor(host.communicator(), phrase, first, areas);
    clock.restart();
    floor.next();
    waitFor([&] { return floor.answers >= kFloorQueries; }, 60000);
    const double floorMs = clock.nsecsElapsed() / 1e6;

    // The computer list: read the folder and sort it by name.
    clock.restart();
    form.pcTreeView->reload(phrase);
    form.pcTreeView->sortByColumn(0, Qt::DescendingOrder);
    form.pcTreeView->sortByColumn(0, Qt::AscendingOrder);
    QCoreApplication::processEvents();
    const double sortMs = clock.nsecsElapsed() / 1e6;
    const int files = form.pcTreeView->model()->rowCount();

    // Idle: nothing to do for two seconds.
    const std::clock_t cpuBefore = std::clock();
    clock.restart();
    idle(2000);
    const double idleMs = clock.nsecsElapsed() / 1e6;
    const double idleCpuMs = double(std::clock() - cpuBefore) * 1000.0 / CLOCKS_PER_SEC;

    const double perRow = listMs / qMax(rows, 1);
    const double perQuery = floorMs / qMax(floor.answers, 1);
    std::printf("keyboard list of %d phrase areas: %.0f ms, %.2f ms per row%s%s\n", rows, listMs, perRow,
                complete ? "" : " (INCOMPLETE)", errors ? " (WITH ERROR ROWS)" : "");
    std::printf("  of which the list's load delay after each of %d scrolls: %d ms; %.2f ms per row without it\n",
                pages, pages * KeyboardTreeView::LOAD_DELAY_MS,
                (listMs - pages * KeyboardTreeView::LOAD_DELAY_MS) / qMax(rows, 1));
    std::printf("  floor, one area query after another through the communicator: %.2f ms per area (%d failed)\n",
                perQuery, floor.failures);
    std::printf("  ratio per row / floor: %.2f\n", perRow / qMax(perQuery, 0.001));
    std::printf("computer list of %d files read and sorted by name: %.0f ms\n", files, sortMs);
    std::printf("idle for %.0f ms: %.1f ms of processor time (%.1f %%)\n", idleMs, idleCpuMs,
                100.0 * idleCpuMs / qMax(idleMs, 1.0));
    return complete && errors == 0 && floor.failures == 0 ? 0 : 1;
}

#include "main.moc"
