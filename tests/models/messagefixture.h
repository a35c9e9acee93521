#pragma once

// Bob signed in to the simulated chat service with a one-to-one chat with Alice and the
// group "Team", and a message list over his session, for the message models' tests.

#include <QtCore/QIdentityProxyModel>
#include <QtCore/QJsonObject>
#include <QtGui/QGuiApplication>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <functional>
#include <memory>

#include "kschat/iconversation.h"
#include "kschat/kschattesting.h"
#include "libks/addressbook/iaddressbookcontactcontext.h"
#include "libks/addressbook/icontactnumber.h"
#include "libks/gui/emoji/emojiindex.h"
#include "models/messages/messagelistmodel.h"
#include "support/temphome.h"

namespace messagetest {

/// The emoji these tests react with, as the client's catalogue holds them.
inline const ks::gui::emoji::EmojiIndex &TestEmojis()
{
    static const ks::gui::emoji::EmojiIndex index([] {
        QJsonObject table;
        for (const auto &[code, characters] : { std::pair { "1F44D", "👍" }, { "1F602", "😂" },
                 { "1F389", "🎉" }, { "2764_FE0F", "❤️" } })
            table.insert(QLatin1String(code),
                QJsonObject { { QStringLiteral("characters"), QString::fromUtf8(characters) },
                    { QStringLiteral("unicode"), QLatin1String(code) } });
        return table;
    }());
    return index;
}

/// The message list as the tester sees it: the tester pages through whatever says it can
/// fetch more, and these tests page the list themselves.
class TesterView : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    bool canFetchMore(const QModelIndex &) const override { return false; }
    // The tester fetches unasked after every reset and insertion.
    void fetchMore(const QModelIndex &) override { }
};

struct MessageFixture
{
    inline static const QString kPrivate = QStringLiteral("c-alice-bob");
    inline static const QString kTeam = QStringLiteral("c-team");
    inline static const QString kAlice = QStringLiteral("u-alice");
    inline static const QString kBob = QStringLiteral("u-bob");

    kstest::TempHome home;
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session;
    std::unique_ptr<Models::MessageListModel> model;
    std::unique_ptr<TesterView> testerView;
    std::unique_ptr<QAbstractItemModelTester> tester;
    bool chatAvailable = true;
    QStringList errors;
    QList<QUrl> opened;
    /// Files handed to the desktop's opener.
    QStringList openedFiles;
    inline static const QString kMeetingJoin = QStringLiteral("https://join.meet.example");
    inline static const QString kMeetingsPage = QStringLiteral("https://www.site.example/meetings");
    QStringList calls;
    QStringList faxes;
    /// Who asks about a pasted text with a picture: none by default.
    std::function<bool(const QMimeData *, const ks::chat::IConversationPtr &)> offerTextOrPicture;
    /// The link preview service: none by default (no previews).
    ks::webpreview::WebPagePreviewManager *linkPreviews = nullptr;
    /// Contacts offered for saving as new ones.
    QList<ks::addressbook::IContactPtr> offeredContacts;
    /// The address book's view of a message's author: none by default.
    std::function<ks::addressbook::contact::IAddressBookContactContextPtr(
        const ks::chat::IMessagePtr &)>
        senderContext;
    /// Contact cards opened, with the numbers selected in them.
    QList<QPair<ks::addressbook::IContactPtr, ks::addressbook::IContactNumberList>> shownCards;

    MessageFixture()
    {
        service.Reset();
        service.AddAccount(kschattest::Alice());
        service.AddAccount(kschattest::Bob());
        ks::chat::test::ConversationRecord chat;
        chat.account = kPrivate;
        chat.kind = ks::chat::IConversation::OneToOne;
        chat.roles = { { kAlice, QStringLiteral("member") }, { kBob, QStringLiteral("member") } };
        service.AddConversation(chat);
        ks::chat::test::ConversationRecord team;
        team.account = kTeam;
        team.topic = QStringLiteral("Team");
        team.roles = { { kAlice, QStringLiteral("member") }, { kBob, QStringLiteral("owner") } };
        service.AddConversation(team);
    }

    /// Alice's text written at the given time (ms since the epoch; 0: now).
    QString AliceWrites(const QString &chat, const QString &text, qint64 timeMs = 0)
    {
        QJsonObject message { { QStringLiteral("text"), text } };
        if (timeMs > 0)
            message.insert(QStringLiteral("time"), double(timeMs));
        return service.PostMessage(chat, kAlice, message);
    }

