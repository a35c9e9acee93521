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

QString NoticeManager::WarningTitle()
{
    return QCoreApplication::translate("ks::app::NoticeManager", "Внимание");
}

void NoticeManager::ShowError(const QString &text)
{
    const QString title = ErrorTitle();
    LOG_DEBUG() << title << ": " << text;
    emit errorShown(title, text);
}

void NoticeManager::ShowWarning(const QString &text)
{
    const QString title = WarningTitle();
    LOG_DEBUG() << title << ": " << text;
    emit warningShown(title, text);
}

void NoticeManager::HideAll()
{
    emit allHidden();
}

} // namespace ks::app
