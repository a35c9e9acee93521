// The chat tab's search: the message and public-chat sections on their own (late answers,
// repeated finds, the roles), and the four sections together (the pause in typing, the
// order of the sections, which rows each section keeps).

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "chatfixture.h"
#include "models/conversations/chatsearchlistsortfilterproxymodel.h"

using Models::ChatSearchListSortFilterProxyModel;
using Models::ChatSearchModel;
using Models::ConversationSearchModel;
using Models::MessageSearchModel;
using PublicChats = QList<ChatApi::ConversationSearchData>;
using namespace ks::addressbook;

namespace {

/// The chat list as the search sees it: an identifier and a topic per row.
class ChatSearchListStub : public QAbstractListModel
{
public:
    // The rows are fixed here and no row signal is ever sent, so a model reading this list sees
    // the same rows for the whole test.
    explicit ChatSearchListStub(QStringList accounts)
        : m_accounts(std::move(accounts))
    {
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A list row has no children; answering the full count for a valid parent would make the
        // list look like an endless tree.
        return parent.isValid() ? 0 : int(m_accounts.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // An invalid index has row -1, which must not reach at().
        if (!index.isValid())
            return {};
        // These two roles must stay the ones roleNames() names. For "c-team" the identifier is
        // "c-team" and the topic "topic of c-team", so a test can tell which of the two a search
        // row shows.
        if (role == Qt::UserRole)
            return m_accounts.at(index.row());
        if (role == Qt::DisplayRole)
            return QStringLiteral("topic of ") + m_accounts.at(index.row());
        return {};
    }
    QHash<int, QByteArray> roleNames() const override
    {
        return { { Qt::DisplayRole, "topic" }, { Qt::UserRole, "identifier" } };
    }

private:
    QStringList m_accounts;
};

/// The web service's public search, answered by the test.
struct PublicSearchStub
{
    // The returned function captures this, so the stub has to outlive the model that holds it. The
    // tests declare the stub before the model, which destroys it after.
    ConversationSearchModel::Search search()
    {
        return [this](const QString &text) {
            // Recorded at the call, before any reply, so a test can check what was asked while the
            // request is still open.
            asked.append(text);
            // QtPromise runs the resolver while the promise is being constructed, so the entry is
            // already in pending when this returns. The promise itself stays open until answer()
            // settles it.
            return ConversationSearchModel::Reply(
                [this, text](
                    const QtPromise::QPromiseResolve<ChatApi::Payload<PublicChats>> &resolve,
                    const QtPromise::QPromiseReject<ChatApi::Payload<PublicChats>> &) {
                    // The copy of resolve keeps the promise settleable after the resolver has
                    // returned. The reject function is left unused, so this stub can answer late
                    // or not at all, but not with an error.
                    pending.append({ text, [resolve](const PublicChats &chats) {
                                        ChatApi::Payload<PublicChats> payload;
                                        payload.data = chats;
                                        resolve(payload);
                                    } });
                });
        };
    }
    // Settles the requests already made for exactly this text; with none pending it does nothing
    // and the chats are lost. Handlers of a QtPromise run later from the event loop, so callers
    // wait for the rows with QTRY macros.
    void answer(const QString &text, const PublicChats &chats)
    {
        for (const auto &[asked, resolve] : std::as_const(pending)) {
            // This asked is the text of the pending entry and hides the member of the same name.
            if (asked == text)
                resolve(chats);
        }
    }

