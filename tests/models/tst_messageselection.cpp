/*
 * Drives the message list model against the fixture's service, with Bob as the signed-in user, and
 * checks selection, deletion, forwarding, copying and pinning. A test puts messages into the
 * service, signs in, opens the conversation and waits for the rows before it touches the
 * selection, because rows are looked up by sid and exist only once loaded. Effects inside the
 * model are checked directly after the call, while those that need the service's answer are polled
 * for up to five seconds. Signal spies are set up after loading, so that they count only what the
 * tested call announces.
 */
#include <QtTest/QtTest>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include "kschat/messageextras.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "messagefixture.h"

using messagetest::MessageFixture;
using Models::MessageListModel;

namespace {

// Loading is asynchronous, so this polls until getIndexById gives a row for each sid, and returns
// false if one is still absent after five seconds.
bool SelectionShown(MessageFixture &f, const QStringList &sids)
{
    return QTest::qWaitFor(
        [&] {
            return std::all_of(sids.cbegin(), sids.cend(),
                [&](const QString &sid) { return f.model->getIndexById(sid) >= 0; });
        },
        5000);
}

// Goes through data() with the role, as a view would, so it also covers what the list displays and
// not just the model's own record. The sid must already have a row.
bool SelectionRowSelected(MessageFixture &f, const QString &sid)
{
    return f.model
        ->data(f.model->index(f.model->getIndexById(sid), 0), MessageListModel::SelectedRole)
        .toBool();
}

} // namespace

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once per row
// it added, so the two names must stay in step.
class TestMessageSelection : public QObject
{
    Q_OBJECT

private slots:
    void selectingAnnouncesTheRowAndSkipsDeletedMessages();
    void clearingAnnouncesOneRangeOrOnlyTheMode();
    void deleteForEverybodyOnlyForOwnMessagesOfTwoDays_data();
    void deleteForEverybodyOnlyForOwnMessagesOfTwoDays();
    void forwardIsNotOfferedForAPoll();
    void deletionsGoOneAtATimeAndEachOutcomeTakesItsOwn();
    void copyWritesOneTextOrDatedBlocksNewestFirst();
    void pinningTogglesAndUnpinAllTakesEveryPinnedRow();
    void pinIsOfferedToWhoMayPinAndARefusalIsShown_data();
    void pinIsOfferedToWhoMayPinAndARefusalIsShown();
};

void TestMessageSelection::selectingAnnouncesTheRowAndSkipsDeletedMessages()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    const QString text =
        f.Writes(MessageFixture::kPrivate, MessageFixture::kAlice, QStringLiteral("hi"), 3);
    // A message its sender took back for everybody.
    const QString gone = f.service.PostMessage(
        MessageFixture::kPrivate, MessageFixture::kAlice, QJsonObject { { "type", 13 } });
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QVERIFY(SelectionShown(f, { text, gone }));
    QCOMPARE(f.Kind(f.model->getIndexById(gone)), Models::MessageKind::Deleted);

    QSignalSpy changed(f.model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy counts(f.model.get(), &MessageListModel::countOfSelectedMessagesChanged);
    QSignalSpy modes(f.model.get(), &MessageListModel::selectionModeChanged);
    // Does two things at once: switches the selection mode on and selects the given row, hence one
    // mode signal and one dataChanged below.
    f.model->activateSelection(text, f.model->getIndexById(text));
    QCOMPARE(f.model->selectionMode(), MessageListModel::kSelectionActive);
    QCOMPARE(modes.size(), 1);
    QCOMPARE(f.model->countOfSelectedMessages(), 1);
    QVERIFY(SelectionRowSelected(f, text));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), f.model->getIndexById(text));
    // Only the selected role is named, so a view need not refresh the rest of the row.
    QCOMPARE(
        changed.first().at(2).value<QList<int>>(), QList<int> { MessageListModel::SelectedRole });

    // A deleted row stays out, but its role and the count are announced again.
    f.model->storeSelection(gone, f.model->getIndexById(gone), true);
    QCOMPARE(f.model->countOfSelectedMessages(), 1);
    QVERIFY(!SelectionRowSelected(f, gone));
    QCOMPARE(changed.size(), 2);
    // One signal came from activateSelection and the second from the deleted row, although the
    // count stayed at 1.
    QCOMPARE(counts.size(), 2);
    QCOMPARE(f.model->getSelectedIndexes(), QList<int> { f.model->getIndexById(text) });
    // An index of -1 leaves the row open; the sid alone is enough to find the message. Many calls
    // in these tests rely on this.
    QVERIFY(f.model->isSelected(text, -1));

    // Selecting what is selected changes nothing and says nothing.
    f.model->storeSelection(text, -1, true);
    QCOMPARE(changed.size(), 2);
    f.model->storeSelection(text, -1, false);
    QVERIFY(!f.model->hasSelection());
    QVERIFY(!SelectionRowSelected(f, text));
}

