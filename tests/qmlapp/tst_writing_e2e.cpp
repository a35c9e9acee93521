// Writing a message end to end: alice's message editor driven through its handler (a member
// picked from an "@" query, a misspelled word marked by the system's spell checker with its
// replacements, a bold word), sent through her chat session to the stand-in program; bob's
// session receives the mention and the attribute, and the link the message carries gives the
// preview of the stand-in's page.

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtNetwork/QNetworkAccessManager>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickTextDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "common/http/tlstrust.h"
#include "composer/textinputhandler.h"
#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/isession.h"
#include "kschat/linkpreviewstore.h"
#include "kschat/websocketservice.h"
#include "libks/emoji/emojifixture.h"
#include "libks/webpreview/impl/testhooks.h"
#include "libks/webpreview/previewrequest.h"
#include "libks/webpreview/webpagepreviewmanager.h"
#include "standinprocess.h"
#include "support/temphome.h"

using ks::chat::IConversation;
using ks::chat::IConversationPtr;
using ks::chat::IMessagePtr;
using ks::chat::ISession;
using ks::chat::ISessionPtr;
using ks::chat::WebSocketService;

namespace {

bool WritingE2eHasDictionaries()
{
    return QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.dic")) &&
        QFile::exists(QStringLiteral("/usr/share/hunspell/en_US.aff"));
}

/// The conversation's draft as the message list keeps it (mentions and attributes, text
/// positions) and its sending, over one person's chat conversation.
class WritingE2eDraft : public QObject, public ks::gui::history::ComposerDraft
{
    Q_OBJECT
    Q_INTERFACES(ks::gui::history::ComposerDraft)

public:
    explicit WritingE2eDraft(IConversationPtr conversation)
        : m_conversation(std::move(conversation))
    {
    }

    QList<ks::chat::MentionPayload> mentions;
    QList<ks::chat::TextAttribute> attributes;
    IMessagePtr sent;

    QList<ks::chat::MentionPayload> Mentions() const override { return mentions; }
    QList<ks::chat::TextAttribute> TextAttributes() const override { return attributes; }
    void setMentions(const QList<ks::chat::MentionPayload> &list) override { mentions = list; }
    void SetTextAttributes(const QList<ks::chat::TextAttribute> &list) override
    {
        attributes = list;
    }
    void followDraft(QObject *context, std::function<void()> changed) override
    {
        connect(this, &WritingE2eDraft::editingStarted, context, changed);
        connect(this, &WritingE2eDraft::draftTextChanged, context, std::move(changed));
    }

    /// What the chat page sends: the handler's text and its attributes as QML lists them.
    void sendMessage(const QString &text, const QVariantList &textAttributes)
    {
        QList<ks::chat::TextAttribute> list;
        for (const QVariant &entry : textAttributes) {
            const QVariantMap map = entry.toMap();
            ks::chat::TextAttribute attribute;
            if (!ks::chat::TextAttributeTypeFromString(
                    map.value(QStringLiteral("type")).toString(), attribute.type))
                continue;
            attribute.position = map.value(QStringLiteral("position")).toInt();
            attribute.length = map.value(QStringLiteral("length")).toInt();
            list.append(attribute);
        }
        sent = m_conversation->SendMessage(text, mentions, list, {});
    }

signals:
    void editingStarted();
    void draftTextChanged();

private:
    IConversationPtr m_conversation;
};

/// Waits until the session knows the conversation and its newest page is loaded.
IConversationPtr WritingE2eOpen(const ISessionPtr &session, const QString &account)
{
    if (!QTest::qWaitFor([&] { return !session->GetConversation(account).isNull(); }, 5000))
        return {};
    const IConversationPtr conversation = session->GetConversation(account);
    QSignalSpy finished(conversation.data(), &IConversation::loadFinished);
    if (!conversation->LoadLatestMessages() || (finished.isEmpty() && !finished.wait(5000)))
        return {};
    return conversation;
}

/// One person's chat client against the stand-in.
struct WritingE2ePeer
{
    std::unique_ptr<WebSocketService> transport;
    ISessionPtr session;
    IConversationPtr team;
};

} // namespace

class TestWritingE2e : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aliceMentionsBobInBoldWithALink();

