/*
 * Checks what the message list model shows for an open chat: which rows exist and in what order,
 * how they change with arrivals, removals, read marks and reactions, and how message text becomes
 * HTML. Tests of the model write to the fixture's service as Alice or another member, sign Bob in,
 * open a chat and read the rows back through roles. Rows run from newest to oldest, and date items
 * and the unread marker are rows of their own, found by the identifiers "date" and "new". Since
 * changes reach the model through pushes, the tests poll for a result; fixed waits are left for
 * showing that nothing happens. The HTML tests call static functions of the list item and need no
 * chat.
 */
#include <QtTest/QtTest>

#include "kschat/service.h"
#include "kschat/session/session.h"
#include "libks/call/callmessages.h"
#include "messagefixture.h"

using messagetest::MessageFixture;
using Models::MessageListItem;
using Models::MessageListItemPtr;
using Models::MessageListModel;

namespace {

/// Every message of the fixture's chats is read by Bob up to that server id.
void MessagesReadUpTo(MessageFixture &f, const QString &chat, const QString &sid)
{
    // The mark is set at the service, and the tests do this before signing in, so the chat opens
    // with its unread position already decided.
    f.service.ReportSeen(chat, MessageFixture::kBob, sid);
}

// Gives the message object that the client's own conversation holds, not a new one. A null
// conversation gives a null message, so callers can check the result alone.
ks::chat::IMessagePtr MessagesLoaded(
    const ks::chat::IConversationPtr &conversation, const QString &sid)
{
    return conversation ? conversation->FindMessage(sid) : ks::chat::IMessagePtr();
}

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void opensAtNewestWindowWithOneDateItemPerDay();
    void unreadMarkerFollowsFirstUnreadBeyondFiftyRows();
    void arrivalsInsertMessageAndItsDateItem();
    // Supplies the rows for the test of the same name without _data; Qt Test joins the two by
    // name.
    void aBatchOfArrivalsGoesInAsOneInsertion_data();
    void aBatchOfArrivalsGoesInAsOneInsertion();
    void removingLastMessageOfDayTakesItsDateItem();
    void itemOrderIsStrict();
    void ownMessagesAndArrivalsKeepOneRowEach();
    void lookupsIgnoreEmptyIdsAndRowsPastTheEnd();
    void textBecomesEscapedHtmlWithLinksAndMentions();
    void linkTargetsComeFromTheText_data();
    void linkTargetsComeFromTheText();
    void formattingNestsInsideTheAnchor();
    void formattingFollowsTheProfile();
    void featuresOfAnEmptyListChangeNoRows();
    void readMarksAndReactionsReachTheRoles();
    void shownMessagesCountAsSeenOnlyInTheActiveWindow();
    void hostileMessagesStayBounded();
    void hostileReactionsStayBounded();
};

void TestMessages::opensAtNewestWindowWithOneDateItemPerDay()
{
    MessageFixture f;
    // 120 messages, one every 40 minutes: more than three days.
    const QStringList sids = f.AliceWritesMany(MessageFixture::kPrivate, 120, 40 * 60000);
    // With nothing unread, the window size after the rebuild depends on the fixed limit alone, and
    // no "new" row may appear.
    MessagesReadUpTo(f, MessageFixture::kPrivate, sids.last());
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QCOMPARE(f.MessageRows(), 50); // the first page of the service
    QCOMPARE(f.Value(0, MessageListModel::IdentifierRole), sids.last());
    // A further page, then a rebuild: at most 51 message rows from the newest.
    f.model->fetchMore({});
    QVERIFY(QTest::qWaitFor([&] { return !f.model->busy(); }, 5000));
    QCOMPARE(f.MessageRows(), 100);
    f.model->resetConversation();
    QCOMPARE(f.MessageRows(), 51);
    QVERIFY(!f.Identifiers().contains(QStringLiteral("new")));
    // The 51 rows cover 50 steps of 40 minutes, which is 33 hours and 20 minutes, so they touch at
    // least two dates whatever the time of day.
    QSet<QDate> days;
    int dateItems = 0;
    for (int row = 0; row < f.model->rowCount(); ++row) {
        // Date items have no valid time in this role, which is how the loop tells them from
        // messages.
        const QVariant when = f.model->data(f.model->index(row, 0), MessageListModel::DateTimeRole);
        if (when.isValid())
            days.insert(when.toDateTime().date());
        else
            ++dateItems;
    }
    // Equal numbers rule out both a missing date item and a second one for the same day.
    QCOMPARE(dateItems, days.size());
    // Each day's date item follows (is older than) the messages of its day.
    QCOMPARE(
        f.Value(f.model->rowCount() - 1, MessageListModel::IdentifierRole), QStringLiteral("date"));
}

