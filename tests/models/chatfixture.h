/*
 * Does all its set-up in the ChatFixture constructor: it fills the simulated service with accounts
 * and the team chat, builds the employee book, then creates a session and logs it in. The
 * constructor can't return a failure, so a test has to check loggedIn before it uses the rest.
 * sources() hands the same session, book and own contact to the models, and records the calls and
 * notices they ask for.
 */
#pragma once

// A signed-in chat session over the simulated service, with Alice, Bob, Carol and Dave, the
// team chat they share and an employee book that knows all but Erin.

#include <QtTest/QtTest>

#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/fakebook.h"
#include "models/conversations/chatmodelsources.h"
#include "support/temphome.h"

namespace chattest {

using namespace ks::addressbook;

/// An employee with a chat account.
class ChatColleague : public Contact
{
public:
    QString account;
    QString GetAccount() const override { return account; }
};

// The contact id differs from the chat account: "u-bob" gets the id "id-u-bob", so a mix-up of the
// two shows in a test.
inline IContactPtr chatColleague(
    const QString &account, const QString &name, int type = EmployeeContact)
{
    auto contact = QSharedPointer<ChatColleague>::create();
    contact->account = account;
    contact->SetType(type);
    contact->SetId(QStringLiteral("id-") + account);
    contact->SetName(name);
    return contact;
}

inline ks::chat::test::AccountRecord chatAccount(const QString &login, const QString &account,
    qint64 id, const QString &first, const QString &last)
{
    ks::chat::test::AccountRecord record;
    record.sipId = login + QStringLiteral("@sip.invalid");
    record.password = login + QStringLiteral("-secret");
    record.user.account = account;
    record.user.userId = id;
    record.user.firstName = first;
    record.user.lastName = last;
    record.user.status = ks::chat::StatusOnline;
    return record;
}

struct ChatFixture
{
    /// Signs in as the login ("alice", "bob", "carol" or "dave").
    explicit ChatFixture(const QString &login = QStringLiteral("alice"))
    {
        // Comes before anything is added, since the session below runs on the shared LocalService
        // instance and not on one made for this fixture.
        service.Reset();
        const QList<ks::chat::test::AccountRecord> people { chatAccount("alice", "u-alice", 1,
                                                                "Alice", "Archer"),
            chatAccount("bob", "u-bob", 2, "Bob", "Baker"),
            chatAccount("carol", "u-carol", 3, "Carol", "Cole"),
            chatAccount("dave", "u-dave", 4, "Dave", "Dunn"),
            chatAccount("erin", "u-erin", 5, "Erin", "Eve") };
        ks::chat::test::AccountRecord me;
        for (const auto &person : people) {
            service.AddAccount(person);
            // The "@" makes this a match of the whole login and not of its beginning. If no login
            // matches, me stays empty and the sign-in below has no account to use.
            if (person.sipId.startsWith(login + QLatin1Char('@')))
                me = person;
        }
        ks::chat::test::ConversationRecord team;
        team.account = QStringLiteral("c-team");
        team.kind = 1;
        team.topic = QStringLiteral("Team");
        team.roles = { { "u-alice", "owner" }, { "u-bob", "admin" }, { "u-carol", "member" },
            { "u-dave", "member" }, { "u-erin", "member" } };
        service.AddConversation(team);

        // The signed-in person becomes own and is left out of the book: for "alice" it holds Bob,
        // Carol and Dave.
        IContactList employees;
        for (const auto &person : people) {
            const QString name = person.user.firstName + QLatin1Char(' ') + person.user.lastName;
            const IContactPtr contact = chatColleague(person.user.account, name);
            if (person.user.account == me.user.account)
                own = contact;
            else if (person.user.account != QLatin1String("u-erin"))
                employees.append(contact);
        }
        book = QSharedPointer<abtest::FakeBook>::create(employees);

        session = ks::chat::CreateSession(ks::chat::LocalService::Instance(), nullptr);
        session->SetProfileCacheFolder(home.path());
        session->SetAccount(me.user.account);
        // Created before Login(), so that a signal sent during that call is counted too. The count
        // is read first because wait() only sees signals that come after it starts.
        QSignalSpy online(session.data(), &ks::chat::ISession::online);
        session->Login(me.sipId, me.password);
        loggedIn = online.count() > 0 || online.wait(5000);
        // Being online doesn't mean the team chat has arrived, so this waits for it as well. After
        // a failed sign-in the wait is skipped.
        loggedIn = loggedIn && QTest::qWaitFor([this] { return bool(this->team()); }, 5000);
    }

    // Null until the session knows the chat; the constructor polls it for that reason.
    ks::chat::IConversationPtr team() const
    {
        return session->GetConversation(QStringLiteral("c-team"));
    }

    // The callbacks hold a plain pointer to this fixture, so it must stay in place and outlive
    // every model that uses them. They read the members when called, so a later change to book or
    // own is seen.
    Models::ChatModelSources sources()
    {
        Models::ChatModelSources sources;
        sources.session = [this] { return session; };
        sources.employees = [this] { return book.staticCast<IAddressBook>(); };
        sources.ownContact = [this] { return own; };
        sources.makeCall = [this](const QString &user) { calls.append(user); };
        sources.showInfo = [this](const QString &text) { notices.append(text); };
        return sources;
    }

    // Declared first and so destroyed last, after the fixture has let go of the session that keeps
    // its profile cache in this folder.
    kstest::TempHome home;
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session;
    QSharedPointer<abtest::FakeBook> book;
    IContactPtr own;
    QStringList calls;
    QStringList notices;
    bool loggedIn = false;
};

} // namespace chattest
