#pragma once

#include <QtCore/QHash>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <functional>

#include "kschat/payloads.h"
#include "libks/addressbook/icontact.h"
#include "models/base/abstractdatamodel.h"
#include "models/base/modelcontext.h"

namespace Models {

using VcsMemberInfo = ks::chat::ICallPayload::VcsMemberInfo;

/// Where the members model finds the people of a call; every part may be empty.
struct CallMembersDirectory
{
    /// The employee of the id; null when there is none.
    std::function<ks::addressbook::IContactPtr(const QString &id)> employee;
    /// The user's own contact; null when there is none.
    std::function<ks::addressbook::IContactPtr()> profileContact;
    /// The contacts of a conference call's numbers.
    std::function<ks::addressbook::IContactList(const QStringList &numbers)> contactsOfNumbers;
    /// A new contact for a guest of a meeting.
    std::function<ks::addressbook::IContactPtr()> newContact;
};

/// The participants of the call the history card shows: the members of a recorded meeting
/// with their meeting state, or the parties of a conference call with their presence.
class CallMembersListModel : public AbstractDataModel
{
    Q_OBJECT

public:
    enum Role {
        IdentifierRole = Qt::UserRole, // 256
        AvatarIdRole,
        ContactIdRole,
        InitialsRole,
        StatusRole, // 260
        StatusDescriptionRole,
        NameRole,
        IsGuestRole,
        IsOnlineRole,
        IsInvitedRole, // 265
    };

    explicit CallMembersListModel(QObject *parent = nullptr);
    ~CallMembersListModel() override;

    void setDirectory(CallMembersDirectory directory);
    const CallMembersDirectory &directory() const { return m_directory; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    using AbstractDataModel::data;
    QHash<int, QByteArray> roleNames() const override;

    QStringList conferenceMembersNumbers() const { return m_conferenceNumbers; }
    QList<VcsMemberInfo> vcsMembers() const { return m_vcsMembers; }
    bool isVcsCall() const { return m_vcsCall; }
    ks::addressbook::IContactPtr contactAt(int row) const;

    /// The member record of a value from QML (a map of id, name, kind, state, or a member
    /// record); anything else gives an empty user member who left.
    static VcsMemberInfo MemberFromVariant(const QVariant &value);

signals:
    void conferenceMembersNumbersChanged();
    void isVcsCallChanged(bool on);
    void vcsMembersChanged(const QList<Models::VcsMemberInfo> &members);

public slots:
    void setConferenceMembersNumbers(const QStringList &numbers);
    void setIsVcsCall(bool on);
    void setVcsMembers(const QList<Models::VcsMemberInfo> &members);

protected:
    void clear() override;

private:
    void AddContacts(const ks::addressbook::IContactList &contacts);
    int RowOf(const QObject *contact) const;
    void RefreshRow(const QObject *contact, const QList<int> &roles);
    QString Name(const ks::addressbook::IContactPtr &contact) const;

    CallMembersDirectory m_directory;
    ks::addressbook::IContactList m_rows;
    QStringList m_conferenceNumbers;
    QList<VcsMemberInfo> m_vcsMembers;
    // The last numbers looked up, for a directory given later.
    QStringList m_givenNumbers;
    bool m_vcsCall = false;
    // Bumped on every avatar change of a contact: the image provider then loads it again.
    QHash<const QObject *, int> m_avatarRevision;
};

/// The members of the card's call in the order the card shows them: in a meeting the user
/// first, then those present, then by name; otherwise by name.
class CallMembersSortProxyModel : public QSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QStringList conferenceMembersNumbers READ conferenceMembersNumbers WRITE
            setConferenceMembersNumbers NOTIFY conferenceMembersNumbersChanged)
    Q_PROPERTY(bool isVcsCall READ isVcsCall WRITE setVcsCall NOTIFY isVcsCallChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QVariantList vcsMembers READ vcsMembers WRITE setVcsMembers NOTIFY vcsMembersChanged)

public:
    explicit CallMembersSortProxyModel(QObject *parent = nullptr);
    ~CallMembersSortProxyModel() override;

    void setDirectory(CallMembersDirectory directory);
    /// The people a client context's address book knows; asked at each use.
    static CallMembersDirectory DirectoryOf(ModelContext *context);
    CallMembersListModel *listModel() const { return m_list; }

    QStringList conferenceMembersNumbers() const { return m_list->conferenceMembersNumbers(); }
    bool isVcsCall() const { return m_list->isVcsCall(); }
    int count() const { return m_list->rowCount(); }
    QVariantList vcsMembers() const;

signals:
    void conferenceMembersNumbersChanged();
    void countChanged();
    void isVcsCallChanged(bool on);
    void vcsMembersChanged(const QVariantList &members);

public slots:
    void setConferenceMembersNumbers(const QStringList &numbers);
    void setVcsCall(bool on);
    void setVcsMembers(const QVariantList &members);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

protected:
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private:
    CallMembersListModel *m_list;
    QMetaObject::Connection m_profileConnection;
};

} // namespace Models

Q_DECLARE_METATYPE(Models::VcsMemberInfo)
