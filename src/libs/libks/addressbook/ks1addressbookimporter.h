#pragma once

#include <QtCore/QObject>

#include "libks/addressbook/iaddressbook.h"

QT_BEGIN_NAMESPACE
class QIODevice;
class QXmlStreamAttributes;
QT_END_NAMESPACE

namespace ks::addressbook {

class PersonalImportHandover;

/// Moves the personal contacts of the client's first version, an XML file in the data
/// folder's "tmp" folder, into the personal book once. The folder is removed only after the
/// service stored the contacts and their avatars; a damaged file is refused and kept.
class LIBKS_EXPORT KS1AddressBookImporter : public QObject
{
    Q_OBJECT

public:
    KS1AddressBookImporter(
        const IAddressBookPtr &personal, const QString &dataFolder, QObject *parent = nullptr);
    ~KS1AddressBookImporter() override;

    QString ImportFolder() const;
    QString FilePath() const;
    bool Exists() const;
    /// Reads the file and hands its contacts over; the outcome arrives as `finished`.
    void Import();
    bool RemoveImportFolder();
    PersonalImportHandover *Handover() const;
    /// The error text shown for a file that cannot be read.
    static QString ReadErrorText();

    /// Reads the file's contacts; false when it cannot be opened or is not well-formed XML.
    bool ReadContacts(IContactList &contacts) const;
    /// The same over an open device holding the file's bytes.
    bool ReadContacts(QIODevice &device, IContactList &contacts) const;
    void ReadInfo(const QXmlStreamAttributes &info, IContact &contact) const;
    void ReadPhone(const QXmlStreamAttributes &phone, IContact &contact) const;

signals:
    void errorNotice(const QString &text);
    /// The file would take the personal book past its limit; nothing was imported.
    void tooManyContacts();
    /// `imported` when the contacts were stored and the folder removed.
    void finished(bool imported);

private:
    void End(bool imported);

    QWeakPointer<IAddressBook> m_personal;
    QString m_folder;
    PersonalImportHandover *m_handover;
    bool m_ended = false;
};

} // namespace ks::addressbook
