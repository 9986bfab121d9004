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

namespace {

// Where showStoredKey puts a stored key that names no item: a number past
// either end of the list at that end, any other text at the key the set
// reads it as.
int positionOfUnnamedKey(const EditorPartsComboBox *box, const QString &stored, unsigned int setReading)
{
    const int last = box->count() - 1;
    bool number = false;
    const qint64 key = stored.trimmed().toLongLong(&number);
    return number ? int(qBound(qint64(0), key, qint64(last))) : int(qMin<unsigned int>(setReading, unsigned(last)));
}

bool namesItem(const EditorPartsComboBox *box, const QString &stored)
{
    return box->count() == 0 || box->positionOf(stored.trimmed()) >= 0;
}

} // namespace

QString storedKeyText(EditorPartsComboBox *box, const QString &stored, unsigned int setReading)
{
    if (namesItem(box, stored))
        return box->textShownFor(stored);
    return box->itemText(positionOfUnnamedKey(box, stored, setReading));
}

void showStoredKey(EditorPartsComboBox *box, const QString &stored, unsigned int setReading)
{
    if (namesItem(box, stored))
        box->setValueFromString(stored);
    else
        box->setCurrentIndex(positionOfUnnamedKey(box, stored, setReading));
}

} // namespace gui
} // namespace ted
} // namespace kov
