/*
 * Checks the members shown for a meeting or a conference call, and the proxy that sorts them.
 * Small helpers build contacts and member entries, and a directory of lambdas over the test's own
 * hash answers the model's lookups, so a contact put into the hash can be found from then on. Each
 * proxy test sets the members or numbers and compares a whole column of the sorted rows as
 * strings. Spies on the inner list count the resets, insertions and changes which the finished
 * rows would not reveal.
 */
#include <QAbstractItemModelTester>
#include <QJSEngine>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "libks/addressbook/contact.h"
#include "models/calllog/callmembersmodel.h"

using ks::addressbook::IContactPtr;
using Models::CallMembersListModel;
using Models::CallMembersSortProxyModel;

namespace {

IContactPtr MembersContact(const QString &id, const QString &name, int status = 4)
{
    IContactPtr contact = ks::addressbook::Contact::Create();
    contact->SetId(id);
    contact->SetName(name);
    contact->SetStatus(status);
    return contact;
}

// Ids starting with "u#" go with kind 1 and name a user by contact id; kind 0 is a guest known by
// the entry alone. State 0 shows as present and 2 as invited.
QVariantMap MembersEntry(const QString &id, const QString &name, int kind, int state)
{
    return { { QStringLiteral("id"), id }, { QStringLiteral("name"), name },
        { QStringLiteral("kind"), kind }, { QStringLiteral("state"), state } };
}

// Values are compared as text, so a bool role reads "true" or "false" and a number its decimal
// digits. The order is that of the given model, sorted for the proxy and unsorted for the list.
QStringList MembersColumn(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.index(row, 0).data(role).toString());
    return values;
}

} // namespace

class TestMeetingMembers : public QObject
{
    Q_OBJECT

private:
    IContactPtr m_own;
    QHash<QString, IContactPtr> m_employees;
    // One entry for each lookup by numbers, also for one that finds nobody, so a test can tell
    // "not asked" from "asked in vain".
    QList<QStringList> m_numberLookups;

    Models::CallMembersDirectory Directory()
    {
        Models::CallMembersDirectory directory;
        // The lambdas capture this and read the hash at call time, so contacts inserted after
        // setDirectory are found too. An unknown id gives a default-built, null pointer.
        directory.employee = [this](const QString &id) { return m_employees.value(id); };
        directory.profileContact = [this] { return m_own; };
        directory.newContact = [] { return ks::addressbook::Contact::Create(); };
        directory.contactsOfNumbers = [this](const QStringList &numbers) {
            m_numberLookups.append(numbers);
            ks::addressbook::IContactList found;
            for (const QString &number : numbers)
                if (m_employees.contains(number))
                    found.append(m_employees.value(number));
            return found;
        };
        return directory;
    }

private slots:
    // Runs before each test function, so a changed avatar path or an added contact does not reach
    // the next test.
    void init()
    {
        m_own = MembersContact(QStringLiteral("1"), QStringLiteral("Alice Archer"));
        m_employees = { { QStringLiteral("2"),
            MembersContact(QStringLiteral("2"), QStringLiteral("Bob Baker"), 3) } };
        m_numberLookups.clear();
    }

    void aMeetingShowsTheUserThenThosePresentThenByName()
    {
        CallMembersSortProxyModel proxy;
        // The tester fails the test when the model's signals and its rows contradict each other,
        // so it has to watch before the members are set.
        QAbstractItemModelTester tester(&proxy);
        QAbstractItemModelTester listTester(proxy.listModel());
        proxy.setDirectory(Directory());
        proxy.setVcsCall(true);
        QSignalSpy resets(proxy.listModel(), &QAbstractItemModel::modelReset);
        const QVariantList members {
            MembersEntry(QStringLiteral("u#2"), QStringLiteral("Bob"), 1, 2),
            MembersEntry(QStringLiteral("g-7"), QStringLiteral("Gina Guest"), 0, 0),
            MembersEntry(QStringLiteral("u#9"), QStringLiteral("Nobody"), 1, 0),
            MembersEntry(QStringLiteral("u#1#web"), QStringLiteral("Alice"), 1, 0),
        };
        proxy.setVcsMembers(members);
        // "u#9" is a user whom the directory does not know, so it gets no row; the guest needs no
        // contact. "u#1#web" still finds the profile with id 1.
        QCOMPARE(proxy.count(), 3);
        // Names come from the contact where there is one ("Alice" becomes "Alice Archer"). Bob is
        // only invited and so comes after Gina, although his name sorts first.
        QCOMPARE(MembersColumn(proxy, CallMembersListModel::NameRole),
            (QStringList { "Alice Archer (Вы)", "Gina Guest", "Bob Baker" }));
        QCOMPARE(MembersColumn(proxy, CallMembersListModel::StatusDescriptionRole),
            (QStringList { "На встрече", "На встрече", "Приглашён" }));
        QCOMPARE(MembersColumn(proxy, CallMembersListModel::IsGuestRole),
            (QStringList { "false", "true", "false" }));
        // In a meeting the state decides, not the contact's own status: Alice's contact has 4, yet
        // her row shows 0.
        QCOMPARE(MembersColumn(proxy, CallMembersListModel::StatusRole),
            (QStringList { "0", "0", "4" }));
        // The members are handed back as given, including the one without a row.
        QCOMPARE(proxy.vcsMembers().size(), 4);

        const int before = resets.size();
        proxy.setVcsMembers(members);
        // Setting equal members again must not reset the list, as a reset makes views drop their
        // selection and scroll position.
        QCOMPARE(resets.size(), before);
        // Numbers belong to conference calls only.
        proxy.setConferenceMembersNumbers({ QStringLiteral("2") });
        QVERIFY(m_numberLookups.isEmpty());
        QCOMPARE(proxy.count(), 3);
    }