private:
    std::unique_ptr<WritingE2ePeer> Join(int person);

    kstest::TempHome m_home;
    std::unique_ptr<StandInProcess> m_standIn;
    QUrl m_pages;
};

void TestWritingE2e::initTestCase()
{
    if (!WritingE2eHasDictionaries())
        QSKIP("no en_US dictionary in /usr/share/hunspell (package hunspell-en-us)");
    const QString folder = m_home.path() + QStringLiteral("/standin");
    m_standIn = std::make_unique<StandInProcess>(folder);
    QVERIFY(m_standIn->Start());
    QFile config(folder + QStringLiteral("/config.json"));
    QVERIFY(config.open(QIODevice::ReadOnly));
    m_pages = QUrl(QJsonDocument::fromJson(config.readAll())
                       .object()
                       .value(QStringLiteral("http"))
                       .toString());
    QVERIFY(m_pages.isValid());
    // The stand-in's pages are on this machine and signed by its own authority.
    ks::webpreview::testing::SetLoopbackAllowed(true);
    common::http::TlsTrust::SetExtraCaCertificates(m_standIn->Authorities());
}

void TestWritingE2e::cleanupTestCase()
{
    ks::webpreview::testing::SetLoopbackAllowed(false);
    common::http::TlsTrust::SetExtraCaCertificates({});
    m_standIn.reset();
}

std::unique_ptr<WritingE2ePeer> TestWritingE2e::Join(int person)
{
    auto peer = std::make_unique<WritingE2ePeer>();
    peer->transport = std::make_unique<WebSocketService>(m_standIn->ChatUrl());
    peer->transport->SetExtraCaCertificates(m_standIn->Authorities());
    peer->session = ks::chat::CreateSession(peer->transport.get(), nullptr);
    const QString name = m_standIn->Person(person);
    peer->session->SetProfileCacheFolder(m_home.path() + QLatin1Char('/') + name);
    peer->session->SetAccount(name);
    QSignalSpy online(peer->session.data(), &ISession::online);
    peer->session->Login(m_standIn->SipId(person), m_standIn->Password(person));
    if (!online.wait(20000))
        return nullptr;
    peer->team = WritingE2eOpen(peer->session, QStringLiteral("c-team"));
    return peer->team ? std::move(peer) : nullptr;
}

