#include "toneeditor/gui/developer/stage/StrictKeyRange.h"

#include "toneeditor/gui/framework/EditorPartsComboBox.h"

#include <QString>

namespace kov {
namespace ted {
namespace gui {

void keepKeyRangeStrict(QWidget *edited, EditorPartsComboBox *low, EditorPartsComboBox *high,
                        const std::function<void()> &write)
{
    EditorPartsComboBox *changed = edited == low ? low : edited == high ? high : nullptr;
    if (!changed) {
        write();
        return;
    }
    const int l = low->currentIndex();
    const int h = high->currentIndex();
    const int last = high->count() - 1;
    const bool lowAtBottomEnd = changed == low && h == 0;
    const bool highAtTopEnd = changed == high && l == last;
    if (l < 0 || h < 0 || (!lowAtBottomEnd && !highAtTopEnd)) {
        if (!EditorPartsComboBox::modifyLowHighRelation(changed, low, high, false))
            write();
        return;
    }
    // A one-key list has no strict pair to keep.
    if (last < 1)
        return;
    if (lowAtBottomEnd) {
        if (l < last) {
            write();
            high->setCurrentIndex(l + 1);
        } else {
            // Neither box can stay: the low key steps down, and its edit
            // lifts the high key to the top.
            low->setCurrentIndex(l - 1);
        }
        return;
    }
    if (h > 0) {
        write();
        low->setCurrentIndex(h - 1);
    } else {
        high->setCurrentIndex(h + 1);
    }
}

QString storedKeyText(EditorPartsComboBox *box, const QString &stored, unsigned int setReading)
{
    const int last = box->count() - 1;
    if (last < 0 || box->positionOf(stored.trimmed()) >= 0)
        return box->textShownFor(stored);
    bool number = false;
    const qint64 key = stored.trimmed().toLongLong(&number);
    return box->itemText(number ? int(qBound(qint64(0), key, qint64(last))) : int(qMin<unsigned int>(setReading, unsigned(last))));
}

void showStoredKey(EditorPartsComboBox *box, const QString &stored, unsigned int setReading)
{
    const int last = box->count() - 1;
    if (last < 0 || box->positionOf(stored.trimmed()) >= 0) {
        box->setValueFromString(stored);
        return;
    }
    bool number = false;
    const qint64 key = stored.trimmed().toLongLong(&number);
    if (number)
        box->setCurrentIndex(int(qBound(qint64(0), key, qint64(last))));
    else
        box->setCurrentIndex(int(qMin<unsigned int>(setReading, unsigned(last))));
}

} // namespace gui
} // namespace ted
} // namespace kov
