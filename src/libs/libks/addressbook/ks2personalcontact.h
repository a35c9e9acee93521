#pragma once

#include "libks/addressbook/contact.h"

namespace ks::addressbook {

/// A contact read from the earlier client's store: kept in memory only until it is moved
/// into the personal book, so Save and Remove do nothing.
class LIBKS_EXPORT KS2PersonalContact : public Contact
{
    Q_OBJECT

public:
    explicit KS2PersonalContact(QObject *parent = nullptr);
    ~KS2PersonalContact() override;

    IContactPtr Clone() const override;
    int GetType() const override;
    void SetType(int type) override;
    bool IsValid() const override;
    bool IsValid(const IContactPtr &contact) const override;
    IContactNumberPtr CreatePhoneNumber() const override;
    IContactNumberPtr CreateSipId() const override;
    IContactNumberPtr CreateEMail() const override;
};

} // namespace ks::addressbook
