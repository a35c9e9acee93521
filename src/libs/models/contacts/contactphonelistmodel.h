#pragma once

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <functional>
#include <optional>

#include "libks/addressbook/iaddressbook.h"
#include "models/base/abstractdatamodel.h"
#include "models/base/directorycontactsmodel.h"
#include "models/contacts/contacttitlekey.h"

namespace Models {

/// One number of one contact: a row of the transfer and add-member picker, and a key of
/// its selection (the same contact object and the same number text).
struct ContactPhoneRow
{
    ks::addressbook::IContactPtr contact;
    QString number;

    friend bool operator==(const ContactPhoneRow &a, const ContactPhoneRow &b)
    {
        return a.contact == b.contact && a.number == b.number;
    }
};

inline size_t qHash(const ContactPhoneRow &row, size_t seed = 0)
{
    return qHashMulti(seed, row.contact.data(), row.number);
}

/// The numbers of the employees and personal contacts, one row per (contact, number), with
/// the marked pairs of the call panel's transfer and add-member picker. The user's own
/// numbers are never listed. The proxy sorts, filters and marks.
class ContactPhoneListModel : public AbstractDataModel
{
    Q_OBJECT

public:
    enum Role {
        IdentifierRole = Qt::UserRole,
        NameRole,
        StatusRole,
        StatusDescriptionRole,
        AvatarIdRole,
        InitialsRole,
        NameFilterRole,
        DescriptionFilterRole,
        AccountRole,
        SelectedRole,
        NumberRole,
    };

    struct Sources
    {
        /// The user's own contact; null when unknown.
        std::function<ks::addressbook::IContactPtr()> ownContact;
    };

    /// What the proxy reads of a contact to search and sort, made once per contact version.
    struct ContactTexts
    {
        /// Name, job title, department, company, note, site and e-mails, lower-cased.
        QStringList details;
        /// The same joined by line breaks, then the searchable numbers (phone numbers and SIP
        /// ids) lower-cased, each ended by a line break: a word missing here is missing in
        /// every text and number, so most contacts are passed over with one search.
        QString joined;
        /// Where the numbers begin in `joined`.
        int numbersAt = 0;
        std::optional<ContactTitleKey> order;
        bool made = false;
    };

    explicit ContactPhoneListModel(Sources sources, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Binds the union of employees and personal contacts (null unbinds) and lists it anew.
    /// The rows are made when a view first asks for them (fetchMore), in the next turn of the
    /// event loop: the picker is seldom opened, and ten thousand contacts' rows and sort texts
    /// cost tens of megabytes. From then on a bound book is listed at once.
    void setAddressBook(const ks::addressbook::IAddressBookPtr &book);
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    void clearBook() { setAddressBook({}); }
    ks::addressbook::IAddressBookPtr addressBook() const { return m_addressBook; }

    ks::addressbook::IContactPtr contactAt(int row) const;
    /// The row's contact's kind and id as read when the row was made: a filter pass over
    /// every row reads these, not the contact objects. -1 and empty out of range.
    int kindAt(int row) const;
    const QString &idAt(int row) const;
    const QString &numberAt(int row) const;
    /// The row's number lower-cased, when it is one of the contact's searchable numbers
    /// (phone numbers and SIP ids); empty otherwise.
    const QString &searchableNumberAt(int row) const;
    /// The search and sort texts of the row's contact; null out of range.
    const ContactTexts *textsAt(int row) const;
    /// The first row of the contact with the number, or -1.
    int indexOfRow(const ks::addressbook::IContactPtr &contact, const QString &number) const;
    /// The first row of a contact with the id, or -1.
    int firstRowOf(const QString &contactId) const;

    /// Stores the applied, lower-cased filter that the highlight roles follow. The proxy
    /// announces their change on its shown rows: a change of all of this model's rows would
    /// make it sort every row again, though no row's place changes.
    void setFilter(const QString &filter) { m_filter = filter; }
    QString filter() const { return m_filter; }

    void setSelected(const ks::addressbook::IContactPtr &contact, const QString &number, bool on);
    void clearSelection();
    QStringList selectedNumbers() const;

signals:
    void selectedNumbersChanged();

protected:
    void clear() override;

public slots:
    // The book's signals, connected by connectContactBook.
    void onContactAdded(const ks::addressbook::IContactPtr &contact);
    void onContactRemoved(const ks::addressbook::IContactPtr &contact);
    void onContactUpdated(const ks::addressbook::IContactPtr &contact);
    void onContactsAdded(const ks::addressbook::IContactList &contacts);
    void onContactsRemoved(const ks::addressbook::IContactList &contacts);

private:
    struct Row
    {
        ks::addressbook::IContactPtr contact;
        QString number;
        QString searchableNumber;
        QSharedPointer<ContactTexts> texts;
        QString id;
        int kind = -1;
    };
    struct Span
    {
        int first = 0;
        int count = 0;
    };

    void reload();
    void appendContact(const ks::addressbook::IContactPtr &contact, bool notify);
    void removeRows(const QString &id, bool notify);
    /// Drops the marks of the contact except those on `kept` numbers, which move to
    /// `contact`; true when any mark was dropped.
    bool remarkContact(const ks::addressbook::IContactPtr &contact, const QSet<QString> &kept);
    bool isOwn(const ks::addressbook::IContactPtr &contact) const;
    QVariant description(const Row &row, bool filterRole) const;

    Sources m_sources;
    ks::addressbook::IAddressBookPtr m_addressBook;
    QList<Row> m_rows;
    // The rows of each contact, which lie together: updates arrive in bursts of thousands.
    QHash<QString, Span> m_spans;
    QSet<ContactPhoneRow> m_selection;
    QString m_filter;
    // A view asked for the rows; the bound book is followed and listed.
    bool m_wanted = false;
    bool m_following = false;
};

} // namespace Models