void TestMessages::unreadMarkerFollowsFirstUnreadBeyondFiftyRows()
{
    MessageFixture f;
    const QStringList sids = f.AliceWritesMany(MessageFixture::kPrivate, 120);
    // The 70th newest is the first unread one.
    MessagesReadUpTo(f, MessageFixture::kPrivate, sids.at(119 - 70));
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    // The first page holds 50 messages and the first unread one is the 70th, so a second page has
    // to be loaded before the rebuild can reach it.
    f.model->fetchMore({});
    QVERIFY(QTest::qWaitFor([&] { return !f.model->busy(); }, 5000));
    f.model->resetConversation();
    // The 70 unread messages and one read message before them. An unread position further back
    // widens the window beyond the 51 rows it has when everything is read.
    QCOMPARE(f.MessageRows(), 71);
    // Index 49 was the last one seen, so index 50 is the first unread message, and 50 to 119 are
    // the 70 unread ones.
    const QString firstUnread = sids.at(120 - 70);
    const int row = f.model->getIndexById(firstUnread);
    QVERIFY(row >= 0);
    // With the newest at row 0, the next higher row is the older side: the marker stands between
    // the first unread message and the last read one.
    QCOMPARE(f.Value(row + 1, MessageListModel::IdentifierRole), QStringLiteral("new"));
    QCOMPARE(f.Value(row + 1, MessageListModel::TextRole), QStringLiteral("Новые"));
    // The result is the row of the marker, one past the row of the unread message itself.
    QCOMPARE(f.model->getFirstUnread(), row + 1);
}

void TestMessages::ownMessagesAndArrivalsKeepOneRowEach()
{
    MessageFixture f;
    const QStringList old = f.AliceWritesMany(MessageFixture::kPrivate, 3);
    MessagesReadUpTo(f, MessageFixture::kPrivate, old.last());
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    // Bob's messages get their server ids after their rows exist; Alice's come in between,
    // and read marks then update rows found by id.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(f.model->sendMessage(QStringLiteral("mine %1").arg(i)));
        f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("hers %1").arg(i));
    }
    // Three old messages, three of Bob's and three of Alice's make 9. Both sides are asked,
    // because the model can show Bob's rows before the service has taken his messages.
    const auto settled = [&] {
        return f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob).size() == 9 &&
            f.MessageRows() == 9;
    };
    QVERIFY(QTest::qWaitFor(settled, 5000));
    // Asked of the service because sendMessage() does not return the id that the service gives to
    // an own message.
    const QString newest = f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob)
                               .last()
                               .value("sid")
                               .toString();
    f.service.ReportSeen(MessageFixture::kPrivate, MessageFixture::kAlice, newest);
    // The read mark must not add or remove rows, so there is no change to poll for. The wait gives
    // a wrong row the time to appear.
    QTest::qWait(200);
    QCOMPARE(f.MessageRows(), 9);
    // Every day has the same "date" identifier, so these go first; after that, 9 distinct ids in 9
    // message rows mean that none is doubled and none is missing.
    QStringList ids = f.Identifiers();
    ids.removeAll(QStringLiteral("date"));
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 9);
    for (const QString &sid : old)
        QVERIFY(ids.contains(sid));
}

void TestMessages::arrivalsInsertMessageAndItsDateItem()
{
    MessageFixture f;
    // A distance of 26 hours always falls on an earlier date, even on a day of 25 hours when the
    // clocks change.
    const qint64 yesterday = QDateTime::currentMSecsSinceEpoch() - 26 * 3600000LL;
    const QString old = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("old"), yesterday);
    MessagesReadUpTo(f, MessageFixture::kPrivate, old);
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QCOMPARE(f.Identifiers(), QStringList({ old, QStringLiteral("date") }));

    QSignalSpy inserted(f.model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(f.model.get(), &QAbstractItemModel::dataChanged);
    const QString fresh = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("new day"));
    QVERIFY(QTest::qWaitFor([&] { return f.model->rowCount() == 4; }, 5000));
    // The message and its date item must arrive as rows 0 to 1 of one insertion. With two signals,
    // a view would for a moment see a message without its date.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0);
    QCOMPARE(inserted.at(0).at(2).toInt(), 1);
    QCOMPARE(f.Identifiers(), QStringList({ fresh, "date", old, "date" }));
    QVERIFY(!changed.isEmpty());
    // The range covers the two new rows and row 2, the older message, which now has a new
    // neighbour and may start or end a group differently.
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.last().at(1).toModelIndex().row(), 2);
    // Only the grouping of the rows beside it changes.
    QCOMPARE(changed.last().at(2).value<QList<int>>(),
        QList<int>({ MessageListModel::FirstRole, MessageListModel::LastRole }));

    // The same message again (an update of it) keeps its one row.
    const auto conversation = f.Conversation(MessageFixture::kPrivate);
    // Invoked by name through the meta-object system, so the argument types have to match the
    // declared signature as written.
    QMetaObject::invokeMethod(conversation.data(), "messageUpdatedWithSource", Q_ARG(int, 0),
        Q_ARG(ks::chat::IMessagePtr, MessagesLoaded(conversation, fresh)), Q_ARG(bool, false));
    QCOMPARE(f.model->rowCount(), 4);
}

