#include <QtTest/QtTest>

#include "../libks/history/historymessages.h"
#include "callfixture.h"
#include "models/messages/chatdownloads.h"
#include "qmlapp/clientcontext.h"

using historytest::RoutedMessage;

class TestChatDownloads : public QObject
{
    Q_OBJECT

private slots:
    void voiceMessagesStayInTheCache()
    {
        QTemporaryDir home;
        calltest::Client client;
        calltest::Context context(client);
        context.voiceFolder = home.filePath(QStringLiteral("voice"));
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