void TestWritingE2e::aliceMentionsBobInBoldWithALink()
{
    auto alice = Join(0);
    auto bob = Join(1);
    QVERIFY(alice && bob);
    const QString bobAccount = m_standIn->Account(1);
    QVERIFY(!bobAccount.isEmpty());

    // Alice's editor: a Qt Quick text editor's document, with the system's spell checker.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nTextEdit { textFormat: TextEdit.RichText }", {});
    std::unique_ptr<QObject> editor(component.create());
    QVERIFY(editor);
    auto *quickDocument = editor->property("textDocument").value<QQuickTextDocument *>();
    QTextDocument *document = quickDocument->textDocument();
    TextInputHandler handler(emojitest::Index(), {});
    WritingE2eDraft draft(alice->team);
    handler.setDocument(quickDocument);
    handler.setModel(&draft);
    handler.setHighlightColor(Qt::blue);
    handler.setSpellcheckColor(Qt::red);
    handler.setSpellcheckEnabled(true);
    const auto type = [&](const QString &text) {
        for (const QChar c : text) {
            QTextCursor cursor(document);
            cursor.setPosition(handler.cursorPosition());
            cursor.insertText(QString(c));
            handler.setCursorPosition(cursor.position());
        }
    };

    // "@bo" asks for the members; bob is picked, as the page puts his name in.
    QSignalSpy requested(&handler, &TextInputHandler::mentionRequested);
    type(QStringLiteral("hi @bo"));
    QCOMPARE(requested.last().at(0).toString(), QStringLiteral("@bo"));
    const QList<int> query = handler.getMentionWordPosition();
    QCOMPARE(query, (QList<int> { 3, 3 }));
    handler.setProperty("updating", true);
    {
        QTextCursor cursor(document);
        cursor.setPosition(query.at(0));
        cursor.setPosition(query.at(0) + query.at(1), QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("bob "));
    }
    const int afterName = handler.applyMention(bobAccount, QStringLiteral("bob"), 3, 3);
    QCOMPARE(afterName, 7);
    handler.setCursorPosition(afterName);
    handler.setProperty("updating", false);
    QCOMPARE(handler.accounts(), QStringList { bobAccount });

    // A misspelled word, a word to make bold and the link.
    const QString link = m_pages.resolved(QStringLiteral("/preview/page")).toString();
    type(QStringLiteral("the wrold looks fine ") + link + QLatin1Char(' '));
    QCOMPARE(document->toPlainText(), QStringLiteral("hi bob the wrold looks fine ") + link + " ");
    handler.setSelectionStart(17);
    handler.setSelectionEnd(22);
    handler.ToggleTextAttribute(QStringLiteral("bold"));
    handler.setSelectionStart(handler.cursorPosition());
    handler.setSelectionEnd(handler.cursorPosition());

    // The misspelled word takes the misspelling colour; the mention keeps its own.
    QTRY_COMPARE_WITH_TIMEOUT(
        handler.MisspelledRanges(), (ks::spellcheck::TextRanges { { 11, 5 } }), 10000);
    const auto colourAt = [&](int position) {
        const QTextBlock block = document->findBlock(position);
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            const int at = position - block.position();
            if (range.start <= at && at < range.start + range.length)
                return range.format.foreground().color();
        }
        return QColor();
    };
    QCOMPARE(colourAt(12), QColor(Qt::red));
    QCOMPARE(colourAt(4), QColor(Qt::blue));
    QCOMPARE(colourAt(18), QColor());
    // Its replacements, as the context menu asks for them.
    handler.UpdateSpellcheckSuggestions(13);
    QTRY_VERIFY_WITH_TIMEOUT(
        handler.spellcheckSuggestions().contains(QStringLiteral("world")), 10000);
    QVERIFY(handler.spellcheckSuggestions().size() <= 5);

    // Sent as the chat page sends it.
    const QString text = handler.getUnicodeText();
    draft.sendMessage(text, handler.GetUtf16TextAttributes());
    QVERIFY(draft.sent);
    QTRY_VERIFY_WITH_TIMEOUT(!draft.sent->GetSid().isEmpty(), 20000);

    // Bob receives the mention of himself and the bold word.
    QTRY_VERIFY_WITH_TIMEOUT(bob->team->FindMessage(draft.sent->GetSid()), 20000);
    const IMessagePtr received = bob->team->FindMessage(draft.sent->GetSid());
    QCOMPARE(received->GetText(), text);
    const QList<ks::chat::MentionPayload> mentions = received->GetMentions();
    QCOMPARE(mentions.size(), 1);
    QCOMPARE(mentions.at(0).account, bobAccount);
    QCOMPARE(mentions.at(0).position, 3);
    QCOMPARE(mentions.at(0).length, 3);
    const QList<ks::chat::TextAttribute> attributes = received->GetTextAttributes();
    QCOMPARE(attributes.size(), 1);
    QCOMPARE(attributes.at(0).type, ks::chat::TextAttributeType::Bold);
    QCOMPARE(text.mid(attributes.at(0).position, attributes.at(0).length), QStringLiteral("looks"));

    // The message's link gives bob the preview of the stand-in's page, saved in his store.
    QNetworkAccessManager network;
    const auto store = bob->session->GetLinkPreviewStore();
    QVERIFY(store);
    ks::webpreview::WebPagePreviewManager previews(&network, [store] { return store; });
    ks::webpreview::PreviewRequest request(&previews);
    QSignalSpy ready(&request, &ks::webpreview::PreviewRequest::previewReady);
    QSignalSpy failed(&request, &ks::webpreview::PreviewRequest::previewFailed);
    request.Request(received->GetText());
    QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty() || !failed.isEmpty(), 20000);
    QCOMPARE(failed.size(), 0);
    const auto data = ready.first().at(0).value<ks::webpreview::PreviewLinkData>();
    QCOMPARE(data.url, link);
    QCOMPARE(data.resources.size(), 1);
    QCOMPARE(data.resources.at(0).title, QStringLiteral("Stand-in page"));
    QCOMPARE(data.resources.at(0).description,
        QStringLiteral("A page of the stand-in, for link previews"));
    QVERIFY(!data.resources.at(0).resource.isNull());
    QVERIFY(data.html.contains(QStringLiteral("Stand-in page")));
}

QTEST_MAIN(TestWritingE2e)
#include "tst_writing_e2e.moc"
