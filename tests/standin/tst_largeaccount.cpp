// The stand-in's large account: what it holds, in the service's own state, newest call first.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"

#include "largeaccount.h"

// Seeds a LocalService through its controller and counts what arrived, mostly in the JSON of
// SaveState, so the key names used below have to match the service's saved format.
class TestLargeAccount : public QObject
{
    Q_OBJECT

private slots:
    void holdsWhatItWasAskedFor()
    {
        ks::chat::LocalService service;
        ks::chat::test::Controller controller(&service);
        const QString alice = QStringLiteral("u-alice");
        standin::LargeAccountSize size;
        // Four different numbers, so that one count taken for another fails a comparison.
        size.employees = 30;
        size.personalContacts = 20;
        size.chats = 10;
        size.calls = 50;
        standin::SeedLargeAccount(controller, alice, size);

        QCOMPARE(controller.Contacts(alice).size(), 20);
        const QJsonObject state = service.SaveState();
        // Exactly the employees: the 20 personal contacts add no entries here.
        QCOMPARE(state.value(QStringLiteral("userOrder")).toArray().size(), 30);
        int chats = 0;
        const QJsonObject conversations = state.value(QStringLiteral("messaging"))
                                              .toObject()
                                              .value(QStringLiteral("conversations"))
                                              .toObject();
        // startsWith gives a bool that adds 0 or 1; a conversation without a topic reads as an
        // empty string and adds 0.
        for (const QJsonValue &chat : conversations)
            chats += chat.toObject()
                         .value(QStringLiteral("topic"))
                         .toString()
                         .startsWith(QStringLiteral("Project "));
        QCOMPARE(chats, 10);
        const QJsonArray calls = state.value(QStringLiteral("callHistories"))
                                     .toObject()
                                     .value(alice)
                                     .toObject()
                                     .value(QStringLiteral("calls"))
                                     .toArray();
        // Checked before the loop, which would pass without comparing anything on an empty list.
        QCOMPARE(calls.size(), 50);
        // The times must fall strictly, so two calls with the same time fail too.
        for (qsizetype i = 1; i < calls.size(); ++i)
            QVERIFY(calls.at(i - 1)[QStringLiteral("time")].toDouble() >
                calls.at(i)[QStringLiteral("time")].toDouble());
        // The calls are with the person's own contacts.
        const QString number = calls.at(0)[QStringLiteral("number")].toString();
        const QJsonArray phones =
            controller.Contacts(alice).at(0).toObject().value(QStringLiteral("phones")).toArray();
        // The history keeps the number without the plus sign that the contact's phone has: "7999"
        // there matches "+7999" here. The newest call is compared with the first contact.
        QCOMPARE(QStringLiteral("+") + number, phones.at(0)[QStringLiteral("phone")].toString());
    }
};

QTEST_GUILESS_MAIN(TestLargeAccount)
#include "tst_largeaccount.moc"
