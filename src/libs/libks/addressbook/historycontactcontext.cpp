/*
 * Presents one number and name as a party that may have a contact bound to it. While a contact is
 * bound, title and avatar come from it; otherwise they derive from the display string. SetContact
 * is the only place that changes the binding, and it emits changed when the outcome differs from
 * what was last announced.
 */
#include "libks/addressbook/historycontactcontext.h"

#include "libks/addressbook/avatarimages.h"

namespace ks::addressbook::contact {

HistoryContactContext::HistoryContactContext(QSharedPointer<common::contact::IContactContext> plain)
    : ContactContext(std::move(plain))
{
}

HistoryContactContext::~HistoryContactContext() = default;

HistoryContactContextPtr HistoryContactContext::Create(const QString &number, const QString &name)
{
    return HistoryContactContextPtr::create(common::contact::CreateInstance(number, name));
}

QImage &HistoryContactContext::Avatar(QImage &image) const
{
    return GetAvatar(image, false);
}

QImage &HistoryContactContext::GetAvatar(QImage &image, bool decorated) const
{
    if (m_contact)
        image = m_contact->GetAvatar(decorated);
    else
        image = CreateInitialsAvatar(QString(), GetAvatarColor(DisplayString()));
    return image;
}

bool HistoryContactContext::HasContact() const
{
    return !m_contact.isNull();
}

QString HistoryContactContext::DisplayName() const
{
    return m_contact ? m_contact->GetTitle() : DisplayString();
}

IContactPtr HistoryContactContext::GetContact() const
{
    return m_contact;
}

IContactList HistoryContactContext::GetContacts() const
{
    return m_contact ? IContactList { m_contact } : IContactList();
}

int HistoryContactContext::GetContactsCount() const
{
    return m_contact ? 1 : 0;
}

bool HistoryContactContext::IsResolvedEmpty() const
{
    return m_resolvedEmpty;
}

void HistoryContactContext::SetContact(const IContactPtr &contact)
{
    // A first null on a fresh context equals the stored null, yet goes on to announce that nothing
    // matches; a second null returns early, as does binding the same contact again.
    if (contact != m_contact) {
        // Without this, edits to the former contact would still be announced as changes of this
        // context.
        if (m_contact)
            disconnect(m_contact.data(), nullptr, this, nullptr);
        m_contact = contact;
        if (contact) {
            m_resolvedEmpty = false;
            connect(contact.data(), &IContact::contactUpdated, this, &IContactContext::changed);
            emit changed();
            return;
        }
    } else if (contact || m_resolvedEmpty) {
        return;
    }
    // Reached with no contact, either newly lost or never found. Set before the signal, so a
    // listener that passes null again causes no second announcement.
    m_resolvedEmpty = true;
    emit changed();
}

} // namespace ks::addressbook::contact
