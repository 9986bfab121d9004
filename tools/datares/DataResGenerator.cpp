#include "tools/datares/DataResGenerator.h"

#include "dm/source/data/DataCategory.h"
#include "dm/source/data/KeyboardInfo.h"
#include "dm/source/ps/PsUtility.h"
#include "tools/icons/IconPainter.h"
#include "tools/lcdimages/LcdImageGenerator.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSet>

#include <functional>

namespace kov {
namespace tools {

using dman::data::DataCategory;
using dman::data::KeyboardInfo;
using dman::data::ToneDataCategory;
namespace PS = dman::sysex::PS;

namespace {

// The model whose folder is written. Its tables decide every figure below.
KeyboardInfo *model()
{
    return dman::data::rk586Info();
}

QList<const ToneDataCategory *> toneCategories()
{
    // Presets are numbered melody, drum, layer tone; so are the user tones.
    return {dman::data::melodyDataCategory(), dman::data::drumDataCategory(), dman::data::layerToneDataCategory()};
}

// The tone-area table: every tone number of each timbre category in area
// order, presets first, then the user tones, which follow all presets and
// take the Tone user area that the category's area corresponds to.
QByteArray toneAreaTable()
{
    const int tonePresets = PS::PsUtility::categoryInfo(PS::Tone).preset.count;
    QByteArray out;
    int firstPreset = 0;
    for (const ToneDataCategory *category : toneCategories()) {
        QList<int> tones;
        for (int area = 0; area < category->uiPresetDataCount(); ++area)
            tones.append(firstPreset + area);
        firstPreset += category->uiPresetDataCount();
        for (int area = 0; area < model()->getAreaCount(category); ++area)
            tones.append(tonePresets + category->uiUserAreaToBaseArea(area));

        QByteArray list;
        for (int tone : tones)
            list += QByteArray::number(tone) + ',';
        out += category->id().toLatin1() + '\t' + QByteArray::number(tones.size()) + '\t' + list + '\n';
    }
    return out;
}

// The number of presets a category has on the panel: user areas are shown
// numbered on after them.
int presetCountBeforeUser(PS::Category category)
{
    return model()->areaNumberToUiString(category, PS::User, 0).section(QLatin1Char(':'), -1).toInt();
}

QByteArray nameList(int count, const std::function<QString(int)> &name)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += name(i).toLatin1() + '\n';
    return out;
}

// Neutral names in the panel's own numbering ("EPN Tone 05"), so that the
// keyboard's real lists can replace them line for line.
QString panelName(PS::Category category, int area, const QString &word)
{
    const QStringList parts = model()->areaNumberToUiString(category, PS::Preset, area).split(QLatin1Char(':'));
    return parts.value(0) + QLatin1Char(' ') + word + QLatin1Char(' ') + parts.value(2);
}

// ---- tone-page model files ------------------------------------------------

// Drum instruments the keyboard offers, one line each: drum set, key, name.
// The keyboard's own names are not published; neutral ones stand in, at most
// 12 characters and all different, so that the real list can be dropped in.
constexpr int kDrumInstrumentCount = 291;

QByteArray drumInstruments()
{
    QByteArray out;
    for (int i = 0; i < kDrumInstrumentCount; ++i) {
        out += QByteArray::number(i / 128) + '\t' + QByteArray::number(i % 128) + '\t'
            + QStringLiteral("Inst %1").arg(i, 3, 10, QLatin1Char('0')).toLatin1() + '\n';
    }
    return out;
}

// The waves a layer-tone oscillator can play: list number, name, split
// number, two unused zeros. The rows below are the ones the layer-tone pages
// rely on; the others get neutral names and the split numbers left over, in
// rising order.
constexpr int kLayerSplitCount = 440;
constexpr int kFirstLayerSplit = 4;
constexpr int kLastLayerSplit = 707;

struct KnownSplit {
    int listNumber;
    const char *name;
    int split;
};

constexpr KnownSplit kKnownSplits[] = {
    {0, "GrPiano1-L", 6},
    {1, "GrPiano1-R", 7},
    {8, "PianoAttack1", 591},
    {437, "Pulse Wave10", 707},
    {438, "White Noise", 4},
    {439, "Pink Noise", 5},
};

QByteArray layerToneSplits()
{
    QHash<int, KnownSplit> known;
    QSet<int> taken;
    for (const KnownSplit &k : kKnownSplits) {
        known.insert(k.listNumber, k);
        taken.insert(k.split);
    }
    int next = kFirstLayerSplit;
    QByteArray out;
    for (int i = 0; i < kLayerSplitCount; ++i) {
        QString name;
        int split = 0;
        if (known.contains(i)) {
            name = QLatin1String(known.value(i).name);
            split = known.value(i).split;
        } else {
            while (taken.contains(next))
                ++next;
            split = next++;
            name = QStringLiteral("Wave %1").arg(i, 3, 10, QLatin1Char('0'));
        }
        Q_ASSERT(split >= kFirstLayerSplit && split <= kLastLayerSplit);
        out += QByteArray::number(i) + '\t' + name.toLatin1() + '\t' + QByteArray::number(split) + "\t0\t0\n";
    }
    return out;
}

// The tone pages' "initialise by wave" values, one row of 39 values per split
// number (as many as the Split category has presets). The rows the pages rely
// on are kept as they stand; every other row repeats row 0, the neutral one.
QByteArray initByWave()
{
    static const QHash<int, QByteArray> knownRows{
        {0, "127,0,0,64,0,512,512,512,8192,8192,8192,512,512,512,512,512,512,512,0,0,0,0,0,0,0,0,100,100,100,100,100,100,0,0,0,0,0,0,0,"},
        {1, "127,0,0,64,0,512,512,512,8192,8192,8192,512,512,512,512,512,512,512,0,0,0,0,0,0,0,0,400,400,400,400,700,500,16256,16256,16256,16256,16256,0,0,"},
        {3, "127,0,0,64,65133,512,512,512,8192,8192,8192,512,512,512,512,512,512,512,0,0,0,0,0,0,0,0,400,400,400,400,700,500,16256,16256,16256,16256,16256,0,0,"},
        {6, "127,0,4,64,0,512,512,512,8192,8192,8192,0,0,0,0,0,0,0,0,0,0,0,0,0,0,100,96,74,84,116,422,400,16256,16256,12288,0,0,0,0,"},
        {222, "45,8192,0,64,4,512,512,512,8192,8192,8192,0,1020,1008,800,240,40,100,7168,10240,6144,4608,3072,3072,3072,0,1023,288,248,100,660,660,16256,16256,14336,0,0,0,0,"},
    };
    const int rows = PS::PsUtility::categoryInfo(PS::Split).preset.count;
    QByteArray out;
    for (int i = 0; i < rows; ++i)
        out += knownRows.value(i, knownRows.value(0)) + '\n';
    return out;
}

// ---- whole-keyboard progress images ---------------------------------------

// The keyboard's display: 96 x 32 pixels, 1 bit a pixel, 12 bytes a row from
// the top, leftmost pixel in the most significant bit, then one update byte
// (always 0 here).
constexpr int kLcdWidth = LcdImageGenerator::kWidth;

class LcdImage
{
public:
    LcdImage() : m_bytes(LcdImageGenerator::kImageSize, '\0') {}