void TestMessages::aBatchOfArrivalsGoesInAsOneInsertion_data()
{
    // Times in minutes from noon two days ago: away from midnight whenever the test runs.
    QTest::addColumn<QList<int>>("batch"); // in the order written
    // The number of rowsInserted signals expected for the whole batch, not the number of rows.
    QTest::addColumn<int>("insertions");
    QTest::addColumn<QStringList>("rows"); // newest first
    // All three fall on the day of "first", so they share its date item and make one block of
    // three rows above it.
    QTest::newRow("on top") << QList<int> { 1, 2, 3 } << 1
                            << QStringList { "b3", "b2", "b1", "first", "date", "old", "date" };
    // 1440 minutes after the base is noon of the next day. The block of new rows therefore ends
    // with a date item of its own, directly above "first".
    QTest::newRow("on top, a new day") << QList<int> { 1440,
        1441 } << 1 << QStringList { "b2", "b1", "date", "first", "date", "old", "date" };
    // The block holds b2, its date item and b1. It is still one insertion, because these three
    // rows lie next to each other although they belong to two days.
    QTest::newRow("over two days") << QList<int> { 1,
        1440 } << 1 << QStringList { "b2", "date", "b1", "first", "date", "old", "date" };
    // b2 is one minute older than "old", at -1440, so it goes between that message and their
    // common date item. The rows b3 and b1 go on top, which makes two separate places and two
    // insertions.
    QTest::newRow("also among older rows") << QList<int> { 1, -1441,
        2 } << 2 << QStringList { "b3", "b1", "first", "date", "old", "b2", "date" };
}

void TestMessages::aBatchOfArrivalsGoesInAsOneInsertion()
{
    QFETCH(QList<int>, batch);
    QFETCH(int, insertions);
    QFETCH(QStringList, rows);
    MessageFixture f;
    const qint64 base =
        QDateTime(QDate::currentDate().addDays(-2), QTime(12, 0)).toMSecsSinceEpoch();
    // For example, -1440 gives 86,400,000 ms before the base, noon three days ago. The widening
    // comes before the multiplication, so larger minute values cannot overflow an int.
    const auto at = [&](int minutes) { return base + qint64(minutes) * 60000; };
    // The service chooses the ids when a message is written, so the expected rows use names, and
    // this map leads from an id back to its name.
    QHash<QString, QString> names { { "date", "date" } };
    const QString old = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("old"), at(-1440));
    names.insert(old, QStringLiteral("old"));
    MessagesReadUpTo(f, MessageFixture::kPrivate, old);
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    // The interface pointer is cast to the concrete session, through which this test sets the
    // arrival interval and reaches the service object.
    auto *session = qobject_cast<ks::chat::session::Session *>(f.session.data());
    QVERIFY(session);
    // The first arrival is taken in at once; those after it wait for the next turn.
    session->SetArrivalInterval(3600 * 1000);
    names.insert(f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("first"), at(0)),
        QStringLiteral("first"));
    QTRY_COMPARE(f.model->rowCount(), 4);

    // Both spies start after "first" is in the list, so they record the batch alone.
    QSignalSpy pushed(session->GetService(), &ks::chat::Service::pushed);
    QSignalSpy inserted(f.model.get(), &QAbstractItemModel::rowsInserted);
    for (int i = 0; i < batch.size(); ++i) {
        const QString name = QStringLiteral("b%1").arg(i + 1);
        names.insert(f.AliceWrites(MessageFixture::kPrivate, name, at(batch.at(i))), name);
    }
    // Other kinds of push can come in between, so only those announcing a new message are counted;
    // the kind is in the JSON of the second argument.
    const auto newMessages = [&] {
        return std::count_if(pushed.cbegin(), pushed.cend(), [](const QList<QVariant> &args) {
            return args.at(1).toJsonObject().value(QStringLiteral("kind")).toString() ==
                QLatin1String("message.new");
        });
    };
    QTRY_COMPARE(newMessages(), batch.size());
    // All messages of the batch have reached the client, yet the rows are unchanged. Without the
    // wait above, this would also pass with nothing received.
    QCOMPARE(f.model->rowCount(), 4);
    // Ends the holding back: the collected arrivals now go to the model together.
    session->SetArrivalInterval(0);
    QTRY_COMPARE(inserted.count(), insertions);
    QStringList shown;
    // An id without a name stays as it is, so an unexpected row is readable in the failure
    // message.
    for (const QString &id : f.Identifiers())
        shown.append(names.value(id, id));
    QCOMPARE(shown, rows);
}

