/*
 * Feeds one incoming message through the automatic chat fetch and checks that it was asked for
 * exactly one folder, the one the calls service names for voice messages.
 */
#include <QtTest/QtTest>

#include "../libks/history/historymessages.h"
#include "models/messages/chatdownloads.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/services/callservices.h"

using historytest::RoutedMessage;
using QmlApp::CallServices;

class TestChatDownloads : public QObject
{
    Q_OBJECT

private slots:
    void voiceMessagesStayInTheCache()
    {
        QTemporaryDir home;
        CallServices::Parts parts;
        // The lambda reads the folder when it is called and holds home by reference, so home is
        // declared first and is destroyed after services and context.
        parts.voiceMessagesFolder = [&home] { return home.filePath(QStringLiteral("voice")); };
        CallServices services(parts);
        QmlApp::ClientContext::Parts held;
        held.calls = &services;
        QmlApp::ClientContext context(std::move(held));
        auto voice = QSharedPointer<RoutedMessage>::create(
            historytest::Message(10,
                QJsonObject { { "payload", QJsonObject { { "name", "a.exe" }, { "size", 10 } } } }),
            historytest::TransferringMessage::Transfer());
        QVERIFY(Models::chatAutomaticFetch(&context)(voice));
        QCOMPARE(voice->folders, QStringList { home.filePath(QStringLiteral("voice")) });
    }
};

QTEST_GUILESS_MAIN(TestChatDownloads)
#include "tst_chatdownloads.moc"