// Rows run from newest to oldest, so the message written third has a smaller row than the one
// written first. The selection is made in the opposite order, yet getSelectedIndexes returns the
// rows ascending.
void TestMessageSelection::clearingAnnouncesOneRangeOrOnlyTheMode()
{
    MessageFixture f;
    const QStringList sids = f.AliceWritesMany(MessageFixture::kPrivate, 4);
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QVERIFY(SelectionShown(f, sids));
    f.model->activateSelection(sids.at(0), -1);
    f.model->storeSelection(sids.at(2), -1, true);
    const int low = f.model->getIndexById(sids.at(2));
    const int high = f.model->getIndexById(sids.at(0));
    QCOMPARE(f.model->getSelectedIndexes(), (QList<int> { low, high }));

    QSignalSpy changed(f.model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy counts(f.model.get(), &MessageListModel::countOfSelectedMessagesChanged);
    f.model->clearSelection();
    QCOMPARE(f.model->selectionMode(), MessageListModel::kSelectionInactive);
    // A single range from the lowest to the highest selected row. It also spans the row of
    // sids.at(1), which was never selected, in exchange for one signal instead of one per row.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), low);
    QCOMPARE(changed.first().at(1).value<QModelIndex>().row(), high);
    QCOMPARE(counts.size(), 1);

    // Mode on with nothing selected: clearing then has no row and no count to announce, so both
    // spies stay at 1 and only the mode goes back.
    f.model->setSelectionMode(MessageListModel::kSelectionActive);
    f.model->clearSelection();
    QCOMPARE(f.model->selectionMode(), MessageListModel::kSelectionInactive);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(counts.size(), 1);
}

// Two days are 2880 minutes. Ages of 5 and 600 minutes are inside the limit and 2900 is just past
// it; that one message is enough to refuse the whole selection.
void TestMessageSelection::deleteForEverybodyOnlyForOwnMessagesOfTwoDays_data()
{
    // Selected messages as "sender:minutes ago".
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("forAll");
    QTest::newRow("own recent") << QStringList { "bob:5", "bob:600" } << true;
    QTest::newRow("one own older than two days")
        << QStringList { "bob:5", "bob:600", "bob:2900" } << false;
    QTest::newRow("incoming") << QStringList { "alice:5" } << false;
}

void TestMessageSelection::deleteForEverybodyOnlyForOwnMessagesOfTwoDays()
{
    QFETCH(QStringList, messages);
    QFETCH(bool, forAll);
    MessageFixture f;
    QVERIFY(f.SignIn());
    QStringList sids;
    // An entry such as "bob:5" becomes a message from Bob written 5 minutes ago, with the entry
    // itself as its text. A sender other than "bob" counts as Alice.
    for (const QString &entry : messages) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        sids.append(f.Writes(MessageFixture::kPrivate,
            parts.at(0) == QLatin1String("bob") ? MessageFixture::kBob : MessageFixture::kAlice,
            entry, parts.at(1).toInt()));
    }
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QVERIFY(SelectionShown(f, sids));
    // With nothing selected there is nothing to delete, so the answer is no until the loop below
    // has run.
    QVERIFY(!f.model->checkSelectionAllowDelete());
    for (const QString &sid : sids)
        f.model->storeSelection(sid, -1, true);
    QCOMPARE(f.model->checkAllowDeleteForAll(), forAll);
    // Plain deletion is offered for each of the data rows, incoming and old messages included;
    // only deletion for everybody depends on sender and age.
    QVERIFY(f.model->checkSelectionAllowDelete());
    // The overload for one message, which doesn't go by the selection, must agree with the answer
    // for a selection of that same message.
    if (sids.size() == 1)
        QCOMPARE(f.model->checkAllowDeleteForAll(sids.first(), -1), forAll);
}

// Starts with a single text from Alice, which can be forwarded and answered but not edited, since
// it isn't Bob's. Adding the poll to the selection then takes forwarding and replying away for the
// selection as a whole.
void TestMessageSelection::forwardIsNotOfferedForAPoll()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    const QString text =
        f.Writes(MessageFixture::kTeam, MessageFixture::kAlice, QStringLiteral("hi"), 3);
    QVERIFY(f.Open(MessageFixture::kTeam));
    QVERIFY(SelectionShown(f, { text }));
    QVERIFY(!f.model->checkSelectionAllowForward());
    f.model->storeSelection(text, -1, true);
    QVERIFY(f.model->checkSelectionAllowForward());
    QVERIFY(f.model->checkSelectionAllowReply());
    QVERIFY(!f.model->checkSelectionAllowEdit());
    QVERIFY(f.model->sendPoll(
        QStringLiteral("Lunch?"), { QStringLiteral("yes"), QStringLiteral("no") }));
    // The poll can be selected by sid only once it has one. The wait ends when there are two
    // message rows and the largest sid is no longer that of the text, so getMaxSid below names the
    // poll.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return f.MessageRows() == 2 && !f.model->getMaxSid().isEmpty() &&
                f.model->getMaxSid() != text;
        },
        5000));
    f.model->storeSelection(f.model->getMaxSid(), -1, true);
    QCOMPARE(f.model->countOfSelectedMessages(), 2);
    QVERIFY(!f.model->checkSelectionAllowForward());
    QVERIFY(!f.model->checkSelectionAllowReply());
}

