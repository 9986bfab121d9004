#pragma once

#include "dm/source/ps/PsTypes.h"

#include <QByteArray>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class QTabWidget;

namespace Ui {
class ParameterEditorRootWidget;
}

namespace kov {
namespace dman {
namespace file {
class JdFile;
}
} // namespace dman
namespace ted {
namespace data {
class PsDataContainer;
}
namespace gui {
class EditorWidgetBase;
class MixerEditorWidget;
class PatchEditorWidgetForPublish;
} // namespace gui
} // namespace ted
namespace ped {
namespace gui {

class ParameterEditorWidget;

// The page of the Parameter Edit mode: seven editor tabs (Stage Setting,
// Tone Z1 to Z4, Mixer, System Setting). At start-up it builds every editor
// page into them with its area rule and its starting data from the empty
// user-data files; afterwards it hands every change of a parameter set to
// all tabs (under the global undo lock, so that what the others mirror
// records no undo step) and makes the tone tabs follow a change of the
// keyboard's stage setting. GUI thread only.
class ParameterEditorRootWidget : public QWidget
{
    Q_OBJECT
public:
    using Category = dman::sysex::PS::Category;
    using MemType = dman::sysex::PS::MemType;

    // Dynamic property, true while a stage-setting file is loaded: a part's
    // tone number that changes then makes no tone tab read the keyboard.
    static constexpr const char *kLoadFromFileProperty = "LOADFROMFILE";

    explicit ParameterEditorRootWidget(QWidget *parent = nullptr);
    ~ParameterEditorRootWidget() override;

    void initialize();
    bool isInitialized() const { return m_initialized; }

    QList<ParameterEditorWidget *> getAllToneTabs() const { return m_toneTabs; }
    QList<ParameterEditorWidget *> allTabs() const { return m_allTabs; }
    QTabWidget *tabWidget() const;
    ted::gui::PatchEditorWidgetForPublish *stageSettingEditor() const { return m_stageSettingEditor; }
    ted::gui::MixerEditorWidget *mixerEditor() const { return m_mixerEditor; }

    void initializeTabSpec();
    void initializeTabPatch();
    void initializeTabToneBase(ParameterEditorWidget *tab, unsigned int zone);
    void initializeTabMixer();
    QSharedPointer<dman::file::JdFile> getLoadedJdfFile(Category category, const QByteArray &image);
    void assignJdFileToPsData(ted::data::PsDataContainer *set, dman::file::JdFile *file);
    void initializeByJdFile(ted::gui::EditorWidgetBase *editor, dman::file::JdFile *file);

Q_SIGNALS:
    void part1ToneAreaChanged(int area);
    void lineSelectStateChanged_PatchToTone(bool on);
    void dspAreaChanged(int area);
    void dspPsDataChanged(kov::ted::data::PsDataContainer *set, QString key);
    void tonePsDataChanged(kov::ted::data::PsDataContainer *set, QString key);
    void toneDspLineSelectChanged(bool on);
    void mixerPart1234Changed(uint part, uint element, QString value);
    void zonePart1234Changed(uint part, uint element, QString value);
    void pcCurrentAreaChanged(kov::dman::sysex::PS::Category category, kov::dman::sysex::PS::MemType memType,
                              int area);
    void midiDeviceConnectionSucceeded();
    // Start-up progress, 0 to 1, for the splash window.
    void signalInitializeProgress(double progress);

public Q_SLOTS:
    void propagateKeyboardCurrentAreaChanging(kov::dman::sysex::PS::Category category,
                                              kov::dman::sysex::PS::MemType memType, int area);
    void broadcastPsDataChanged(kov::ted::data::PsDataContainer *set, const QString &key);
    void setDetachedWindowVisibles(bool visible);
    void setEditorTab(uint index);
    void setEditorTabNext();
    void setEditorTabPrev();

private:
    Ui::ParameterEditorRootWidget *ui;
    ted::gui::PatchEditorWidgetForPublish *m_stageSettingEditor = nullptr;
    ted::gui::MixerEditorWidget *m_mixerEditor = nullptr;
    QList<ParameterEditorWidget *> m_allTabs;
    QList<ParameterEditorWidget *> m_toneTabs;
    bool m_initialized = false;
};

} // namespace gui
} // namespace ped
} // namespace kov
