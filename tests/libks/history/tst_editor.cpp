/*
 * Checks two helpers of a chat input: an executor that holds a message under edit for a
 * conversation until the edit is finished or cancelled, and temporary picture files that disappear
 * with their objects. The editing test is one running sequence over two posted messages, so a step
 * relies on the state left by the one before it. Outcomes are read from the executor's signals,
 * from the message it still holds and, for a real edit, from the text that comes back through the
 * conversation.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <QtCore/QFileInfo>

#include "chatfixture.h"
#include "kschat/imessage.h"
#include "libks/gui/history/base/controllers/messageeditorexecutor.h"

using namespace ks::gui::history;

namespace {

class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    void editsOfOwnMessages()
    {
        historytest::ChatFixture chat;
        QVERIFY(chat.SignIn());
        const auto direct = chat.Conversation(chat.kPrivate);
        chat.service.PostText(chat.kPrivate, chat.kBob, QStringLiteral("first"));
        QTRY_VERIFY(direct->GetLastMessage());
        // Taken before the second post, because GetLastMessage moves on to the newer message
        // afterwards.
        const ks::chat::IMessagePtr first = direct->GetLastMessage();
        chat.service.PostText(chat.kPrivate, chat.kBob, QStringLiteral("second"));
        // Waits for the text, not for mere presence: a last message already exists here, so a
        // presence check would pass at once with "first".
        QTRY_COMPARE(direct->GetLastMessage()->GetText(), QStringLiteral("second"));
        const ks::chat::IMessagePtr second = direct->GetLastMessage();

        // StartEditMessage with one argument names no conversation, so this lookup supplies it
        // from the message's account. A null or foreign message gives a null conversation.
        MessageEditorExecutor editor([direct](const ks::chat::IMessagePtr &message) {
            return message && message->GetConversationAccount() == direct->GetAccount()
                ? direct
                : ks::chat::IConversationPtr();
        });
        QSignalSpy editing(&editor, &MessageEditorExecutor::editMessage);
        QSignalSpy deleting(&editor, &MessageEditorExecutor::deleteMessage);

        // Nothing started: nothing happens.
        editor.FinishEditMessage(direct, QStringLiteral("x"), {}, {});
        QCOMPARE(deleting.count(), 0);

        // A second start in the conversation replaces the first.
        editor.StartEditMessage(first);
        editor.StartEditMessage(second);
        // Both starts announce themselves, though only the second message stays held.
        QCOMPARE(editing.count(), 2);
        QCOMPARE(editor.GetEditedMessage(direct), second);

        // Unchanged (blanks around do not count): dropped.
        editor.FinishEditMessage(direct, QStringLiteral("  second "), {}, {});
        QVERIFY(!editor.GetEditedMessage(direct));
        // A wrongly sent edit would come back asynchronously, so it gets 200 ms to show up before
        // the text is compared.
        QTest::qWait(200);
        QCOMPARE(second->GetText(), QStringLiteral("second"));

        // Emptied: a deletion request instead of an edit.
        editor.StartEditMessage(second);
        editor.FinishEditMessage(direct, QStringLiteral("   "), {}, {});
        QCOMPARE(deleting.count(), 1);
        QCOMPARE(second->GetText(), QStringLiteral("second"));

        // A real edit reaches the service.
        editor.StartEditMessage(first, direct);
        editor.FinishEditMessage(direct, QStringLiteral("first, edited"), {}, {});
        // The message is looked up again by its sid on each retry, so the check does not depend on
        // the old pointer being updated in place.
        QTRY_COMPARE(
            direct->FindMessage(first->GetSid())->GetText(), QStringLiteral("first, edited"));

        // Cancelled: forgotten.
        editor.StartEditMessage(second);
        editor.CancelEditMessage(direct);
        QVERIFY(!editor.GetEditedMessage(direct));
    }

    void pastedPictures()
    {
        QString name;
        QString other;
        {
            // The inner scope ends the lives of both pictures; their names are copied out so that
            // the disk can be checked afterwards.
            TemporaryImageFile picture(QStringLiteral("png"));
            TemporaryImageFile second(QStringLiteral("png"));
            QVERIFY(picture.Open());
            QVERIFY(second.Open());
            name = picture.fileName();
            other = second.fileName();
            QVERIFY(QFileInfo(name).fileName().startsWith(QStringLiteral("pic_")));
            QVERIFY(name.endsWith(QStringLiteral(".png")));
            QVERIFY(name != other);
            QCOMPARE(picture.File().write("png"), 3);
            const QFileInfo folder(QFileInfo(name).absolutePath());
            // The mask keeps just the read bits of group and others; comparing with an empty set
            // demands that neither is granted on the folder.
            QCOMPARE(
                folder.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
            QVERIFY(QFile::exists(name));
        }
        QVERIFY(!QFile::exists(name));
        QVERIFY(!QFile::exists(other));
        QVERIFY(!QFileInfo::exists(QFileInfo(name).absolutePath()));
    }
};

} // namespace

QTEST_MAIN(TestEditor)

#include "tst_editor.moc"
