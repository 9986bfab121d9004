// Times the parameter editor's start and a whole stage-setting assignment:
// - building the root: seven tabs, 16 editor sets, the starting data from the
//   models' empty user-data files; the floor is the bare image -> container
//   pass of the same empty-file images into free sets;
// - assigning one received stage-setting image to the Stage Setting tab and
//   four tone images to the zone tabs, every change broadcast to all tabs;
//   the floor is the image -> container pass of the same five images.
// Goals: the root built in under 300 ms, the assignment in under 50 ms.
// While the stage setting is assigned the tabs are told a file is being
// loaded, so that the tone tabs do not ask the (absent) keyboard for their
// tones: the bench times the computer's work, not the keyboard's answers.
#include "bench/PageBench.h"
#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/file/JdFile.h"
#include "parameditor/ParameterEditorPage.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "parameditor/ParameterEditorWidget.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/PsItemStringTable.h"
#include "toneeditor/data/PsKeyboardLink.h"
#include "toneeditor/data/Settings.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <ctime>
#include <memory>

using namespace kov::dman::sysex::PS;
using kov::dman::data::DataCategory;
using kov::ped::gui::ParameterEditorRootWidget;
using kov::ped::gui::ParameterEditorWidget;
using kov::ted::data::PsAllParameterHandler;
using kov::ted::data::PsDataContainer;

namespace {

// Nothing may reach a keyboard.
class NoKeyboard : public kov::ted::data::PsKeyboardLink
{
public:
    bool sendParameter(Category, unsigned short, unsigned int, unsigned short, unsigned short,
                       QVector<unsigned short>, MemType) override { return false; }
    bool receiveParameter(Category, unsigned short, unsigned short, unsigned short, QVector<unsigned short>,
                          MemType, unsigned int *) override { return false; }
};

// The bodies of a data category's empty user-data file.
QList<kov::dman::file::JdFileBody> emptyBodies(Category category)
{
    const DataCategory *dataCategory = DataCategory::fromPsId(category, 0);
    const QSharedPointer<kov::dman::file::JdFile> file = dataCategory->getFileFormatter();
    file->load(dataCategory->emptyData(0));
    return file->dataList();
}

// The processor time this thread has used.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QString ms(double value)
{
    return kov::bench::ms(value, 1);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    NoKeyboard noKeyboard;
    kov::ted::data::PsKeyboardLink::install(&noKeyboard);
    kov::ted::data::PsItemStringTable::s_instance.initialize();
    static kov::ted::data::Settings editorSettings(QString(), false);
    kov::ted::data::Settings::s_current = &editorSettings;
    kov::dman::data::KeyboardInfo::sm_nowKeyboard = kov::dman::data::rk586v0110Info();

    // The empty-file images the root starts from: the stage setting, the
    // tone of every zone, zone 1's drum and zones 1 and 2's layer tones with
    // their tones.
    QList<kov::dman::file::JdFileBody> startImages = emptyBodies(Patch);
    for (int zone = 0; zone < 4; ++zone)
        startImages += emptyBodies(Melody);
    startImages += emptyBodies(Drum);
    startImages += emptyBodies(LayerTone);
    startImages += emptyBodies(LayerTone);
    auto passOf = [](const QList<kov::dman::file::JdFileBody> &bodies) {
        for (const auto &body : bodies) {
            PsDataContainer set(body.category);
            set.unlock();
            PsAllParameterHandler::assignBinaryToPsData(&set, body.data);
        }
    };
    passOf(startImages); // reads the tables once

    const double startFloor = kov::bench::bestOf(5, [&](int) { passOf(startImages); });
    std::unique_ptr<ParameterEditorRootWidget> root;
    // Each round builds a root from nothing; taking the last one down is
    // timed apart. The processor time of the build is shown too: it varies
    // less than the clock on a busy machine.
    double build = 1e300;
    double buildCpu = 1e300;
    double teardown = 1e300;
    for (int r = 0; r < 5; ++r) {
        if (root) {
            QElapsedTimer down;
            down.start();
            root.reset();
            teardown = qMin(teardown, double(down.nsecsElapsed()) / 1e6);
        }
        const double cpuBefore = threadCpuMs();
        QElapsedTimer t;
        t.start();
        root = std::make_unique<ParameterEditorRootWidget>();
        root->initialize();
        build = qMin(build, double(t.nsecsElapsed()) / 1e6);
        buildCpu = qMin(buildCpu, threadCpuMs() - cpuBefore);
    }

    // A received stage setting and four tones, each unlike what the tabs
    // hold, so that every value changes and is broadcast.
    auto imageWith = [](Category category, unsigned int value) {
        PsDataContainer set(category);
        set.unlock();
        --set.m_sendCounter;
        for (const QString &key : PsAllParameterHandler::makeAllKeyList(category)) {
            const unsigned int id = set.extractPsIdFromKey(key);
            const ParameterAttrib &row = PsGetParameterAttrib(category, id);
            set.setData(qBound(row.minimum, value, row.maximum), key);
        }
        return PsAllParameterHandler::psDataToBinary(&set);
    };
    const QByteArray stage[2] = {imageWith(Patch, 1), imageWith(Patch, 2)};
    const QByteArray tone[2] = {imageWith(Tone, 1), imageWith(Tone, 2)};
    const QList<kov::dman::file::JdFileBody> received{{Patch, stage[0]}, {Tone, tone[0]}, {Tone, tone[0]},
                                                      {Tone, tone[0]}, {Tone, tone[0]}};
    const double assignFloor = kov::bench::bestOf(5, [&](int) { passOf(received); });

    ParameterEditorWidget *stageTab = root->allTabs().at(0);
    stageTab->changePcCurrentArea(Patch, User, 0);
    for (int zone = 0; zone < 4; ++zone)
        root->getAllToneTabs().at(zone)->changePcCurrentArea(Tone, User, zone);
    int round = 0;
    const double assign = kov::bench::bestOf(5, [&](int) {
        const int which = round++ % 2;
        root->setProperty(ParameterEditorRootWidget::kLoadFromFileProperty, true);
        stageTab->assignBulkData(stage[which], stageTab->currentPage()->editors.first());
        root->setProperty(ParameterEditorRootWidget::kLoadFromFileProperty, false);
        for (ParameterEditorWidget *tab : root->getAllToneTabs())
            tab->assignBulkData(tone[which], tab->currentPage()->editors.first());
    });

    out << "Parameter editor start and stage-setting assignment\n";
    out << "  root built (7 tabs, 16 sets, " << startImages.size() << " empty-file images): " << ms(build)
        << " against the image->container pass of the same images " << ms(startFloor) << " ("
        << QString::number(build / startFloor, 'f', 1) << "x; goal under 300 ms)\n";
    out << "    processor time of the build " << ms(buildCpu) << "; taking a root down " << ms(teardown) << "\n";
    out << "  stage setting + 4 tones assigned with broadcasts: " << ms(assign)
        << " against the image->container pass of the same images " << ms(assignFloor) << " ("
        << QString::number(assign / assignFloor, 'f', 1) << "x; goal under 50 ms)\n";
    root.reset();
    kov::dman::data::KeyboardInfo::sm_nowKeyboard = nullptr;
    return 0;
}
