// Package throughput: a package holding 1000 phrase areas is saved, then
// opened the way the editor and the sender open one (index, member sizes,
// every area's data), then saved again from the archive it was loaded from.
// Two floors from the same run: `unzip -t` testing the same archive (it
// inflates and checks every member once) for the reading, and the first save
// from the computer's files for the save again.
#include "dm/source/file/JdFile.h"
#include "dm/source/file/PackageFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

using kov::dman::file::JdPhraseDataFile;
using kov::dman::file::PackageFile;

namespace {

constexpr int kAreas = 1000;
constexpr int kRounds = 3;

// A phrase-like body: a header and 5-byte records of moderate entropy, so
// that deflate has work of the usual kind.
QByteArray phraseBody(QRandomGenerator &rng)
{
    const int records = 2 + int(rng.bounded(1600));
    QByteArray body("PMOR");
    body.append(30, '\0');
    for (int i = 0; i < records; ++i) {
        body.append(char(rng.bounded(48)));
        body.append(char(36 + rng.bounded(48)));
        body.append(char(64 + rng.bounded(32)));
        body.append(char(0));
        body.append(char(rng.bounded(4) * 24));
    }
    return body;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        out << "no temporary folder\n";
        return 1;
    }

    QRandomGenerator rng(586);
    PackageFile package = PackageFile::createInitialData({{"PHRASE", kAreas}}, "WQ-8D");
    qint64 bodyBytes = 0;
    for (int i = 0; i < kAreas; ++i) {
        JdPhraseDataFile file;
        file.setBody(phraseBody(rng));
        bodyBytes += file.body().size();
        const QString path = dir.filePath(QStringLiteral("phrase%1.ZPH").arg(i));
        if (file.saveToFile(path) != JdPhraseDataFile::Error::None) {
            out << "cannot write " << path << "\n";
            return 1;
        }
        package.setLocalFileData("PHRASE", i, path);
    }

    const QString archive = dir.filePath("bench.ZPK");
    qint64 bestSave = -1;
    qint64 bestLoad = -1;
    qint64 bestIndex = -1;
    qint64 bestResave = -1;
    const QString again = dir.filePath("again.ZPK");
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        if (!package.save(archive)) {
            out << "save failed\n";
            return 1;
        }
        const qint64 save = timer.nsecsElapsed();

        timer.restart();
        PackageFile loaded;
        if (!loaded.load(archive) || !loaded.updateFileSizeInfoFromZip()) {
            out << "load failed\n";
            return 1;
        }
        const qint64 index = timer.nsecsElapsed();
        // As the package views read a package: one reader for the batch.
        kov::dman::file::PackageFileReader reader(loaded);
        for (int i = 0; i < kAreas; ++i) {
            QByteArray data;
            if (reader.getData("PHRASE", i, data) != 0 || data.isEmpty()) {
                out << "area " << i << " unreadable\n";
                return 1;
            }
        }
        const qint64 load = timer.nsecsElapsed();

        // Every area now comes out of the loaded archive.
        timer.restart();
        if (!loaded.save(again)) {
            out << "saving the loaded package failed\n";
            return 1;
        }
        const qint64 resave = timer.nsecsElapsed();
        bestResave = bestResave < 0 ? resave : qMin(bestResave, resave);
        bestIndex = bestIndex < 0 ? index : qMin(bestIndex, index);
        bestSave = bestSave < 0 ? save : qMin(bestSave, save);
        bestLoad = bestLoad < 0 ? load : qMin(bestLoad, load);
    }

    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (unzip.isEmpty()) {
        out << "unzip is not installed: no floor to compare with\n";
        return 1;
    }
    qint64 bestFloor = -1;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        QProcess proc;
        proc.start(unzip, {"-tqq", archive});
        if (!proc.waitForFinished(60000) || proc.exitCode() != 0) {
            out << "unzip -t failed on our archive\n";
            return 1;
        }
        const qint64 floor = timer.nsecsElapsed();
        bestFloor = bestFloor < 0 ? floor : qMin(bestFloor, floor);
    }

    const double ms = 1e-6;
    out << "package of " << kAreas << " phrase areas, " << bodyBytes << " body bytes, archive "
        << QFileInfo(archive).size() << " bytes (best of " << kRounds << ")\n";
    out << "  save:                   " << QString::number(bestSave * ms, 'f', 1) << " ms\n";
    out << "  open and read all:      " << QString::number(bestLoad * ms, 'f', 1) << " ms\n";
    out << "    of which index+sizes: " << QString::number(bestIndex * ms, 'f', 1) << " ms\n";
    out << "  floor, unzip -t:        " << QString::number(bestFloor * ms, 'f', 1) << " ms\n";
    out << "  save of the loaded one: " << QString::number(bestResave * ms, 'f', 1) << " ms\n";
    out << "  ratio save / floor:     " << QString::number(double(bestSave) / bestFloor, 'f', 2) << "\n";
    out << "  ratio open+read / unzip -t (goal <= 1.5):     "
        << QString::number(double(bestLoad) / bestFloor, 'f', 2) << "\n";
    out << "  ratio save again / fresh save (goal <= 1.5): "
        << QString::number(double(bestResave) / bestSave, 'f', 2) << "\n";
    return 0;
}
