// The members of a chat: the order (the user, then owners and admins, then the others, each
// by name), the counts, the filters and the administration the user's role allows.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "chatfixture.h"
#include "models/conversations/conversationmembersortfilterproxymodel.h"

using Models::ConversationMemberListModel;
using Models::ConversationMemberSortFilterProxyModel;

namespace {

// Flattens each row into "name/role", such as "Carol Cole/Участник", so that one list comparison
// checks the order, the names, the roles and the number of rows together. A row too many or too
// few fails it as well.
QStringList memberRows(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex at = model.index(row, 0);
        rows.append(at.data(ConversationMemberListModel::NameRole).toString() + QLatin1Char('/') +
            at.data(ConversationMemberListModel::RoleRole).toString());
    }
    return rows;
}

} // namespace

// Each test builds its own ChatFixture and proxy, so a role changed or a member removed in one
// test cannot reach the next. The login is verified first in each, since the proxy takes its data
// from the fixture's sources.
class TestMembers : public QObject
{
    Q_OBJECT

private slots:
    void listsMembersInOrderWithCounts();
    void filtersByNameAndExcludedAccounts();
    void ownerAdministersMembers();
    void plainMemberIsRefused();
    void callsAndMeetingLink();
    void followsTheBookAcrossChats();
};

void TestMembers::listsMembersInOrderWithCounts()
{
    chattest::ChatFixture chat;
    QVERIFY(chat.loggedIn);
    ConversationMemberSortFilterProxyModel proxy(chat.sources());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The source model gets a tester of its own: the proxy sorts and filters, so a wrong signal or
    // index below it might not show in the proxy's rows.
    QAbstractItemModelTester sourceTester(
        proxy.memberModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&proxy, &ConversationMemberSortFilterProxyModel::conversationChanged);

    proxy.setConversation(QStringLiteral("c-team"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(proxy.conversation(), QStringLiteral("c-team"));
    // Erin is a member but not an employee: counted, not listed.
    QCOMPARE(memberRows(proxy),
        QStringList({ "Вы/Администратор", "Bob Baker/Администратор", "Carol Cole/Участник",
            "Dave Dunn/Участник" }));
    // Administrators are left out of this count. Carol, Dave and the unlisted Erin make 3, the
    // user and Bob make the 2 below: five people against four rows.
    QCOMPARE(proxy.memberCount(), 3);
    QCOMPARE(proxy.adminCount(), 2);
    QVERIFY(proxy.isAdmin());
    QVERIFY(proxy.isGroup());
    QVERIFY(proxy.canAddMembers());
    // The ids come in row order and include the user's own. They are contact ids, not the accounts
    // that the administration calls take.
    QCOMPARE(proxy.getContactIds(),
        QStringList({ "id-u-alice", "id-u-bob", "id-u-carol", "id-u-dave" }));

    const QModelIndex own = proxy.index(0, 0);
    // An owner also answers true to the administrator role, and the row's text is the same for
    // both. Bob below is an administrator without being the owner.
    QCOMPARE(own.data(ConversationMemberListModel::IsOwnerRole).toBool(), true);
    QCOMPARE(own.data(ConversationMemberListModel::IsAdminRole).toBool(), true);
    QCOMPARE(own.data(ConversationMemberListModel::ActionsAvailableRole).toBool(), false);
    QCOMPARE(proxy.index(1, 0).data(ConversationMemberListModel::IsOwnerRole).toBool(), false);
    QCOMPARE(
        proxy.index(1, 0).data(ConversationMemberListModel::ActionsAvailableRole).toBool(), true);
    // Four rows end at index 3, so Erin has no hidden row behind them.
    QVERIFY(!proxy.index(4, 0).isValid());

    // The user's own row goes without a signal.
    changed.clear();
    proxy.setShowProfile(false);
    QCOMPARE(proxy.rowCount(), 3);
    QCOMPARE(changed.count(), 0);

    // An unknown chat must clear what c-team left behind: the rows, the count and the user's
    // administrator right.
    proxy.setConversation(QStringLiteral("c-none"));
    QCOMPARE(proxy.rowCount(), 0);
    QCOMPARE(proxy.memberCount(), 0);
    QVERIFY(!proxy.isAdmin());
}

void TestMembers::filtersByNameAndExcludedAccounts()
{
    chattest::ChatFixture chat;
    QVERIFY(chat.loggedIn);
    ConversationMemberSortFilterProxyModel proxy(chat.sources());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setShowProfile(false);
    proxy.setConversation(QStringLiteral("c-team"));

    // Matching ignores case: "CAR" finds "Carol Cole".
    proxy.setFilter(QStringLiteral("CAR"));
    QCOMPARE(memberRows(proxy), QStringList({ "Carol Cole/Участник" }));
    proxy.setFilter(QString());

    // Carol alone would also be the result of the "CAR" filter, so that filter has to be gone
    // before the exclusions are tried.
    QSignalSpy excluded(&proxy, &ConversationMemberSortFilterProxyModel::excludeAccountsChanged);
    proxy.setExcludeAccounts({ "u-dave", "u-bob" });
    QCOMPARE(memberRows(proxy), QStringList({ "Carol Cole/Участник" }));
    // The same set in another order changes nothing; case counts.
    proxy.setExcludeAccounts({ "u-bob", "u-dave", "u-bob" });
    // Still the one signal from the first call: the repeated "u-bob" does not make it a different
    // set.
    QCOMPARE(excluded.count(), 1);
    // The new set replaces the old one and matches nobody, so Bob and Dave come back beside Carol.
    proxy.setExcludeAccounts({ "U-BOB" });
    QCOMPARE(proxy.rowCount(), 3);
}

void TestMembers::ownerAdministersMembers()
{
    chattest::ChatFixture chat;
    QVERIFY(chat.loggedIn);
    ConversationMemberSortFilterProxyModel proxy(chat.sources());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setConversation(QStringLiteral("c-team"));

    proxy.delegateAdmin(QStringLiteral("u-dave"), true);
    // The new role is waited for, not expected on return from the call. Dave then moves up among
    // the administrators, after Bob by name.
    QTRY_COMPARE(proxy.adminCount(), 3);
    QCOMPARE(memberRows(proxy),
        QStringList({ "Вы/Администратор", "Bob Baker/Администратор", "Dave Dunn/Администратор",
            "Carol Cole/Участник" }));

    proxy.removeMember(QStringLiteral("u-carol"));
    QTRY_COMPARE(proxy.rowCount(), 3);
    // With Dave promoted and Carol gone, only Erin is left as a plain member, and she has no row.
    QCOMPARE(proxy.memberCount(), 1);

    QSignalSpy refused(&proxy, &ConversationMemberSortFilterProxyModel::memberActionFailed);
    // Administrators are not removed, and owners keep their role.
    proxy.removeMember(QStringLiteral("u-bob"));
    proxy.delegateAdmin(QStringLiteral("u-alice"), false);
    // Compared without waiting: both refusals are signalled before the calls return.
    QCOMPARE(refused.count(), 2);

    // Takes contact ids. The one that matches nobody does not keep Carol from being added, which
    // brings the rows from 3 back to 4.
    proxy.addMembers({ "id-u-carol", "id-unknown" });
    QTRY_COMPARE(proxy.rowCount(), 4);

    QVERIFY(proxy.showPreviousHistory());
    proxy.setShowPreviousHistory(false);
    QTRY_VERIFY(!proxy.showPreviousHistory());

    proxy.setMuted(true);
    QTRY_VERIFY(proxy.isMuted());
}

void TestMembers::plainMemberIsRefused()
{
    chattest::ChatFixture chat(QStringLiteral("carol"));
    QVERIFY(chat.loggedIn);
    ConversationMemberSortFilterProxyModel proxy(chat.sources());
    proxy.setConversation(QStringLiteral("c-team"));
    QVERIFY(!proxy.isAdmin());
    // The user's row comes first even here, where Carol ranks below the administrators that
    // follow.
    QCOMPARE(proxy.index(0, 0).data(ConversationMemberListModel::NameRole).toString(),
        QStringLiteral("Вы"));

    QSignalSpy refused(&proxy, &ConversationMemberSortFilterProxyModel::memberActionFailed);
    // The sum is taken after the chat is opened, so only requests caused by the three calls below
    // could change it.
    const int before = chat.service.RequestCount(QStringLiteral("chats.setRole")) +
        chat.service.RequestCount(QStringLiteral("chats.removeMembers")) +
        chat.service.RequestCount(QStringLiteral("chats.showHistory"));
    proxy.delegateAdmin(QStringLiteral("u-dave"), true);
    proxy.removeMember(QStringLiteral("u-dave"));
    proxy.setShowPreviousHistory(false);
    QCOMPARE(refused.count(), 3);
    // The refusal is decided before anything is sent: none of the three request counts has moved.
    QCOMPARE(chat.service.RequestCount(QStringLiteral("chats.setRole")) +
            chat.service.RequestCount(QStringLiteral("chats.removeMembers")) +
            chat.service.RequestCount(QStringLiteral("chats.showHistory")),
        before);
}

void TestMembers::callsAndMeetingLink()
{
    chattest::ChatFixture chat;
    QVERIFY(chat.loggedIn);
    ConversationMemberSortFilterProxyModel proxy(chat.sources());
    proxy.setConversation(QStringLiteral("c-team"));

    // The contact id is turned into the account to call, "id-u-bob" into "u-bob"; an id without a
    // contact starts no call.
    proxy.makeCall(QStringLiteral("id-u-bob"));
    proxy.makeCall(QStringLiteral("id-nobody"));
    QCOMPARE(chat.calls, QStringList({ "u-bob" }));

    // The group's first link is only shown; a new one in its place is announced.
    const auto team = chat.session->GetConversation(QStringLiteral("c-team"));
    QVERIFY(team);
    QVERIFY(team->GetVcsLink().isEmpty());
    proxy.createVcsLink();
    // The first link must be there before the second request, or that one would not be replacing
    // anything.
    QTRY_VERIFY(!team->GetVcsLink().isEmpty());
    QCOMPARE(chat.notices, QStringList());
    proxy.createVcsLink();
    QTRY_COMPARE(chat.notices, QStringList({ "Ссылка обновлена" }));
}

// Employees are found by account across chats; a new employee or a changed account shows at
// the next look at the chat.
void TestMembers::followsTheBookAcrossChats()
{
    chattest::ChatFixture chat;
    QVERIFY(chat.loggedIn);
    ConversationMemberSortFilterProxyModel proxy(chat.sources());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QStringList team { "Вы/Администратор", "Bob Baker/Администратор", "Carol Cole/Участник",
        "Dave Dunn/Участник" };
    // Passing through no conversation empties the list, so c-team is filled anew each time. A
    // failed comparison in here leaves only the lambda, though the test still counts as failed.
    const auto reopen = [&proxy] {
        proxy.setConversation(QString());
        QCOMPARE(proxy.rowCount(), 0);
        proxy.setConversation(QStringLiteral("c-team"));
    };
    // Repeated openings must neither double nor lose a row.
    for (int i = 0; i < 3; ++i) {
        reopen();
        QCOMPARE(memberRows(proxy), team);
    }

    // Her account "u-nobody" belongs to no member of c-team, so the new contact adds no row at
    // first.
    const IContactPtr erin = chattest::chatColleague("u-nobody", "Erin Eve");
    chat.book->AddContact(erin);
    emit chat.book->contactAdded(erin);
    for (int i = 0; i < 2; ++i) {
        reopen();
        QCOMPARE(memberRows(proxy), team);
    }

    // The same contact object gets Erin's account, and the signal is sent by hand because setting
    // the field does not emit it. Her contact id stays "id-u-nobody", as the last comparison
    // shows.
    erin.staticCast<chattest::ChatColleague>()->account = QStringLiteral("u-erin");
    emit chat.book->contactUpdated(erin);
    reopen();
    QCOMPARE(memberRows(proxy), team + QStringList({ "Erin Eve/Участник" }));
    QCOMPARE(proxy.getContactIds(),
        QStringList({ "id-u-alice", "id-u-bob", "id-u-carol", "id-u-dave", "id-u-nobody" }));
}

// No GUI application is needed, but the core application still supplies the event loop that the
// QTRY waits run on.
QTEST_GUILESS_MAIN(TestMembers)
#include "tst_members.moc"