    void set(int x, int y) { LcdImageGenerator::setPixel(m_bytes, x, y); }

    void fill(int x, int y, int w, int h)
    {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                set(i, j);
    }

    void text(int x, int y, const char *word) { LcdImageGenerator::drawText(m_bytes, x, y, QString::fromLatin1(word)); }

    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// "LOAD ALL" or "SAVE ALL" above a bar filled to progress / 70.
QByteArray allDataProgressImage(bool save, unsigned int progress, unsigned int full)
{
    LcdImage image;
    const char *word = save ? "SAVE ALL" : "LOAD ALL";
    const int textWidth = int(qstrlen(word)) * 6 - 1;
    image.text((kLcdWidth - textWidth) / 2, 5, word);
    // Frame of the bar, then its filling.
    const int barX = 4, barY = 18, barW = kLcdWidth - 8, barH = 9;
    image.fill(barX, barY, barW, 1);
    image.fill(barX, barY + barH - 1, barW, 1);
    image.fill(barX, barY, 1, barH);
    image.fill(barX + barW - 1, barY, 1, barH);
    const int inner = barW - 4;
    const int filled = full ? int(inner * double(progress) / full + 0.5) : 0;
    image.fill(barX + 2, barY + 2, filled, barH - 4);
    return image.bytes();
}

// ---- icons ----------------------------------------------------------------

// The category icons share the badge style of every generated picture.
using IconPainter::badge;
using IconPainter::Glyph;
using IconPainter::keyboardPicture;

void toneGlyph(QPainter &p)
{
    IconPainter::note(p, 10, 17);
}

void layerToneGlyph(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 5, 10, 7));
    p.drawRect(QRectF(7.5, 8.5, 10, 7));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10, 12, 9, 7));
}

