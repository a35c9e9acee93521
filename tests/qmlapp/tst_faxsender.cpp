#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include "kschat/isession.h"
#include "kschat/kschattesting.h"
#include "libks/app/noticemanager.h"
#include "qmlapp/services/faxsender.h"
#include "support/temphome.h"

namespace {

QString MakeFile(const QTemporaryDir &folder, const QString &name, qint64 size)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return {};
    return file.fileName();
}

/// Alice signed in to the simulated chat service, with the chat of an outside number.
struct AliceSignedIn
{
    kstest::TempHome home;
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session;
    ks::chat::IConversationPtr conversation;

    bool SignIn()
    {
        service.Reset();
        service.AddAccount(kschattest::Alice());
        session = kschattest::MakeSession(home.path() + "/alice");
        if (!kschattest::LogIn(session, kschattest::Alice()))
            return false;
        conversation = session->GetNumberConversation(QStringLiteral("74951112233"));
        return !conversation.isNull();
    }
};

class TestFaxSender : public QObject
{
    Q_OBJECT

private slots:
    void documentLimits()
    {
        AliceSignedIn alice;
        QVERIFY(alice.SignIn());
        const auto conversation = alice.conversation;

        QTemporaryDir folder;
        const QString exact = MakeFile(folder, QStringLiteral("exact.PDF"), FaxSender::kMaxBytes);
        const QString over = MakeFile(folder, QStringLiteral("over.pdf"), FaxSender::kMaxBytes + 1);
        const QString wrong = MakeFile(folder, QStringLiteral("notes.exe"), 10);
        // The person picks the wrong type, then a file too large, then the right one.
        QStringList answers { wrong, over, exact };
        QStringList starts;
        ks::app::NoticeManager notices;
        QSignalSpy errors(&notices, &ks::app::NoticeManager::errorShown);
        Glue::UtilityGlue glue;
        FaxSender sender;
        sender.setGlue(&glue);
        sender.setNotices(&notices);
        sender.setDocumentDialog([&](const QString &start, const QString &) {
            starts << start;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
        QSignalSpy ready(&sender, &FaxSender::readyToOpenSendFileDialog);

        emit glue.tryingSendingFax({}, QStringLiteral("74951112233"));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.last().at(1).toString(), QStringLiteral("Не удалось отправить факс"));
        QVERIFY(starts.isEmpty());

        emit glue.tryingSendingFax(conversation, QStringLiteral("74951112233"));
        QCOMPARE(starts.size(), 3);
        QVERIFY(!starts.first().isEmpty()); // the documents folder, the first time only
        QVERIFY(starts.at(1).isEmpty());
        QCOMPARE(errors.count(), 2); // the size notice, once
        QVERIFY(errors.last().at(1).toString().startsWith(
            QStringLiteral("Слишком большой файл для отправки")));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(sender.fileName(), QStringLiteral("exact"));
        QVERIFY(!sender.fileWeight().isEmpty());
        QCOMPARE(sender.faxType(), SendFax::Immediately);
        QCOMPARE(sender.date(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));

        // Cancelled: "no file" and back to idle.
        emit glue.tryingSendingFax(conversation, QStringLiteral("74951112233"));
        QCOMPARE(errors.last().at(1).toString(),
            QStringLiteral("Не удалось отправить факс. Не выбран файл"));
        QCOMPARE(sender.fileName(), QString());
    }

    // A fax link opens the chats page, whose chat makes the sender only then: the fax waits
    // for it, and the sender asks for the document once it is there.
    void aFaxAskedBeforeTheSenderIsMadeWaitsForIt()
    {
        AliceSignedIn alice;
        QVERIFY(alice.SignIn());
        const auto conversation = alice.conversation;
        Glue::UtilityGlue glue;
        glue.emitTryingSendingFax(conversation, QStringLiteral("74951112233"));

        ks::app::NoticeManager notices;
        QSignalSpy errors(&notices, &ks::app::NoticeManager::errorShown);
        int asked = 0;
        FaxSender sender;
        sender.setNotices(&notices);
        sender.setDocumentDialog([&](const QString &, const QString &) {
            ++asked;
            return QString();
        });
        sender.setGlue(&glue);
        QTRY_COMPARE(asked, 1);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.last().at(1).toString(),
            QStringLiteral("Не удалось отправить факс. Не выбран файл"));
        // Taken once: another sender made later asks for nothing.
        FaxSender later;
        later.setDocumentDialog([&](const QString &, const QString &) {
            ++asked;
            return QString();
        });
        later.setGlue(&glue);
        QCoreApplication::processEvents();
        QCOMPARE(asked, 1);
    }

