/*
 * Checks how notices travel from a manager to one of two presenters and how clicks travel back as
 * signals to open a message or a ticket. Fake presenters record what they are given and let a test
 * refuse a notice, report the desktop as unavailable, or emit the answers a real presenter would
 * send. Notice ids link the two directions: the manager looks up the notice by id, and falls back
 * on details carried by the signal when it no longer holds that id. Text cutting, picture scaling
 * and conversation tags are checked along the way.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonObject>

#include "chatfixture.h"
#include "kschat/imessage.h"
#include "libks/app/noticemanager.h"
#include "libks/gui/emoji/emojiindex.h"

using ks::app::Notice;
using ks::app::NoticeManager;
using ks::app::NoticePresenter;

namespace {

/// Keeps what it is shown; refuses or reports itself unavailable on request.
class FakePresenter : public NoticePresenter
{
public:
    bool available = true;
    // While false, Show returns false and records nothing, which the manager must take as a notice
    // that never appeared.
    bool accepts = true;
    QList<Notice> shown;
    int closeAlls = 0;

    bool IsAvailable() const override { return available; }
    bool Show(const Notice &notice) override
    {
        if (!accepts)
            return false;
        shown << notice;
        return true;
    }
    void CloseAll() override { ++closeAlls; }
    void RaiseAll() override { }
};

// A manager wired to two fakes, with desktop notices off at first. The lambda reads useSystem when
// it is asked, so a test can flip the flag after construction and affect the next notice.
struct Manager
{
    NoticeManager manager;
    FakePresenter *inApp = new FakePresenter;
    FakePresenter *system = new FakePresenter;
    bool useSystem = false;

    Manager()
    {
        manager.SetPresenters(inApp, system);
        manager.SetUseSystemNotifications([this] { return useSystem; });
    }
};

class TestNoticeManager : public QObject
{
    Q_OBJECT

private slots:
    void idsAndPresenterChoice()
    {
        Manager m;
        m.inApp->accepts = false;
        // A refused notice is not counted, yet it uses up its id.
        m.manager.ShowInfo(QStringLiteral("a"), QStringLiteral("dropped"));
        QCOMPARE(m.manager.GetShownCount(), 0);
        m.inApp->accepts = true;
        m.manager.ShowInfo(QStringLiteral("b"), QStringLiteral("shown"));
        QCOMPARE(m.inApp->shown.size(), 1);
        QCOMPARE(m.inApp->shown.first().id, 2); // the dropped one used id 1
        QVERIFY(m.system->shown.isEmpty()); // desktop notices not chosen

        m.useSystem = true;
        m.system->available = false;
        // The user's choice of desktop notices is not enough: while that presenter is unavailable
        // the notice goes to the in-app one, whose list grows to 2.
        m.manager.ShowWarning(QStringLiteral("unavailable"));
        QCOMPARE(m.inApp->shown.size(), 2);
        QCOMPARE(m.manager.GetShownCount(), 2);
        m.system->available = true;
        m.manager.ShowError(QStringLiteral("to the desktop"));
        QCOMPARE(m.system->shown.size(), 1);
        QCOMPARE(m.system->shown.first().title, NoticeManager::ErrorTitle());
        QCOMPARE(m.system->shown.first().type, int(Notice::Error));

        // The desktop could not show it after all: the pop-up shows it under the same id.
        const int id = m.system->shown.first().id;
        emit m.system->failed(id);
        QCOMPARE(m.inApp->shown.last().id, id);
        // The count was already 3 with "shown", "unavailable" and the error. Moving the error to
        // the other presenter must not count it twice.
        QCOMPARE(m.manager.GetShownCount(), 3);

        // Signing out closes everything; a late close is ignored.
        m.manager.OnUnregistered();
        QCOMPARE(m.inApp->closeAlls, 1);
        QCOMPARE(m.system->closeAlls, 1);
        QCOMPARE(m.manager.GetShownCount(), 0);
        // This id was dropped at sign-out, so its close must leave the count at 0.
        emit m.inApp->closed(id);
        QCOMPARE(m.manager.GetShownCount(), 0);
    }

    void cutTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString short95(95, QLatin1Char('a'));
        // 95 UTF-16 units is the longest text that passes unchanged. A longer one keeps at most 95
        // and gains an ellipsis, so 200 characters become 96.
        QTest::newRow("95 characters") << short95 << short95;
        QTest::newRow("200 characters")
            << QString(200, QLatin1Char('b')) << QString(95, QLatin1Char('b')) + QChar(0x2026);
        // An emoji across the limit is not split.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // The emoji takes two units, at indexes 94 and 95, so a cut after 95 units would leave
        // half of it. The cut moves back to 94.
        QTest::newRow("surrogate pair at the limit") << QString(94, QLatin1Char('c')) + emoji +
                QStringLiteral("tail") << QString(94, QLatin1Char('c')) + QChar(0x2026);
    }

    void cutTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        Manager m;
        m.manager.ShowMessage(QStringLiteral("title"), text);
        QCOMPARE(m.inApp->shown.last().text, shown);
        QCOMPARE(m.inApp->shown.last().type, int(Notice::Message));
    }

    // The index is made only once a text is long enough to be cut, then once only; it keeps
    // a sequence of several characters whole.
    void emojiIndexMadeWhenFirstNeeded()
    {
        Manager m;
        int made = 0;
        // A man with a laptop: a sequence of five code units joined by a zero-width joiner.
        const QString sequence = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x92\xBB");
        // The factory counts its calls, which shows both when the index is built and that the
        // result is reused.
        m.manager.SetEmojiIndex([&made, sequence] {
            ++made;
            QJsonObject emojis;
            emojis.insert(QStringLiteral("1f468-200d-1f4bb"),
                QJsonObject { { QStringLiteral("characters"), sequence },
                    { QStringLiteral("unicode"), QStringLiteral("1f468-200d-1f4bb") } });
            return std::make_shared<const ks::gui::emoji::EmojiIndex>(emojis);
        });
        // Exactly at the limit nothing is cut, so the factory must not run yet.
        m.manager.ShowMessage(QStringLiteral("title"), QString(95, QLatin1Char('a')));
        QCOMPARE(made, 0);
        const QString head(93, QLatin1Char('c'));
        // 93 + 5 + 4 = 102 units, so the text is cut. A cut at 95 would fall after the man and
        // before the joiner: no surrogate pair is split there, so only the index can tell that the
        // sequence is broken. The cut moves back to 93.
        m.manager.ShowMessage(QStringLiteral("title"), head + sequence + QStringLiteral("tail"));
        QCOMPARE(made, 1);
        QCOMPARE(m.inApp->shown.last().text, head + QChar(0x2026));
        m.manager.ShowMessage(QStringLiteral("title"), QString(200, QLatin1Char('b')));
        QCOMPARE(made, 1);
    }

    void conversationTag()
    {
        // The tag holds the first 16 hex digits, that is 8 bytes, of the account's SHA-1.
        const QString expected = QStringLiteral("conversation:") +
            QString::fromLatin1(
                QCryptographicHash::hash("abc", QCryptographicHash::Sha1).toHex().left(16));
        QCOMPARE(NoticeManager::ConversationTag(QStringLiteral("abc")), expected);
        // The literal pins the format independently of the hash call above. An empty account gives
        // an empty tag, not the hash of an empty text.
        QCOMPARE(expected, QStringLiteral("conversation:a9993e364706816a"));
        QCOMPARE(NoticeManager::ConversationTag(QString()), QString());
    }

    void chatMessageNotices()
    {
        historytest::ChatFixture chat;
        QVERIFY(chat.SignIn());
        // Markup in the text shows whether the manager passes it on untouched.
        const QString sid = chat.AliceWrites(chat.kTeam, QStringLiteral("<b>hello</b>"));
        chat.AliceWrites(chat.kPrivate, QStringLiteral("just us"));
        const auto team = chat.Conversation(chat.kTeam);
        const auto direct = chat.Conversation(chat.kPrivate);
        // Both messages arrive asynchronously, and the notices below are built from these last
        // messages.
        QTRY_VERIFY(team->GetLastMessage() && direct->GetLastMessage());
        const QString author = QStringLiteral("Alice Archer");

        Manager m;
        QSignalSpy opened(&m.manager, &NoticeManager::openMessage);
        // A photo of the group comes down to the notice's size, its shape kept.
        QImage photo(1200, 600, QImage::Format_ARGB32);
        photo.fill(Qt::darkCyan);
        m.manager.ShowChatMessage(team, team->GetLastMessage(), author, chat.session, photo);
        const Notice group = m.inApp->shown.last();
        // 1200 by 600 is two to one, so the longer side becomes kPictureSize and the other half of
        // it.
        QCOMPARE(group.image.size(),
            QSize(NoticeManager::kPictureSize, NoticeManager::kPictureSize / 2));
        QCOMPARE(group.image.pixelColor(10, 10), QColor(Qt::darkCyan));
        QCOMPARE(group.title, QStringLiteral("Team"));
        QCOMPARE(group.subtitle, author);
        // Plain text: the presenter escapes it.
        QCOMPARE(group.text, author + QStringLiteral(": <b>hello</b>"));
        // The in-app text names the author before the message. The desktop text leaves the name
        // out, since the subtitle carries it.
        QCOMPARE(group.systemText, QStringLiteral("<b>hello</b>"));
        QCOMPARE(group.tag, NoticeManager::ConversationTag(chat.kTeam));
        QCOMPARE(group.messageSid, sid);

        m.manager.ShowChatMessage(direct, direct->GetLastMessage(), author, chat.session);
        const Notice single = m.inApp->shown.last();
        // In a one-to-one chat the author is the title, so neither a subtitle nor a name before
        // the text repeats it.
        QCOMPARE(single.title, author);
        QCOMPARE(single.subtitle, QString());
        QCOMPARE(single.text, QStringLiteral("just us"));
        QVERIFY(single.image.isNull());
        QImage small(40, 40, QImage::Format_ARGB32);
        small.fill(Qt::red);
        // A small picture comes back as it is, without being enlarged.
        QCOMPARE(NoticeManager::NoticePicture(small), small);

        // A click opens the message; one on a notice that outlived the manager's list too.
        emit m.inApp->activated(group.id);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.last(), QVariantList({ chat.kTeam, sid, group.messageLocalId }));
        // 999 is an id this manager has not given out, so it must rely on the chat and message in
        // the signal.
        emit m.system->messageActivated(999, chat.kPrivate, QStringLiteral("7"), QString());
        QCOMPARE(opened.count(), 2);
        // With no chat named there is nothing to open, and the count stays at 2.
        emit m.system->messageActivated(999, QString(), QString(), QString());
        QCOMPARE(opened.count(), 2);
    }

    void handlerWinsOverAction()
    {
        Manager m;
        QSignalSpy opened(&m.manager, &NoticeManager::openMessage);
        int clicks = 0;
        m.manager.ShowInfo(QStringLiteral("t"), QStringLiteral("x"), [&clicks] { ++clicks; });
        const int id = m.inApp->shown.last().id;
        // The signal carries a usable chat and message, yet the handler stored with the notice
        // runs in place of openMessage.
        emit m.inApp->messageActivated(id, QStringLiteral("c"), QStringLiteral("1"), QString());
        QCOMPARE(clicks, 1);
        QCOMPARE(opened.count(), 0);
    }

    // A ticket's notice opens its ticket, also from a desktop notice the manager no longer
    // holds; an empty ticket id opens nothing.
    void ticketNotices()
    {
        Manager m;
        QSignalSpy tickets(&m.manager, &NoticeManager::openTicket);
        QSignalSpy messages(&m.manager, &NoticeManager::openMessage);
        // The action holds the ticket's id first and its number second; openTicket repeats them in
        // that order, and the notice also shows the number.
        m.manager.ShowInfo(QStringLiteral("Заявка"), QStringLiteral("Новый комментарий"),
            ks::app::TicketAction { QStringLiteral("t-1"), QStringLiteral("42") });
        const Notice shown = m.inApp->shown.last();
        QCOMPARE(shown.type, int(Notice::Info));
        QCOMPARE(shown.ticketNumber, QStringLiteral("42"));
        emit m.inApp->activated(shown.id);
        QCOMPARE(tickets.count(), 1);
        QCOMPARE(tickets.last(), QVariantList({ QStringLiteral("t-1"), QStringLiteral("42") }));

        emit m.system->ticketActivated(999, QStringLiteral("t-2"), QStringLiteral("7"));
        QCOMPARE(tickets.last(), QVariantList({ QStringLiteral("t-2"), QStringLiteral("7") }));
        // A number alone does not open a ticket: the id decides, so the count stays at 2.
        emit m.system->ticketActivated(999, QString(), QStringLiteral("7"));
        QCOMPARE(tickets.count(), 2);
        QCOMPARE(messages.count(), 0);
    }
};

} // namespace

QTEST_MAIN(TestNoticeManager)

#include "tst_noticemanager.moc"
