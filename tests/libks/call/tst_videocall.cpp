/*
 * Exercises VideoCall, which presents an invitation to a video meeting as a phone call: it rings,
 * is answered or times out, and disconnects either way. Answering does not connect it but emits
 * answer with the meeting key and ends the call. Some tests hand the call to a phone through
 * OnCtiCall and check its signals and its removal; others use the call alone. The rest is about
 * who is calling, found through the contact lookup passed to the constructor, which
 * EmployeeContactLookup builds over an address book.
 */
#include <QtTest/QtTest>

#include "common/contact/icontactcontext.h"
#include "ctiphone.h"
#include "kschat/kschattesting.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/iaddressbook.h"
#include "libks/call/callcardhelpers.h"
#include "libks/call/videocall.h"
#include "libks/logintesting.h"
#include "signallog.h"
#include "support/capturinglogger.h"

using namespace calltest;
using ks::call::VideoCall;
using ks::phone::ICall;

class TestVideoCall : public QObject
{
    Q_OBJECT

private slots:
    void accountAndIdentity_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("account");
        QTest::newRow("user at domain") << "alice@chat.kavro.net"
                                        << "alice";
        QTest::newRow("no domain") << "alice"
                                   << "alice";
        // The account is what stands before the '@'. Nothing does here, so it is empty and not the
        // domain.
        QTest::newRow("only a domain") << "@chat.kavro.net"
                                       << "";
    }
    void accountAndIdentity()
    {
        QFETCH(QString, from);
        QFETCH(QString, account);
        VideoCall call(from, QStringLiteral("key-42"));
        QCOMPARE(call.GetAccount(), account);
        // The call id is the key with a prefix, while GetUserAgentInfo3() returns the bare key,
        // the one that answer also carries.
        QCOMPARE(call.GetCallID(), QStringLiteral("vkcall_key-42"));
        QCOMPARE(call.GetUserAgentInfo3(), QStringLiteral("key-42"));
        QCOMPARE(call.GetDirection(), 1);
        QVERIFY(call.IsVideoConference());
        QVERIFY(call.IsVideoCall());
        QCOMPARE(call.GetAccountObject(), nullptr);
        QCOMPARE(call.GetTone(), int(ICall::Tones::RINGING));
        QVERIFY(ks::gui::callcard::IsVideoCall(&call));
        QVERIFY(!ks::gui::callcard::IsCtiCall(&call));
        QCOMPARE(ks::gui::callcard::GetCallDirectionCode(&call), QStringLiteral("vcnf"));
    }

    void answeringOpensTheMeetingAndEndsTheCall()
    {
        CtiPhone phone;
        // Shared, because the phone takes and reports the call as ICallPtr. The last argument is
        // the ringing limit in milliseconds.
        const auto call = QSharedPointer<VideoCall>::create(
            QStringLiteral("alice@chat"), QStringLiteral("key-42"), VideoCall::ContactLookup(), 30);
        SignalLog log(call.data());
        QSignalSpy answer(call.data(), &VideoCall::answer);
        phone.phone->OnCtiCall(call);
        call->StartRinging();
        QCOMPARE(call->GetState(), ICall::RINGING);
        QCOMPARE(log.take(), (QStringList { "activated", "ringing" }));

        call->Answer(true);
        QCOMPARE(answer.size(), 1);
        QCOMPARE(answer.at(0), (QVariantList { QStringLiteral("key-42"), true }));
        // No event loop has run since Answer(), so the call has to be disconnected and removed
        // from the phone before Answer() returns.
        QCOMPARE(call->GetState(), ICall::DISCONNECTED);
        QCOMPARE(log.take(), (QStringList { "disconnected", "finished", "deactivated" }));
        QCOMPARE(phone.removed, QList<ks::phone::ICallPtr> { call });

        // Neither the ringing limit nor a drop says anything more.
        call->Drop();
        // 60 ms is twice the limit, so a ringing timer left running would have shown up in the
        // log.
        QTest::qWait(60);
        QCOMPARE(log.take(), QStringList());
    }

    void anUnansweredInvitationEndsByItself()
    {
        CtiPhone phone;
        const auto call = QSharedPointer<VideoCall>::create(
            QStringLiteral("alice@chat"), QStringLiteral("key-42"), VideoCall::ContactLookup(), 30);
        phone.phone->OnCtiCall(call);
        SignalLog log(call.data());
        call->StartRinging();
        // The limit of 30 ms runs out in the event loop that QTRY_COMPARE spins. The counts of one
        // below show that the end is not signalled twice.
        QTRY_COMPARE(phone.removed, QList<ks::phone::ICallPtr> { call });
        QCOMPARE(log.count("disconnected"), 1);
        QCOMPARE(log.count("finished"), 1);
    }

    void theRingingLimitDiesWithTheCall()
    {
        // A plain pointer lets the test delete the call within its ringing limit of 10 ms; the
        // wait of 30 ms then runs past that limit.
        auto *call = new VideoCall(QStringLiteral("alice"), QStringLiteral("k"), {}, 10);
        call->StartRinging();
        delete call;
        QTest::qWait(30); // nothing may fire on the deleted call (the sanitizer would say)
    }

    void hidingSilencesTheRinging()
    {
        VideoCall call(QStringLiteral("alice"), QStringLiteral("k"));
        call.StartRinging();
        // The spy starts after StartRinging(), so it counts only changes made by Hide(). The
        // second Hide() also returns true but does not signal the tone again.
        QSignalSpy tone(&call, &ICall::toneChanged);
        QVERIFY(call.Hide());
        QVERIFY(call.Hide());
        QCOMPARE(tone.size(), 1);
        QCOMPARE(call.GetTone(), int(ICall::Tones::NONE));
        QVERIFY(call.IsHidden());
    }

    void commandsOtherThanAnswerDoNothing()
    {
        VideoCall call(QStringLiteral("alice"), QStringLiteral("k"));
        call.StartRinging();
        SignalLog log(&call);
        call.Hold();
        call.UnHold();
        call.Mute();
        call.BlindTransfer(QStringLiteral("101"));
        call.StartRecord();
        // The other commands are ignored silently; this one reports the refusal by returning
        // false.
        QVERIFY(!call.AddToConference({ QStringLiteral("101") }));
        QCOMPARE(log.take(), QStringList());
        QCOMPARE(call.GetState(), ICall::RINGING);
    }

    void theCallersContact()
    {
        // Not an employee: the account stands as the number.
        VideoCall stranger(QStringLiteral("bob@chat"), QStringLiteral("k"));
        const auto plain = stranger.GetContactContext();
        QVERIFY(plain);
        QCOMPARE(plain->Number(), QStringLiteral("bob"));
        QCOMPARE(stranger.GetContactContext(), plain);

        // An employee whose context is not there yet is asked for again.
        int asked = 0;
        // The lookup has three answers: nullopt for someone who is not an employee, a null pointer
        // inside the optional for an employee whose context is not ready, and the context itself.
        ks::phone::ContactContextPtr employeeContext;
        VideoCall colleague(QStringLiteral("alice@chat"), QStringLiteral("k"),
            [&](const QString &account) -> std::optional<ks::phone::ContactContextPtr> {
                ++asked;
                if (account != QLatin1String("alice"))
                    return std::nullopt;
                return employeeContext;
            });
        QVERIFY(!colleague.GetContactContext());
        employeeContext = common::contact::CreateInstance(QStringLiteral("101"), QString());
        QCOMPARE(colleague.GetContactContext(), employeeContext);
        QCOMPARE(colleague.GetContactContext(), employeeContext);
        // A null context is not kept, so the second request asks again and gets the real one. The
        // third returns the kept context without asking, hence two.
        QCOMPARE(asked, 2);
    }

    void anEmployeeCallerIsFoundInTheAddressBook()
    {
        // No address book yet: nobody is an employee.
        QVERIFY(!ks::call::EmployeeContactLookup({})(QStringLiteral("u-bob")));
        // A getter that returns null counts the same as no getter: the lookup gives nullopt, so
        // the caller is treated as a stranger.
        QVERIFY(!ks::call::EmployeeContactLookup([] {
            return static_cast<ks::addressbook::AddressBookManager *>(nullptr);
        })(QStringLiteral("u-bob")));

        logintesting::World world;
        world.chat.AddUser(kschattest::MakeUser(
            QStringLiteral("u-bob"), 2, QStringLiteral("Bob"), QStringLiteral("Baker")));
        ks::login::Login *login = world.start();
        QVERIFY(login);
        ks::addressbook::AddressBookManager books(login);
        login->loginWithPassword(QStringLiteral("user@example"), QStringLiteral("secret"));
        QVERIFY(world.waitFor(ks::login::Login::State::kRegistered));
        const auto bob = [&books]() -> ks::addressbook::IContactPtr {
            for (const auto &contact : books.GetEmployeeAddressBook()->GetContacts())
                if (contact->GetAccount() == QLatin1String("u-bob"))
                    return contact;
            return nullptr;
        };
        // The contacts may arrive after the registration, so the address book is scanned again
        // until the employee is there.
        QTRY_VERIFY(bob());
        // The getter refers to books, so the lookup and the calls that use it must not ask after
        // books is destroyed.
        const auto lookup = ks::call::EmployeeContactLookup([&books] { return &books; });

        // Found by the chat account, as invitations name the caller.
        VideoCall colleague(QStringLiteral("u-bob@chat"), QStringLiteral("k"), lookup);
        const ks::phone::ContactContextPtr context = colleague.GetContactContext();
        QVERIFY(context);
        QCOMPARE(context->Number(), QStringLiteral("102"));
        QCOMPARE(colleague.GetContactContext(), context);
        // By contact id too.
        const auto byId = lookup(bob()->GetId());
        QVERIFY(byId && *byId);
        QCOMPARE((*byId)->Number(), QStringLiteral("102"));

        VideoCall stranger(QStringLiteral("u-eve@chat"), QStringLiteral("k"), lookup);
        // Not in the address book, so the account becomes the number, as it does without a lookup.
        QCOMPARE(stranger.GetContactContext()->Number(), QStringLiteral("u-eve"));
    }
};

QTEST_MAIN(TestVideoCall)

#include "tst_videocall.moc"
