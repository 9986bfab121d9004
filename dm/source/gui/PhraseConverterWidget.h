#pragma once

#include "dm/source/comm/CommandTypes.h"

#include <QVariant>
#include <QWidget>

class Ui_PhraseConverterWidget;

namespace kov {
namespace dman {
namespace gui {

class PhraseFileTreeView;

// The page of the Phrase Convert mode: the MIDI files of the data folder on
// the left, its phrase files on the right, the converter settings below.
// Dropping MIDI files on the phrase list converts them; the page only wires
// its parts and reloads them.
class PhraseConverterWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PhraseConverterWidget(QWidget *parent = nullptr);
    ~PhraseConverterWidget() override;

    PhraseFileTreeView *phraseTreeView() const;
    Ui_PhraseConverterWidget *ui() const { return m_ui; }

public Q_SLOTS:
    // Both lists once each (MIDI files first), then the settings panel.
    void reload();
    void enableSettingPanel();
    void disableSettingPanel();
    void enableMidiTreeView();
    void disableMidiTreeView();

Q_SIGNALS:
    void reloaded();
    void notifyError(kov::dman::comm::CommandErrorCode::T code, QString fileName);
    // Declared for the main window's wiring; the phrase list emits its own.
    void commandStarted(QVariant info);
    void commandProgress(int current, int total);
    void commandFinished(QVariant result);
    void newCommandRegistered();

private:
    Ui_PhraseConverterWidget *m_ui;
};

} // namespace gui
} // namespace dman
} // namespace kov
