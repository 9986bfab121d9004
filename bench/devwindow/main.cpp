// The developer window's own cost on a Tone list of full sets. Switching
// the current row (load, page reload, links rebuilt) is timed against the
// bare load of the same file into a set; a burst of 258 edits on the page,
// buffered in its row's temporary file, against the same burst on the page
// hosted alone (no buffer) and the same writes made straight on a set; every
// burst ends when the event loop has run once. Both sides alternate so that a loaded machine hurts
// them alike; medians are reported.

#include "bench/PageBench.h"
#include "dm/source/ps/PsIds.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/EditorTestHost.h"
#include "toneeditor/data/PsAllParameterHandler.h"
#include "toneeditor/data/PsDataContainer.h"
#include "toneeditor/data/Settings.h"
#include "toneeditor/gui/developer/shell/EditorFormBase.h"
#include "toneeditor/gui/developer/shell/PsListTreeWidget.h"
#include "toneeditor/gui/framework/EditorPartsMixin.h"
#include "toneeditor/gui/framework/EditorWidgetBase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kov::ted::gui;
using namespace kov::dman::sysex::PS;
using kov::ted::data::PsAllParameterHandler;
using kov::ted::data::PsDataContainer;
using kov::ted::data::Settings;

namespace {

// Writes kRows identical sets and their list into a temporary directory, describes them in
// Settings, and only then opens LevelWindow, since the window finds its rows through those
// settings. LevelWindow hosts LevelPage, whose one LevelControl is bound to the tone level. An
// edit starts as setValue on the spin box, leaves it as text through psDataChangeRequired and so
// reaches the page. The bare set is driven directly beside it as the floor.
constexpr int kRows = 16;
constexpr int kSwitchRounds = 5;
constexpr int kBurst = 258;
constexpr int kBurstRounds = 5;
// An absolute limit for a switch, but a ratio for the burst, taken against the page alone. The
// bare loads and bare writes are printed and do not decide the result.
constexpr double kSwitchLimitMs = 100.0;
constexpr double kBurstRatioLimit = 2.0;

// The smallest control the framework can bind: the spin box holds the number, the mixin makes it a
// part. Its Q_OBJECT stands in a .cpp, hence the main.moc include at the end.
class LevelControl : public QSpinBox, public EditorPartsMixin
{
    Q_OBJECT
public:
    explicit LevelControl(QWidget *parent) : QSpinBox(parent)
    {
        // QSpinBox emits valueChanged only when the number really changes, so setting the value it
        // already holds sends nothing.
        connect(this, &QSpinBox::valueChanged, this, [this](int v) { emitPsDataChangeRequired(QString::number(v)); });
    }
    // Text that is no number becomes 0, and setValue then clamps the result to the range.
    void setValueFromString(QString text) override { setValue(text.toInt()); }
    void setValueWithForceSignal(QVariant value) override { setValue(value.toInt()); }
    QWidget *asWidget() const override { return const_cast<LevelControl *>(this); }
    void assignItemList(QStringList) override {}
    QString getWidgetValueAsString() override { return QString::number(value()); }
    // A spin box starts with the range 0 to 99; without the parameter's own limits, larger values
    // would be clamped.
    void setupByPsAttribute(const ParameterAttrib &row) override { setRange(int(row.minimum), int(row.maximum)); }
    // Relative edits are inert here: the difference is 0 and addDiffValue hands its value back.
    int getValueDiff(QString, QString) override { return 0; }
    QString addDiffValue(QString value, int) override { return value; }
Q_SIGNALS:
    void psDataChangeRequired(QString value);
public Q_SLOTS:
    void emitPsDataChangeRequired(QString value)
    {
        // The order matters to direct listeners: they have dealt with the value before
        // rememberEmitted gets it.
        Q_EMIT psDataChangeRequired(value);
        rememberEmitted(value);
    }
};

class LevelPage : public EditorWidgetBase
{
public:
    // The layout has to exist before initialize, which adds the control through layout(). The page
    // owns it.
    explicit LevelPage(QWidget *parent) : EditorWidgetBase(parent) { new QVBoxLayout(this); }
    Category category() const override { return Tone; }
    void initialize() override
    {
        control = new LevelControl(this);
        layout()->addWidget(control);
        // No block and index 0: the same parameter that main's levelKey writes on the bare set.
        setupParts(control, Id::Tone::TONE_TONE_LEVEL, {}, 0);
    }
    // Null until initialize has run; main uses it unchecked after the window or the host has built
    // the page.
    LevelControl *control = nullptr;
};

class LevelWindow : public EditorFormBase
{
public:
    // The base is constructed before the page member, so the page gets a usable parent.
    LevelWindow() : EditorFormBase(Tone), page(new LevelPage(this)) { setWidget(page); }
    LevelPage *page;
};

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The relative paths Data and List below resolve inside the temporary directory, which is
    // removed with its contents at the end.
    QDir::setCurrent(dir.path());
    Settings settings(QString(), false);
    // The global pointer refers to a local. Being declared before host, settings outlives it.
    Settings::s_current = &settings;
    auto key = [](int kind) { return Settings::generatePsDataKey(Tone, kind); };
    settings.m_values.insert(key(Settings::PsDataType::Directory), QStringLiteral("Data"));
    settings.m_values.insert(key(Settings::PsDataType::PresetList), QStringLiteral("List/PresetTone.lst"));
    // Must agree with the number of names written to the list below.
    settings.m_values.insert(key(Settings::PsDataType::PresetNumber), kRows);
    kov::test::EditorTestHost host;
    kov::test::DialogAnswers answers;