void drumGlyph(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 8, 14, 5));
    p.drawLine(QPointF(5, 10.5), QPointF(5, 16));
    p.drawLine(QPointF(19, 10.5), QPointF(19, 16));
    p.drawArc(QRectF(5, 13.5, 14, 5), 180 * 16, 180 * 16);
    p.drawLine(QPointF(8, 4), QPointF(11, 9));
    p.drawLine(QPointF(16, 4), QPointF(13, 9));
}

void phraseGlyph(QPainter &p)
{
    p.drawEllipse(QPointF(7.5, 17), 2.4, 1.9);
    p.drawEllipse(QPointF(15.5, 15), 2.4, 1.9);
    p.drawLine(QPointF(9.7, 17), QPointF(9.7, 7));
    p.drawLine(QPointF(17.7, 15), QPointF(17.7, 5));
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(9.7, 7.5), QPointF(17.7, 5.5));
}

void songGlyph(QPainter &p)
{
    p.setPen(QPen(Qt::white, 1.0));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(4, 7 + 3.5 * i), QPointF(20, 7 + 3.5 * i));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    IconPainter::note(p, 12, 17.5);
}

void arpeggioGlyph(QPainter &p)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(5 + 3.8 * i, 17 - 3 * i, 2.6, 2.6));
    p.setPen(QPen(Qt::white, 1.2, Qt::DotLine));
    p.drawLine(QPointF(6, 19), QPointF(18.5, 6));
}

void performanceGlyph(QPainter &p)
{
    IconPainter::keys(p, QRectF(4, 9, 16, 9), 7, Qt::white, QColor(0x19, 0x19, 0x70));
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(18, 6));
}

struct IconSpec {
    const char *base;
    QColor colour;
    Glyph glyph;
};

} // namespace

