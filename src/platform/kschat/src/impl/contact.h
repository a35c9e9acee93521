/*
 * Declares the contact that ContactList shares with its callers. Its fields live in one JSON
 * object, so a getter is a look-up by key and a setter a local edit that reaches the service with
 * Save, or with ContactList::AddContacts for a new contact. Apply, MarkRemoved and SetId are the
 * side ContactList uses to bring in what the service reports.
 */
#pragma once

#include "impl/link.h"
#include "kschat/icontact.h"

#include <QtCore/QJsonArray>

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QPointer>

namespace ks::chat::impl {

// A forward declaration is enough for the pointer here; contact.cpp includes the full type, which
// it needs to create and delete the upload.
class AvatarUpload;

/// A personal contact over its JSON as the service keeps it.
class Contact final : public IContact
{
    Q_OBJECT

public:
    // Without JSON the contact starts empty and has no id, which makes it a new one for Save and
    // AddContacts.
    Contact(Link *link, const QJsonObject &json = QJsonObject());

    /// Takes the service's JSON; true (and changed / avatarChanged) when it differs.
    bool Apply(const QJsonObject &json);
    // Includes edits that have not been saved yet.
    QJsonObject ToJson() const { return m_json; }
    /// Emits removed once, however the removal became known.
    void MarkRemoved();
    // Emits nothing. ContactList::AddContacts uses it to give a new contact the id the service
    // chose, so that a later push finds this object.
    void SetId(const QString &id) { m_json.insert(QStringLiteral("id"), id); }

    // Empty until the service has stored the contact.
    QString GetId() const override { return Text("id"); }
    QString GetFirstName() const override { return Text("firstName"); }
    // The text setters always return true, also when the value is unchanged, and emit no signal.
    bool SetFirstName(const QString &value) override { return SetText("firstName", value); }
    QString GetLastName() const override { return Text("lastName"); }
    bool SetLastName(const QString &value) override { return SetText("lastName", value); }
    QDateTime GetBirthday() const override;
    bool SetBirthday(const QDateTime &value) override;
    QString GetCompany() const override { return Text("company"); }
    bool SetCompany(const QString &value) override { return SetText("company", value); }
    QString GetDepartment() const override { return Text("department"); }
    bool SetDepartment(const QString &value) override { return SetText("department", value); }
    QString GetJobTitle() const override { return Text("jobTitle"); }
    bool SetJobTitle(const QString &value) override { return SetText("jobTitle", value); }
    QString GetNote() const override { return Text("note"); }
    bool SetNote(const QString &value) override { return SetText("note", value); }
    QString GetSite() const override { return Text("site"); }
    bool SetSite(const QString &value) override { return SetText("site", value); }
    // Reads as 0 when the key is missing.
    int GetFavorite() const override;
    bool SetFavorite(int value) override;

    QList<ContactEntry> GetPhones() const override { return Entries("phones", "phone"); }
    bool AddPhone(const ContactEntry &entry) override { return AddEntry("phones", "phone", entry); }
    bool RemovePhone(const ContactEntry &entry) override;
    // The index is a position in GetPhones; one out of range changes nothing and gives false.
    bool RemovePhoneAt(int index) override { return RemoveAt("phones", index); }
    // Leaves an empty array under the key instead of removing the key, so Save sends the list as
    // empty.
    void ClearPhones() override { m_json.insert(QStringLiteral("phones"), QJsonArray()); }
    QList<ContactEntry> GetEmails() const override { return Entries("emails", "email"); }
    bool AddEmail(const ContactEntry &entry) override { return AddEntry("emails", "email", entry); }
    bool RemoveEmail(const ContactEntry &entry) override;
    bool RemoveEmailAt(int index) override { return RemoveAt("emails", index); }
    void ClearEmails() override { m_json.insert(QStringLiteral("emails"), QJsonArray()); }
    QStringList GetSipIds() const override;
    bool AddSipId(const QString &sipId) override;
    bool RemoveSipId(const QString &sipId) override;
    // Takes a position in GetSipIds, with the same range check as for phones.
    bool RemoveSipIdAt(int index) override { return RemoveAt("sipIds", index); }
    void ClearSipIds() override { m_json.insert(QStringLiteral("sipIds"), QJsonArray()); }

    void Save() override;
    void Delete() override;

    IAvatarPtr GetAvatar(int size) const override;
    bool SetAvatar(const QString &path) override;
    void RemoveAvatar() override;
    // False when the service sent no such value.
    bool IsGrey() const override { return m_json.value(QStringLiteral("grey")).toBool(); }
    QString GetSource() const override { return Text("source"); }

private:
    QString Text(const char *key) const;
    bool SetText(const char *key, const QString &value);
    QList<ContactEntry> Entries(const char *list, const char *valueKey) const;
    bool AddEntry(const char *list, const char *valueKey, const ContactEntry &entry);
    bool RemoveEntry(const char *list, const char *valueKey, const ContactEntry &entry);
    bool RemoveAt(const char *list, int index);
    void OnUploadFinished(bool ok, const QJsonValue &data);

    // Becomes null when the link is destroyed, so it is tested before each use.
    QPointer<Link> m_link;
    QJsonObject m_json;
    // The latest upload, a child of this contact. It stays after finishing, until the next
    // SetAvatar deletes it.
    QPointer<AvatarUpload> m_upload;
    // Never reset, so removed is emitted at most once in the object's life.
    bool m_removed = false;
    // Avatars by size, all for the current avatarId. Mutable because the const GetAvatar fills it
    // on demand.
    mutable QMap<int, IAvatarPtr> m_avatars;
};

} // namespace ks::chat::impl