// Three deletions are requested back to back while the first is still under way. The outcome of
// each must be applied to its own message: the refusal belongs to the first, the two successes to
// the second and third.
void TestMessageSelection::deletionsGoOneAtATimeAndEachOutcomeTakesItsOwn()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    const QString first =
        f.Writes(MessageFixture::kPrivate, MessageFixture::kBob, QStringLiteral("one"), 3);
    const QString second =
        f.Writes(MessageFixture::kPrivate, MessageFixture::kBob, QStringLiteral("two"), 2);
    const QString third =
        f.Writes(MessageFixture::kPrivate, MessageFixture::kBob, QStringLiteral("three"), 1);
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QVERIFY(SelectionShown(f, { first, second, third }));
    const QString method = QStringLiteral("messages.delete");
    // The latency holds the first answer back long enough to see that no other request goes out
    // meanwhile. FailNext applies to one request only, so the later two succeed.
    f.service.SetLatency(method, 200);
    f.service.FailNext(method, 500, QStringLiteral("busy"));

    f.model->activateSelection(first, -1);
    f.model->deleteSelectedMessages(false);
    // prepareMessageToDelete sets the message that the following deleteMessage takes, so the two
    // belong together in this order. The target moves on to the third message before the second
    // has been sent, which means a waiting deletion has to keep its own sid.
    f.model->prepareMessageToDelete(second, -1);
    f.model->deleteMessage(false);
    f.model->prepareMessageToDelete(third, -1);
    f.model->deleteMessage(false);
    // The second and third wait for the first's answer.
    QTest::qWait(50);
    QCOMPARE(f.service.RequestCount(method), 1);

    // A refused deletion must not block the queue: the other two requests still follow, one after
    // another.
    QTRY_COMPARE_WITH_TIMEOUT(f.service.RequestCount(method), 3, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(
        f.model->getIndexById(second) < 0 && f.model->getIndexById(third) < 0, 5000);
    // The refused first request leaves its sent message where it was.
    QVERIFY(f.model->getIndexById(first) >= 0);
    // The mode ends with the request to delete and doesn't come back when the service refuses it.
    QCOMPARE(f.model->selectionMode(), MessageListModel::kSelectionInactive);
}

// One selected message is copied as its bare text, without date, name or line break. With two,
// each gets a heading line and a closing line break, for example "[day] name", "b", "[day] name",
// "a" on four lines.
void TestMessageSelection::copyWritesOneTextOrDatedBlocksNewestFirst()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    const QString older =
        f.Writes(MessageFixture::kPrivate, MessageFixture::kAlice, QStringLiteral("a"), 3);
    const QString newer =
        f.Writes(MessageFixture::kPrivate, MessageFixture::kAlice, QStringLiteral("b"), 2);
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QVERIFY(SelectionShown(f, { older, newer }));
    QClipboard *clipboard = QGuiApplication::clipboard();

    f.model->storeSelection(older, -1, true);
    f.model->copySelection();
    QCOMPARE(clipboard->text(), QStringLiteral("a"));

    // The newer message is selected last but comes first in the copied text, so the order follows
    // age and not the order of selecting.
    f.model->storeSelection(newer, -1, true);
    f.model->copySelection();
    const QString name = f.Value(f.model->getIndexById(older), MessageListModel::SenderRole);
    // Builds the expected day the way the heading shows it: the time 120 seconds ago, matching the
    // newer message's 2 minutes, moved to the current time zone and written in the locale's short
    // format.
    const QString day = QLocale().toString(
        ks::gui::history::ToCurrentTimeZone(QDateTime::currentDateTime().addSecs(-120)).date(),
        QLocale::ShortFormat);
    const QString head = QStringLiteral("[%1] %2\n").arg(day, name);
    QCOMPARE(clipboard->text(), head + QStringLiteral("b\n") + head + QStringLiteral("a\n"));
}