    QStringList asked;
    // Entries stay after they are answered; settling a promise a second time has no effect.
    QList<std::pair<QString, std::function<void(const PublicChats &)>>> pending;
};

// Leaving out last makes a chat without messages. The json holds only the account and the topic,
// which is what a test can read back through getJson().
ChatApi::ConversationSearchData publicChat(
    const QString &account, const QString &topic, bool channel, const QJsonObject &last = {})
{
    ChatApi::ConversationSearchData chat;
    chat.account = account;
    chat.topic = topic;
    chat.isChannel = channel;
    // Set even for a chat without messages, whose DateRole is still expected to be non-empty.
    chat.created = QDateTime::fromMSecsSinceEpoch(1700000000000);
    chat.lastMessage = last;
    chat.json = QJsonObject { { "account", account }, { "topic", topic } };
    return chat;
}

// Reads one role of each row from top to bottom as text. Booleans therefore compare as "true" and
// "false", numbers as their digits, and a missing value as an empty string.
QStringList chatSearchColumn(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.index(row, 0).data(role).toString());
    return values;
}

/// The names of the people section of a search's rows, in their order.
QStringList peopleFound(const QAbstractItemModel &proxy)
{
    QStringList names;
    for (int row = 0; row < proxy.rowCount(); ++row) {
        const QModelIndex at = proxy.index(row, 0);
        // People are told apart by their section's title, so rows that other sections add or have
        // not yet dropped do not disturb the comparison.
        if (at.data(Models::ChatSearchModel::SectionRole).toString() == QStringLiteral("Контакты"))
            names.append(at.data(Models::ChatSearchModel::TextRole).toString());
    }
    return names;
}

} // namespace

// Holds no state: each test builds the fixture, stub and models it needs on its own stack, so no
// test depends on what another left behind.
class TestChatSearch : public QObject
{
    Q_OBJECT

private slots:
    void messagesFoundOncePerText();
    void publicChatsOnlyFromNewestReply();
    void sectionsInOrderAfterPause();
    void peopleFromPersonalBookToo();
    void renamedPersonMovesToTheNewName();
    // QtTest does not run a slot ending in _data as a test; it calls it to fill the rows for the
    // slot of the same name without the suffix.
    void peopleFollowTheBookBetweenSearches_data();
    void peopleFollowTheBookBetweenSearches();
};

void TestChatSearch::messagesFoundOncePerText()
{
    chattest::ChatFixture chat;
    QVERIFY(chat.loggedIn);
    // One message has the word capitalised and one in lower case, and both must match the
    // lower-case text; the third must not.
    chat.service.PostText("c-team", "u-bob", "Договор подписан");
    chat.service.PostText("c-team", "u-carol", "где договор?");
    chat.service.PostText("c-team", "u-carol", "обед");

    MessageSearchModel model(chat.sources());
    // The tester listens to the model's signals and fails the test when a change breaks the model
    // rules, such as rows that appear without being announced.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setFilter(QStringLiteral("договор"));
    QTRY_COMPARE(model.rowCount(), 2);
    // The store and the service both answer; nothing is listed twice.
    QTest::qWait(200);
    // QTRY_COMPARE stops at the first moment the count is 2, so only this second look, after the
    // wait, would catch a duplicate that arrives late.
    QCOMPARE(model.rowCount(), 2);
    const QModelIndex first = model.index(0, 0);
    QCOMPARE(first.data(MessageSearchModel::AccountRole).toString(), QStringLiteral("c-team"));
    QCOMPARE(first.data(MessageSearchModel::ChatTypeRole).toInt(), 1);
    QVERIFY(!first.data(MessageSearchModel::MessageIdRole).toString().isEmpty());
    // The type is checked as well as the value, because toLongLong() would also convert an int or
    // a string.
    QCOMPARE(first.data(MessageSearchModel::MessageDateRole).typeId(), QMetaType::LongLong);
    QVERIFY(first.data(MessageSearchModel::MessageDateRole).toLongLong() > 0);
    QCOMPARE(first.data(MessageSearchModel::ExtendedTextFilterRole).toString(),
        QStringLiteral("договор"));

    // A new text starts over; the answers to the old one are dropped.
    model.setFilter(QStringLiteral("обед"));
    // No event loop runs since setFilter(), so the old rows must be gone when it returns, not when
    // the first new answer comes.
    QCOMPARE(model.rowCount(), 0);
    QTRY_COMPARE(model.rowCount(), 1);
    // Leaves time for a late answer to the first text, which would add a row to the one expected.
    QTest::qWait(200);
    QCOMPARE(
        chatSearchColumn(model, MessageSearchModel::ExtendedTextRole), QStringList({ "обед" }));

    model.setFilter(QString());
    QCOMPARE(model.rowCount(), 0);
}