QMap<QString, QByteArray> DataResGenerator::textResources()
{
    KeyboardInfo::sm_nowKeyboard = model();
    const QString folder = model()->rkNumber() + QLatin1Char('/');
    const auto listPath = [&](const DataCategory *category) {
        return folder + category->presetDataListResourceName();
    };

    QMap<QString, QByteArray> out;
    out.insert(folder + QStringLiteral("ToneArea.txt"), toneAreaTable());
    out.insert(folder + QStringLiteral("DrumInsts.txt"), drumInstruments());
    out.insert(folder + QStringLiteral("LayerToneSplits.txt"), layerToneSplits());
    out.insert(model()->initByWaveResourcePath().mid(2), initByWave());
    const QList<unsigned int> progresses = model()->allDataLcdProgresses();
    for (bool save : {false, true}) {
        const QStringList paths = model()->lcdResourcePathList(save);
        for (int i = 0; i < paths.size(); ++i)
            out.insert(paths.at(i).mid(2), allDataProgressImage(save, progresses.at(i), progresses.constLast()));
    }

    const ToneDataCategory *melody = dman::data::melodyDataCategory();
    const ToneDataCategory *drum = dman::data::drumDataCategory();
    const ToneDataCategory *layer = dman::data::layerToneDataCategory();
    const DataCategory *arpeggio = dman::data::arpeggioDataCategory();
    out.insert(listPath(melody), nameList(melody->uiPresetDataCount(), [](int i) {
                   return panelName(PS::Melody, i, QStringLiteral("Tone"));
               }));
    out.insert(listPath(drum), nameList(drum->uiPresetDataCount(), [](int i) {
                   return panelName(PS::Drum, i, QStringLiteral("Kit"));
               }));
    out.insert(listPath(layer), nameList(layer->uiPresetDataCount(), [](int i) {
                   return panelName(PS::LayerTone, i, QStringLiteral("Layer"));
               }));
    out.insert(listPath(arpeggio), nameList(presetCountBeforeUser(PS::ArpeggioDir), [](int i) {
                   return QStringLiteral("Arpeggio %1").arg(model()->areaNumberToUiString(PS::ArpeggioDir, PS::Preset, i));
               }));
    return out;
}

QList<DataResGenerator::Image> DataResGenerator::imageResources()
{
    KeyboardInfo::sm_nowKeyboard = model();
    const QString rk = model()->rkNumber();
    const QList<IconSpec> icons = {
        {"tone", QColor(0x2E, 0x7D, 0x32), toneGlyph},
        {"layertone", QColor(0x6A, 0x1B, 0x9A), layerToneGlyph},
        {"drum", QColor(0xC6, 0x28, 0x28), drumGlyph},
        {"phrase", QColor(0x00, 0x83, 0x8F), phraseGlyph},
        {"song", QColor(0xEF, 0x6C, 0x00), songGlyph},
        {"arpeggiator", QColor(0x15, 0x65, 0xC0), arpeggioGlyph},
        {"setting", QColor(0x54, 0x6E, 0x7A), IconPainter::gear},
    };
    QList<Image> out;
    for (const IconSpec &icon : icons) {
        for (int size : {24, 16})
            out.append({QStringLiteral("images/%1%2.png").arg(QLatin1String(icon.base)).arg(size),
                        badge(size, icon.colour, icon.glyph)});
    }
    const QColor stage(0x19, 0x19, 0x70);
    for (int size : {24, 16})
        out.append({QStringLiteral("images/performance%1_%2.png").arg(size).arg(rk), badge(size, stage, performanceGlyph)});

    // The model's own pictures, at the paths the model entry names.
    const auto relative = [](const QString &resourcePath) { return resourcePath.mid(2); }; // drop ":/"
    out.append({relative(model()->mainWindowIconResourcePath()), badge(64, stage, performanceGlyph)});
    out.append({relative(model()->smallKeyboardIconResourcePath()), keyboardPicture(96, 32, 14)});
    out.append({relative(model()->bigKeyboardIconResourcePath()), keyboardPicture(384, 96, 52)});
    return out;
}

bool DataResGenerator::writeAll(const QString &root, QString *error)
{
    const QDir dir(root);
    const auto write = [&](const QString &path, const std::function<bool(QIODevice *)> &fill) {
        const QString target = dir.filePath(path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || !fill(&file) || !file.commit()) {
            if (error)
                *error = QStringLiteral("cannot write %1: %2").arg(target, file.errorString());
            return false;
        }
        return true;
    };

    const QMap<QString, QByteArray> texts = textResources();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const QByteArray bytes = it.value();
        if (!write(it.key(), [&](QIODevice *d) { return d->write(bytes) == bytes.size(); }))
            return false;
    }
    for (const Image &image : imageResources()) {
        if (!write(image.path, [&](QIODevice *d) { return image.image.save(d, "PNG"); }))
            return false;
    }
    return true;
}

} // namespace tools
} // namespace kov
