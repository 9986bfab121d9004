#pragma once

#include "dm/source/gui/AbstractCommandButton.h"

namespace kov {
namespace dman {
namespace gui {

// Sends the package file chosen in the package list (or dropped on the
// keyboard picture): checks that the keyboard takes bulk data, asks, lets
// the package sender check the package and queue its areas, and answers
// every finished send with the end or the reject of the keyboard's session.
class PackageDataSendButton : public AbstractCommandButton
{
    Q_OBJECT

public:
    explicit PackageDataSendButton(QWidget *parent = nullptr);

    QString selectedPackagePath() const { return m_selectedPackagePath; }

public Q_SLOTS:
    void beginSend(QString path);
    void beginSend();
    void fileSelected(QStringList paths);
    void onCommandStart(QVariant info);
    void onCommandFinish(QVariant result);

Q_SIGNALS:
    void cancelRequested();

private:
    QString m_selectedPackagePath;
    bool m_sendFailed = false;
    // Sends queued whose results have not come back. Only the last result
    // of a run may end the keyboard's session: results are handled later
    // than the sends finish, so an earlier one could otherwise end the
    // session after a later send has failed.
    int m_pendingSends = 0;
};

} // namespace gui
} // namespace dman
} // namespace kov
