/*
 * Checks the texts shown for messages: list previews and their prefixes, captions, deletion notes,
 * map links, transfer states and chat events. The expected strings are Russian, so the client
 * language is set once before the tests run. Person() stands in for the contact lookup and goes to
 * the preview and event functions as a callback, with names chosen to upset markup and
 * placeholders. The same event is checked twice, since previews are plain text while chat and
 * channel texts are escaped for markup.
 */
#include <QtTest/QTest>

#include "common/contact/icontactcontext.h"
#include "historymessages.h"
#include "libks/gui/history/base/utils/chatevents.h"
#include "libks/gui/history/base/utils/previews.h"
#include "support/clientlanguage.h"

#include <QtCore/QUrlQuery>

using namespace ks::gui::history;
using historytest::Message;
using historytest::Ms;
using historytest::Text;

namespace {

// Changes its own copy of the fields. The default is no further fields, and a "payload" key among
// them is replaced.
QJsonObject Payload(const QJsonObject &payload, QJsonObject fields = {})
{
    fields.insert(QStringLiteral("payload"), payload);
    return fields;
}

/// A chat event of the kind; value and targets as the service sends them.
ks::chat::IMessagePtr Event(
    int kind, const QString &actor, const QStringList &targets = {}, const QString &value = {})
{
    // Type 14 marks a chat event. The targets and the value are written even when empty, so an
    // event without them has an empty array and an empty string, not missing keys.
    return Message(14,
        Payload({ { "event", kind }, { "actor", actor },
            { "targets", QJsonArray::fromStringList(targets) }, { "value", value } }));
}

/// Names of the test's people; an unknown account has no name.
EventPerson Person(const QString &account)
{
    // The odd entries have a purpose: "evil" has markup and a ready-made entity in its name, "pct"
    // has a name that looks like a placeholder, and "boris" lacks a last name. QHash::value gives
    // an empty pair for an unknown account, so the person then has an account but no name.
    static const QHash<QString, QPair<QString, QString>> names { { "anna", { "Anna", "Archer" } },
        { "boris", { "Boris", "" } }, { "evil", { "<b>Bo", "&amp;" } }, { "pct", { "%2", "" } } };
    const auto name = names.value(account);
    return EventPerson { account, name.first, name.second };
}

class TestPreviews : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before the others and skips them if it fails, so a missing
    // translation shows as one failure and not as a wrong text in every row.
    void initTestCase() { QVERIFY(kstest::UseClientLanguage()); }
    void previews_data()
    {
        QTest::addColumn<ks::chat::IMessagePtr>("message");
        QTest::addColumn<QString>("preview");
        QTest::newRow("null") << ks::chat::IMessagePtr() << "";
        // A run of line breaks becomes one space, since a preview is a single line.
        QTest::newRow("line breaks") << Text("a\n\nb") << "a b";
        // The preview is plain text: markup is neither removed nor escaped, so the reader sees
        // what was typed.
        QTest::newRow("markup stays text")
            << Text("x < y <b>z</b> &amp;") << "x < y <b>z</b> &amp;";
        // Status 0 marks a draft. Its typed text goes before the file name, while the next row has
        // a text too and shows the name.
        QTest::newRow("draft image shows its text")
            << Message(
                   6, Payload({ { "name", "p.png" } }, { { "text", "draft" }, { "status", 0 } }))
            << "draft";
        QTest::newRow("image shows the file name")
            << Message(6, Payload({ { "name", "p.png" } }, { { "text", "look" } })) << "p.png";
        QTest::newRow("voice") << Message(10) << "Голосовое сообщение";
        QTest::newRow("poll") << Message(11) << "Опрос";
        QTest::newRow("call record") << Message(1) << "Запись разговора";
        QTest::newRow("video meeting event") << Event(15, "anna") << "Видеовстреча";
        QTest::newRow("video call") << Message(17) << "Видеовстреча";
        // The last name is stored as "&amp;" and must come out unchanged. The row "names escaped"
        // in eventTexts_data() has the same person with escaping.
        QTest::newRow("event names as plain text")
            << Event(2, "evil", {}, "<i>T&</i>")
            << "Участник <b>Bo &amp; изменил название на «<i>T&</i>»";
        QTest::newRow("geo, name and address")
            << Message(5, Payload({ { "name", "Verora" }, { "address", "Main st" } }))
            << "Verora (Main st)";
        // Without a name and address the coordinates are shown, shortened from 55.75582 to
        // 55.7558.
        QTest::newRow("geo, coordinates only")
            << Message(5, Payload({ { "latitude", 55.75582 }, { "longitude", 37.6173 } }))
            << "Широта: 55.7558, Долгота: 37.6173";
        // No direction and no answer time are given, so an ended call counts as incoming and
        // missed.
        QTest::newRow("missed call")
            << historytest::Call({ { "state", 3 } }) << "Пропущенный вызов";
        QTest::newRow("ongoing outgoing call")
            << historytest::Call({ { "state", 1 }, { "outgoing", true } }) << "Исходящий вызов";
        // The length runs from the start and not from the answer: 65000 ms make 1 min 5 s, whereas
        // counting from the answer would give 64 seconds.
        QTest::newRow("outgoing call with its length")
            << historytest::Call(
                   { { "state", 3 }, { "outgoing", true }, { "start", 1700000000000.0 },
                       { "answer", 1700000001000.0 }, { "end", 1700000065000.0 } })
            << "Исходящий вызов, 1 мин. 5 сек.";
    }
    void previews()
    {
        QFETCH(ks::chat::IMessagePtr, message);
        PreviewContext context;
        context.persons = Person;
        QTEST(GetPreviewText(message, context), "preview");
    }

