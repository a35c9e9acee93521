#include <QtTest/QtTest>

#include "../libks/history/historymessages.h"
#include "services/callservices.h"
#include "services/chatdownloads.h"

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
        parts.voiceMessagesFolder = [&home] { return home.filePath(QStringLiteral("voice")); };
        CallServices services(parts);
        auto voice = QSharedPointer<RoutedMessage>::create(
            historytest::Message(10,
                QJsonObject { { "payload", QJsonObject { { "name", "a.exe" }, { "size", 10 } } } }),
            historytest::TransferringMessage::Transfer());
        QVERIFY(QmlApp::ChatAutomaticFetch(&services)(voice));
        QCOMPARE(voice->folders, QStringList { home.filePath(QStringLiteral("voice")) });
    }
};

QTEST_GUILESS_MAIN(TestChatDownloads)
#include "tst_chatdownloads.moc"
