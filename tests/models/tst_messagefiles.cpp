#include <QtTest/QtTest>

#include "messagefixture.h"

using messagetest::MessageFixture;
using Models::MessageListItem;
using Models::MessageListModel;

// The action button of a file message: it downloads a file not here yet, cancels a download
// under way, starts it again and opens the file once it is here. Voice bars are kept on the message
// object.
class TestMessageFiles : public QObject
{
    Q_OBJECT

private slots:
    void fileActionDownloadsCancelsAndOpens()
    {
        MessageFixture f;
        const QByteArray data(512 * 1024, 'x');
        const qint64 fileId =
            f.service.AddFile(MessageFixture::kAlice, QStringLiteral("plan.pdf"), QString(), data);
        const QString sid = f.service.PostMessage(MessageFixture::kPrivate, MessageFixture::kAlice,
            QJsonObject { { QStringLiteral("type"), 4 },
                { QStringLiteral("payload"),
                    QJsonObject { { QStringLiteral("fileId"), double(fileId) },
                        { QStringLiteral("name"), QStringLiteral("plan.pdf") },
                        { QStringLiteral("size"), data.size() } } } });
        QVERIFY(f.SignIn());
        QVERIFY(f.Open(MessageFixture::kPrivate));
        const auto message = f.Conversation(MessageFixture::kPrivate)->FindMessage(sid);
        QVERIFY(message);
        const int row = f.model->IndexOfMessage(message);
        QVERIFY(row >= 0);
        const QString id = f.Value(row, MessageListModel::IdentifierRole);
        const auto state = [&](int role) {
            return f.model->data(f.model->index(f.model->IndexOfMessage(message), 0), role)
                .toBool();
        };

        f.model->fileAction(id, row);
        QVERIFY(state(MessageListModel::IsDownloadingRole));
        // A second press while it runs cancels it.
        f.model->fileAction(id, row);
        QTRY_VERIFY(!state(MessageListModel::IsDownloadingRole));
        QVERIFY(!message->IsDownloadFailed());
        QVERIFY(f.openedFiles.isEmpty());

        // Pressed again: the download starts anew and, once done, the next press opens it as
        // a file, not as a link.
        f.model->fileAction(id, row);
        QVERIFY(state(MessageListModel::IsDownloadingRole));
        QTRY_VERIFY(state(MessageListModel::IsDownloadedRole));
        QVERIFY(f.openedFiles.isEmpty());
        f.model->fileAction(id, row);
        QCOMPARE(f.openedFiles, QStringList { message->GetFilePath() });
        QVERIFY(f.opened.isEmpty());
    }

    // Voice bars computed once for a message object are what every later row of it shows,
    // instead of those the sender sent or a new computation.
    void voiceBarsComeFromTheMessageObject()
    {
        MessageFixture f;
        QJsonArray sent;
        for (int i = 0; i < 200; ++i)
            sent.append(0.5);
        const QString sid = f.service.PostMessage(MessageFixture::kPrivate, MessageFixture::kAlice,
            QJsonObject { { QStringLiteral("type"), 10 },
                { QStringLiteral("payload"),
                    QJsonObject { { QStringLiteral("fileId"), 79 },
                        { QStringLiteral("name"), QStringLiteral("v.m4a") },
                        { QStringLiteral("size"), 4096 },
                        { QStringLiteral("mime"), QStringLiteral("audio/mp4") },
                        { QStringLiteral("duration"), 3000 },
                        { QStringLiteral("waveform"), sent } } } });
        QVERIFY(f.SignIn());
        QVERIFY(f.Open(MessageFixture::kPrivate));
        const auto message = f.Conversation(MessageFixture::kPrivate)->FindMessage(sid);
        QVERIFY(message);
        const auto bars = [&] {
            return f.model
                ->data(f.model->index(f.model->getIndexById(sid), 0),
                    MessageListModel::VoiceWaveformRole)
                .toList();
        };
        QCOMPARE(bars().size(), MessageListItem::kWaveformBars);
        QCOMPARE(bars().first().toDouble(), 0.5);

        QList<double> computed;
        for (int i = 0; i < MessageListItem::kWaveformBars; ++i)
            computed.append(i / 100.0);
        message->setProperty("voice_waveform", QVariant::fromValue(computed));
        // The list made again for the chat reuses the message objects.
        QVERIFY(f.Open(MessageFixture::kTeam));
        QVERIFY(f.Open(MessageFixture::kPrivate));
        QCOMPARE(bars().size(), MessageListItem::kWaveformBars);
        QCOMPARE(bars().at(70).toDouble(), 0.70);
    }
};

QTEST_MAIN(TestMessageFiles)

#include "tst_messagefiles.moc"
