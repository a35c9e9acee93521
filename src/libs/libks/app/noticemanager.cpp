#include "libks/app/noticemanager.h"

#include <QtCore/QCoreApplication>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("app");

namespace ks::app {

NoticeManager::~NoticeManager() = default;

QString NoticeManager::ErrorTitle()
{
    return QCoreApplication::translate("ks::app::NoticeManager", "Ошибка");
}

void NoticeManager::ShowError(const QString &text)
{
    const QString title = ErrorTitle();
    LOG_DEBUG() << title << ": " << text;
    emit errorShown(title, text);
}

} // namespace ks::app
