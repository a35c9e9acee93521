#include <QtTest/QtTest>

#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/historycontactcontext.h"
#include "libks/addressbook/icontact.h"
#include "messagefixture.h"

using messagetest::MessageFixture;
using Models::MessageListModel;

// A place message opens its spot on a web map through the link opener, with the place's own
// words as one value; a shared contact card is offered as a new contact; other messages open
// nothing.
class TestMessageCards : public QObject
{
    Q_OBJECT

    // Signs in, opens the one-to-one chat and finds the message's row; -1 when any fails.
    static int OpenPrivateAt(MessageFixture &f, const QString &sid)
    {
        if (!f.SignIn() || !f.Open(MessageFixture::kPrivate))
            return -1;
        return f.model->IndexOfMessage(f.Conversation(MessageFixture::kPrivate)->FindMessage(sid));
    }

private slots:
    void cardsOpen()
    {
        MessageFixture f;
        const QString geo = f.service.PostMessage(MessageFixture::kPrivate, MessageFixture::kAlice,
            QJsonObject { { QStringLiteral("type"), 5 }, { QStringLiteral("text"), QString() },
                { QStringLiteral("payload"),
                    QJsonObject { { QStringLiteral("latitude"), 55.75 },
                        { QStringLiteral("longitude"), 37.62 },
                        { QStringLiteral("name"), QStringLiteral("Cafe & bar") } } } });
        const QString contact =
            f.service.PostMessage(MessageFixture::kPrivate, MessageFixture::kAlice,
                QJsonObject { { QStringLiteral("type"), 2 }, { QStringLiteral("text"), QString() },
                    { QStringLiteral("payload"),
                        QJsonObject { { QStringLiteral("contact"),
                            QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Ivan") },
                                { QStringLiteral("lastName"), QStringLiteral("Petrov") } } } } } });
        const QString text = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("hi"));
        QVERIFY(f.SignIn());
        const auto &offered = f.offeredContacts;
        QVERIFY(f.Open(MessageFixture::kPrivate));
        const auto row = [&](const QString &sid) {
            return f.model->IndexOfMessage(
                f.Conversation(MessageFixture::kPrivate)->FindMessage(sid));
        };
        const auto id = [&](const QString &sid) {
            return f.Value(row(sid), MessageListModel::IdentifierRole);
        };
        QCOMPARE(f.Kind(row(geo)), Models::MessageKind::Geoposition);
        QCOMPARE(f.Kind(row(contact)), Models::MessageKind::Contact);

        f.model->showGeo(id(geo), row(geo));
        QCOMPARE(f.opened.size(), 1);
        QCOMPARE(f.opened.constFirst().scheme(), QStringLiteral("https"));
        // The name's "&" stays in the place's words: no query item of its own.
        const QUrlQuery query(f.opened.constFirst());
        QCOMPARE(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
            QStringLiteral("Cafe+&+bar"));
        QVERIFY(f.opened.constFirst().toString().contains(QStringLiteral("55.75")));
        f.model->showContact(id(contact), row(contact));
        QCOMPARE(offered.size(), 1);
        QVERIFY(offered.constFirst()->GetName().contains(QStringLiteral("Ivan")));

        // Neither opens anything for another kind of message.
        f.model->showGeo(id(text), row(text));
        f.model->showContact(id(text), row(text));
        QCOMPARE(f.opened.size(), 1);
        QCOMPARE(offered.size(), 1);
    }

    // A click on the author's picture opens their contact card when the address book holds
    // them, with the number they wrote from selected; otherwise nothing opens.
    void senderCardOpens_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("opens");
        QTest::newRow("known author") << false << true << true;
        QTest::newRow("author not in the book") << false << false << false;
        QTest::newRow("own message") << true << true << false;
    }

    void senderCardOpens()
    {
        QFETCH(bool, own);
        QFETCH(bool, known);
        QFETCH(bool, opens);
        MessageFixture f;
        const QString sid = f.service.PostMessage(MessageFixture::kPrivate,
            own ? MessageFixture::kBob : MessageFixture::kAlice,
            QJsonObject { { QStringLiteral("text"), QStringLiteral("hi") } });
        const auto person = ks::addressbook::Contact::Create();
        person->SetName(QStringLiteral("Alice"));
        person->AddPhoneNumber(ks::addressbook::CreateContactNumber(
            QStringLiteral("101"), ks::addressbook::NumberType::Mobile));
        const auto context =
            ks::addressbook::contact::HistoryContactContext::Create(QStringLiteral("101"), {});
        if (known)
            context->SetContact(person);
        QList<ks::chat::IMessagePtr> asked;
        f.senderContext = [&](const ks::chat::IMessagePtr &message) {
            asked.append(message);
            return context;
        };
        const int row = OpenPrivateAt(f, sid);
        QVERIFY(row >= 0);

        f.model->showSender(f.Value(row, MessageListModel::IdentifierRole), row);
        QCOMPARE(f.shownCards.size(), opens ? 1 : 0);
        if (opens) {
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.constFirst()->GetSid(), sid);
            QCOMPARE(f.shownCards.constFirst().first, ks::addressbook::IContactPtr(person));
            const auto numbers = f.shownCards.constFirst().second;
            QCOMPARE(numbers.size(), 1);
            QCOMPARE(numbers.constFirst()->GetNumber(), QStringLiteral("101"));
        }
        // A message the list does not hold opens nothing.
        f.model->showSender(QStringLiteral("no-such-message"), row);
        QCOMPARE(f.shownCards.size(), opens ? 1 : 0);
    }

    // The author's avatar takes its colour from the person: their contact's id, as the chat
    // list and the call window key it, once the address book knows them, else their account.
    void senderColourKeyIsThePerson()
    {
        MessageFixture f;
        const QString sid = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("hi"));
        const auto person = ks::addressbook::Contact::Create();
        person->SetId(QStringLiteral("contact-7"));
        const auto context =
            ks::addressbook::contact::HistoryContactContext::Create(QStringLiteral("101"), {});
        int asked = 0;
        f.senderContext = [&](const ks::chat::IMessagePtr &) {
            ++asked;
            return context;
        };
        const int row = OpenPrivateAt(f, sid);
        QVERIFY(row >= 0);
        const QString account = f.Value(row, MessageListModel::AccountRole);
        QVERIFY(!account.isEmpty());
        QCOMPARE(f.Value(row, MessageListModel::ContactIdRole), account);

        QSignalSpy changed(f.model.get(), &QAbstractItemModel::dataChanged);
        context->SetContact(person);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(f.Value(row, MessageListModel::ContactIdRole), QStringLiteral("contact-7"));
        // One look-up per author, not one per row drawn.
        QCOMPARE(asked, 1);
    }
};

QTEST_MAIN(TestMessageCards)
#include "tst_messagecards.moc"
