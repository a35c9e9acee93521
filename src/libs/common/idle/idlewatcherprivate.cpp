#include "common/idle/idlewatcherprivate.h"

#include <QtCore/QTimer>

#include "common/logger/logger.h"
#include "desktop/idlexscreensaverbackend.h"

KS_LOG_CATEGORY("common.idle");

namespace common {

IdleWatcherPrivate::IdleWatcherPrivate()
    : m_timer(std::make_unique<QTimer>())
{
}

IdleWatcherPrivate::~IdleWatcherPrivate() = default;

std::unique_ptr<desktop::IIdleBackend> IdleWatcherPrivate::createIdleBackend()
{
    QString reason;
    auto backend = desktop::XScreenSaverIdleBackend::create(QByteArray(), &reason);
    if (!backend)
        LOG_ERROR() << "cant resolve GetLastInputInfo Or IdleUIGetLastInputTime (" << reason << ")";
    return backend;
}

} // namespace common