    // Full sets: every key of the template stored.
    QStringList names;
    {
        PsDataContainer set(Tone);
        set.unlock();
        // Lowers the counter so that the template is stored without sending. It is not raised
        // again, as the set ends with this block.
        --set.m_sendCounter;
        const QStringList keys = PsAllParameterHandler::makeAllKeyList(Tone);
        for (const QString &k : keys)
            set.setData(k, set.defaultPsString(k));
        QDir().mkpath(QStringLiteral("List"));
        // Closed, and so flushed, when this block ends, before the window opens.
        QFile list(QStringLiteral("List/PresetTone.lst"));
        list.open(QIODevice::WriteOnly | QIODevice::Text);
        for (int i = 0; i < kRows; ++i) {
            // Padded to two digits, so 3 gives Tone03. One name serves both the file and the list
            // line, which ties row to file.
            names.append(QStringLiteral("Tone%1").arg(i, 2, 10, QLatin1Char('0')));
            set.save(QDir::current().filePath(QStringLiteral("Data/") + names.last() + QStringLiteral(".tone")));
            list.write(names.last().toUtf8() + '\n');
        }
    }
    auto *window = host.openWindow<LevelWindow>();
    // Baseline for the loads and, later, for the bare burst. Its send counter stays as
    // constructed, unlike that of the set above.
    PsDataContainer bare(Tone);
    bare.unlock();

    std::vector<double> switchMs;
    std::vector<double> loadMs;
    QElapsedTimer t;
    for (int round = 0; round < kSwitchRounds; ++round) {
        for (int i = 0; i < kRows; ++i) {
            t.start();
            // Each step goes to another row than the step before: i = 15 selects (15 + 1) % 16 =
            // 0, and the next round starts at row 1. Over a round both sides go through the same
            // 16 files.
            window->selectPsFile((i + 1) % kRows);
            switchMs.push_back(double(t.nsecsElapsed()) / 1e6);
            t.start();
            bare.load(window->getPsFileFullPath(names.at(i)), names.at(i), Preset, i);
            loadMs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }

    // A burst of edits, alternating two values so that every one changes.
    const QString levelKey = QStringLiteral("|TONE_TONE_LEVEL|0");
    // The same page hosted alone (no window, no buffer).
    auto *alone = host.build<LevelPage>(Tone, nullptr);
    std::vector<double> burstMs;
    std::vector<double> aloneBurstMs;
    std::vector<double> bareBurstMs;
    for (int round = 0; round < kBurstRounds; ++round) {
        t.start();
        // kBurst is even, so a burst ends on 11 (i = 257) and the next one begins with 10, again a
        // change. With an odd count it would begin with the value already shown, and that edit
        // would emit nothing.
        for (int i = 0; i < kBurst; ++i)
            window->page->control->setValue(10 + i % 2);
        // The buffered text is written once the event loop runs.
        QCoreApplication::processEvents();
        burstMs.push_back(double(t.nsecsElapsed()) / 1e6);
        t.start();
        for (int i = 0; i < kBurst; ++i)
            alone->control->setValue(10 + i % 2);
        QCoreApplication::processEvents();
        aloneBurstMs.push_back(double(t.nsecsElapsed()) / 1e6);
        t.start();
        // The number is turned into text inside the timed span, as the control does too.
        for (int i = 0; i < kBurst; ++i)
            bare.setData(levelKey, QString::number(10 + i % 2));
        QCoreApplication::processEvents();
        bareBurstMs.push_back(double(t.nsecsElapsed()) / 1e6);
        // Outside the timed spans, so clearing is charged to none of the three sides.
        host.clear();
    }

    const double sw = kov::bench::median(switchMs);
    const double load = kov::bench::median(loadMs);
    const double burst = kov::bench::median(burstMs);
    const double bareBurst = kov::bench::median(bareBurstMs);
    const double aloneBurst = kov::bench::median(aloneBurstMs);
    std::printf("Tone list of %d full sets (%d keys each)\n", kRows,
                int(PsAllParameterHandler::makeAllKeyList(Tone).size()));
    std::printf("row switch: median %.2f ms; bare load of the same file %.2f ms\n", sw, load);
    std::printf("burst of %d edits in the window (unsaved buffer): median %.1f ms; the page alone, no buffer: "
                "%.1f ms; ratio %.2f\n",
                kBurst, burst, aloneBurst, aloneBurst > 0 ? burst / aloneBurst : 0.0);
    std::printf("bare writes on a set: %.1f ms (window burst / bare %.1f)\n", bareBurst,
                bareBurst > 0 ? burst / bareBurst : 0.0);
    // Printed for information; dialogs do not affect the exit code.
    std::printf("boxes shown: %d\n", int(answers.boxes().size()));
    const bool switchOk = sw < kSwitchLimitMs;
    // A zero baseline fails instead of being divided by. The ratio limit is inclusive: 30 ms
    // against 15 ms is 2.0 and passes, while a switch of exactly 100 ms does not.
    const bool burstOk = aloneBurst > 0 && burst / aloneBurst <= kBurstRatioLimit;
    std::printf("switch under %.0f ms: %s; buffer at most doubles the burst: %s\n", kSwitchLimitMs,
                switchOk ? "yes" : "NO", burstOk ? "yes" : "NO");
    return switchOk && burstOk ? 0 : 1;
}

#include "main.moc"