void TestMessages::removingLastMessageOfDayTakesItsDateItem()
{
    MessageFixture f;
    const qint64 yesterday = QDateTime::currentMSecsSinceEpoch() - 26 * 3600000LL;
    const QString old = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("old"), yesterday);
    const QString fresh = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("today"));
    MessagesReadUpTo(f, MessageFixture::kPrivate, fresh);
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QCOMPARE(f.model->rowCount(), 4);
    const auto conversation = f.Conversation(MessageFixture::kPrivate);
    QSignalSpy removed(f.model.get(), &QAbstractItemModel::rowsRemoved);
    // The rows are checked directly afterwards without waiting, so the model must follow a local
    // removal within this call.
    conversation->RemoveLocalMessages({ MessagesLoaded(conversation, fresh) });
    QCOMPARE(removed.count(), 1);
    // Last row minus first row is 1, so two rows went in one removal: the message and the date
    // item that no longer has a message.
    QCOMPARE(removed.at(0).at(2).toInt() - removed.at(0).at(1).toInt(), 1);
    QCOMPARE(f.Identifiers(), QStringList({ old, "date" }));
}

void TestMessages::itemOrderIsStrict()
{
    MessageFixture f;
    const qint64 now = QDateTime::currentMSecsSinceEpoch() - 60000;
    const QString a = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("a"), now - 1000);
    const QString b = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("b"), now);
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    const auto conversation = f.Conversation(MessageFixture::kPrivate);
    // The constructor arguments decide the kind of item: a message without a date is a message
    // row, a date without a message is a date item, and both together make the unread marker.
    const auto older =
        MessageListItemPtr::create(MessagesLoaded(conversation, a), QDate(), nullptr);
    const auto newer =
        MessageListItemPtr::create(MessagesLoaded(conversation, b), QDate(), nullptr);
    const QDate day = ks::gui::history::GetMessageDateTime(older->Message()).date();
    const auto date = MessageListItemPtr::create(ks::chat::IMessagePtr(), day, nullptr);
    const auto marker = MessageListItemPtr::create(older->Message(), day, nullptr);
    // Listed in the order the rows should have, so the position in this list is the expected rank.
    const QList<MessageListItemPtr> items { newer, older, marker, date };
    // An item must not come before itself. Sorting and binary search rely on such a strict order,
    // and their behaviour is undefined without it.
    for (const auto &item : items)
        QVERIFY(!MessageListModel::ItemComesBefore(item, item));
    // Each pair in the expected order, and never both ways.
    for (int i = 0; i < items.size(); ++i) {
        // Starting at i + 1 gives the 6 pairs of 4 items once each, and both directions are
        // checked inside.
        for (int j = i + 1; j < items.size(); ++j) {
            QVERIFY2(MessageListModel::ItemComesBefore(items.at(i), items.at(j)),
                qPrintable(QStringLiteral("%1 before %2").arg(i).arg(j)));
            QVERIFY(!MessageListModel::ItemComesBefore(items.at(j), items.at(i)));
        }
    }
}

void TestMessages::lookupsIgnoreEmptyIdsAndRowsPastTheEnd()
{
    MessageFixture f;
    const QString sid = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("only"));
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    // Two empty ids must match nothing, since a message without one of its ids would otherwise be
    // taken for the one searched. The next line shows that one given id is enough.
    QVERIFY(!f.model->FindMessageByIds(QString(), QString()));
    QVERIFY(f.model->FindMessageByIds(sid, QString()));
    QCOMPARE(f.model->getIndexById(QString()), -1);
    QCOMPARE(f.model->IndexOfItem(nullptr), -1);
    // The model is a valid object but not one of its own items, so the search has to end without a
    // match.
    QCOMPARE(f.model->IndexOfItem(f.model.get()), -1);
    // One past the last row, the position a view may still ask for just after a removal.
    QVERIFY(!f.model->data(f.model->index(f.model->rowCount(), 0), 0).isValid());
    QVERIFY(!f.model->data(QModelIndex(), 0).isValid());
    // Another object for the same message finds the row.
    const auto copy = ks::chat::CreateMessageFromJson(
        f.Conversation(MessageFixture::kPrivate)->FindMessage(sid)->GetJson());
    QCOMPARE(f.model->IndexOfMessage(copy), 0);
}

void TestMessages::linkTargetsComeFromTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target"); // empty: no link

    QTest::newRow("https") << "see https://example.org/a?b=1"
                           << "https://example.org/a?b=1";
    // Without a scheme in the text, a web address gets http.
    QTest::newRow("www") << "www.x.ru"
                         << "http://www.x.ru";
    QTest::newRow("host, port and path") << "x.ru:8080/a"
                                         << "http://x.ru:8080/a";
    // A host name that begins with "ftp." gets the ftp scheme instead of http.
    QTest::newRow("ftp host") << "ftp.x.ru/a"
                              << "ftp://ftp.x.ru/a";
    QTest::newRow("mailto") << "mailto:bob@x.ru"
                            << "mailto:bob@x.ru";
    // Keeps its own scheme, not a web address with the scheme as a user name.
    QTest::newRow("sip with port") << "sip:bob@x.ru:5060"
                                   << "sip:bob@x.ru:5060";
    // Neither text may become a link, although "notes.txt" has the dotted shape of a host name.
    QTest::newRow("file path") << "/home/bob/notes.txt" << QString();
    QTest::newRow("relative file name") << "notes.txt" << QString();
}

