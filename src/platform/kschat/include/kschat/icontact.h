#pragma once

#include "kschat/cardrecords.h"
#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace ks::chat {

/// A personal contact kept by the service. Setters change the local object and answer
/// whether the value was taken; Save sends the contact, and the service's answer arrives as
/// added (first store, with the new id) or changed.
class KSCHAT_EXPORT IContact : public QObject
{
    Q_OBJECT

public:
    ~IContact() override = default;

    /// Empty until the service stored the contact.
    virtual QString GetId() const = 0;
    virtual QString GetFirstName() const = 0;
    virtual bool SetFirstName(const QString &value) = 0;
    virtual QString GetLastName() const = 0;
    virtual bool SetLastName(const QString &value) = 0;
    virtual QDateTime GetBirthday() const = 0;
    virtual bool SetBirthday(const QDateTime &value) = 0;
    virtual QString GetCompany() const = 0;
    virtual bool SetCompany(const QString &value) = 0;
    virtual QString GetDepartment() const = 0;
    virtual bool SetDepartment(const QString &value) = 0;
    virtual QString GetJobTitle() const = 0;
    virtual bool SetJobTitle(const QString &value) = 0;
    virtual QString GetNote() const = 0;
    virtual bool SetNote(const QString &value) = 0;
    virtual QString GetSite() const = 0;
    virtual bool SetSite(const QString &value) = 0;
    virtual int GetFavorite() const = 0;
    virtual bool SetFavorite(int value) = 0;

    virtual QList<ContactEntry> GetPhones() const = 0;
    virtual bool AddPhone(const ContactEntry &entry) = 0;
    virtual bool RemovePhone(const ContactEntry &entry) = 0;
    virtual bool RemovePhoneAt(int index) = 0;
    virtual void ClearPhones() = 0;
    virtual QList<ContactEntry> GetEmails() const = 0;
    virtual bool AddEmail(const ContactEntry &entry) = 0;
    virtual bool RemoveEmail(const ContactEntry &entry) = 0;
    virtual bool RemoveEmailAt(int index) = 0;
    virtual void ClearEmails() = 0;
    virtual QStringList GetSipIds() const = 0;
    virtual bool AddSipId(const QString &sipId) = 0;
    virtual bool RemoveSipId(const QString &sipId) = 0;
    virtual bool RemoveSipIdAt(int index) = 0;
    virtual void ClearSipIds() = 0;

    /// Sends the contact to the service.
    virtual void Save() = 0;
    /// Deletes the contact on the service; removed follows.
    virtual void Delete() = 0;

    virtual IAvatarPtr GetAvatar(int size) const = 0;
    /// Uploads a local image as the contact's avatar; false when it cannot start.
    virtual bool SetAvatar(const QString &path) = 0;
    virtual void RemoveAvatar() = 0;
    /// The contact's avatar colour is to be grey.
    virtual bool IsGrey() const = 0;
    /// Channel a customer-inquiry client came through ("chat", "tg", ...), else empty.
    virtual QString GetSource() const = 0;

signals:
    void added(const QString &id);
    void changed();
    void removed();
    void avatarChanged();
};

} // namespace ks::chat