void TestChatSearch::publicChatsOnlyFromNewestReply()
{
    PublicSearchStub server;
    ConversationSearchModel model(server.search());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    model.setFilter(QStringLiteral("прод"));
    model.setFilter(QStringLiteral("прод"));
    model.setFilter(QStringLiteral("продажи"));
    // Three calls make two requests: the repeated text asks nothing. They are compared without
    // waiting, as this model asks at once; the pause in typing belongs to the proxy.
    QCOMPARE(server.asked, QStringList({ "прод", "продажи" }));
    // The outdated request is answered while the newer text stands. If its reply were kept,
    // "c-old" would show up among the accounts below.
    server.answer(QStringLiteral("прод"), { publicChat("c-old", "Продукт", false) });
    server.answer(QStringLiteral("продажи"),
        { publicChat("c-sales", "Продажи", true,
              QJsonObject { { "sid", "9" }, { "type", 8 }, { "text", "план" } }),
            publicChat("c-deals", "Сделки продаж", false) });
    QTRY_COMPARE(model.rowCount(), 2);
    QTest::qWait(50);
    QCOMPARE(chatSearchColumn(model, ConversationSearchModel::AccountRole),
        QStringList({ "c-sales", "c-deals" }));

    const QModelIndex channel = model.index(0, 0);
    // The isChannel flag decides the type: 2 for the channel here, 1 for the group below.
    QCOMPARE(channel.data(ConversationSearchModel::ChatTypeRole).toInt(), 2);
    // The channel's message has no sender in its data, and its topic with a colon stands in the
    // sender's place. For the group without messages the same role carries the "no messages" text.
    QCOMPARE(channel.data(ConversationSearchModel::LastMessageFromRole).toString(),
        QStringLiteral("Продажи:"));
    QCOMPARE(channel.data(ConversationSearchModel::IsPublicRole).toBool(), true);
    QCOMPARE(channel.data(ConversationSearchModel::TextFilterRole).toString(),
        QStringLiteral("продажи"));
    const QModelIndex group = model.index(1, 0);
    QCOMPARE(group.data(ConversationSearchModel::ChatTypeRole).toInt(), 1);
    QCOMPARE(group.data(ConversationSearchModel::LastMessageFromRole).toString(),
        QStringLiteral("Нет сообщений"));
    QVERIFY(!group.data(ConversationSearchModel::DateRole).toString().isEmpty());

    // An empty text clears the section and asks nothing.
    model.setFilter(QString());
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(server.asked.size(), 2);
}

