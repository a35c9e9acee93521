#include <QtTest/QtTest>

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
        QCOMPARE(f.Value(row(geo), MessageListModel::TypeRole), QStringLiteral("geoposition"));
        QCOMPARE(f.Value(row(contact), MessageListModel::TypeRole), QStringLiteral("contact"));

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
};

QTEST_MAIN(TestMessageCards)
#include "tst_messagecards.moc"
