#include "dm/source/data/ToneAreaConverter.h"
#include "tests/data/ToneAreaCases.h"
#include "tests/support/Waits.h"

#include <QFuture>
#include <QTest>
#include <QThread>

#include <atomic>

using kov::dman::data::ToneAreaConverter;
namespace PS = kov::dman::sysex::PS;

class TestToneAreaConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void model_data()
    {
        kov::test::addToneAreaCases();
    }

    void model()
    {
        QFETCH(int, tone);
        QFETCH(int, category);
        QFETCH(int, area);
        QCOMPARE(int(ToneAreaConverter::toneAreaToTimbreCategory("586", tone)), category);
        QCOMPARE(ToneAreaConverter::toneAreaToTimbreArea("586", tone), area);
        QCOMPARE(ToneAreaConverter::timbreAreaToToneArea("586", PS::Category(category), area), tone);
    }

    void modelCoversEveryToneOnce()
    {
        // Every tone number 0 to 719 lies in exactly one category's list.
        QSet<int> seen;
        int total = 0;
        for (PS::Category c : {PS::Melody, PS::Drum, PS::LayerTone}) {
            for (int area = 0;; ++area) {
                const int tone = ToneAreaConverter::timbreAreaToToneArea("586", c, area);
                if (tone < 0)
                    break;
                seen.insert(tone);
                ++total;
            }
        }
        QCOMPARE(total, 720);
        QCOMPARE(seen.size(), 720);
        QVERIFY(seen.contains(0) && seen.contains(719));
    }

    void unlisted()
    {
        QCOMPARE(int(ToneAreaConverter::toneAreaToTimbreCategory("586", 1000)), 0);
        QCOMPARE(ToneAreaConverter::toneAreaToTimbreArea("586", 1000), 0);
        // Left open by the callers' contract; here a clear "no tone".
        QCOMPARE(ToneAreaConverter::timbreAreaToToneArea("586", PS::Melody, 480), -1);
        QCOMPARE(ToneAreaConverter::timbreAreaToToneArea("586", PS::Patch, 0), -1);
    }

    void foldersAreKeptApart()
    {
        // tst_a: MELODY 5,6,7 / DRUM 8,9 (count field says 99) / LAYERTONE 10
        // with no trailing comma. tst_b: MELODY 100,101 / DRUM 5.
        QCOMPARE(int(ToneAreaConverter::toneAreaToTimbreCategory("tst_a", 5)), int(PS::Melody));
        QCOMPARE(int(ToneAreaConverter::toneAreaToTimbreCategory("tst_b", 5)), int(PS::Drum));
        QCOMPARE(ToneAreaConverter::timbreAreaToToneArea("tst_a", PS::Melody, 1), 6);
        QCOMPARE(ToneAreaConverter::timbreAreaToToneArea("tst_b", PS::Melody, 1), 101);
        QCOMPARE(ToneAreaConverter::timbreAreaToToneArea("tst_a", PS::Drum, 1), 9);
        QCOMPARE(ToneAreaConverter::timbreAreaToToneArea("tst_a", PS::LayerTone, 0), 10);
        QCOMPARE(int(ToneAreaConverter::toneAreaToTimbreCategory("tst_b", 10)), 0);
        // The count field is not compared with the list, and a trailing comma
        // adds no entry.
        QCOMPARE(ToneAreaConverter::timbreAreaToToneArea("tst_a", PS::Drum, 2), -1);
        QCOMPARE(ToneAreaConverter::timbreAreaToToneArea("tst_a", PS::Melody, 3), -1);
        // The model's table is untouched by the others.
        QCOMPARE(int(ToneAreaConverter::toneAreaToTimbreCategory("586", 5)), int(PS::Melody));
        QCOMPARE(ToneAreaConverter::toneAreaToTimbreArea("586", 101), 101);
    }

    void oddLines()
    {
        // tst_c: "  MELODY\t2\t1,,x,2,\t", an empty line, "DRUM\t2\t2,3,",
        // "BOGUS\t1\t50,", a second "MELODY\t1\t40," and "short line".
        QCOMPARE(ToneAreaConverter::toneAreaToTimbreArea("tst_c", 0), 1); // "x" reads as 0
        QCOMPARE(int(ToneAreaConverter::toneAreaToTimbreCategory("tst_c", 0)), int(PS::Melody));
        // A later line overwrites the record of the same tone ...
        QCOMPARE(int(ToneAreaConverter::toneAreaToTimbreCategory("tst_c", 2)), int(PS::Drum));
        QCOMPARE(ToneAreaConverter::toneAreaToTimbreArea("tst_c", 2), 0);
        // ... and replaces the list of the same category, keeping older records.
        QCOMPARE(ToneAreaConverter::timbreAreaToToneArea("tst_c", PS::Melody, 0), 40);
        QCOMPARE(ToneAreaConverter::timbreAreaToToneArea("tst_c", PS::Melody, 1), -1);
        QCOMPARE(int(ToneAreaConverter::toneAreaToTimbreCategory("tst_c", 1)), int(PS::Melody));
        // An unknown key gives the "no category" number.
        QCOMPARE(int(ToneAreaConverter::toneAreaToTimbreCategory("tst_c", 50)), int(PS::CategoryNone));
    }

    void missingTable()
    {
        QCOMPARE(int(ToneAreaConverter::toneAreaToTimbreCategory("no_such_folder", 0)), 0);
        QCOMPARE(ToneAreaConverter::toneAreaToTimbreArea("no_such_folder", 370), 0);
        QCOMPARE(ToneAreaConverter::timbreAreaToToneArea("no_such_folder", PS::Melody, 0), -1);
    }

    void concurrentFirstUse()
    {
        // Several threads loading new folders while others look up: an
        // unguarded lookup during the insert that grows the tables reads freed
        // memory, which the sanitizer build reports.
        std::atomic<int> wrong{0};
        QList<QThread *> threads;
        const QStringList folders{"586", "tst_a", "tst_b", "tst_c"};
        for (int t = 0; t < 8; ++t) {
            threads << QThread::create([&, t] {
                for (int i = 0; i < 200; ++i) {
                    const QString folder = folders.at((t + i) % folders.size());
                    const int tone = ToneAreaConverter::timbreAreaToToneArea(folder, PS::Melody, 0);
                    const int expected = folder == "586" ? 0 : folder == "tst_a" ? 5 : folder == "tst_b" ? 100 : 40;
                    if (tone != expected)
                        ++wrong;
                    ToneAreaConverter::setup(QStringLiteral("extra_%1").arg(i % 16));
                }
            });
        }
        for (QThread *thread : threads)
            thread->start();
        for (QThread *thread : threads) {
            QVERIFY(thread->wait(kov::test::kEventWaitMs));
            delete thread;
        }
        QCOMPARE(wrong.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestToneAreaConverter)
#include "tst_toneareaconverter.moc"
