#include "dm/source/gui/PhraseConverterWidget.h"

#include "dm/source/gui/StyleSheets.h"
#include "ui_PhraseConverterWidget.h"

namespace kov {
namespace dman {
namespace gui {

PhraseConverterWidget::PhraseConverterWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui_PhraseConverterWidget)
{
    m_ui->setupUi(this);
    m_ui->reload->setStyleSheet(StyleSheets::modeToolButton());

    connect(m_ui->reload, &QToolButton::clicked, this, &PhraseConverterWidget::reload);
    connect(m_ui->pcPhraseTreeView, &PhraseFileTreeView::notifyError, this, &PhraseConverterWidget::notifyError);
    // Each list reloads the other; a list ignores a reload that reaches it
    // while it reloads, so each is reloaded once.
    connect(m_ui->pcMidiTreeView, &MidiFileTreeView::reloaded, m_ui->pcPhraseTreeView, &PhraseFileTreeView::reload);
    connect(m_ui->pcPhraseTreeView, &PhraseFileTreeView::reloaded, m_ui->pcMidiTreeView, &MidiFileTreeView::reload);
    // Phrase files dragged out cannot land on the MIDI list.
    connect(m_ui->pcPhraseTreeView, &BaseTreeView::dragStarted, this, &PhraseConverterWidget::disableMidiTreeView);
    connect(m_ui->pcPhraseTreeView, &BaseTreeView::dragEnded, this, &PhraseConverterWidget::enableMidiTreeView);
}

PhraseConverterWidget::~PhraseConverterWidget()
{
    delete m_ui;
}

PhraseFileTreeView *PhraseConverterWidget::phraseTreeView() const
{
    return m_ui->pcPhraseTreeView;
}

void PhraseConverterWidget::reload()
{
    m_ui->pcMidiTreeView->reload();
    m_ui->setting->reload();
    Q_EMIT reloaded();
}

void PhraseConverterWidget::enableSettingPanel()
{
    m_ui->settings->setEnabled(true);
}

void PhraseConverterWidget::disableSettingPanel()
{
    m_ui->settings->setEnabled(false);
}

void PhraseConverterWidget::enableMidiTreeView()
{
    m_ui->pcMidiTreeView->setEnabled(true);
}

void PhraseConverterWidget::disableMidiTreeView()
{
    m_ui->pcMidiTreeView->setEnabled(false);
}

} // namespace gui
} // namespace dman
} // namespace kov