    /// A text of the sender written minutesAgo minutes ago; its server id.
    QString Writes(const QString &chat, const QString &sender, const QString &text, int minutesAgo)
    {
        return service.PostMessage(chat, sender,
            QJsonObject { { QStringLiteral("text"), text },
                { QStringLiteral("time"),
                    double(QDateTime::currentMSecsSinceEpoch() - qint64(minutesAgo) * 60000) } });
    }

    /// count messages of Alice, one a minute, the last an hour ago; the server ids in order.
    QStringList AliceWritesMany(const QString &chat, int count, qint64 stepMs = 60000)
    {
        QStringList sids;
        const qint64 end = QDateTime::currentMSecsSinceEpoch() - 3600000;
        for (int i = 0; i < count; ++i)
            sids.append(AliceWrites(chat, QStringLiteral("message %1").arg(i + 1),
                end - qint64(count - 1 - i) * stepMs));
        return sids;
    }

    /// Signs Bob in and makes the model over his session; offline, the session starts from
    /// what an earlier one stored.
    bool SignIn(bool online = true)
    {
        session = kschattest::MakeSession(home.path() + QStringLiteral("/bob"), kBob);
        if (online && !kschattest::LogIn(session, kschattest::Bob()))
            return false;
        if (!QTest::qWaitFor([this] { return session->GetConversations().size() == 2; }, 5000))
            return false;
        model = std::make_unique<Models::MessageListModel>();
        testerView = std::make_unique<TesterView>();
        testerView->setSourceModel(model.get());
        tester = std::make_unique<QAbstractItemModelTester>(
            testerView.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        Models::MessageListEnvironment environment;
        environment.session = [this] { return session; };
        environment.chatAvailable = [this] { return chatAvailable; };
        environment.showError = [this](const QString &text) { errors.append(text); };
        environment.openUrl = [this](const QUrl &url) {
            opened.append(url);
            return true;
        };
        environment.openFile = [this](const QString &path) {
            openedFiles.append(path);
            return true;
        };
        environment.call = [this](const QString &number) { calls.append(number); };
        environment.sendFax = [this](const QString &number, const QString &account) {
            faxes.append(number + QLatin1Char(' ') + account);
        };
        environment.meetingAddresses = [] { return QStringList { kMeetingJoin, kMeetingsPage }; };
        environment.meetingJoinAddress = [] { return kMeetingJoin; };
        environment.clipboard = [] { return QGuiApplication::clipboard(); };
        environment.offerTextOrPicture = [this](const QMimeData *content,
                                             const ks::chat::IConversationPtr &conversation) {
            return offerTextOrPicture && offerTextOrPicture(content, conversation);
        };
        environment.linkPreviews = [this] { return linkPreviews; };
        environment.isEmoji = [](const QString &text) {
            return !TestEmojis().EmojiFromText(text).isNull();
        };
        environment.newContact = [this](const ks::addressbook::IContactPtr &contact) {
            offeredContacts.append(contact);
        };
        environment.senderContext = [this](const ks::chat::IMessagePtr &message) {
            return senderContext ? senderContext(message)
                                 : ks::addressbook::contact::IAddressBookContactContextPtr();
        };
        environment.showContactCard = [this](const ks::addressbook::IContactPtr &contact,
                                          const ks::addressbook::IContactNumberList &numbers) {
            shownCards.append({ contact, numbers });
        };
        model->setEnvironment(environment);
        model->initialize();
        return true;
    }

    ks::chat::IConversationPtr Conversation(const QString &account) const
    {
        return session ? session->GetConversation(account) : ks::chat::IConversationPtr();
    }

    /// Binds the conversation and waits until the model is no longer busy.
    bool Open(const QString &account, const QString &msgId = QString())
    {
        model->SetConversation(Conversation(account), msgId);
        return QTest::qWaitFor([this] { return !model->busy(); }, 5000);
    }

    QString Value(int row, int role) const
    {
        return model->data(model->index(row, 0), role).toString();
    }

    Models::MessageKind::Value Kind(int row) const
    {
        return Models::MessageKind::Value(
            model->data(model->index(row, 0), Models::MessageListModel::TypeRole).toInt());
    }

    /// The identifiers of the rows, newest first ("date" and "new" for the separators).
    QStringList Identifiers() const
    {
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids.append(Value(row, Models::MessageListModel::IdentifierRole));
        return ids;
    }

    int MessageRows() const
    {
        int count = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (Kind(row) != Models::MessageKind::Section)
                ++count;
        }
        return count;
    }
};

} // namespace messagetest