void TestMessageSelection::pinningTogglesAndUnpinAllTakesEveryPinnedRow()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    const QStringList sids = f.AliceWritesMany(MessageFixture::kPrivate, 3);
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QVERIFY(SelectionShown(f, sids));
    // Looks the row up anew at each call, so the result stays right if rows move while the test
    // waits.
    const auto pinned = [&](const QString &sid) {
        return f.model
            ->data(f.model->index(f.model->getIndexById(sid), 0), MessageListModel::IsPinnedRole)
            .toBool();
    };
    f.model->pinMessage(sids.at(0), -1, false);
    f.model->pinMessage(sids.at(1), -1, true);
    // Both values of the last argument lead to a pin, which shows in the rows only after the
    // service has dealt with the request; hence the polling.
    QTRY_VERIFY_WITH_TIMEOUT(pinned(sids.at(0)) && pinned(sids.at(1)), 5000);
    QCOMPARE(f.service.PinnedSids(MessageFixture::kPrivate).size(), 2);
    // The same request on a pinned message takes the pin off.
    f.model->pinMessage(sids.at(0), -1, false);
    QTRY_VERIFY_WITH_TIMEOUT(!pinned(sids.at(0)), 5000);
    QCOMPARE(f.service.PinnedSids(MessageFixture::kPrivate), QStringList { sids.at(1) });

    // Selects a message that isn't pinned, to show that unpinAllMessages ends the selection at
    // once and takes its targets from the pins and not from what is selected.
    f.model->activateSelection(sids.at(2), -1);
    f.model->unpinAllMessages();
    QVERIFY(!f.model->hasSelection());
    QTRY_VERIFY_WITH_TIMEOUT(f.service.PinnedSids(MessageFixture::kPrivate).isEmpty(), 5000);
    // Waited for separately, because the row may learn of the change later than the service's own
    // list.
    QTRY_VERIFY_WITH_TIMEOUT(!pinned(sids.at(1)), 5000);
}

// An empty role stands for the one-to-one chat, where roles play no part and the test adds no
// conversation of its own.
void TestMessageSelection::pinIsOfferedToWhoMayPinAndARefusalIsShown_data()
{
    QTest::addColumn<QString>("chat");
    QTest::addColumn<QString>("bobsRole");
    QTest::addColumn<bool>("mayPin");
    QTest::newRow("one-to-one") << MessageFixture::kPrivate << QString() << true;
    QTest::newRow("group owner") << MessageFixture::kTeam << QStringLiteral("owner") << true;
    QTest::newRow("group admin") << MessageFixture::kTeam << QStringLiteral("admin") << true;
    QTest::newRow("group member") << MessageFixture::kTeam << QStringLiteral("member") << false;
}

void TestMessageSelection::pinIsOfferedToWhoMayPinAndARefusalIsShown()
{
    QFETCH(QString, chat);
    QFETCH(QString, bobsRole);
    QFETCH(bool, mayPin);
    MessageFixture f;
    // The team is stored with Bob's role before sign-in, so the model loads the conversation with
    // that role already in place. Alice is an owner in each case, which leaves Bob's role as the
    // only difference between the group rows.
    if (!bobsRole.isEmpty()) {
        ks::chat::test::ConversationRecord team;
        team.account = MessageFixture::kTeam;
        team.topic = QStringLiteral("Team");
        team.roles = { { MessageFixture::kAlice, QStringLiteral("owner") },
            { MessageFixture::kBob, bobsRole } };
        f.service.AddConversation(team);
    }
    f.service.SetFeatures(MessageFixture::kBob, { { 7, true } });
    const QString sid = f.AliceWrites(chat, QStringLiteral("notes"));
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(chat));
    QVERIFY(SelectionShown(f, { sid }));
    // The menu role is read only after this has become true, since an earlier look could find the
    // pin entry absent for a user who may pin. It becomes true for the plain member as well, so
    // the role check is a separate condition.
    QVERIFY(QTest::qWaitFor([&] { return f.model->pinningAllowed(); }, 5000));
    const QModelIndex row = f.model->index(f.model->getIndexById(sid), 0);
    QCOMPARE(row.data(MessageListModel::MenuPinRole).toBool(), mayPin);

    // Asked anyway (the role changed meanwhile): the service's answer is what the user sees.
    f.model->pinMessage(sid, -1, true);
    // pinMessage sends the request even where the menu doesn't offer it. An allowed pin reaches
    // the service without an error, while a refused one must give exactly one error text and leave
    // the service's list empty.
    if (mayPin) {
        QTRY_COMPARE_WITH_TIMEOUT(f.service.PinnedSids(chat), QStringList { sid }, 5000);
        QVERIFY(f.errors.isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(
            f.errors, QStringList { QStringLiteral("Не удалось закрепить сообщение") }, 5000);
        QVERIFY(f.service.PinnedSids(chat).isEmpty());
    }
}

QTEST_MAIN(TestMessageSelection)
#include "tst_messageselection.moc"