void TestMessages::linkTargetsComeFromTheText()
{
    QFETCH(QString, text);
    QFETCH(QString, target);
    // A file of the link's name in the working folder changes nothing.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString previous = QDir::currentPath();
    // The working folder belongs to the whole process, so a change left behind would reach the
    // tests that run later.
    QVERIFY(QDir::setCurrent(folder.path()));
    // Runs on every way out, including a failed QVERIFY, which returns early. It is declared after
    // the folder and so runs before the folder is deleted, when the process has already left it.
    const auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    for (const QString &name : { text, QStringLiteral("x.ru:8080"), QStringLiteral("www.x.ru") }) {
        QFile file(name);
        // Names with a slash would need subfolders and are not created. For "x.ru:8080/a", the
        // separate entry "x.ru:8080" stands in with its host part.
        if (!name.contains(QLatin1Char('/')))
            QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString html = MessageListItem::MessageTextToHtml(text, {}, {}, QColor(Qt::blue));
    if (target.isEmpty()) {
        QVERIFY2(!html.contains(QStringLiteral("<a ")), qPrintable(html));
        QVERIFY(!html.contains(QStringLiteral("file:")));
    } else {
        // The closing quote is part of the search, so the target has to match to its end and not
        // just at its beginning.
        QVERIFY2(html.contains(QStringLiteral("href=\"%1\"").arg(target)), qPrintable(html));
    }
}

void TestMessages::formattingNestsInsideTheAnchor()
{
    // In this text of 12 characters, bold covers everything, strikethrough the "x" and the dot at
    // 3 and 4, and italic the "x" alone. The link covers 3 to 6, so its formats change twice and
    // it falls into three runs: "x", "." and "ru".
    const QList<ks::chat::TextAttribute> attributes {
        { ks::chat::TextAttributeType::Bold, 0, 12 },
        { ks::chat::TextAttributeType::Strikethrough, 3, 2 },
        { ks::chat::TextAttributeType::Italic, 3, 1 },
    };
    // Each run of one format is its own anchor, its tags inside.
    const QString anchor =
        QStringLiteral("<a href=\"http://x.ru\" style=\"color:#ff0000; text-decoration:none\">");
    // The tags nest as strikethrough, italic, bold from the outside in, although bold is given
    // first. Special characters are escaped within each run, and the line break becomes a br tag.
    QCOMPARE(MessageListItem::MessageTextToHtml(
                 QStringLiteral("a& x.ru \"b\"\n"), {}, attributes, QColor(Qt::red)),
        QStringLiteral("<b>a&amp; </b>") + anchor + QStringLiteral("<s><i><b>x</b></i></s></a>") +
            anchor + QStringLiteral("<s><b>.</b></s></a>") + anchor +
            QStringLiteral("<b>ru</b></a><b> &quot;b&quot;<br></b>"));
}

void TestMessages::textBecomesEscapedHtmlWithLinksAndMentions()
{
    const QColor anchor(Qt::blue);
    const QString text = QStringLiteral("<b>hi</b> @Alice see https://example.org/a?b=1");
    // "<b>hi</b>" and a space take positions 0 to 9, so "@Alice" starts at 10 and is 6 long. The
    // second mention starts at 500, far beyond the 46 characters, and must be dropped.
    const QList<ks::chat::MentionPayload> mentions { { QStringLiteral("u-alice"), 10, 6 },
        { QStringLiteral("u-far"), 500, 3 } };
    const QString html = MessageListItem::MessageTextToHtml(text, mentions, {}, anchor);
    // Tags typed by the writer have to appear as text, not act as markup.
    QVERIFY2(!html.contains(QStringLiteral("<b>hi")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("&lt;b&gt;hi&lt;/b&gt;")));
    QVERIFY(html.contains(QStringLiteral("href=\"mention://u-alice\"")));
    QVERIFY(!html.contains(QStringLiteral("u-far")));
    QVERIFY(html.contains(QStringLiteral("href=\"https://example.org/a?b=1\"")));
    QVERIFY(html.contains(anchor.name()));
    // A mention past the end is cut at the end.
    const QString cut = MessageListItem::MessageTextToHtml(
        QStringLiteral("@Al"), { { QStringLiteral("u-alice"), 0, 10 } }, {}, anchor);
    QVERIFY(cut.contains(QStringLiteral(">@Al</a>")));
    // Formatting only from the attributes given.
    const QList<ks::chat::TextAttribute> bold { { ks::chat::TextAttributeType::Bold, 0, 2 } };
    QVERIFY(MessageListItem::MessageTextToHtml(QStringLiteral("ab c"), {}, bold, anchor)
                .startsWith(QStringLiteral("<b>ab</b>")));
}

void TestMessages::formattingFollowsTheProfile()
{
    MessageFixture f;
    QJsonObject message { { QStringLiteral("text"), QStringLiteral("bold text") },
        { QStringLiteral("attributes"),
            QJsonArray { QJsonObject { { QStringLiteral("type"), QStringLiteral("bold") },
                { QStringLiteral("position"), 0 }, { QStringLiteral("length"), 4 } } } } };
    f.service.PostMessage(MessageFixture::kPrivate, MessageFixture::kAlice, message);
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    // The message carries its bold attribute from the start, but the text stays plain as long as
    // the profile does not allow formatting.
    QVERIFY(!f.Value(0, MessageListModel::TextRole).contains(QStringLiteral("<b>")));
    // The rows already exist when the profile changes, so the model has to announce them as
    // changed for a view to draw them again.
    QSignalSpy changed(f.model.get(), &QAbstractItemModel::dataChanged);
    f.service.SetFeatures(MessageFixture::kBob, { { 13, true } });
    QVERIFY(QTest::qWaitFor([&] { return f.model->allowTextFormatting(); }, 5000));
    QVERIFY(f.Value(0, MessageListModel::TextRole).contains(QStringLiteral("<b>bold</b>")));
    QVERIFY(!changed.isEmpty());
    f.service.SetFeatures(MessageFixture::kBob, { { 6, true } });
    // A reported map without the feature turns it off.
    QVERIFY(QTest::qWaitFor([&] { return !f.model->allowTextFormatting(); }, 5000));
}

// A profile with reactions reaches a model with no rows yet: there is nothing to redraw.
void TestMessages::featuresOfAnEmptyListChangeNoRows()
{
    MessageFixture f;
    f.service.SetFeatures(MessageFixture::kBob, { { 6, true } });
    // Turns a matching warning into a test failure. It must be in place before the sign-in,
    // because the profile can reach the model during it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("index not valid")));
    QVERIFY(f.SignIn());
    QVERIFY(QTest::qWaitFor([&] { return f.model->allowReactions(); }, 5000));
    QCOMPARE(f.model->rowCount(), 0);
}

void TestMessages::readMarksAndReactionsReachTheRoles()
{
    MessageFixture f;
    f.service.SetFeatures(MessageFixture::kBob, { { 6, true } });
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kTeam));
    QVERIFY(f.model->sendMessage(QStringLiteral("hello team")));
    // The row appears before the service has confirmed the message. A non-empty highest id shows
    // that the own message now has the server id that the read mark and the reaction refer to.
    QVERIFY(QTest::qWaitFor(
        [&] { return !f.model->getMaxSid().isEmpty() && f.MessageRows() == 1; }, 5000));
    const QString sid = f.model->getMaxSid();
    const int row = f.model->getIndexById(sid);
    QCOMPARE(f.model->data(f.model->index(row, 0), MessageListModel::StatusRole).toInt(),
        int(MessageListModel::Sent));
    f.service.ReportSeen(MessageFixture::kTeam, MessageFixture::kAlice, sid);
    QVERIFY(QTest::qWaitFor(
        [&] {
            // The row is looked up by id on each attempt, so the check does not depend on where
            // the message stands at that moment.
            return f.model
                       ->data(f.model->index(f.model->getIndexById(sid), 0),
                           MessageListModel::MarkReadMembersRole)
                       .toList()
                       .size() == 1;
        },
        5000));
    const QVariantMap member = f.model
                                   ->data(f.model->index(f.model->getIndexById(sid), 0),
                                       MessageListModel::MarkReadMembersRole)
                                   .toList()
                                   .first()
                                   .toMap();
    QCOMPARE(member.value(QStringLiteral("account")).toString(), MessageFixture::kAlice);

    // The same call adds and removes: a reaction that Bob already has is taken back when he sends
    // the same emoji again.
    f.model->sendReaction(sid, row, QStringLiteral("👍"));
    QVERIFY(QTest::qWaitFor(
        [&] {
            return f.model
                       ->data(f.model->index(f.model->getIndexById(sid), 0),
                           MessageListModel::ReactionsRole)
                       .toList()
                       .size() == 1;
        },
        5000));
    const QVariantMap reaction =
        f.model->data(
                   f.model->index(f.model->getIndexById(sid), 0), MessageListModel::ReactionsRole)
            .toList()
            .first()
            .toMap();
    QCOMPARE(reaction.value(QStringLiteral("emoji")).toString(), QStringLiteral("👍"));
    // The count and the "mine" flag come back from the service's answer, and the flag marks the
    // one reaction as Bob's own.
    QCOMPARE(reaction.value(QStringLiteral("count")).toInt(), 1);
    QVERIFY(reaction.value(QStringLiteral("mine")).toBool());
    // The second tap takes the reaction back.
    f.model->sendReaction(sid, row, QStringLiteral("👍"));
    QVERIFY(QTest::qWaitFor(
        [&] {
            return f.model
                ->data(
                    f.model->index(f.model->getIndexById(sid), 0), MessageListModel::ReactionsRole)
                .toList()
                .isEmpty();
        },
        5000));
}

