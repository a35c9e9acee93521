/*
 * Checks how EventNotifier turns a JSON event into a typed object and hands it to its subscribers.
 * Before a test runs, init() builds a fresh notifier with the standard factories; the test then
 * subscribes handlers, each tied to a context object, calls notify() and compares what they
 * recorded. No event loop runs between notify() and the comparisons, so delivery has to be
 * finished when notify() returns. The first group of tests covers how fields are read, the second
 * who is called, in what order, and what happens when subscriptions or the notifier itself change
 * during a delivery.
 */
#include <QtCore/QJsonArray>
#include <QtTest/QtTest>

#include <memory>

#include "support/fakes/webapiservice.h"
#include "webapi/apievents/eventnotifier.h"
#include "webapi/apievents/events.h"
#include "webapi/apievents/eventserializers.h"
#include "webapitesting.h"

using namespace ChatApi;
using kstest::WebApiService;
using webapitest::J;

namespace serverevents {

/// What one handler saw: the code of each event, and a copy of the last one's text fields.
struct Seen
{
    QList<int> types;
    // Filled by SmsListDeleted alone; it stays empty for other events.
    QString account;

    // The returned handler keeps a pointer to this object and to `order`, so both must outlive the
    // last notify() that can reach it.
    EventNotifier::Handler handler(const QString &name, QStringList *order = nullptr)
    {
        return [this, name, order](Event *event) {
            types.append(event->type());
            // The code decides the cast, which is unchecked: it relies on the factory for that
            // code building this class.
            if (event->type() == SmsListDeleted::Code)
                account = static_cast<SmsListDeleted *>(event)->account();
            if (order)
                order->append(name);
        };
    }
};

} // namespace serverevents

using serverevents::Seen;

class TestServerEvents : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that a test can destroy the notifier while it is delivering.
    std::unique_ptr<EventNotifier> m_notifier;

    /// Delivers `object` to a lone subscriber of E's code, which must be called once, and
    /// hands the event to `check` while it lives.
    template<class E>
    void readOne(const QJsonObject &object, const std::function<void(const E &)> &check)
    {
        // Ends the subscription when readOne() returns, so one test can call it several times
        // without earlier handlers firing again.
        QObject context;
        int calls = 0;
        m_notifier->subscribe(&context, { E::Code }, [&](Event *event) {
            ++calls;
            // A failed QCOMPARE or QVERIFY returns from the lambda alone, but the failure is still
            // recorded against the running test.
            QCOMPARE(event->type(), E::Code);
            // The code by itself doesn't prove the class; dynamic_cast yields null when the
            // factory built some other type.
            const E *typed = dynamic_cast<const E *>(event);
            QVERIFY(typed);
            check(*typed);
        });
        m_notifier->notify(object);
        // Without this count a dropped event would pass, since `check` would never have run.
        QCOMPARE(calls, 1);
    }