    // The time was changed, then "Отправить немедленно" chosen again: the fax goes now, not
    // at the edited time.
    void sendNowAfterTheTimeWasEdited()
    {
        AliceSignedIn fax;
        QVERIFY(fax.SignIn());
        const auto conversation = fax.conversation;
        QTemporaryDir folder;
        const QString document = MakeFile(folder, QStringLiteral("order.pdf"), 100);
        Glue::UtilityGlue glue;
        FaxSender sender;
        sender.setGlue(&glue);
        sender.setDocumentDialog([&](const QString &, const QString &) { return document; });
        QSignalSpy ready(&sender, &FaxSender::readyToOpenSendFileDialog);
        emit glue.tryingSendingFax(conversation, QStringLiteral("74951112233"));
        QCOMPARE(ready.count(), 1);

        sender.setFaxType(SendFax::ByTime);
        sender.setTime(QStringLiteral("00:00"));
        sender.setFaxType(SendFax::Immediately);
        QVERIFY(sender.canSend());
        sender.sendFax();
        QTRY_COMPARE(fax.service.SentFaxes(QStringLiteral("u-alice")).size(), 1);
        const QJsonObject sent = fax.service.SentFaxes(QStringLiteral("u-alice")).first();
        QCOMPARE(sent.value(QStringLiteral("number")).toString(), QStringLiteral("74951112233"));
        QVERIFY2(sent.value(QStringLiteral("sendTime")).isUndefined(),
            qPrintable(QString::number(sent.value(QStringLiteral("sendTime")).toDouble())));
    }

    void chooseAndClear()
    {
        QTemporaryDir folder;
        const QString exact = MakeFile(folder, QStringLiteral("exact.PDF"), FaxSender::kMaxBytes);
        const QString over = MakeFile(folder, QStringLiteral("over.pdf"), FaxSender::kMaxBytes + 1);
        QVERIFY(FaxSender::IsAcceptedDocument(exact));
        QVERIFY(!FaxSender::IsAcceptedDocument(QStringLiteral("a.exe")));
        QVERIFY(FaxSender::IsAcceptedDocument(QStringLiteral("A.TiFF")));
        QVERIFY(QFileInfo(over).size() > FaxSender::kMaxBytes);
    }

    void scheduledSending_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("canSend");
        const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
        const QDateTime earlier = QDateTime::currentDateTime().addSecs(-120);
        QTest::newRow("in an hour") << later.date() << later.toString("hh:mm") << true;
        QTest::newRow("a minute ago") << earlier.date() << earlier.toString("hh:mm") << false;
        QTest::newRow("bad time") << later.date() << QStringLiteral("25:99") << false;
        QTest::newRow("no date") << QDate() << later.toString("hh:mm") << false;
    }

    void scheduledSending()
    {
        QFETCH(QDate, date);
        QFETCH(QString, time);
        QFETCH(bool, canSend);
        FaxSender sender;
        QVERIFY(sender.canSend()); // immediately
        QSignalSpy changes(&sender, &FaxSender::canSendChanged);
        sender.setFaxType(SendFax::ByTime);
        sender.setDate(date);
        sender.setTime(time);
        QVERIFY(changes.count() >= 2);
        QCOMPARE(sender.canSend(), canSend);
        sender.clear();
        QCOMPARE(sender.faxType(), SendFax::Immediately);
        QCOMPARE(sender.date(), QString());
        QCOMPARE(sender.time(), QString());
    }
};

} // namespace

QTEST_MAIN(TestFaxSender)

#include "tst_faxsender.moc"
