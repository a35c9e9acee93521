#include "ksupdater/appcallback.h"

#include "common/logger/logger.h"
#include "ksupdater/iappcallback.h"

KS_LOG_CATEGORY("ksupdater.callback")

namespace updater {

AppCallback::AppCallback(QObject *parent)
    : QThread(parent)
{
}

AppCallback::~AppCallback()
{
    wait();
}

void AppCallback::SetCallback(IAppCallback *callback)
{
    m_callback = callback;
}

IAppCallback *AppCallback::Callback() const
{
    return m_callback;
}

void AppCallback::SetDownloadPath(const QString &path)
{
    m_downloadPath = path;
}

QString AppCallback::DownloadPath() const
{
    return m_downloadPath;
}

void AppCallback::SetLocalPackagePath(const QString &path)
{
    m_localPackagePath = path;
}

QString AppCallback::LocalPackagePath() const
{
    return m_localPackagePath;
}

void AppCallback::run()
{
    int code = 0;
    if (m_callback) {
        LOG_DEBUG() << "Calling application callback...";
        code = m_callback->BeforeInstall(m_downloadPath, m_localPackagePath);
        LOG_DEBUG() << "application callback finished with code '" << code << "'.";
    } else {
        LOG_DEBUG() << "Callback is not set!";
    }
    emit result(code);
}

} // namespace updater