    // The limit is 255 characters with the ellipsis included: 255 pass whole, while 256 are cut to
    // 254 plus the ellipsis.
    void lastMessagePreviewLength()
    {
        QCOMPARE(GetLastMessagePreview(Text(QString(255, 'a'))).size(), 255);
        const QString cut = GetLastMessagePreview(Text(QString(256, 'a')));
        QCOMPARE(cut, QString(254, 'a') + QChar(0x2026));
        const QString longName(300, 'f');
        // A file name is not cut, even at 300 characters.
        QCOMPARE(GetLastMessagePreview(Message(4, Payload({ { "name", longName } }))), longName);
    }

    void lastMessagePreviewOfLongText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preview");
        // White space is collapsed before the length is counted. Each " a\n\n" takes four
        // characters but leaves two, "a ", so 127 of them make the 254 before the ellipsis.
        // Cutting the raw text at 255 first would leave too little.
        QTest::newRow("white space runs before the cut") << QString(" a\n\n").repeated(300) +
                "<b>" + QString(100000, 'z') << QString("a ").repeated(127) + QChar(0x2026);
        // Leading white space must be skipped however long it is. A search limited to the first
        // few thousand characters would find nothing here and give an empty preview.
        QTest::newRow("white space before a short text") << QString(60000, ' ') + "tail"
                                                         << "tail";
        // 3 << 20 is 3145728 characters, of which the result needs the first 254.
        QTest::newRow("3 MB") << QString(3 << 20, 'x') << QString(254, 'x') + QChar(0x2026);
    }
    void lastMessagePreviewOfLongText()
    {
        // A list shows the start of a peer's text, as of the whole text.
        QFETCH(QString, text);
        QTEST(GetLastMessagePreview(Text(text)), "preview");
    }

    // The user's own messages get a fixed word, others the sender's name. Without a sender or a
    // message the prefix is empty, and type 13 gets none even when outgoing.
    void prefixes()
    {
        const auto sender = common::contact::CreateInstance("1002", "Bob Baker");
        QCOMPARE(GetLastMessagePrefix(Text("hi", { { "outgoing", true } }), sender),
            QStringLiteral("Вы:"));
        QCOMPARE(GetLastMessagePrefix(Text("hi"), sender), QStringLiteral("Bob Baker:"));
        QCOMPARE(GetLastMessagePrefix(Text("hi"), {}), QString());
        QCOMPARE(GetLastMessagePrefix({}, sender), QString());
        QCOMPARE(GetLastMessagePrefix(Message(13, { { "outgoing", true } }), sender), QString());
        // The colon announces a text after the prefix, so a draft with no text goes without it.
        QCOMPARE(
            GetLastMessagePrefix(Text("", { { "status", 0 } }), {}), QStringLiteral("Черновик"));
        QCOMPARE(
            GetLastMessagePrefix(Text("x", { { "status", 0 } }), {}), QStringLiteral("Черновик:"));
    }

    void captions()
    {
        // An image's comment serves as its caption, and a general word replaces it if there is
        // none. An SMS has no caption even with a text.
        QCOMPARE(
            GetMessageCaption(Message(6, { { "text", "comment" } })), QStringLiteral("comment"));
        QCOMPARE(GetMessageCaption(Message(6)), QStringLiteral("Изображение"));
        QCOMPARE(GetMessageCaption(Message(7, { { "text", "sms" } })), QString());
        // A list with one message uses that message's own caption, which is why the counts below
        // leave out 1.
        const ks::chat::IMessagePtrList one { Text("only") };
        QCOMPARE(GetMessagesCaption(one), QStringLiteral("only"));
        // Russian picks the noun form by the last digits: 21 and 101 take the singular, 22 the
        // form for a few, 25 the one for many. Numbers ending in 11 are the exception, so 11 and
        // 111 go with 25.
        const QList<QPair<int, QString>> counts { { 0, "0 сообщений" }, { 2, "2 сообщения" },
            { 5, "5 сообщений" }, { 11, "11 сообщений" }, { 21, "21 сообщение" },
            { 22, "22 сообщения" }, { 25, "25 сообщений" }, { 101, "101 сообщение" },
            { 111, "111 сообщений" } };
        for (const auto &[count, text] : counts)
            QCOMPARE(GetMessagesCaption(ks::chat::IMessagePtrList(count, Text("x"))), text);
    }

    void deletedTexts()
    {
        // The chat library's times are UTC and are shown as it gives them.
        const QDate today = QDateTime::currentDateTime().date();
        // The local date is combined with a UTC time on purpose. The text must show 09:05 as
        // given; a conversion to local time would change the hour and could even change the day.
        const QDateTime yesterday(today.addDays(-1), QTime(9, 5), Qt::UTC);
        const auto byOther = Message(13, { { "time", Ms(yesterday) }, { "sender", "carol" } });
        // The sender "carol" is not the user, so the wording is impersonal. When the sender equals
        // the given account, as in the next message, it says that the user deleted it.
        QCOMPARE(GetDeletedMessageText(byOther, "bob"),
            QStringLiteral("Сообщение удалено вчера в 09:05"));
        const auto mine = Message(
            13, { { "time", Ms(QDateTime(today, QTime(0, 1), Qt::UTC)) }, { "sender", "bob" } });
        QCOMPARE(
            GetDeletedMessageText(mine, "bob"), QStringLiteral("Вы удалили сообщение в 00:01"));
        // Dates before yesterday are written out and the time is dropped.
        const QDateTime old(QDate(2023, 4, 5), QTime(12, 0), Qt::UTC);
        QCOMPARE(GetDeletedMessageText(Message(13, { { "time", Ms(old) } }), "bob"),
            QStringLiteral("Сообщение удалено 05.04.2023"));
    }

    void geoLink()
    {
        const auto place = Message(5,
            Payload({ { "name", "Verora" }, { "address", "Main st" }, { "latitude", 55.75582 },
                { "longitude", 37.6173 } }));
        const QString link = GetGeoLink(place);
        QVERIFY2(link.startsWith(QStringLiteral("https://")), qPrintable(link));
        // Name and address are joined with plus signs for spaces, and the coordinates follow after
        // an ampersand. Without both texts, as below, the coordinates move into the query item
        // itself.
        QVERIFY2(link.endsWith(QStringLiteral("/maps?q=Verora+Main+st&loc:55.7558,37.6173")),
            qPrintable(link));
        const auto bare =
            Message(5, Payload({ { "latitude", 55.75582 }, { "longitude", 37.6173 } }));
        QVERIFY(GetGeoLink(bare).endsWith(QStringLiteral("/maps?q=loc:55.7558,37.6173")));

        // A remote name cannot add query items or leave the map host.
        const auto hostile =
            Message(5, Payload({ { "name", "a&q=evil#x+y" }, { "address", "@other.host/" } }));
        const QUrl url(GetGeoLink(hostile));
        // The host is compared with that of a link without any remote text, so the test does not
        // depend on the host's name.
        QCOMPARE(url.host(), QUrl(GetGeoLink(bare)).host());
        // An unescaped "#" in the name would start a fragment and cut off the rest of the query.
        QCOMPARE(url.fragment(), QString());
        const QUrlQuery query(url);
        QCOMPARE(query.allQueryItemValues("q").size(), 1);
        // QUrlQuery does not turn a plus sign into a space, so the test does it. This also changes
        // the plus typed in "x+y", which is why "x y" is expected.
        QCOMPARE(query.queryItemValue("q", QUrl::FullyDecoded).replace('+', ' '),
            QStringLiteral("a&q=evil#x y @other.host/"));
        QVERIFY(GetGeoLink(Text("x")).isEmpty());
    }

    void transferStates_data()
    {
        using Transfer = historytest::TransferringMessage::Transfer;
        QTest::addColumn<ks::chat::IMessagePtr>("message");
        QTest::addColumn<QString>("text");
        // Makes a file message of 1536 bytes; 1536 / 1024 gives the "1.50" shown for a received
        // file.
        const auto file = [](QJsonObject fields) {
            fields.insert("payload", QJsonObject { { "name", "f.bin" }, { "size", 1536 } });
            return Message(4, fields);
        };
        // Puts a transfer state around an ordinary message, so a row can describe a running
        // transfer without starting one.
        const auto wrap = [](const ks::chat::IMessagePtr &inner, Transfer transfer) {
            return ks::chat::IMessagePtr(new historytest::TransferringMessage(inner, transfer));
        };
        QTest::newRow("upload, total unknown")
            << wrap(file({ { "status", 1 }, { "outgoing", true } }), Transfer {}) << "Отправляется";
        // The last two numbers are the bytes sent and the total: 1024 and 2048 give 1.00 and 2.00.
        // The default Transfer in the row above has no known total, so a plain word is shown.
        QTest::newRow("upload half way") << wrap(file({ { "status", 1 }, { "outgoing", true } }),
                                                Transfer { false, false, 0, -1, 1024, 2048 })
                                         << "1.00 Кб / 2.00 Кб";
        // Ten bytes have arrived, but a total of -1 means unknown, so no progress figures are
        // shown.
        QTest::newRow("download, total unknown")
            << wrap(file({}), Transfer { true, false, 10, -1 }) << "Загружается";
        QTest::newRow("download failed")
            << wrap(file({}), Transfer { false, true }) << "Не удалось загрузить";
        // This message is not wrapped in a transfer: status 2 alone is enough to report the
        // failure.
        QTest::newRow("failed upload")
            << file({ { "status", 2 }, { "outgoing", true } }) << "Не удалось отправить";
        QTest::newRow("received file") << file({}) << "1.50 Кб";
        QTest::newRow("delivered text") << Text("x", { { "outgoing", true } }) << "";
        QTest::newRow("failed text")
            << Text("x", { { "outgoing", true }, { "status", 2 } }) << "Не отправлено";
        // The message status of 3 does not reveal the failure; it comes from state 4 in the SMS
        // payload.
        QTest::newRow("failed sms")
            << Message(7, Payload({ { "state", 4 } }, { { "outgoing", true }, { "status", 3 } }))
            << "Не отправлено";
        QTest::newRow("fax handed over")
            << Message(3, Payload({ { "state", 1 } }, { { "status", 3 } }))
            << "Передано на отправку";
    }
    void transferStates()
    {
        QFETCH(ks::chat::IMessagePtr, message);
        QTEST(GetTransferStatusText(message), "text");
    }

    void faxAndSmsStatus()
    {
        const QDateTime when(QDate(2024, 2, 1), QTime(14, 5));
        // State 2 shows the planned time and date. State 1 needs no time, so an invalid one is
        // accepted there.
        QCOMPARE(GetFaxStatusText(3, 2, when), QStringLiteral("Отправка в 14:05 / 01.02.24"));
        QCOMPARE(GetFaxStatusText(3, 1, QDateTime()), QStringLiteral("Передано на отправку"));
        QCOMPARE(GetFaxStatusText(4, 0, QDateTime()), QString());
        // The last argument decides whether there is a text at all: with false, the same delivered
        // or seen status gives an empty string.
        QCOMPARE(GetSmsStatusText(4, 2, true), QStringLiteral("Доставлено"));
        QCOMPARE(GetSmsStatusText(4, 2, false), QString());
        QCOMPARE(GetMessageStatusText(5, true), QStringLiteral("Просмотрено"));
        QCOMPARE(GetMessageStatusText(5, false), QString());
    }

    void eventTexts_data()
    {
        QTest::addColumn<ks::chat::IMessagePtr>("message");
        QTest::addColumn<QString>("chat");
        QTest::addColumn<QString>("channel");
        // An unknown actor leaves an empty place in the sentence, hence the two spaces in a row.
        QTest::newRow("created, no actor") << Event(1, "") << "Участник  создал чат"
                                           << "Участник  создал канал";
        // The targets keep their order, and the nameless "nobody" leaves a gap between two commas.
        // The actor follows in brackets, even when also a target.
        QTest::newRow("invited") << Event(4, "anna", { "boris", "nobody", "anna" })
                                 << "Участник Boris, , Anna Archer приглашен в чат (Anna Archer)"
                                 << "Участник Boris, , Anna Archer подписан на канал (Anna Archer)";
        // The same event kind means leaving or being removed. It is leaving when the actor is the
        // one target; the next row has a second target and reads as a removal.
        QTest::newRow("left by themselves")
            << Event(5, "anna", { "anna" }) << "Участник Anna Archer покинул чат"
            << "Участник Anna Archer отписался от канала";
        QTest::newRow("removed two")
            << Event(5, "anna", { "boris", "anna" })
            << "Участник Boris, Anna Archer удален из чата (Anna Archer)"
            << "Участник Boris, Anna Archer отписан от канала (Anna Archer)";
        // Names and titles are escaped for display as markup. The "&amp;" in the name is ordinary
        // text and becomes "&amp;amp;".
        QTest::newRow("names escaped")
            << Event(2, "evil", {}, "a<b")
            << "Участник &lt;b&gt;Bo &amp;amp; изменил название на «a&lt;b»"
            << "Участник &lt;b&gt;Bo &amp;amp; изменил название канала на \"a&lt;b\"";
        // Filling the placeholders one after another with QString::arg would replace the "%2"
        // inside the name with the title. The values have to be put in together.
        QTest::newRow("a name holding %2 stays as typed")
            << Event(2, "pct", {}, "T") << "Участник %2 изменил название на «T»"
            << "Участник %2 изменил название канала на \"T\"";
        QTest::newRow("members holding %2 stay as typed")
            << Event(4, "anna", { "pct" }) << "Участник %2 приглашен в чат (Anna Archer)"
            << "Участник %2 подписан на канал (Anna Archer)";
        // An empty value on kind 9 means that the description was removed.
        QTest::newRow("description removed")
            << Event(9, "anna") << "Участник Anna Archer удалил описание"
            << "Участник Anna Archer удалил описание канала";
        QTest::newRow("joined, chat only")
            << Event(7, "anna") << "Участник Anna Archer присоединился к чату"
            << "";
        QTest::newRow("history visible") << Event(12, "anna", {}, "true")
                                         << "Участник Anna Archer изменил видимость сообщений, "
                                            "теперь новым участникам чата видны последние 200 "
                                            "сообщений."
                                         << "";
        // The last words are joined by no-break spaces (U+00A0). They look like ordinary ones, but
        // replacing them makes the comparison fail.
        QTest::newRow("meeting link, no-break spaces")
            << Event(14, "anna")
            << QString::fromUtf8("Участник Anna Archer изменил ссылку\u00a0на\u00a0видеовстречу")
            << QString::fromUtf8("Участник Anna Archer изменил ссылку\u00a0на\u00a0видеовстречу");
        // Kind 15 has no event text, though GetPreviewText() has one for it.
        QTest::newRow("video meeting") << Event(15, "anna") << ""
                                       << "";
        QTest::newRow("unknown kind") << Event(17, "anna") << ""
                                      << "";
        QTest::newRow("not an event") << Text("x") << ""
                                      << "";
    }
    void eventTexts()
    {
        QFETCH(ks::chat::IMessagePtr, message);
        QTEST(GetChatEventText(message, Person), "chat");
        QTEST(GetChannelEventText(message, Person), "channel");
    }
};

} // namespace

// Gives this source its own main(), so it is built as a separate test program. The moc output
// included below belongs to TestPreviews, which is defined here and not in a header.
QTEST_MAIN(TestPreviews)

#include "tst_previews.moc"
