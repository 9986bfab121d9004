// The model's wave list as the program reads it: the split the keyboard
// plays for each wave. The program derives a further row's split from it
// and the keyboard emulator derives the split of every wave it is sent from
// the same list, so a wrong entry would pass every test that compares the
// two; here it meets the model's figures, typed apart from the list.
#include "toneeditor/data/LayerToneSplits.h"

#include <QFile>
#include <QSet>
#include <QTest>

using kov::ted::data::LayerToneSplits;

class TestLayerToneSplits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modelWaves_data()
    {
        QTest::addColumn<uint>("listNumber");
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("split");
        QTest::newRow("first wave") << 0u << "GrPiano1-L" << 6u;
        QTest::newRow("second wave") << 1u << "GrPiano1-R" << 7u;
        QTest::newRow("a wave on a high split") << 8u << "PianoAttack1" << 591u;
        QTest::newRow("the highest split") << 437u << "Pulse Wave10" << 707u;
        QTest::newRow("the lowest split") << 438u << "White Noise" << 4u;
        QTest::newRow("last wave") << 439u << "Pink Noise" << 5u;
    }
    void modelWaves()
    {
        QFETCH(uint, listNumber);
        QFETCH(QString, name);
        QFETCH(uint, split);
        const LayerToneSplits &model = LayerToneSplits::model();
        const qsizetype at = model.listNumbers.indexOf(listNumber);
        QVERIFY(at >= 0);
        QCOMPARE(model.names.value(at), name);
        unsigned int played = 0;
        QVERIFY(LayerToneSplits::splitOfWave(listNumber, &played));
        QCOMPARE(played, split);
    }

    // 440 waves, list numbers 0 to 439 in order, names of at most 12
    // characters, each wave on its own split from 4 to 707: no wave plays
    // splits 0 to 3, and no list number past the last names a wave.
    void wholeList()
    {
        const LayerToneSplits &model = LayerToneSplits::model();
        QCOMPARE(model.listNumbers.size(), 440);
        QCOMPARE(model.names.size(), 440);
        QSet<QString> names;
        QSet<unsigned int> splits;
        for (unsigned int i = 0; i < 440; ++i) {
            QCOMPARE(model.listNumbers.at(i), i);
            const QString name = model.names.at(i);
            QVERIFY2(!name.isEmpty() && name.size() <= 12, qPrintable(name));
            names.insert(name);
            unsigned int split = 0;
            QVERIFY(LayerToneSplits::splitOfWave(i, &split));
            QVERIFY2(split >= 4 && split <= 707, qPrintable(QStringLiteral("wave %1 plays split %2").arg(i).arg(split)));
            splits.insert(split);
        }
        QCOMPARE(names.size(), 440);
        QCOMPARE(splits.size(), 440);
        QVERIFY(!LayerToneSplits::splitOfWave(440, nullptr));
    }

    // Every wave of the program's table on the split the model's list,
    // written out apart from it, gives that wave.
    void everyWaveOnItsSplit()
    {
        QFile file(QStringLiteral(KOV_TEDATA_FIXTURES "/modelwavesplits.txt"));
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
        QList<QPair<unsigned int, unsigned int>> written;
        while (!file.atEnd()) {
            const QString line = QString::fromLatin1(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList fields = line.split(QLatin1Char('|'));
            QCOMPARE(fields.size(), 2);
            written.append({fields.at(0).trimmed().toUInt(), fields.at(1).trimmed().toUInt()});
        }
        QCOMPARE(written.size(), 440);
        const LayerToneSplits &model = LayerToneSplits::model();
        QCOMPARE(model.splitNumbers.size(), written.size());
        QStringList wrong;
        for (const auto &[wave, split] : std::as_const(written)) {
            unsigned int played = 0;
            if (!LayerToneSplits::splitOfWave(wave, &played))
                wrong << QStringLiteral("wave %1 plays none (%2)").arg(wave).arg(split);
            else if (played != split)
                wrong << QStringLiteral("wave %1 plays split %2 (%3)").arg(wave).arg(played).arg(split);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }
};

QTEST_GUILESS_MAIN(TestLayerToneSplits)
#include "tst_layertonesplits.moc"
