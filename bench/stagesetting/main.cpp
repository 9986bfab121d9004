// Times one received stage setting given to the Stage Setting and Mixer tabs
// of the real root, every change broadcast to all tabs, against the bare
// image -> container pass of the same image into two free sets (one per tab),
// in the same run. The keyboard is the emulator, which answers every read:
// the reads the tabs make for the new tones (names, resonance, return
// levels, sends) are counted and timed with the rest, and so are those of
// one zone's tone change. Goal: within 30 times the floor.
#include "bench/PageBench.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsIds.h"
#include "parameditor/ParameterEditorPage.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "parameditor/ParameterEditorWidget.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"
#include "toneeditor/gui/pages/stagesetting/PatchEditorWidgetForPublish.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneUnitWidget.h"
#include "toneeditor/gui/pages/stagesetting/PatchZoneWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <memory>

using namespace kov::dman::sysex::PS;
using kov::ped::gui::ParameterEditorRootWidget;
using kov::ped::gui::ParameterEditorWidget;
using kov::ted::data::PsAllParameterHandler;
using kov::ted::data::PsDataContainer;
using kov::test::EditorTestHost;
using kov::test::KeyboardEmulator;

namespace {

QString ms(double value)
{
    return kov::bench::ms(value, 1);
}

// A stage setting whose every value differs from what the tabs hold; the
// tone numbers differ from part to part, so that every part gets a new tone.
QByteArray stageImage(unsigned int value)
{
    PsDataContainer set(Patch);
    set.unlock();
    --set.m_sendCounter;
    for (const QString &key : PsAllParameterHandler::makeAllKeyList(Patch)) {
        unsigned int id = 0;
        QVector<unsigned short> block;
        unsigned int index = 0;
        set.extractPsInfoFromKey(key, id, block, index);
        const ParameterAttrib &row = PsGetParameterAttrib(Patch, id);
        const unsigned int wanted = id == Id::Patch::PATCH_PART_TONE_NUM ? value + block.value(0) : value;
        set.setData(qBound(row.minimum, wanted, row.maximum), key);
    }
    return PsAllParameterHandler::psDataToBinary(&set);
}

// The reads (IPR) the keyboard got after log entry `from`.
int readsSince(EditorTestHost &host, int from)
{
    host.flush();
    const auto log = host.emulator().log();
    int reads = 0;
    for (int i = from; i < log.size(); ++i) {
        const QByteArray &m = log.at(i).message;
        reads += log.at(i).direction == KeyboardEmulator::Direction::ToKeyboard && m.size() > 5
                 && quint8(m.at(0)) == 0xF0 && quint8(m.at(5)) == KeyboardEmulator::kActionIpr;
    }
    return reads;
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    kov::dman::data::KeyboardInfo::sm_nowKeyboard = kov::dman::data::rk586v0110Info();
    auto host = std::make_unique<EditorTestHost>();
    QElapsedTimer built;
    built.start();
    auto root = std::make_unique<ParameterEditorRootWidget>();
    root->initialize();
    const double build = double(built.nsecsElapsed()) / 1e6;
    const int buildReads = readsSince(*host, 0);

    const QByteArray images[2] = {stageImage(1), stageImage(2)};
    auto floorPass = [&](const QByteArray &image) {
        for (int tab = 0; tab < 2; ++tab) {
            PsDataContainer set(Patch);
            set.unlock();
            PsAllParameterHandler::assignBinaryToPsData(&set, image);
        }
    };
    floorPass(images[0]); // reads the tables once
    const double floor = kov::bench::bestOf(5, [&](int) { floorPass(images[0]); });

    ParameterEditorWidget *stageTab = root->allTabs().at(0);
    ParameterEditorWidget *mixerTab = root->allTabs().at(5);
    stageTab->changePcCurrentArea(Patch, User, 0);
    mixerTab->changePcCurrentArea(Patch, User, 0);
    int round = 0;
    int assignReads = 0;
    const double assign = kov::bench::bestOf(5, [&](int) {
        const QByteArray &image = images[round++ % 2];
        const int from = int(host->emulator().log().size());
        // The stage setting comes with its tones: the tone tabs are told a
        // file is loading, so that they do not read their own tones here.
        root->setProperty(ParameterEditorRootWidget::kLoadFromFileProperty, true);
        stageTab->assignBulkData(image, stageTab->currentPage()->editors.first());
        mixerTab->assignBulkData(image, mixerTab->currentPage()->editors.first());
        root->setProperty(ParameterEditorRootWidget::kLoadFromFileProperty, false);
        // What the tabs look at once the image is in (the tones' resonance
        // and names) runs before the next step of the event loop.
        QCoreApplication::processEvents();
        assignReads = readsSince(*host, from);
    });

    kov::ted::gui::EditorPartsMixin *tone =
        root->stageSettingEditor()->zonePage()->units().at(1)->findParts(QStringLiteral("toneNum"));
    int toneReads = 0;
    int toneRound = 0;
    const double toneChange = kov::bench::bestOf(5, [&](int) {
        const int from = int(host->emulator().log().size());
        tone->setValueFromString(QString::number(10 + toneRound++ % 2));
        QCoreApplication::processEvents();
        toneReads = readsSince(*host, from);
    });

    out << "Stage Setting and Mixer tabs given a received stage setting (emulator answering)\n";
    out << "  assigned to both tabs with broadcasts: " << ms(assign) << " against the image->container pass "
        << ms(floor) << " (" << QString::number(assign / floor, 'f', 1) << "x; goal within 30x), " << assignReads
        << " keyboard reads\n";
    out << "  root built: " << ms(build) << ", " << buildReads << " keyboard reads\n";
    out << "  one zone tone change: " << ms(toneChange) << ", " << toneReads << " keyboard reads\n";
    root.reset();
    host.reset();
    kov::dman::data::KeyboardInfo::sm_nowKeyboard = nullptr;
    return 0;
}
