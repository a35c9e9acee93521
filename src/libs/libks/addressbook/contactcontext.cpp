#include "libks/addressbook/contactcontext.h"

#include <QtCore/QFile>

#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/numbermatching.h"

namespace ks::addressbook::contact {

namespace {

QString &DefaultRingtone()
{
    static QString path;
    return path;
}

} // namespace

ContactContext::ContactContext(
    QSharedPointer<common::contact::IContactContext> plain, const QString &callId)
    : m_plain(std::move(plain))
    , m_callId(callId)
{
    if (m_plain)
        connect(m_plain.data(), &IContactContext::changed, this, &IContactContext::changed);
}

ContactContext::~ContactContext() = default;

QSharedPointer<ContactContext> ContactContext::Create(const QString &number)
{
    return QSharedPointer<ContactContext>::create(
        common::contact::CreateInstance(number, QString()));
}

void ContactContext::SetDefaultRingtone(const QString &path)
{
    DefaultRingtone() = path;
}

QImage &ContactContext::Avatar(QImage &image) const
{
    if (HasContact())
        image = GetContact()->GetAvatar(false);
    else
        image = CreateInitialsAvatar(DisplayName(), QColor(0, 204, 120));
    return image;
}

bool ContactContext::HasContact() const
{
    return !m_contacts.isEmpty();
}

QString ContactContext::DisplayName() const
{
    if (m_contacts.size() == 1)
        return m_contacts.constFirst()->GetTitle();
    if (m_contacts.size() > 1) {
        return m_contacts.constFirst()->GetTitle() + tr(" или %1 др.").arg(m_contacts.size() - 1);
    }
    if (!m_lookupResults.isEmpty())
        return m_lookupResults.constFirst()->GetTitle();
    return m_plain ? m_plain->DisplayName() : QString();
}

QString ContactContext::DialString() const
{
    return m_plain ? m_plain->DialString() : QString();
}

QString ContactContext::DisplayString() const
{
    return m_plain ? m_plain->DisplayString() : QString();
}

int ContactContext::NumberType() const
{
    return m_plain ? m_plain->NumberType() : Phone;
}

QString ContactContext::Name() const
{
    return m_plain ? m_plain->Name() : QString();
}

QString ContactContext::Ringtone() const
{
    const QString path = DefaultRingtone();
    return !path.isEmpty() && QFile::exists(path)
        ? path
        : QStringLiteral(":/ringtones/Ringtone Default.wav");
}

QString ContactContext::Address() const
{
    return m_plain ? m_plain->Address() : QString();
}

QString ContactContext::Number() const
{
    return m_plain ? m_plain->Number() : QString();
}

QString ContactContext::Domain() const
{
    return m_plain ? m_plain->Domain() : QString();
}

QString ContactContext::Extension() const
{
    return m_plain ? m_plain->Extension() : QString();
}

IContactPtr ContactContext::GetContact() const
{
    if (!m_contacts.isEmpty())
        return m_contacts.constFirst();
    return m_lookupResults.isEmpty() ? IContactPtr() : m_lookupResults.constFirst();
}

IContactList ContactContext::GetContacts() const
{
    return m_contacts + m_lookupResults;
}

int ContactContext::GetContactsCount() const
{
    return int(m_contacts.size() + m_lookupResults.size());
}

bool ContactContext::IsExternalNumber() const
{
    return addressbook::IsExternalNumber(DisplayString());
}

bool ContactContext::IsChatAvailable() const
{
    const IContactPtr contact = GetContact();
    return contact && contact->IsChatAvailable();
}

bool ContactContext::IsNeedToRequestSet() const
{
    return m_needToRequestSet;
}

bool ContactContext::IsNeedToRequest() const
{
    return m_needToRequest;
}

void ContactContext::SetNeedToRequest(bool need)
{
    if (m_needToRequestSet && m_needToRequest == need)
        return;
    m_needToRequestSet = true;
    m_needToRequest = need;
    emit needToRequestChanged();
}

QString ContactContext::GetCallId() const
{
    return m_callId;
}

void ContactContext::SetContacts(const IContactList &contacts)
{
    m_contacts.clear();
    m_lookupResults.clear();
    for (const auto &contact : contacts) {
        if (!contact)
            continue;
        (contact->GetType() == YellowPages ? m_lookupResults : m_contacts).append(contact);
    }
    emit changed();
}

} // namespace ks::addressbook::contact
