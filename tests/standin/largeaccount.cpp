/*
 * Generates a big company directory, contact list, chat list and call history for one account from
 * running indexes, so equal sizes give equal names, numbers and ids, and the call times alone
 * depend on the clock. Employees, contacts and chats go through the controller one at a time,
 * employees first because chats take members from them. Calls are instead merged with the existing
 * history in a copy of the service's saved state, sorted and loaded back, so nothing else should
 * change the service between the save and the load.
 */
#include "largeaccount.h"

#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <iterator>
#include <vector>

namespace standin {

namespace {

// Names are made of these, so rows sort and search as real ones do.
const char *const kFirstNames[] = { "Anna", "Boris", "Vera", "Gleb", "Daria", "Egor", "Zoya",
    "Ilya", "Kira", "Lev", "Maria", "Nikita", "Olga", "Pavel", "Rita", "Semyon" };
const char *const kLastNames[] = { "Orlov", "Sokolov", "Volkov", "Zaitsev", "Morozov", "Lebedev",
    "Kozlov", "Novikov", "Popov", "Fedorov", "Titov", "Belov", "Gusev", "Komarov" };

// Repeats after 16 names: 17 gives index 1, Boris. The argument must not be negative, since the
// remainder would be negative too.
QString FirstName(int n)
{
    return QLatin1String(kFirstNames[n % int(std::size(kFirstNames))]);
}

// Moves to the next last name after a full round of first names, so 17 gives 17 / 16 = 1 and
// "Sokolov-17". The appended index keeps names apart once the 16 * 14 = 224 pairs are used up.
QString LastName(int n)
{
    return QLatin1String(
               kLastNames[(n / int(std::size(kFirstNames))) % int(std::size(kLastNames))]) +
        QLatin1Char('-') + QString::number(n);
}

} // namespace

void SeedLargeAccount(
    ks::chat::test::Controller &service, const QString &account, const LargeAccountSize &size)
{
    using namespace ks::chat::test;
    QStringList employees;
    for (int n = 0; n < size.employees; ++n) {
        UserRecord user;
        user.account = QStringLiteral("u-large-%1").arg(n);
        user.userId = 100000 + n;
        user.firstName = FirstName(n);
        user.lastName = LastName(n);
        user.email = QStringLiteral("employee%1@example.com").arg(n);
        user.department = QStringLiteral("Department %1").arg(n % 40);
        user.jobTitle = QStringLiteral("Engineer");
        user.extension = QString::number(20000 + n);
        // Pads the index to seven digits, so 42 becomes +79160000042 and the numbers stay equally
        // long up to ten million employees.
        user.mobile = QStringLiteral("+7916%1").arg(n, 7, 10, QLatin1Char('0'));
        service.AddUser(user);
        employees.append(user.account);
    }
    for (int n = 0; n < size.personalContacts; ++n) {
        // The shift by 7 gives a contact another name than the employee of the same index: contact
        // 0 is Ilya Orlov-7.
        service.AddContact(account,
            QJsonObject { { QStringLiteral("firstName"), FirstName(n + 7) },
                { QStringLiteral("lastName"), LastName(n + 7) },
                { QStringLiteral("company"), QStringLiteral("Customer %1").arg(n % 300) },
                { QStringLiteral("phones"),
                    QJsonArray { QJsonObject { { QStringLiteral("type"), QStringLiteral("mobile") },
                        { QStringLiteral("phone"),
                            QStringLiteral("+7926%1").arg(n, 7, 10, QLatin1Char('0')) } } } } });
    }
    for (int n = 0; n < size.chats; ++n) {
        ConversationRecord chat;
        chat.account = QStringLiteral("c-large-%1").arg(n);
        chat.topic = QStringLiteral("Project %1").arg(n);
        chat.roles.insert(account, QStringLiteral("owner"));
        // Hands out employees in turn, starting over after the last one. With no employees the
        // remainder would divide by zero, so the chat then has its owner alone.
        if (!employees.isEmpty())
            chat.roles.insert(employees.at(n % employees.size()), QStringLiteral("member"));
        service.AddConversation(chat);
        service.PostText(chat.account, account, QStringLiteral("Kick-off of project %1").arg(n));
    }
    // The calls go into the saved state at once: added one by one, each would be checked
    // against every call before it.
    ks::chat::LocalService *local = service.GetService();
    QJsonObject state = local->SaveState();
    QJsonObject histories = state.value(QStringLiteral("callHistories")).toObject();
    QJsonObject history = histories.value(account).toObject();
    std::vector<QJsonObject> calls;
    // Keeps the calls the account already has; a missing history reads as empty.
    for (const QJsonValue &value : history.value(QStringLiteral("calls")).toArray())
        calls.push_back(value.toObject());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int n = 0; n < size.calls; ++n) {
        const bool outgoing = n % 2 == 0;
        // One call every twenty minutes, back from now; every fifth one missed.
        const qint64 start = now - qint64(n + 1) * 1200 * 1000;
        // Indexes 0, 5, 10 and so on get answer 0, which marks the call as missed. The others are
        // answered five seconds in, before the end, which lies at least 60 seconds after the
        // start.
        const qint64 answer = n % 5 != 0 ? start + 5000 : 0;
        const qint64 end = start + (60 + n % 300) * 1000;
        // The numbers of the person's own contacts.
        const QString number = QStringLiteral("7926%1").arg(
            n % qMax(1, size.personalContacts), 7, 10, QLatin1Char('0'));
        const QJsonObject call { { QStringLiteral("callId"), 1 },
            { QStringLiteral("sessionId"), QStringLiteral("large-%1").arg(n) },
            { QStringLiteral("state"), 3 }, { QStringLiteral("outgoing"), outgoing },
            { QStringLiteral("start"), double(start) },
            { QStringLiteral("answer"), double(answer) }, { QStringLiteral("end"), double(end) },
            { QStringLiteral("remote"),
                QJsonObject { { QStringLiteral("number"), number },
                    { QStringLiteral("name"), FirstName(n) + QLatin1Char(' ') + LastName(n) } } },
            { QStringLiteral("recorded"), false }, { QStringLiteral("voiceMail"), 0 },
            { QStringLiteral("hidden"), false } };
        calls.push_back(
            QJsonObject { { QStringLiteral("type"), 0 }, { QStringLiteral("time"), double(start) },
                { QStringLiteral("outgoing"), outgoing }, { QStringLiteral("number"), number },
                { QStringLiteral("status"), 3 }, { QStringLiteral("call"), call },
                // Ids of the service's length, above any it hands out itself.
                { QStringLiteral("sid"), QString::number(800000000000LL + n) },
                { QStringLiteral("chat"), account } });
    }
    // Newest first, as the service keeps a history.
    std::stable_sort(calls.begin(), calls.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("time")).toDouble() >
            b.value(QStringLiteral("time")).toDouble();
    });
    QJsonArray kept;
    for (const QJsonObject &call : calls)
        kept.append(call);
    // The nested objects were read out as copies, so they go back from the inside out, or the
    // state would still hold the old history.
    history.insert(QStringLiteral("calls"), kept);
    histories.insert(account, history);
    state.insert(QStringLiteral("callHistories"), histories);
    local->LoadState(state);
}

} // namespace standin
