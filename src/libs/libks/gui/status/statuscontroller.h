#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "kschat/types.h"
#include "libks/libks_export.h"

class QWidget;

namespace ks::gui::status {

class StatusTrayMenu;

/// A presence menu as the status manager drives it: it reports the user's choices and
/// marks the status it is given.
class LIBKS_EXPORT IStatusController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IStatusController() override;

    /// The controller's menu, null once it is gone.
    virtual QWidget *GetMenu() const = 0;

signals:
    void onlineSelected();
    void awaySelected();
    void occupiedSelected(qint64 minutes);
    void occupiedSettingsSelected();
    void restoreActivated();

public slots:
    virtual void SetStatus(ks::chat::IDeviceStatusPtr status) = 0;

protected slots:
    virtual void OnStatusChanged() = 0;
};

/// The tray's status menu behind the controller interface. It makes the menu without a
/// parent and never deletes it: the tray icon's menu takes it over.
class LIBKS_EXPORT StatusTrayMenuController : public IStatusController
{
    Q_OBJECT

public:
    StatusTrayMenuController();
    ~StatusTrayMenuController() override;

    QWidget *GetMenu() const override;

public slots:
    void SetStatus(ks::chat::IDeviceStatusPtr status) override;

private slots:
    void OnStatusChanged() override;
    void OnOccupiedSelected(qint64 minutes);

private:
    QPointer<StatusTrayMenu> m_menu;
    ks::chat::IDeviceStatusPtr m_status;
};

} // namespace ks::gui::status
