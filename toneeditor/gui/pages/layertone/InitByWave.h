#pragma once

#include <QList>
#include <QString>

// The model's initial filter, pitch centre and envelope settings of one
// split (wave), as the Init-By-Wave table holds them: one row per split
// number, each line 39 decimal values each followed by a comma.
class InitByWave
{
public:
    qint32 tvfCutoff = 0;
    qint32 tvfResonance = 0;
    qint32 tvfFilterType = 0;
    qint32 pitchKey = 0;
    qint32 pitchCent = 0;
    QList<quint32> pitchEnvRates;
    QList<quint32> pitchEnvLevels;
    QList<quint32> tvfEnvRates;
    QList<quint32> tvfEnvLevels;
    QList<quint32> tvaEnvRates;
    QList<quint32> tvaEnvLevels;

    // The row of a split number from the current model's table, read once
    // per table. A number without a row gives an empty row and *found false.
    static InitByWave loadFromResource(int splitNumber, bool *found = nullptr);
    // The rows of one table file: the first blank line ends it; empty fields
    // are dropped, a field that is no number reads as 0, fields past the
    // 39th are ignored.
    static QList<InitByWave> readTable(const QString &path);
    // How often a table file has been read this run (for tests).
    static int tableReads();
};