private slots:
    // QtTest calls this before each test function and each data row, so neither subscriptions nor
    // factories carry over.
    void init()
    {
        m_notifier = std::make_unique<EventNotifier>();
        registerEventFactories(*m_notifier);
    }

    // The pointer may already be empty here, as after aHandlerMayDestroyTheNotifier(); resetting
    // it again does nothing.
    void cleanup() { m_notifier.reset(); }

    // --- Reading ------------------------------------------------------------------------------

    void everyCodeOfTheServiceIsReadIntoItsClass_data()
    {
        QTest::addColumn<int>("code");
        // One row per code the fake service lists. A code added there also needs a case in the
        // test's switch, or its row fails.
        for (const int code : WebApiService::eventCodes())
            QTest::addRow("%d", code) << code;
    }

    void everyCodeOfTheServiceIsReadIntoItsClass()
    {
        QFETCH(int, code);
        QObject context;
        QList<int> types;
        // Stays false if the handler isn't called or no case matches the code, so both end as
        // failures.
        bool typedRight = false;
        // Subscribes to the whole list rather than to `code`, so an event read under a wrong but
        // listed code shows up in `types`.
        m_notifier->subscribe(&context, WebApiService::eventCodes(), [&](Event *event) {
            types.append(event->type());
            switch (event->type()) {
            case 1001:
                typedRight = static_cast<SmsListCreated *>(event)->smsList().account() ==
                    QLatin1String("sms-9c41");
                break;
            case 1002:
                typedRight = static_cast<SmsListChanged *>(event)->smsList().topic() ==
                    QStringLiteral("Клиенты VIP и партнёры");
                break;
            case 1003:
                typedRight =
                    static_cast<SmsListDeleted *>(event)->account() == QLatin1String("sms-7a01");
                break;
            case 1004: {
                const SmsListMessage message = static_cast<SmsMessageCreated *>(event)->message();
                typedRight = message.sid() == QLatin1String("s-4") &&
                    message.state() == SmsSendState::InProgress && message.totalCount() == 2;
                break;
            }
            case 1005: {
                const auto *changed = static_cast<SmsMessageChanged *>(event);
                typedRight = changed->sid() == QLatin1String("s-4") &&
                    changed->account() == QLatin1String("sms-5f2c") && changed->sentCount() == 2 &&
                    changed->deliveredCount() == 2 && changed->totalCount() == 2 &&
                    changed->failedCount() == 0;
                break;
            }
            case 101: {
                const auto *changed = static_cast<UserStatusChangedEvent *>(event);
                // The time ends in 123 milliseconds; a reader that kept whole seconds would give
                // ...800000 and fail.
                typedRight = changed->from() == QLatin1String("u-1001-anna") &&
                    changed->status().type == 3 &&
                    changed->status().text == QStringLiteral("На встрече") &&
                    changed->status().lastSeen.toMSecsSinceEpoch() == 1706860800123;
                break;
            }
            case 103: {
                const auto *changed = static_cast<UserAvatarChangedEvent *>(event);
                typedRight = changed->account() == QLatin1String("u-1001-anna") &&
                    changed->avatarId() == QLatin1String("av-2291");
                break;
            }
            case 1301: {
                const BpmExtendedTicket ticket = static_cast<BpmTicketUpdated *>(event)->ticket();
                typedRight = ticket.status == QLatin1String("closed") &&
                    ticket.subject == QStringLiteral("Не проходят входящие звонки") &&
                    ticket.comments.size() == 2 && ticket.closeDate.isValid();
                break;
            }
            }
        });
        m_notifier->notify(WebApiService::event(code));
        QCOMPARE(types, QList<int> { code });
        QVERIFY(typedRight);
    }

    // The event is still delivered when its record is absent or has the wrong JSON type, and the
    // record then equals a default-built one. The rows go through a missing key, an array, a
    // string, a number for `from` and a null.
    void missingRecordsTakeTheirDefaults()
    {
        readOne<SmsListCreated>(J("{'type': '1001'}"),
            [](const SmsListCreated &e) { QCOMPARE(e.smsList(), SmsList()); });
        readOne<SmsListChanged>(J("{'type': '1002', 'smslist': []}"),
            [](const SmsListChanged &e) { QCOMPARE(e.smsList(), SmsList()); });
        readOne<SmsMessageCreated>(J("{'type': '1004', 'message': 'x'}"),
            [](const SmsMessageCreated &e) { QCOMPARE(e.message(), SmsListMessage()); });
        readOne<UserStatusChangedEvent>(
            J("{'type': '101', 'from': 7}"), [](const UserStatusChangedEvent &e) {
                QCOMPARE(e.from(), QString());
                QCOMPARE(e.status(), Status());
            });
        readOne<BpmTicketUpdated>(J("{'type': '1301', 'ticket': null}"),
            [](const BpmTicketUpdated &e) { QCOMPARE(e.ticket(), BpmExtendedTicket()); });
    }

    // Numbers aren't converted from other types or rounded: the text '3', the fraction 1.5 and the
    // value true each give 0, as does the absent failedCount. The event itself is kept, and its
    // valid `sid` is still read.
    void countsThatAreNotWholeNumbersReadAsZero()
    {
        readOne<SmsMessageChanged>(
            J("{'type': '1005', 'sid': 's', 'sentCount': '3', 'deliveredCount': 1.5,"
              " 'totalCount': true}"),
            [](const SmsMessageChanged &e) {
                QCOMPARE(e.sid(), QStringLiteral("s"));
                QCOMPARE(e.account(), QString());
                QCOMPARE(e.sentCount(), 0);
                QCOMPARE(e.deliveredCount(), 0);
                QCOMPARE(e.totalCount(), 0);
                QCOMPARE(e.failedCount(), 0);
            });
    }

    // --- Delivery -----------------------------------------------------------------------------

    void anEventReachesOnlyTheSubscribersOfItsCode()
    {
        QObject lists, moreLists, tickets;
        Seen listsSeen, moreListsSeen, ticketsSeen;
        m_notifier->subscribe(&lists, { 1001, 1003 }, listsSeen.handler("lists"));
        m_notifier->subscribe(&moreLists, { 1003 }, moreListsSeen.handler("more"));
        m_notifier->subscribe(&tickets, { 1301 }, ticketsSeen.handler("tickets"));

        // Code 1003 is in the lists of `lists` and `moreLists` but not of `tickets`. Both matching
        // handlers must get the account, so the first call doesn't use the event up.
        m_notifier->notify(J("{'type': '1003', 'account': 'X'}"));

        QCOMPARE(listsSeen.types, QList<int> { 1003 });
        QCOMPARE(listsSeen.account, QStringLiteral("X"));
        QCOMPARE(moreListsSeen.types, QList<int> { 1003 });
        QCOMPARE(moreListsSeen.account, QStringLiteral("X"));
        QVERIFY(ticketsSeen.types.isEmpty());
    }

    void eventsWithoutAKnownTextCodeAreDropped_data()
    {
        QTest::addColumn<QJsonObject>("event");
        QTest::newRow("code as a number") << J("{'type': 1003, 'account': 'X'}");
        QTest::newRow("no code") << J("{'account': 'X'}");
        // 0x3EB is 1003 in hexadecimal, so a parser that guessed the base would deliver this row.
        QTest::newRow("not decimal") << J("{'type': '0x3EB', 'account': 'X'}");
        QTest::newRow("unknown 102") << J("{'type': '102'}");
        QTest::newRow("unknown 1006") << J("{'type': '1006'}");
        QTest::newRow("zero") << J("{'type': '0'}");
        QTest::newRow("code as an object") << J("{'type': {'code': '1003'}}");
    }

    void eventsWithoutAKnownTextCodeAreDropped()
    {
        QFETCH(QJsonObject, event);
        QObject context;
        Seen seen;
        // Lists the codes the rows could be mistaken for, so a wrongly accepted event would be
        // seen. Code 0 matters because QString::toInt() gives 0 for text it can't convert.
        m_notifier->subscribe(&context, { 0, 102, 1003, 1006 }, seen.handler("all"));
        m_notifier->notify(event);
        QVERIFY(seen.types.isEmpty());
    }

    void theLatestSubscriberIsCalledFirst()
    {
        QObject first, second;
        Seen firstSeen, secondSeen;
        QStringList order;
        m_notifier->subscribe(&first, { 101 }, firstSeen.handler("first", &order));
        m_notifier->subscribe(&second, { 101 }, secondSeen.handler("second", &order));
        m_notifier->notify(WebApiService::event(101));
        QCOMPARE(order, (QStringList { "second", "first" }));
    }

    // A context has one subscription at a time. The second call drops the first entirely, even
    // though the codes differ, so 1004 no longer reaches anyone.
    void subscribingAgainReplacesTheEarlierSubscription()
    {
        QObject context;
        Seen earlier, later;
        m_notifier->subscribe(&context, { 1004 }, earlier.handler("earlier"));
        m_notifier->subscribe(&context, { 1005 }, later.handler("later"));
        m_notifier->notify(WebApiService::event(1004));
        m_notifier->notify(WebApiService::event(1005));
        QVERIFY(earlier.types.isEmpty());
        QCOMPARE(later.types, QList<int> { 1005 });
    }

    // The code list is taken as given, without removing duplicates: one event with { 103, 103 }
    // makes two calls.
    void aCodeListedTwiceCallsTheHandlerTwice()
    {
        QObject context;
        Seen seen;
        m_notifier->subscribe(&context, { 103, 103 }, seen.handler("twice"));
        m_notifier->notify(WebApiService::event(103));
        QCOMPARE(seen.types, (QList<int> { 103, 103 }));
    }

    void aDestroyedContextIsNoLongerCalled()
    {
        auto gone = std::make_unique<QObject>();
        QObject stays;
        Seen goneSeen, staysSeen;
        m_notifier->subscribe(gone.get(), { 1002, 1003 }, goneSeen.handler("gone"));
        m_notifier->subscribe(&stays, { 1003 }, staysSeen.handler("stays"));
        // Destroying the context is enough to end its subscription; there is no explicit
        // unsubscribe. Event 1002 then finds no handler, and 1003 reaches `stays` alone.
        gone.reset();
        m_notifier->notify(WebApiService::event(1002));
        m_notifier->notify(WebApiService::event(1003));
        QVERIFY(goneSeen.types.isEmpty());
        QCOMPARE(staysSeen.types, QList<int> { 1003 });
    }

    // The latest subscriber goes first, so the first delivery would run self, doomed, other. While
    // it runs, `self` resubscribes, `late` joins and `doomed` dies, which leaves "self", "other".
    // The new handlers wait for the next event.
    void changesMadeDuringADeliveryCountFromTheNextEvent()
    {
        QObject self, other, late;
        auto doomed = std::make_unique<QObject>();
        Seen otherSeen, lateSeen, doomedSeen;
        QStringList order;
        int selfCalls = 0;
        m_notifier->subscribe(&other, { 1003 }, otherSeen.handler("other", &order));
        m_notifier->subscribe(doomed.get(), { 1003 }, doomedSeen.handler("doomed", &order));
        // Called first: it replaces its own subscription, adds one and ends another.
        m_notifier->subscribe(&self, { 1003 }, [&](Event *) {
            ++selfCalls;
            order.append(QStringLiteral("self"));
            // Keeps the changes from being made twice should the replaced handler be called again;
            // `order` would then show a second "self".
            if (selfCalls > 1)
                return;
            // Replaces the handler that is running right now. Its closure has to survive until it
            // returns, because the lines after this call still use its captures.
            m_notifier->subscribe(&self, { 1003 }, [&](Event *) {
                ++selfCalls;
                order.append(QStringLiteral("self again"));
            });
            m_notifier->subscribe(&late, { 1003 }, lateSeen.handler("late", &order));
            doomed.reset();
        });

        m_notifier->notify(WebApiService::event(1003));
        // The ended one is skipped at once: its subscription no longer exists.
        QCOMPARE(order, (QStringList { "self", "other" }));

        order.clear();
        // `late` subscribed after `self` did so again, so it comes first; `other`, the oldest,
        // comes last.
        m_notifier->notify(WebApiService::event(1003));
        QCOMPARE(order, (QStringList { "late", "self again", "other" }));
    }

    void aHandlerMayDestroyTheNotifier()
    {
        QObject first, second;
        int calls = 0;
        m_notifier->subscribe(&first, { 103 }, [&](Event *) { ++calls; });
        m_notifier->subscribe(&second, { 103 }, [&](Event *event) {
            ++calls;
            // Destroys the notifier inside its own notify(). The call must then finish without
            // touching its members, and `first`, which was next in turn, is not called.
            m_notifier.reset();
            QCOMPARE(event->type(), 103); // still alive until the delivery ends
        });
        // The unique_ptr is emptied during the call, so the plain pointer must not be used once
        // notify() has returned.
        EventNotifier *notifier = m_notifier.get();
        notifier->notify(WebApiService::event(103));
        QCOMPARE(calls, 1);
        QVERIFY(!m_notifier);
    }

    // init() has already registered a factory for 1003, so `Fixed` is turned away and the account
    // reads "X", not "fixed". For code 7 the factory returns null and for code 8 the factory
    // itself is null; neither event is delivered, though the handler listens to both codes.
    void theFirstFactoryOfACodeStays()
    {
        struct Fixed : AbstractEventFactory
        {
            std::unique_ptr<Event> create(const QJsonObject &) override
            {
                return std::make_unique<SmsListDeleted>(QStringLiteral("fixed"));
            }
        };
        struct Nothing : AbstractEventFactory
        {
            std::unique_ptr<Event> create(const QJsonObject &) override { return nullptr; }
        };
        m_notifier->registerFactory(1003, std::make_unique<Fixed>());
        m_notifier->registerFactory(7, std::make_unique<Nothing>());
        m_notifier->registerFactory(8, nullptr);
        QObject context;
        Seen seen;
        m_notifier->subscribe(&context, { 1003, 7, 8 }, seen.handler("one"));
        m_notifier->notify(J("{'type': '1003', 'account': 'X'}"));
        m_notifier->notify(J("{'type': '7'}"));
        m_notifier->notify(J("{'type': '8'}"));
        QCOMPARE(seen.types, QList<int> { 1003 });
        QCOMPARE(seen.account, QStringLiteral("X"));
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestServerEvents)
#include "tst_serverevents.moc"