void TestMessages::shownMessagesCountAsSeenOnlyInTheActiveWindow()
{
    MessageFixture f;
    // Read marks go up to a message, so the older one is tested first; marking the newer one first
    // would cover both.
    const QString early = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("early"));
    const QString late = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("late"));
    QVERIFY(f.SignIn());
    bool active = false;
    Models::MessageListEnvironment environment;
    environment.session = [&f] { return f.session; };
    // The flag is captured by reference, so setting it later changes the answer the model gets at
    // its next question.
    environment.windowActive = [&active] { return active; };
    f.model->setEnvironment(environment);
    QVERIFY(f.Open(MessageFixture::kPrivate));
    const auto conversation = f.Conversation(MessageFixture::kPrivate);
    const auto first = MessagesLoaded(conversation, early);
    const auto second = MessagesLoaded(conversation, late);
    QVERIFY(first && second);
    QVERIFY(!ks::gui::history::IsSeen(first) && !ks::gui::history::IsSeen(second));

    // On screen in a window in the background: not seen, until the window is activated.
    f.model->updateMessageVisibility(early, f.model->getIndexById(early), true);
    QTest::qWait(1300);
    QVERIFY(!ks::gui::history::IsSeen(first));
    active = true;
    // Changing the flag sends no signal. The model has to be told to ask again, and it must then
    // count what has been on screen all along.
    f.model->windowStateChanged();
    QTRY_VERIFY_WITH_TIMEOUT(ks::gui::history::IsSeen(first), 30000);

    // A glimpse (hidden again before it settled on screen) is not a read; a message that
    // stays on screen is.
    f.model->updateMessageVisibility(late, f.model->getIndexById(late), true);
    f.model->updateMessageVisibility(late, f.model->getIndexById(late), false);
    QTest::qWait(1000);
    // The window is active by now, so only the short time on screen keeps this message unread. It
    // also shows that reading the older message did not mark the newer one.
    QVERIFY(!ks::gui::history::IsSeen(second));
    f.model->updateMessageVisibility(late, f.model->getIndexById(late), true);
    QTRY_VERIFY_WITH_TIMEOUT(ks::gui::history::IsSeen(second), 30000);
}

