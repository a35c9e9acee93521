/*
 * Presents a chat user as a server contact. State such as favorite, deleted and presence is read
 * from the shared user on each call, not copied, so it cannot drift from the chat. The user may be
 * null: the flags are then false and the presence is null.
 */
#include "libks/addressbook/employee.h"

#include "kschat/iuser.h"

namespace ks::addressbook {

Employee::Employee(const QSharedPointer<chat::IUser> &user, QObject *parent)
    : ServerContact(parent)
    , m_user(user)
{
    if (m_user)
        RelayChanges(m_user.data());
    ResetAvatar();
}

Employee::~Employee() = default;

IContactPtr Employee::Create(const QSharedPointer<chat::IUser> &user)
{
    return IContactPtr(new Employee(user));
}

int Employee::GetType() const
{
    return EmployeeContact;
}

bool Employee::IsChatAvailable() const
{
    return m_user && m_user->IsChatAvailable() && !m_user->IsDeleted();
}

bool Employee::IsFavorite() const
{
    return m_user && m_user->IsFavorite() && !m_user->IsDeleted();
}

bool Employee::SetFavorite(bool favorite)
{
    // An unchanged value succeeds without asking the user and without a signal. A deleted user
    // counts as not favorite.
    if (IsFavorite() == favorite)
        return true;
    if (!m_user || !m_user->SetFavorite(favorite))
        return false;
    emit contactUpdated();
    return true;
}

bool Employee::IsDeleted() const
{
    return m_user && m_user->IsDeleted();
}

IContactNumberList Employee::GetPhoneNumbers() const
{
    IContactNumberList numbers = ServerContact::GetPhoneNumbers();
    if (const auto internal = GetInternalContactNumber())
        numbers.prepend(internal);
    return numbers;
}

QSharedPointer<chat::IUser> Employee::GetChatUser() const
{
    return m_user;
}

QSharedPointer<chat::IPresence> Employee::GetPresence() const
{
    return m_user ? m_user->GetPresence() : QSharedPointer<chat::IPresence>();
}

} // namespace ks::addressbook
