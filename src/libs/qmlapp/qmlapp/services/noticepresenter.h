#pragma once

#include <QtCore/QPointer>

#include "libks/app/noticemanager.h"

namespace ks::gui::notify {
class INotificationBackend;
}

namespace QmlApp {

/// Shows the notice manager's notices through one of the notification back ends, which it
/// owns.
class BackendNoticePresenter : public ks::app::NoticePresenter
{
    Q_OBJECT

public:
    /// Takes the back end over as a child.
    explicit BackendNoticePresenter(ks::gui::notify::INotificationBackend *backend);
    ~BackendNoticePresenter() override;

    bool IsAvailable() const override;
    bool Show(const ks::app::Notice &notice) override;
    void CloseAll() override;
    void RaiseAll() override;

    ks::gui::notify::INotificationBackend *GetBackend() const { return m_backend; }

private:
    QPointer<ks::gui::notify::INotificationBackend> m_backend;
};

} // namespace QmlApp