// What a peer sends can be any size: what the rows hold stays within what anyone may send.
void TestMessages::hostileMessagesStayBounded()
{
    MessageFixture f;
    // Plain letters contain nothing to escape or to link, so the HTML can be compared directly
    // with the start of the text.
    const QString huge(3 * 1024 * 1024, QLatin1Char('x'));
    const QString bigSid = f.AliceWrites(MessageFixture::kPrivate, huge);
    // 60,000 one-letter mentions, each of another account.
    const int mentionCount = 60000;
    QJsonArray mentions;
    for (int i = 0; i < mentionCount; ++i)
        mentions.append(QJsonObject { { QStringLiteral("account"), QStringLiteral("u%1").arg(i) },
            { QStringLiteral("position"), i }, { QStringLiteral("length"), 1 } });
    // Each character of the text is one mention, so the row has to build 60,000 separate anchors.
    const QString mentionSid =
        f.service.PostMessage(MessageFixture::kPrivate, MessageFixture::kAlice,
            QJsonObject { { QStringLiteral("text"), QString(mentionCount, QLatin1Char('@')) },
                { QStringLiteral("mentions"), mentions } });
    // The values rise from 0 to 0.99 and start again every 100 entries.
    QJsonArray waveform;
    for (int i = 0; i < 300000; ++i)
        waveform.append((i % 100) / 100.0);
    const QString voiceSid = f.service.PostMessage(MessageFixture::kPrivate, MessageFixture::kAlice,
        QJsonObject { { QStringLiteral("type"), 10 },
            { QStringLiteral("payload"),
                QJsonObject { { QStringLiteral("fileId"), 78 },
                    { QStringLiteral("name"), QStringLiteral("v.m4a") },
                    { QStringLiteral("size"), 4096 },
                    { QStringLiteral("mime"), QStringLiteral("audio/mp4") },
                    { QStringLiteral("duration"), 3000 },
                    { QStringLiteral("waveform"), waveform } } } });
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    const auto row = [&f](const QString &sid) { return f.model->getIndexById(sid); };
    QVERIFY(row(bigSid) >= 0 && row(mentionSid) >= 0 && row(voiceSid) >= 0);

    QCOMPARE(f.Value(row(bigSid), MessageListModel::TextRole),
        huge.left(MessageListItem::kMaxTextLength));
    // No mention may get lost here: this text is within the length limit, so the bound must not be
    // kept by dropping anchors.
    QCOMPARE(f.Value(row(mentionSid), MessageListModel::TextRole)
                 .count(QStringLiteral("href=\"mention://u")),
        mentionCount);
    const QVariantList bars =
        f.model->data(f.model->index(row(voiceSid), 0), MessageListModel::VoiceWaveformRole)
            .toList();
    QCOMPARE(bars.size(), MessageListItem::kWaveformBars);
    // 0.99 is the peak of a cycle of 100 values, whose average is about 0.5. A bar therefore shows
    // the loudest value of its stretch, not the mean.
    QCOMPARE(bars.first().toDouble(), 0.99);
    // A text cut at the cap never keeps half of a surrogate pair.
    const QString emoji = QString(MessageListItem::kMaxTextLength - 1, QLatin1Char('a')) +
        QString::fromUtf8("\xf0\x9f\x98\x80");
    // The last character takes two UTF-16 units, so the text is one unit over the limit. Cutting
    // exactly at the limit would split the pair, so the whole character goes and limit - 1 units
    // remain.
    QCOMPARE(MessageListItem::CapText(emoji).size(), MessageListItem::kMaxTextLength - 1);
}

