/*
 * Builds what the meeting models need from the client: file actions, notices and permissions for
 * the recorded materials, and contact lookups for the members. Each attachContext passes the
 * engine's call services to a static Make method and gives the result to the base class. Those
 * methods accept null services and then return only the parts that do not depend on them.
 */
#include "meetingtypes.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "libks/login/login.h"
#include "models/calllog/clientadapter.h"
#include "models/glue/facade.h"
#include "services/callservices.h"
#include "services/qmlutils.h"

namespace QmlApp {

namespace {

/// Meeting notices go to the window's notice area.
class UtilsCallRecordNotifier final : public ks::ICallRecordNotifier
{
public:
    // Only Info and Error are shown; a notice of another kind is dropped silently.
    void Notify(int kind, const QString &message, const QString &title) override
    {
        if (kind == Info)
            Utils::showNotification(Utils::Info, message, title);
        else if (kind == Error)
            Utils::showNotification(Utils::Error, message, title);
    }
};

ks::ICallRecordNotifier *MeetingTypesNotifier()
{
    // One notifier is shared by all the models and lives until the program ends, so the pointer
    // handed out stays valid for any model.
    static UtilsCallRecordNotifier notifier;
    return &notifier;
}

} // namespace

QmlCallRecordModel::QmlCallRecordModel(QObject *parent)
    : ks::CallRecordModel(parent)
{
}

ks::MeetingServicesPtr QmlCallRecordModel::MakeServices(CallServices *services)
{
    auto made = QSharedPointer<ks::MeetingServices>::create();
    made->notifier = MeetingTypesNotifier();
    made->openFile = [](const QString &path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    made->showInFolder = [](const QString &path) {
        // Opens the folder that holds the file, without selecting the file: "/tmp/a/rec.mp3" opens
        // "/tmp/a".
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    };
    // The client's one request adapter; without the glue there are no updates.
    made->client = Glue::Facade::clientAdapter();
    // Without services the permissions callback stays unset, so code using the result must allow
    // for that.
    if (!services)
        return made;
    QPointer<CallServices> guard(services);
    // Permissions are taken from the chat session at each call, so they follow the current login;
    // signed out, the result is null.
    made->permissions = [guard]() -> ks::chat::IPermissionsPtr {
        auto *login = guard ? guard->login() : nullptr;
        return login ? ks::gui::history::GetPermissions(login->GetChatSession()) : nullptr;
    };
    return made;
}

void QmlCallRecordModel::attachContext(const ClientContext *context)
{
    setServices(MakeServices(callsOf(context)));
}

QmlCallMembersSortProxyModel::QmlCallMembersSortProxyModel(QObject *parent)
    : Models::CallMembersSortProxyModel(parent)
{
}

Models::CallMembersDirectory QmlCallMembersSortProxyModel::MakeDirectory(CallServices *services)
{
    Models::CallMembersDirectory directory;
    // Set before the null check because making an empty contact needs no services; the three
    // lookups below do.
    directory.newContact = [] { return ks::addressbook::Contact::Create(); };
    if (!services)
        return directory;
    QPointer<CallServices> guard(services);
    directory.employee = [guard](const QString &id) -> ks::addressbook::IContactPtr {
        auto *book = guard ? guard->addressBook() : nullptr;
        // The employee book is fetched anew for each id, and may be missing while the address book
        // itself exists.
        const auto employees = book ? book->GetEmployeeAddressBook() : nullptr;
        return employees ? employees->GetContact(id) : nullptr;
    };
    directory.profileContact = [guard]() -> ks::addressbook::IContactPtr {
        auto *book = guard ? guard->addressBook() : nullptr;
        return book ? book->GetProfileContact() : nullptr;
    };
    // Unlike the other lookups, this one passes a null address book on to FindContactsByNumber
    // when the services are gone.
    directory.contactsOfNumbers = [guard](const QStringList &numbers) {
        return ks::addressbook::FindContactsByNumber(
            numbers, guard ? guard->addressBook() : nullptr);
    };
    return directory;
}

void QmlCallMembersSortProxyModel::attachContext(const ClientContext *context)
{
    setDirectory(MakeDirectory(callsOf(context)));
}

} // namespace QmlApp
