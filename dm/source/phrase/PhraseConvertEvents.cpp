/*
 * Converts between event numbers and their settings and panel texts. The numbering is dense, with
 * notes and pitch bend first and the controllers after them, so loops over the range reach each
 * event and a controller number is found by subtraction. The full event set and the reverse lookup
 * table are built on first use behind a shared locking helper and stay unchanged afterwards, which
 * is what lets several threads read them.
 */
#include "dm/source/phrase/PhraseConvertEvents.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace kov {
namespace dman {
namespace etc {

namespace {

// CC101 is 2 + 101 = 103, so there are 104 events and Unknown, 104, is the first value outside the
// range.
constexpr int kEventCount = PhraseConvertEvents::CC101 + 1;

struct ControllerName {
    int controller;
    const char *name;
};

// The controllers that carry a short name on the settings panel.
constexpr ControllerName kControllerNames[] = {
    {0, "Bank MSB"},   {1, "Modulat"},       {5, "PortaTime"},  {6, "Data MSB"},   {7, "Volume"},
    {10, "Pan"},       {11, "Express"},      {32, "Bank LSB"},  {38, "Data LSB"},  {64, "Hold 1"},
    {65, "PortaOn/Off"}, {66, "Sostenuto"},  {67, "Soft"},      {71, "Resonance"}, {72, "Release"},
    {73, "Attack"},    {74, "Cutoff"},       {76, "Vib Rate"},  {77, "Vib Depth"}, {78, "Vib Delay"},
    {91, "Reverb"},    {93, "Chorus"},       {94, "Delay"},     {98, "NRPN LSB"},  {99, "NRPN MSB"},
    {100, "RPN LSB"},  {101, "RPN MSB"},
};

// An E can be cast from any int, so both ends are tested; Unknown fails the upper one.
bool isEvent(PhraseConvertEvents::E event)
{
    return event >= 0 && event < kEventCount;
}

QString controllerText(int controller)
{
    // Padded to three digits, so controller 7 gives "CC007". Stored settings depend on this form:
    // "CC7" is not found again by settingTextToEnum.
    return QStringLiteral("CC%1").arg(controller, 3, 10, QLatin1Char('0'));
}

// Built once on first use; later calls read without the lock.
template <typename T, typename Build>
const T &cached(std::atomic<bool> &built, QMutex &mutex, T &value, Build build)
{
    // The acquire pairs with the release store below: a thread that reads true also sees the
    // finished value.
    if (!built.load(std::memory_order_acquire)) {
        QMutexLocker locker(&mutex);
        // Another thread may have built the value while this one waited for the mutex, so the flag
        // is tested again.
        if (!built.load(std::memory_order_relaxed)) {
            build(value);
            // Set only after the build; set earlier, it would let other threads read a half-filled
            // container without the lock.
            built.store(true, std::memory_order_release);
        }
    }
    return value;
}

} // namespace

QSet<PhraseConvertEvents::E> PhraseConvertEvents::allEvents()
{
    static std::atomic<bool> built{false};
    static QMutex mutex;
    static QSet<E> events;
    return cached(built, mutex, events, [](QSet<E> &set) {
        for (int i = 0; i < kEventCount; ++i)
            set.insert(E(i));
    });
}

QString PhraseConvertEvents::toSettingText(E event)
{
    if (!isEvent(event))
        return {};
    // Note and PitchBend must be handled before controllerOf, which would give -2 and -1 for them.
    if (event == Note)
        return QStringLiteral("Note");
    if (event == PitchBend)
        return QStringLiteral("PitchBend");
    return controllerText(controllerOf(event));
}

QString PhraseConvertEvents::toDisplayText(E event)
{
    if (!isEvent(event))
        return {};
    if (event == Note)
        return QStringLiteral("Note On/Off");
    if (event == PitchBend)
        return QStringLiteral("Pitch Bend");
    const int controller = controllerOf(event);
    QString text = controllerText(controller) + QLatin1Char(':');
    for (const ControllerName &n : kControllerNames) {
        if (n.controller == controller)
            return text + QLatin1String(n.name);
    }
    // A controller without a short name keeps the bare colon, as in "CC002:".
    return text;
}

PhraseConvertEvents::E PhraseConvertEvents::settingTextToEnum(const QString &text)
{
    static std::atomic<bool> built{false};
    static QMutex mutex;
    static QHash<QString, E> byText;
    // The table is filled through toSettingText, so both directions follow one spelling. The build
    // runs while the mutex is held and must not call settingTextToEnum itself, as QMutex is not
    // recursive by default.
    const QHash<QString, E> &hash = cached(built, mutex, byText, [](QHash<QString, E> &map) {
        for (int i = 0; i < kEventCount; ++i)
            map.insert(toSettingText(E(i)), E(i));
    });
    // The match is exact, including case; an empty text also gives Unknown.
    return hash.value(text, Unknown);
}

} // namespace etc
} // namespace dman
} // namespace kov