// A peer reacts with any short text and a server sends any number of reactions: a row shows
// the catalogue's emoji only, and a message keeps no more of them than it can show.
void TestMessages::hostileReactionsStayBounded()
{
    MessageFixture f;
    f.service.SetFeatures(MessageFixture::kBob, { { 6, true } });
    const QString sid = f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("react"));
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    // A change push carries the whole message, so the test takes the service's own JSON for it and
    // replaces just the reactions.
    QJsonObject message;
    for (const QJsonObject &m :
        f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob))
        if (m.value(QStringLiteral("sid")).toString() == sid)
            message = m;
    QVERIFY(!message.isEmpty());

    const auto reaction = [](const QString &emoji, int count) {
        return QJsonObject { { QStringLiteral("emoji"), emoji },
            { QStringLiteral("count"), count } };
    };
    QJsonArray accounts;
    for (int i = 0; i < 5000; ++i)
        accounts.append(QStringLiteral("u%1").arg(i));
    QJsonObject thumbsUp = reaction(QStringLiteral("👍"), 100000);
    thumbsUp.insert(QStringLiteral("accounts"), accounts);
    // The thumbs-up comes early and with a high count, so it stays among the reactions kept. The
    // others test what may be shown: markup, plain letters, an emoji with 40 letters behind it,
    // and a repeated emoji.
    QJsonArray reactions { reaction(QStringLiteral("<img src=x>"), 200000),
        reaction(QStringLiteral("abc"), 200000), thumbsUp,
        reaction(QStringLiteral("😂") + QString(40, QLatin1Char('x')), 200000),
        reaction(QStringLiteral("👍"), 300000) };
    // These 20,000 fillers have counts from 1 to 7 and exist to push the message far over its
    // limit.
    for (int i = 0; i < 20000; ++i)
        reactions.append(reaction(QStringLiteral("r%1").arg(i), 1 + i % 7));
    message.insert(QStringLiteral("reactions"), reactions);
    // Sent straight to Bob's client, so the oversized list does not have to pass through a regular
    // reaction request first.
    f.service.GetService()->Push(MessageFixture::kBob,
        QJsonObject { { QStringLiteral("kind"), QStringLiteral("message.changed") },
            { QStringLiteral("chat"), MessageFixture::kPrivate },
            { QStringLiteral("message"), message } });

    // The message is looked up anew each time, and a message that is not found counts as having no
    // reactions, so the wait below goes on.
    const auto kept = [&] {
        const auto found = f.Conversation(MessageFixture::kPrivate)->FindMessage(sid);
        return found ? found->GetReactions() : QList<ks::chat::Reaction>();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!kept().isEmpty(), 10000);
    // More than 20,000 were sent, so the limit must be reached exactly, not merely respected.
    QCOMPARE(kept().size(), ks::chat::kMaxMessageReactions);
    for (const auto &one : kept()) {
        QVERIFY(one.emoji.size() <= ks::chat::kMaxReactionLength);
        QVERIFY(one.accounts.size() <= ks::chat::kMaxReactionAccounts);
    }
    const QModelIndex index = f.model->index(f.model->getIndexById(sid), 0);
    const QVariantList shown = f.model->data(index, MessageListModel::ReactionsRole).toList();
    // The message may keep texts that are no emoji of the catalogue; they are filtered out when
    // the role is read, which leaves one entry.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().toMap().value(QStringLiteral("emoji")).toString(), QStringLiteral("👍"));
    // The first of a repeated emoji counts.
    QCOMPARE(shown.first().toMap().value(QStringLiteral("count")).toInt(), 100000);
    // The details have to use the same filter, or they would list reactions that the row does not
    // show.
    QCOMPARE(f.model->data(index, MessageListModel::ReactionDetailsRole).toMap().keys(),
        QStringList { QStringLiteral("👍") });
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