void TestChatSearch::sectionsInOrderAfterPause()
{
    chattest::ChatFixture chat;
    QVERIFY(chat.loggedIn);
    chat.service.PostText("c-team", "u-bob", "team lunch at noon");
    PublicSearchStub server;
    ChatSearchListStub list({ QStringLiteral("c-team") });
    ChatSearchListSortFilterProxyModel proxy(chat.sources(), server.search());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The model behind the proxy gets its own tester, so a wrong signal there is caught even if
    // the proxy hides it.
    QAbstractItemModelTester containerTester(
        proxy.searchModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy modelChanged(&proxy, &ChatSearchListSortFilterProxyModel::conversationModelChanged);
    proxy.setConversationModel(&list);
    // Setting the same model again must not announce a change, hence the count of 1.
    proxy.setConversationModel(&list);
    QCOMPARE(modelChanged.count(), 1);

    // Without text: the chats and the people who have no chat here.
    QCOMPARE(chatSearchColumn(proxy, ChatSearchModel::SectionRole),
        QStringList({ "Чаты", "Контакты", "Контакты", "Контакты" }));
    QCOMPARE(chatSearchColumn(proxy, ChatSearchModel::TextRole),
        QStringList({ "topic of c-team", "Bob Baker", "Carol Cole", "Dave Dunn" }));

    // Only the text standing when typing pauses is applied, lower-cased.
    proxy.setFilter(QStringLiteral("Te"));
    proxy.setFilter(QStringLiteral("TEAM"));
    // Checked before the event loop can run a timer. The whole list is compared next, so a request
    // for the earlier "te" would fail the test as well.
    QVERIFY(server.asked.isEmpty());
    QTRY_COMPARE(server.asked, QStringList({ "team" }));
    // The reply holds "c-team", which the chat list already has, and "c-teamsales", which it
    // lacks. Only the second may appear in the company section, while "c-team" stays under the
    // chats and again as the chat of the found message.
    server.answer(QStringLiteral("team"),
        { publicChat("c-team", "Team", false), publicChat("c-teamsales", "Team sales", true) });
    QTRY_COMPARE(chatSearchColumn(proxy, ChatSearchModel::SectionRole),
        QStringList({ "Чаты", "Поиск по компании", "Сообщения" }));

    QCOMPARE(chatSearchColumn(proxy, ChatSearchModel::AccountRole),
        QStringList({ "c-team", "c-teamsales", "c-team" }));
    QCOMPARE(chatSearchColumn(proxy, ChatSearchModel::IsPublicRole),
        QStringList({ "false", "true", "false" }));
    // A chat row is no message: its date reads -1 and its message id is empty, unlike the last
    // row's.
    QCOMPARE(
        chatSearchColumn(proxy, ChatSearchModel::MessageDateRole).first(), QStringLiteral("-1"));
    QVERIFY(chatSearchColumn(proxy, ChatSearchModel::MessageIdRole).first().isEmpty());
    QVERIFY(!chatSearchColumn(proxy, ChatSearchModel::MessageIdRole).last().isEmpty());
    // getJson() takes a row of the proxy. Row 1 is the public chat; the user's own chat at row 0
    // and the row just past the end both give an empty object.
    QCOMPARE(proxy.getJson(1).value("account").toString(), QStringLiteral("c-teamsales"));
    QVERIFY(proxy.getJson(0).isEmpty());
    QVERIFY(proxy.getJson(proxy.rowCount()).isEmpty());

    // A person found by name, not by a chat.
    proxy.setFilter(QStringLiteral("carol"));
    // This request is never answered, so the single row also shows that the public chats found for
    // "team" were dropped with the new text.
    QTRY_COMPARE(chatSearchColumn(proxy, ChatSearchModel::TextRole), QStringList({ "Carol Cole" }));
}

// The search offers the personal contacts beside the employees when the client gives both.
void TestChatSearch::peopleFromPersonalBookToo()
{
    chattest::ChatFixture chat;
    QVERIFY(chat.loggedIn);
    IContactList everyone = chat.book->GetContacts();
    everyone.append(chattest::chatColleague(QString(), QStringLiteral("Paula Price"), Personal));
    const auto both = QSharedPointer<abtest::FakeBook>::create(everyone);
    Models::ChatModelSources sources = chat.sources();
    // Capturing the shared pointer by value keeps the combined book alive as long as the function
    // exists.
    sources.contacts = [both] { return both.staticCast<IAddressBook>(); };
    PublicSearchStub server;
    ChatSearchListStub list({ QStringLiteral("c-team") });
    ChatSearchListSortFilterProxyModel proxy(sources, server.search());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.setConversationModel(&list);
    proxy.setFilter(QStringLiteral("paula"));
    QTRY_COMPARE(
        chatSearchColumn(proxy, ChatSearchModel::TextRole), QStringList({ "Paula Price" }));
    // A second search, for an employee, shows that the personal contact was added to the others
    // and did not replace them.
    proxy.setFilter(QStringLiteral("carol"));
    QTRY_COMPARE(chatSearchColumn(proxy, ChatSearchModel::TextRole), QStringList({ "Carol Cole" }));
}

// People are ordered by name; a rename while the results show moves the person.
void TestChatSearch::renamedPersonMovesToTheNewName()
{
    chattest::ChatFixture chat;
    QVERIFY(chat.loggedIn);
    PublicSearchStub server;
    ChatSearchListSortFilterProxyModel proxy(chat.sources(), server.search());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // No chat list has been set, so the people are the only rows.
    QCOMPARE(chatSearchColumn(proxy, ChatSearchModel::TextRole),
        QStringList({ "Bob Baker", "Carol Cole", "Dave Dunn" }));
    const IContactPtr bob = chat.book->GetContacts().first();
    // Guards the assumption that the first contact is Bob, on which the expected orders below
    // rest.
    QCOMPARE(bob->GetName(), QStringLiteral("Bob Baker"));
    bob.staticCast<Contact>()->SetName(QStringLiteral("Zoe Baker"));
    emit chat.book->contactUpdated(bob);
    // Compared without waiting: the row has to move while contactUpdated is being handled.
    QCOMPARE(chatSearchColumn(proxy, ChatSearchModel::TextRole),
        QStringList({ "Carol Cole", "Dave Dunn", "Zoe Baker" }));
    // A search orders the people it finds by their names of the moment.
    bob.staticCast<Contact>()->SetName(QStringLiteral("Abe Baker"));
    // The book does not announce this second rename. The letter "a" matches all three people under
    // either name, so only the order tells: a remembered "Zoe Baker" would come last instead of
    // "Abe Baker" first.
    proxy.setFilter(QStringLiteral("a"));
    const auto people = [&proxy] { return peopleFound(proxy); };
    QTRY_COMPARE(people(), QStringList({ "Abe Baker", "Carol Cole", "Dave Dunn" }));
}

// People read by one search are kept for the next; a change the book announces still shows,
// also after a section before the people grows.
void TestChatSearch::peopleFollowTheBookBetweenSearches_data()
{
    // The change column picks the branch of the test that alters the book, text is the search made
    // afterwards, and people are the names it must find.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("people");
    QTest::newRow("added") << "add"
                           << "eve" << QStringList({ "Erin Eve" });
    // "a" would match "Bob Baker" too, so his absence proves the removal.
    QTest::newRow("removed") << "remove"
                             << "a" << QStringList({ "Carol Cole", "Dave Dunn" });
    // "designer" is in nobody's name: Dave can be found only by the title he is given during the
    // test.
    QTest::newRow("new job title") << "title"
                                   << "designer" << QStringList({ "Dave Dunn" });
    // "Bob Baker" has no "d", so Ada appears only if the new name is the one searched.
    QTest::newRow("renamed") << "rename"
                             << "d" << QStringList({ "Ada Baker", "Dave Dunn" });
}

void TestChatSearch::peopleFollowTheBookBetweenSearches()
{
    QFETCH(QString, change);
    QFETCH(QString, text);
    QFETCH(QStringList, people);
    chattest::ChatFixture chat;
    QVERIFY(chat.loggedIn);
    PublicSearchStub server;
    ChatSearchListSortFilterProxyModel proxy(chat.sources(), server.search());
    // Even with no pause the search is awaited with QTRY, since a timer of 0 still needs the event
    // loop.
    proxy.setDebounceInterval(0);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto found = [&proxy] { return peopleFound(proxy); };
    // "e" matches all three names, so everyone has been read once before the book changes.
    proxy.setFilter(QStringLiteral("e"));
    QTRY_COMPARE(found(), QStringList({ "Bob Baker", "Carol Cole", "Dave Dunn" }));

    // The shared pointers keep both contacts valid after they leave the book; contactRemoved still
    // passes Bob on.
    const IContactPtr bob = chat.book->GetContacts().first();
    const IContactPtr dave = chat.book->GetContacts().last();
    if (change == QLatin1String("add")) {
        const IContactPtr erin = chattest::chatColleague("u-erin", "Erin Eve");
        // In each branch the data changes first and the signal follows, so a listener that reads
        // the book on the signal finds the new state.
        chat.book->AddContact(erin);
        emit chat.book->contactAdded(erin);
    } else if (change == QLatin1String("remove")) {
        chat.book->RemoveContact(bob);
        emit chat.book->contactRemoved(bob);
    } else if (change == QLatin1String("title")) {
        dave->SetJobTitle(QStringLiteral("Designer"));
        emit chat.book->contactUpdated(dave);
    } else {
        bob.staticCast<Contact>()->SetName(QStringLiteral("Ada Baker"));
        emit chat.book->contactUpdated(bob);
    }
    proxy.setFilter(text);
    QTRY_COMPARE(found(), people);
    // The company's chats come in above the people.
    QTRY_VERIFY(server.asked.contains(text));
    server.answer(text, { publicChat("c-found", "Found", false) });
    QTRY_VERIFY(chatSearchColumn(proxy, ChatSearchModel::SectionRole)
                    .contains(QStringLiteral("Поиск по компании")));
    // The new section pushes the people to higher row numbers; the same names in the same order
    // must still be found there.
    QCOMPARE(found(), people);
}

// Runs the tests under a QCoreApplication, which gives timers and promises their event loop
// without needing a display. The moc output is included below because the Q_OBJECT class is
// declared in a source file.
QTEST_GUILESS_MAIN(TestChatSearch)
#include "tst_chatsearch.moc"
