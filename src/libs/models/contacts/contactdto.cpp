/*
 * Answers each property by asking the held contact at the time of the call, so nothing is copied
 * out when the object is made. Without a contact, which is the case after clear() or the plain
 * constructor, every getter gives a default value. Number lists are reduced to their texts here,
 * while the two JSON arrays are built by AddressBookModel.
 */
#include "models/contacts/contactdto.h"

#include "models/contacts/addressbookmodel.h"

namespace Models {

using ks::addressbook::IContactPtr;

namespace {

// Keeps the list's order and any repeated numbers; types and comments are left out.
QStringList contactDtoTexts(const ks::addressbook::IContactNumberList &numbers)
{
    QStringList texts;
    for (const auto &number : numbers)
        texts.append(number->GetNumber());
    return texts;
}

} // namespace

ContactDto::ContactDto(QObject *parent)
    : QObject(parent)
{
}

// An availability left at its default is stored as it is; among the getters, phonesObject() alone
// passes it on.
ContactDto::ContactDto(IContactPtr contact, QObject *parent, NumberAvailability availability)
    : QObject(parent)
    , m_contact(std::move(contact))
    , m_availability(std::move(availability))
{
}

QString ContactDto::title() const
{
    return m_contact ? m_contact->GetTitle() : QString();
}

QString ContactDto::fullName() const
{
    return m_contact ? m_contact->GetName() : QString();
}

QDate ContactDto::birthday() const
{
    return m_contact ? m_contact->GetBirthday() : QDate();
}

QString ContactDto::jobTitle() const
{
    return m_contact ? m_contact->GetJobTitle() : QString();
}

QString ContactDto::company() const
{
    return m_contact ? m_contact->GetCompany() : QString();
}

QString ContactDto::department() const
{
    return m_contact ? m_contact->GetDepartment() : QString();
}

QString ContactDto::note() const
{
    return m_contact ? m_contact->GetNote() : QString();
}

QString ContactDto::site() const
{
    return m_contact ? m_contact->GetSite() : QString();
}

QStringList ContactDto::phoneNumbers() const
{
    return m_contact ? contactDtoTexts(m_contact->GetPhoneNumbers()) : QStringList();
}

QStringList ContactDto::sipIds() const
{
    return m_contact ? contactDtoTexts(m_contact->GetSipIds()) : QStringList();
}

QStringList ContactDto::emails() const
{
    return m_contact ? contactDtoTexts(m_contact->GetEMails()) : QStringList();
}

QJsonArray ContactDto::emailsObject() const
{
    return m_contact ? AddressBookModel::emailsObject(m_contact) : QJsonArray();
}

QJsonArray ContactDto::phonesObject() const
{
    // AddressBookModel's e-mail call needs the contact alone, while this one also takes the stored
    // availability.
    return m_contact ? AddressBookModel::phonesObject(m_contact, m_availability) : QJsonArray();
}

} // namespace Models
