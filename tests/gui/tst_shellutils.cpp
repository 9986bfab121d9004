/*
 * Exercises small GUI helpers one at a time: the fixed-pitch font, the icon cache, scaled
 * translucent pixmaps, a button style sheet, and a path field paired with its folder button. Slots
 * ending in _data supply the rows that the slot of the same name fetches and runs once per row.
 * Two pieces of static state outlive a single test: the folder button's chooser, which cleanup()
 * resets, and the icon lookup count, which is therefore compared as a difference.
 */
#include "dm/source/gui/AlphaPixmapCreator.h"
#include "dm/source/gui/IconProvider.h"
#include "dm/source/gui/PathLineEdit.h"
#include "dm/source/gui/StyleSheets.h"
#include "dm/source/gui/TypeWriterFontAssigner.h"

#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using kov::TypeWriterFontAssigner;
using kov::dman::etc::AlphaPixmapCreator;
using kov::dman::etc::IconProvider;
using kov::dman::gui::DirectoryDialogToolButton;
using kov::dman::gui::PathLineEdit;
using kov::dman::gui::StyleSheets;

class TestShellUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row. The chooser set in pathFieldWithChooser() captures
    // that function's locals by reference, so it must not stay installed once they are gone.
    void cleanup() { DirectoryDialogToolButton::setChooser(nullptr); }

    void typeWriterFont()
    {
        const QFont font = TypeWriterFontAssigner::get();
        QCOMPARE(font.styleHint(), QFont::TypeWriter);
        QVERIFY(!font.italic());
        QLabel label;
        TypeWriterFontAssigner::set(&label);
        QCOMPARE(label.font().family(), font.family());
        TypeWriterFontAssigner::set(nullptr); // nothing to do, no crash
    }

    void iconLookedUpOncePerSuffix()
    {
        // The expected increments hold only if nothing earlier in the process has looked up these
        // suffixes, since a cached icon adds nothing to the count.
        const int before = IconProvider::lookupCount();
        const QIcon first = IconProvider::midiFileIcon();
        const QIcon second = IconProvider::associatedFileIcon("mid");
        QCOMPARE(first.cacheKey(), second.cacheKey());
        QCOMPARE(IconProvider::lookupCount(), before + 1);
        IconProvider::waveFileIcon();
        IconProvider::waveFileIcon();
        QCOMPARE(IconProvider::lookupCount(), before + 2);
    }

    void alphaPixmap_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("alpha");
        QTest::newRow("list drag") << QSize(24, 24) << 1.0 << 0.5 << QSize(24, 24) << 127;
        QTest::newRow("half size") << QSize(24, 12) << 0.5 << 1.0 << QSize(12, 6) << 255;
        // Both results round down: 25 * 0.5 = 12.5 gives 12, and 255 * 0.25 = 63.75 gives 63,
        // where rounding to nearest would give 13 and 64.
        QTest::newRow("truncated") << QSize(25, 25) << 0.5 << 0.25 << QSize(12, 12) << 63;
    }

    void alphaPixmap()
    {
        QFETCH(QSize, source);
        QFETCH(double, scale);
        QFETCH(double, opacity);
        QFETCH(QSize, size);
        QFETCH(int, alpha);
        QPixmap pixmap(source);
        pixmap.fill(Qt::darkBlue);
        const QImage result = AlphaPixmapCreator::execute(pixmap, scale, opacity).toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(result.size(), size);
        // The source is filled with an opaque colour, so one alpha value must hold for the whole
        // result, edges included.
        for (int y = 0; y < result.height(); ++y) {
            for (int x = 0; x < result.width(); ++x)
                QCOMPARE(qAlpha(result.pixel(x, y)), alpha);
        }
    }

    void alphaPixmapKeepsTransparentPixels()
    {
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is read.
            QPainter painter(&pixmap);
            painter.fillRect(0, 0, 2, 4, Qt::red);
        }
        const QImage result = AlphaPixmapCreator::execute(pixmap, 1.0, 0.5).toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(result.pixel(0, 0)), 127);
        // Opacity multiplies the alpha already there: 255 becomes 127 in the red left half, while
        // 0 stays 0 in the right half.
        QCOMPARE(qAlpha(result.pixel(3, 0)), 0);
    }

    void modeToolButtonStyle()
    {
        QCOMPARE(StyleSheets::modeToolButton(),
                 QString("QToolButton { background-color: qlineargradient( x1: 0, y1: 0, x2: 0.2, y2: 1, "
                         "stop: 0 #F7F7F7, stop: 1 #E7E7E7); color: black; border: 2px solid #191970; "
                         "border-radius: 3px; } QToolButton::hover { background-color:white; font: bold; }\n"));
    }

    // The preference page's wiring of the data-folder field and its button.
    void pathFieldWithChooser_data()
    {
        QTest::addColumn<QString>("chosen"); // "<dir>" stands for an existing folder
        QTest::addColumn<bool>("taken");
        QTest::newRow("existing folder") << "<dir>" << true;
        QTest::newRow("canceled") << "" << false;
        QTest::newRow("not a folder") << "/no/such/folder" << false;
    }

    void pathFieldWithChooser()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        if (chosen == "<dir>")
            chosen = dir.path();

        PathLineEdit field;
        DirectoryDialogToolButton button;
        // The two connections form a circle: a chosen folder goes to the field, and the field's
        // change signal hands it back to the button as the next starting folder.
        connect(&button, &DirectoryDialogToolButton::gotDirectoryPath, &field, &PathLineEdit::setPathText);
        connect(&field, &PathLineEdit::textChangedOriginal, &button, &DirectoryDialogToolButton::setDefaultPath);
        // Created before the first setPathText(), so "/start" already counts as one emission.
        QSignalSpy stored(&field, &PathLineEdit::textChangedOriginal);
        field.setPathText("/start");
        QCOMPARE(button.defaultPath(), QString("/start"));

        QString startedAt;
        DirectoryDialogToolButton::setChooser([&](QWidget *parent, const QString &start) {
            startedAt = start;
            // A wrong parent gets the empty answer of a cancel, which makes the "existing folder"
            // row fail.
            return parent == &button ? chosen : QString();
        });
        button.click();
        QCOMPARE(startedAt, QString("/start"));
        QCOMPARE(field.text(), taken ? chosen : QString("/start"));
        QCOMPARE(button.defaultPath(), field.text());
        // One emission for "/start", plus a second only when the chosen folder is accepted.
        QCOMPARE(stored.count(), taken ? 2 : 1);
    }

    void typingReEmits()
    {
        PathLineEdit field;
        QSignalSpy spy(&field, &PathLineEdit::textChangedOriginal);
        QTest::keyClicks(&field, "ab");
        // One emission per key, each carrying the whole text so far: "a", then "ab".
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.last().at(0).toString(), QString("ab"));
    }
};

QTEST_MAIN(TestShellUtils)
#include "tst_shellutils.moc"
