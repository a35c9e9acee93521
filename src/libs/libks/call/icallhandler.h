#pragma once

#include <QtCore/QObject>

#include "libks/libks_export.h"
#include "phone/call/icall.h"

namespace ks::gui::callcard {

/// The call card of the window as the call-card manager drives it: the manager hands it the
/// call that becomes active and the held call of an attended transfer. The card lives in the
/// interface, above this library, and registers itself with the manager.
class LIBKS_EXPORT ICallHandler : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ICallHandler() override;

public slots:
    /// The call the card now shows; null for none.
    virtual void setCall(ks::phone::ICall *call) = 0;
    /// The held call of an attended transfer changed.
    virtual void updateAttendedTransferCall(ks::phone::ICall *call) = 0;
    /// The held call of an attended transfer has ended.
    virtual void stopAttendedTransfer() = 0;

signals:
    void currentCallChanged(ks::phone::ICall *call);
    void hideFloatingWidgetRequested();
    void rateCallRequested();
};

} // namespace ks::gui::callcard