    void aConferenceShowsPresence()
    {
        CallMembersSortProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setDirectory(Directory());
        m_employees.insert(QStringLiteral("3"),
            MembersContact(QStringLiteral("3"), QStringLiteral("Carol Cooper"), 1));
        QSignalSpy inserted(proxy.listModel(), &QAbstractItemModel::rowsInserted);
        proxy.setConferenceMembersNumbers({});
        QVERIFY(m_numberLookups.isEmpty());
        proxy.setConferenceMembersNumbers({ QStringLiteral("3"), QStringLiteral("2") });
        proxy.setConferenceMembersNumbers({ QStringLiteral("3"), QStringLiteral("2") });
        // The equal second call asks the directory again, but the insertions stay at two for both
        // calls together.
        QCOMPARE(m_numberLookups.size(), 2);
        QCOMPARE(inserted.size(), 2);
        QCOMPARE(MembersColumn(proxy, CallMembersListModel::NameRole),
            (QStringList { "Bob Baker", "Carol Cooper" }));
        // Presence 3 is not one the avatars show.
        QCOMPARE(
            MembersColumn(proxy, CallMembersListModel::StatusRole), (QStringList { "4", "1" }));
        QCOMPARE(MembersColumn(proxy, CallMembersListModel::IsOnlineRole),
            (QStringList { "false", "false" }));
        proxy.setConferenceMembersNumbers({});
        // An empty list of numbers leaves the rows as they were instead of clearing them.
        QCOMPARE(proxy.count(), 2);

        auto *list = proxy.listModel();
        QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
        emit m_employees.value(QStringLiteral("3"))->contactStatusUpdated();
        QCOMPARE(changed.size(), 1);
        // Carol is row 0 in the inner list, which keeps the order of the numbers (3, 2), though
        // the proxy shows her second.
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.first().at(2).value<QList<int>>(),
            (QList<int> {
                CallMembersListModel::StatusRole, CallMembersListModel::StatusDescriptionRole }));
    }

    void membersGivenBeforeTheDirectoryShowOnceItComes()
    {
        CallMembersSortProxyModel proxy;
        QAbstractItemModelTester tester(&proxy);
        proxy.setVcsCall(true);
        proxy.setVcsMembers({ MembersEntry(QStringLiteral("g-1"), QStringLiteral("Gina"), 0, 0) });
        // Even a guest, who needs no lookup, waits for the directory.
        QCOMPARE(proxy.count(), 0);
        proxy.setDirectory(Directory());
        QCOMPARE(MembersColumn(proxy, CallMembersListModel::NameRole), QStringList { "Gina" });
    }

    void membersFromScriptAndElsewhere()
    {
        QJSEngine engine;
        // The parentheses make the script an object expression; without them the braces would open
        // a block.
        const QJSValue object =
            engine.evaluate(QStringLiteral("({ id: 'u#2', name: 'Bob', kind: 1, state: 2 })"));
        const auto scripted = CallMembersListModel::MemberFromVariant(QVariant::fromValue(object));
        QCOMPARE(scripted.id, QStringLiteral("u#2"));
        QCOMPARE(scripted.state, 2);
        const auto record = CallMembersListModel::MemberFromVariant(
            QVariant::fromValue(Models::VcsMemberInfo { QStringLiteral("g"), QString(), 0, 0 }));
        QCOMPARE(record.id, QStringLiteral("g"));
        QCOMPARE(record.kind, 0);
        // Anything else is a user without id who left, and finds nobody.
        const auto junk = CallMembersListModel::MemberFromVariant(QVariant(42));
        QVERIFY(junk.id.isEmpty());
        QCOMPARE(junk.kind, 1);
        QCOMPARE(junk.state, 1);
    }

    void avatarIdsChangeWithTheAvatarOnly()
    {
        CallMembersListModel list;
        list.setDirectory(Directory());
        m_employees.value(QStringLiteral("2"))->SetAvatarPath(QStringLiteral("/a/face_64.png"));
        m_employees.insert(
            QStringLiteral("3"), MembersContact(QStringLiteral("3"), QStringLiteral("Carol")));
        list.setConferenceMembersNumbers({ QStringLiteral("2"), QStringLiteral("3") });
        // Without the proxy the rows follow the numbers, so Bob is row 0 and Carol, who has no
        // avatar path, row 1.
        const QModelIndex bob = list.index(0);
        const QString first = bob.data(CallMembersListModel::AvatarIdRole).toString();
        QVERIFY(!first.isEmpty());
        QCOMPARE(bob.data(CallMembersListModel::AvatarIdRole).toString(), first);
        QVERIFY(list.index(1).data(CallMembersListModel::AvatarIdRole).toString().isEmpty());
        emit m_employees.value(QStringLiteral("2"))->contactAvatarUpdated();
        const QString second = bob.data(CallMembersListModel::AvatarIdRole).toString();
        QVERIFY(second != first);
        // The path is unchanged, so only the last part of the id may differ after the signal;
        // section(0, -2) cuts that part off.
        QCOMPARE(second.section(QLatin1Char('/'), 0, -2), first.section(QLatin1Char('/'), 0, -2));
    }
};

QTEST_GUILESS_MAIN(TestMeetingMembers)
#include "tst_meetingmembers.moc"
