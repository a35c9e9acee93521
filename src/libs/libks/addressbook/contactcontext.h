#pragma once

#include "libks/addressbook/iaddressbookcontactcontext.h"

namespace ks::addressbook::contact {

/// A plain call-party context with the address-book contacts matched to its number.
class LIBKS_EXPORT ContactContext : public IAddressBookContactContext
{
    Q_OBJECT

public:
    explicit ContactContext(
        QSharedPointer<common::contact::IContactContext> plain, const QString &callId = {});
    ~ContactContext() override;

    /// A context of a number text, without a name.
    static QSharedPointer<ContactContext> Create(const QString &number);
    static void SetDefaultRingtone(const QString &path);

    QImage &Avatar(QImage &image) const override;
    bool HasContact() const override;
    QString DisplayName() const override;
    QString DialString() const override;
    QString DisplayString() const override;
    int NumberType() const override;
    QString Name() const override;
    QString Ringtone() const override;
    QString Address() const override;
    QString Number() const override;
    QString Domain() const override;
    QString Extension() const override;

    IContactPtr GetContact() const override;
    IContactList GetContacts() const override;
    int GetContactsCount() const override;
    bool IsExternalNumber() const override;
    bool IsChatAvailable() const override;
    bool IsNeedToRequestSet() const override;
    bool IsNeedToRequest() const override;
    void SetNeedToRequest(bool need) override;
    QString GetCallId() const override;

    /// Directory look-up results go after the contacts; emits changed once.
    virtual void SetContacts(const IContactList &contacts);

private:
    QSharedPointer<common::contact::IContactContext> m_plain;
    IContactList m_contacts;
    IContactList m_lookupResults;
    bool m_needToRequest = true;
    bool m_needToRequestSet = false;
    QString m_callId;
};

} // namespace ks::addressbook::contact
