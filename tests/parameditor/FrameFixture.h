#pragma once

// The parameter editor's root, built as at start-up, against the keyboard
// emulator with its System channel and its side of bulk sessions, which
// holds the working copies of every set the tabs read, as a keyboard does:
// the zones' tones carry names of their own, bulk sessions are enabled, and
// the pause after a store is left out. The emulator answers every message
// unless a test silences it, so a reply is awaited as long as a loaded
// machine needs; a test of a silent keyboard gives a short time-out.

#include "dm/source/comm/BulkDumpCommand.h"
#include "dm/source/comm/MessageRequest.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/midi/sysex/SysExTypes.h"
#include "dm/source/ps/PsIds.h"
#include "parameditor/ParameterEditorPage.h"
#include "parameditor/ParameterEditorRootWidget.h"
#include "parameditor/ParameterEditorWidget.h"
#include "tests/support/EditorTestHost.h"
#include "tests/support/EmulatorBulk.h"
#include "tests/support/EmulatorSystemChannel.h"
#include "tests/support/PostedEvents.h"
#include "tests/support/Waits.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QList>
#include <QString>

#include <memory>

namespace kov {
namespace test {

class FrameFixture
{
public:
    using Category = dman::sysex::PS::Category;
    using MemType = dman::sysex::PS::MemType;

    // How long a read waits in a test whose keyboard leaves it unanswered.
    static constexpr int kSilentReplyMs = 300;

    explicit FrameFixture(int replyTimeoutMs = kEventWaitMs)
    {
        dman::data::KeyboardInfo::sm_nowKeyboard = dman::data::rk586v0110Info();
        dman::comm::BulkTimings timings;
        timings.replyTimeoutMs = kEventWaitMs;
        timings.rejectPauseMs = 20;
        dman::comm::BulkDumpCommand::setDefaultTimings(timings);
        ped::gui::ParameterEditorWidget::setStoreSettleTimeMs(0);
        dman::comm::setMessageHandler([this](dman::comm::MessageKind::E kind, const QVariant &detail) {
            messages.append(int(kind));
            details.append(detail.toString());
        });
        EditorTestHost::Options options;
        options.replyTimeoutMs = replyTimeoutMs;
        host = std::make_unique<EditorTestHost>(options);
        channel = std::make_unique<EmulatorSystemChannel>(host->emulator());
        bulk = std::make_unique<EmulatorBulk>(host->emulator(), *channel);
        channel->setBulkSessionEnable(1);
        root = std::make_unique<ped::gui::ParameterEditorRootWidget>();
        root->initialize();
        // Names a tab shows once it has read its zone's tone.
        for (int zone = 0; zone < 4; ++zone) {
            const QString name = QStringLiteral("Tone Z%1").arg(zone + 1).leftJustified(16, QLatin1Char(' '));
            for (int i = 0; i < name.size(); ++i)
                host->setKeyboardValue(dman::sysex::PS::Tone, dman::sysex::PS::Work, zone,
                                       int(dman::sysex::PS::Id::Tone::TONE_TONE_NAME), {}, i, name.at(i).unicode());
        }
        host->clear();
    }

    ~FrameFixture()
    {
        deliverPostedEvents();
        root.reset();
        // A write the tabs queued last may still be under way on the
        // communication thread, through the channel and the bulk side.
        host->disconnectKeyboard();
        bulk.reset();
        channel.reset();
        host.reset();
        dman::comm::setMessageHandler({});
        dman::comm::BulkDumpCommand::setDefaultTimings(dman::comm::BulkTimings());
        ped::gui::ParameterEditorWidget::setStoreSettleTimeMs(1000);
        dman::data::KeyboardInfo::sm_nowKeyboard = nullptr;
    }

    // The image of a set of the category with its defaults and, where the
    // category has one, the given name (Tone 0, Patch 242).
    static QByteArray image(Category category, const QString &name = QString(),
                            const QList<QPair<QString, unsigned int>> &values = {})
    {
        ted::data::PsDataContainer set(category);
        set.unlock();
        --set.m_sendCounter;
        const int nameId = category == dman::sysex::PS::Tone ? 0 : category == dman::sysex::PS::Patch ? 242 : -1;
        if (nameId >= 0 && !name.isNull()) {
            const QString padded = name.leftJustified(16, QLatin1Char(' '), true);
            for (int i = 0; i < 16; ++i)
                set.setData(unsigned(padded.at(i).unicode()), unsigned(nameId), {}, unsigned(i), false);
        }
        for (const auto &v : values)
            set.setData(v.second, v.first);
        return ted::data::PsAllParameterHandler::psDataToBinary(&set);
    }

    void storeWork(Category category, int number, const QByteArray &data, const QString &name = QString())
    {
        bulk->setStoredSet(category, dman::sysex::PS::Work, number, data, name);
    }

    // The name the keyboard gives for its working copy (the set keeps its
    // stored size).
    void nameWork(Category category, int number, const QString &name)
    {
        const int size = int(bulk->storedSet(category, dman::sysex::PS::Work, number).size());
        channel->setSet(category, dman::sysex::PS::Work, number, name, quint32(size));
    }

    ped::gui::ParameterEditorWidget *tab(int index) const { return root->allTabs().at(index); }
    ped::gui::ParameterEditorWidget *toneTab(int zone) const { return root->getAllToneTabs().at(zone); }
    static ted::data::PsDataContainer *set(ped::gui::ParameterEditorWidget *tab, int editor = 0)
    {
        return tab->currentPage()->editors.at(editor)->psData();
    }

    // The values of the part tone number of a zone the keyboard now holds.
    quint32 keyboardToneNumber(int zone) const
    {
        return host->keyboardValue(dman::sysex::PS::Patch, dman::sysex::PS::Work, 0, dman::sysex::PS::Id::Patch::PATCH_PART_TONE_NUM,
                                   {static_cast<unsigned short>(zone)}, 0);
    }

    // Messages of one action (HBR: a set asked for, ESS: a set sent) that
    // reached the keyboard.
    int countToKeyboard(quint8 action) const
    {
        int n = 0;
        for (const auto &entry : host->emulator().log(KeyboardEmulator::Direction::ToKeyboard))
            n += entry.message.size() > dman::sysex::ACTION_OFFSET
                && quint8(entry.message.at(dman::sysex::ACTION_OFFSET)) == action;
        return n;
    }

    std::unique_ptr<EditorTestHost> host;
    std::unique_ptr<EmulatorSystemChannel> channel;
    std::unique_ptr<EmulatorBulk> bulk;
    std::unique_ptr<ped::gui::ParameterEditorRootWidget> root;
    QList<int> messages;
    QStringList details;
};

} // namespace test
} // namespace kov
