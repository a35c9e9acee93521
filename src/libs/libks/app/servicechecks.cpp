/*
 * Decides whether an action may start by asking the login for the sign-in state of one service,
 * and shows the matching error notice when that service is down.
 */
#include "libks/app/servicechecks.h"

#include <QtCore/QCoreApplication>

#include "libks/app/iloginservice.h"
#include "libks/app/noticemanager.h"

namespace ks::app {

namespace {

bool IsRegistered(const ILoginService &login, CheckedService service)
{
    switch (service) {
    case CheckedService::Sip:
        return login.IsSipRegistered();
    case CheckedService::Chat:
        return login.IsChatRegistered();
    case CheckedService::Vpbx:
        return login.IsVpbxRegistered();
    }
    // Reached only by a value outside the three enumerators; it counts as not signed in.
    return false;
}

} // namespace

QString ServiceUnavailableText(CheckedService service)
{
    // Chat and Vpbx share the general text; telephony alone gets its own.
    return service == CheckedService::Sip
        ? QCoreApplication::translate("ks::Application", "Сервер телефонии недоступен")
        : QCoreApplication::translate("ks::Application", "Сервис временно недоступен");
}

bool CheckServiceLogin(const ILoginService *login, CheckedService service, NoticeManager *notices)
{
    if (!login)
        return false;
    if (IsRegistered(*login, service))
        return true;
    if (notices)
        notices->ShowError(ServiceUnavailableText(service));
    return false;
}

} // namespace ks::app
