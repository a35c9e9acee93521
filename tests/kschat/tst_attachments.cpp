/*
 * Runs signed-in sessions against the simulated service and checks what happens to attachments on
 * the way up, on the way down and on disk. Files and messages enter either through a session's
 * conversation or straight through m_service, which also injects failures, delays and raw pushes.
 * Results arrive through the event loop, so a test starts an action, then waits on a signal spy or
 * retries a condition before it looks at the message, the folder or the service's request counts.
 * Downloads and session stores lie in folders below m_home, and tests pick their own folder names
 * so that directory listings can be compared exactly.
 */
#include "conversationtesting.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QImage>

using namespace kschattest;

namespace {

// Returns the path on success and an empty string on failure, so callers can write and check in
// one expression. Empty data counts as success, since 0 bytes written equals a size of 0;
// refusesWhatIsNoFile makes its empty file this way.
QString WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    // The destructor closes and flushes the file on return, so the caller can read the bytes at
    // once.
    return path;
}

/// The size of the file this process has open in folder (a download on its way, which may
/// have no name yet), or -1.
qint64 OpenFileSizeIn(const QString &folder)
{
    // Linux lists each open descriptor here as a symbolic link to its file. QDir::System is needed
    // because the link of a file without a name points to a path that does not exist, and Qt
    // leaves dangling links out otherwise.
    const QFileInfoList open =
        QDir(QStringLiteral("/proc/self/fd"))
            .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &descriptor : open) {
        // The added slash keeps a sibling such as "in-2" from matching the folder "in". The size
        // is then read through the descriptor's own entry instead of the target path, which works
        // for a nameless file too. The first match wins, so the folder should have one open file
        // at the time.
        if (descriptor.symLinkTarget().startsWith(folder + QLatin1Char('/')))
            return QFileInfo(descriptor.filePath()).size();
    }
    return -1;
}

/// Bob posts the file to the team chat as a file message; payload adds to the file's id.
QString PostFile(test::Controller &service, qint64 fileId, QJsonObject payload = {})
{
    // Replaces a fileId the caller may have put in; the payload is a copy, so the caller's object
    // stays unchanged. A double holds whole numbers exactly up to 2^53.
    payload.insert(QStringLiteral("fileId"), double(fileId));
    return service.PostMessage(QStringLiteral("c-team"), QStringLiteral("u-bob"),
        QJsonObject { { QStringLiteral("type"), 4 }, { QStringLiteral("payload"), payload } });
}

/// Bob posts a file to the team chat; the message once it is in the open chat.
IMessagePtr ReceiveFile(
    test::Controller &service, const IConversationPtr &team, const QByteArray &data)
{
    // The file has to be stored first, because the message refers to it by the id that comes back.
    const qint64 fileId =
        service.AddFile(QStringLiteral("u-bob"), QStringLiteral("a.bin"), QString(), data);
    const QString sid = PostFile(service, fileId);
    // On a timeout the result is null.
    static_cast<void>(QTest::qWaitFor([&] { return !team->FindMessage(sid).isNull(); }, 5000));
    // Looks the message up again after the wait, so a timeout shows as a null pointer that the
    // caller has to check.
    return team->FindMessage(sid);
}

} // namespace

// Qt Test runs every private slot as a test, except init and cleanup, which it calls around each
// test and each data row, and the slots ending in _data, which supply the rows for the slot of the
// same name. A new test therefore has to be declared among the private slots to run at all.
class TestAttachments : public ConversationTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sendsAFileThatTheOtherSideDownloads();
    void keepsTheLocalNameFreeOfTheSendersName_data();
    void keepsTheLocalNameFreeOfTheSendersName();
    void aNameTakenInTheFolderGetsANumber();
    void aFailedDownloadCanBeRepeated();
    void aCancelledDownloadWritesNothing();
    void aDownloadStreamsIntoTheFile();
    void aDownloadKeepsTheSizeOfItsFirstAnswer_data();
    void aDownloadKeepsTheSizeOfItsFirstAnswer();
    void aFailedUploadIsResent();
    void refusesWhatIsNoFile();
    void fetchesAnImagePreviewOnce();
    void listsSharedFilesAndLinksPageByPage();
    void aDownloadedFileIsKnownAfterARestart();
    void theServiceNamesNoLocalFile_data();
    void theServiceNamesNoLocalFile();
    void aFaxGoesToTheNumberChosenOrThePersonsLine_data();
    void aFaxGoesToTheNumberChosenOrThePersonsLine();
};

// Puts the accounts and the team chat on the service before a test signs anyone in, as sessions
// look for them there.
void TestAttachments::init()
{
    AddPeople(m_service);
    m_service.AddConversation(Team());
}

// Lets go of the sessions before the next test or row starts with its own.
void TestAttachments::cleanup()
{
    m_sessions.clear();
}

// Follows one file through both ends: Alice's upload, the bytes held by the service, then Bob's
// download of the same message. The final comparisons are on content, so a lost or reordered chunk
// fails the test.
void TestAttachments::sendsAFileThatTheOtherSideDownloads()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr bob = SignIn(Bob(), QStringLiteral("bob"));
    const IConversationPtr mine = Open(alice);
    const IConversationPtr his = Open(bob);
    QVERIFY(mine && his);
    // Larger than one chunk, so progress is reported more than once.
    const QByteArray data = Bytes(600 * 1024);
    const QString path = WriteFile(m_home.path() + QStringLiteral("/report.pdf"), data);
    QVERIFY(!path.isEmpty());
    FileMessageMetadata metadata;
    metadata.comment = QStringLiteral("the report");
    QVERIFY(mine->SendFiles({ QUrl::fromLocalFile(path) }, metadata));
    QCOMPARE(mine->GetLoadedCount(), 1);
    const IMessagePtr sent = mine->GetLoadedMessage(0);
    QVERIFY(sent->HasAttachment());
    // No events have been processed since SendFiles returned, so the message is still in its first
    // state and the spy below is in place before the service's answers are handled.
    QCOMPARE(sent->GetStatus(), 1);
    QCOMPARE(sent->GetFilePath(), path); // the sender has the file already
    QSignalSpy uploaded(sent.data(), &IMessage::uploadProgress);
    // Status 4 is reached here with Bob signed in and the chat open on his side. In
    // aFailedUploadIsResent, where Alice is alone, the status awaited is 3.
    QTRY_COMPARE(sent->GetStatus(), 4);
    QVERIFY(uploaded.count() >= 3);
    QCOMPARE(sent->GetUploadedBytes(), qint64(data.size()));
    QCOMPARE(sent->GetText(), QStringLiteral("the report"));
    auto file = qSharedPointerObjectCast<IFilePayload>(sent->GetPayload());
    QVERIFY(file && file->GetFileId() > 0);
    QCOMPARE(file->GetSize(), qint64(data.size()));
    QCOMPARE(m_service.FileData(file->GetFileId()), data);

    // Bob's copy comes to his session separately from Alice's change of status, so it needs a wait
    // of its own.
    QTRY_VERIFY(his->FindMessage(sent->GetSid()));
    const IMessagePtr got = his->FindMessage(sent->GetSid());
    QCOMPARE(qSharedPointerObjectCast<IFilePayload>(got->GetPayload())->GetFileName(),
        QStringLiteral("report.pdf"));
    QVERIFY(!got->IsFileAvailable());
    const QString folder = m_home.path() + QStringLiteral("/downloads");
    QSignalSpy progress(got.data(), &IMessage::downloadProgress);
    QSignalSpy complete(got.data(), &IMessage::downloadComplete);
    QSignalSpy failed(got.data(), &IMessage::downloadFailed);
    // True only says that the download has started; the outcome comes later as downloadComplete or
    // downloadFailed.
    QVERIFY(got->Download(folder));
    QVERIFY(got->IsDownloading());
    QVERIFY(!got->Download(folder)); // one download at a time
    // QSignalSpy::wait counts only signals sent while it waits. Nothing between Download and this
    // line may run the event loop, or the signal could pass unnoticed and the wait would time out.
    QVERIFY(complete.wait());
    QCOMPARE(failed.count(), 0);
    QVERIFY(progress.count() >= 3);
    QCOMPARE(progress.last().at(0).toLongLong(), qint64(data.size()));
    QVERIFY(!got->IsDownloading());
    QVERIFY(got->IsFileAvailable());
    QFile saved(got->GetFilePath());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), data);
    // The file must lie directly in the folder given. The test did not create that folder, so the
    // download has to.
    QCOMPARE(QFileInfo(got->GetFilePath()).absolutePath(), QFileInfo(folder).absoluteFilePath());
}

// Each row pairs the name in the message with the name expected on disk. The rows cover separators
// of both styles, leading dots, blanks, invisible characters, length, and names of which nothing
// usable remains.
void TestAttachments::keepsTheLocalNameFreeOfTheSendersName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");
    QTest::newRow("plain") << "report.pdf"
                           << "report.pdf";
    QTest::newRow("climbs out") << "../../outside/evil.txt"
                                << "evil.txt";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "passwd";
    // Backslashes separate folders here as well, whatever the platform, so only the last part is
    // left.
    QTest::newRow("windows style") << "..\\..\\evil.bat"
                                   << "evil.bat";
    // Nothing follows the last slash, so the fallback name "file" is used.
    QTest::newRow("a folder only") << "docs/"
                                   << "file";
    // Leading dots go, since on Unix they would hide the saved file from its owner.
    QTest::newRow("hidden") << "..profile"
                            << "profile";
    // U+202E makes the text after it display right to left, so "fdp.exe" would look like
    // "exe.pdf". It is dropped together with the control character and the line break. In the
    // literal, "\x01" ends before the "o" because that is no hex digit.
    QTest::newRow("control and direction characters")
        << QString::fromUtf8("inv\x01oice\n\u202Efdp.exe") << "invoicefdp.exe";
    // Blanks go at both ends and also between the base name and the suffix.
    QTest::newRow("blanks around") << "  notes .txt "
                                   << "notes.txt";
    QTest::newRow("nothing left") << " . "
                                  << "file";
    // The letter takes two bytes in UTF-8: 300 of them and ".pdf" make 604 bytes, more than the
    // 255 that common file systems allow in a name. The expected name has 98 * 2 + 4 = 200 bytes.
    QTest::newRow("too long, the suffix kept") << QString(300, QChar(0x0416)) +
            QStringLiteral(".pdf") << QString(98, QChar(0x0416)) + QStringLiteral(".pdf");
    QTest::newRow("voice message, the client's suffix") << "note.exe"
                                                        << "note.m4a";
}

// Posts the row's name in the payload and downloads into a folder used by this row alone, so the
// listing shows exactly what the download created.
void TestAttachments::keepsTheLocalNameFreeOfTheSendersName()
{
    QFETCH(QString, name);
    QFETCH(QString, saved);
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    // The service stores the file as "x", a name no row expects, so the saved name can only come
    // from the message.
    const qint64 fileId = m_service.AddFile(
        QStringLiteral("u-bob"), QStringLiteral("x"), QStringLiteral("text/plain"), "payload");
    // The row's tag decides the message type. Renaming the voice row so that it no longer starts
    // with "voice" would turn it into an ordinary file message, and its expected suffix would no
    // longer fit.
    const bool voice = QByteArray(QTest::currentDataTag()).startsWith("voice");
    // Type 10 makes a voice message and 4 a file message. The size of 7 matches the seven bytes of
    // "payload".
    const QString sid = m_service.PostMessage(QStringLiteral("c-team"), QStringLiteral("u-bob"),
        QJsonObject { { QStringLiteral("type"), voice ? 10 : 4 },
            { QStringLiteral("payload"),
                QJsonObject { { QStringLiteral("fileId"), double(fileId) },
                    { QStringLiteral("name"), name }, { QStringLiteral("size"), 7 } } } });
    QTRY_VERIFY(team->FindMessage(sid));
    const IMessagePtr message = team->FindMessage(sid);
    // A folder of its own for each row.
    const QString folder = m_home.path() + QStringLiteral("/in-") +
        QString::fromLatin1(QByteArray(QTest::currentDataTag()).toHex());
    QSignalSpy complete(message.data(), &IMessage::downloadComplete);
    QVERIFY(message->Download(folder));
    QVERIFY(complete.wait());
    const QFileInfo file(message->GetFilePath());
    QCOMPARE(file.absolutePath(), QFileInfo(folder).absoluteFilePath());
    QCOMPARE(file.fileName(), saved);
    QVERIFY(file.isFile());
    // Hidden files are listed too, so a partial file left beside the result would fail the
    // comparison.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { saved });
    QVERIFY(!QFileInfo::exists(m_home.path() + QStringLiteral("/outside")));
}

// Counts through the numbers a busy folder leaves free: "report.pdf" is a file and "report
// (1).pdf" a folder, so two parallel downloads get 2 and 3, and a later repeat gets 4.
void TestAttachments::aNameTakenInTheFolderGetsANumber()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    const QString folder = m_home.path() + QStringLiteral("/downloads");
    QVERIFY(QDir().mkpath(folder));
    // The person's own file stays as it is; "report (1).pdf" is a folder.
    QVERIFY(!WriteFile(folder + QStringLiteral("/report.pdf"), "mine").isEmpty());
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/report (1).pdf")));
    QList<IMessagePtr> messages;
    for (const QByteArray &data : { QByteArray("first"), QByteArray("second") }) {
        const qint64 fileId = m_service.AddFile(
            QStringLiteral("u-bob"), QStringLiteral("report.pdf"), QString(), data);
        const QString sid = PostFile(m_service, fileId,
            QJsonObject { { QStringLiteral("name"), QStringLiteral("report.pdf") },
                { QStringLiteral("size"), data.size() } });
        QTRY_VERIFY(team->FindMessage(sid));
        messages << team->FindMessage(sid);
    }
    // Both under way at once: neither takes the other's name.
    for (const IMessagePtr &message : messages)
        QVERIFY(message->Download(folder));
    // This ends when both downloads have stopped, whether they succeeded or not, which is why the
    // loop below asks about failure.
    QTRY_VERIFY(!messages.at(0)->IsDownloading() && !messages.at(1)->IsDownloading());
    QStringList names;
    for (const IMessagePtr &message : messages) {
        QVERIFY(!message->IsDownloadFailed());
        names << QFileInfo(message->GetFilePath()).fileName();
    }
    // Which of the two messages gets the lower number is not part of the rule, so the names are
    // compared in sorted order.
    names.sort();
    QCOMPARE(names, (QStringList { "report (2).pdf", "report (3).pdf" }));
    QFile mine(folder + QStringLiteral("/report.pdf"));
    QVERIFY(mine.open(QIODevice::ReadOnly));
    QCOMPARE(mine.readAll(), QByteArray("mine"));
    // Read through the message's own path: whichever number it got, it must hold its own bytes and
    // not those of the other download.
    QFile first(messages.at(0)->GetFilePath());
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), QByteArray("first"));

    // A second download of a saved file keeps the first copy.
    const QString earlier = messages.at(0)->GetFilePath();
    QSignalSpy complete(messages.at(0).data(), &IMessage::downloadComplete);
    QVERIFY(messages.at(0)->Download(folder));
    QVERIFY(complete.wait());
    // Numbers 2 and 3 are taken by now. The message moves on to the new copy, while the path
    // remembered in earlier must still lead to a file.
    QCOMPARE(QFileInfo(messages.at(0)->GetFilePath()).fileName(), QStringLiteral("report (4).pdf"));
    QVERIFY(QFileInfo(earlier).isFile());
}

// One refused files.get must leave no file behind and must not block the message: the same object
// downloads successfully on the second attempt.
void TestAttachments::aFailedDownloadCanBeRepeated()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    const qint64 fileId = m_service.AddFile(
        QStringLiteral("u-bob"), QStringLiteral("a.bin"), QString(), Bytes(400 * 1024));
    const QString sid = PostFile(
        m_service, fileId, QJsonObject { { QStringLiteral("name"), QStringLiteral("a.bin") } });
    QTRY_VERIFY(team->FindMessage(sid));
    const IMessagePtr message = team->FindMessage(sid);
    const QString folder = m_home.path() + QStringLiteral("/failing");
    QSignalSpy failed(message.data(), &IMessage::downloadFailed);
    // The failure applies to the next files.get only, so the second download below needs no reset.
    m_service.FailNext(QStringLiteral("files.get"), 503, QStringLiteral("gone"));
    QVERIFY(message->Download(folder));
    QVERIFY(failed.wait());
    // The signal's first argument is the error code of the service's answer.
    QCOMPARE(failed.at(0).at(0).toInt(), 503);
    QVERIFY(message->IsDownloadFailed());
    QVERIFY(!message->IsFileAvailable());
    QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());

    QSignalSpy complete(message.data(), &IMessage::downloadComplete);
    QVERIFY(message->Download(folder));
    QVERIFY(complete.wait());
    // The mark of the first failure has to be gone after a success.
    QVERIFY(!message->IsDownloadFailed());
    QVERIFY(message->IsFileAvailable());
}

// Cancels in the middle of a file and checks three things: the state of the message, that requests
// stop, and that the folder stays empty.
void TestAttachments::aCancelledDownloadWritesNothing()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    const IMessagePtr message = ReceiveFile(m_service, team, Bytes(700 * 1024));
    QVERIFY(message);
    const QString folder = m_home.path() + QStringLiteral("/in");
    QSignalSpy progress(message.data(), &IMessage::downloadProgress);
    QSignalSpy failed(message.data(), &IMessage::downloadFailed);
    // With no download running there is nothing to cancel, and the call says so.
    QVERIFY(!message->CancelDownload());
    QVERIFY(message->Download(folder));
    // Waiting for the first progress makes sure that the cancel hits a transfer under way and not
    // one that has yet to begin.
    QVERIFY(progress.wait());
    QVERIFY(message->CancelDownload());
    // A cancel is reported through downloadFailed, before CancelDownload returns, yet the message
    // does not count as failed afterwards.
    QCOMPARE(failed.count(), 1);
    QVERIFY(!message->IsDownloading());
    QVERIFY(!message->IsDownloadFailed());
    // Taken at the moment of the cancel. One request may still be on its way then: with 2 answered
    // and a third sent, the counts settle at 3, which is within 2 + 1. A fourth request would show
    // that the download went on.
    const int answered = m_service.AnswerCount(QStringLiteral("files.get"));
    // Both counts are read again on each try, so this waits until no files.get is left unanswered.
    // Only then can late answers no longer create a file.
    QTRY_COMPARE(m_service.AnswerCount(QStringLiteral("files.get")),
        m_service.RequestCount(QStringLiteral("files.get")));
    QVERIFY(m_service.RequestCount(QStringLiteral("files.get")) <= answered + 1);
    QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
}

void TestAttachments::aDownloadStreamsIntoTheFile()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    const QByteArray data = Bytes(900 * 1024);
    const IMessagePtr message = ReceiveFile(m_service, team, data);
    QVERIFY(message);
    const QString folder = m_home.path() + QStringLiteral("/streamed");
    // Slower answers leave time between two chunks to compare the file's size with the progress
    // reported.
    m_service.SetLatency(QStringLiteral("files.get"), 50);
    QSignalSpy progress(message.data(), &IMessage::downloadProgress);
    QSignalSpy complete(message.data(), &IMessage::downloadComplete);
    QVERIFY(message->Download(folder));
    QVERIFY(progress.wait());
    // What arrived is already on disk (in the file that becomes the download), not in memory.
    const qint64 received = progress.at(0).at(0).toLongLong();
    QVERIFY(received > 0 && received < data.size());
    // Equality means that each chunk is written through before its progress is announced; bytes
    // still held in a buffer would make the file smaller.
    QCOMPARE(OpenFileSizeIn(folder), received);
    QVERIFY(complete.wait());
    QFile file(message->GetFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), data);
    // One entry, hidden ones included: the file written during the transfer became the result and
    // left nothing beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The answer at index call, counted from 0, claims a false total, and the download must stop
// there. A lie in answer 0 therefore allows one request, a lie in answer 1 allows two.
void TestAttachments::aDownloadKeepsTheSizeOfItsFirstAnswer_data()
{
    QTest::addColumn<int>("call"); // the answer that lies about the size
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("requests"); // files.get sent before the download fails
    // The file really has 700 KiB, so the false totals lie far above it, above it at 2 MiB and
    // below it at 300 KiB. The casts matter: 1 << 40 does not fit an int, and Qt Test wants the
    // streamed type to be that of the column.
    QTest::newRow("larger than any attachment") << 0 << (qint64(1) << 40) << 1;
    QTest::newRow("grows on the way") << 1 << qint64(2 * 1024 * 1024) << 2;
    QTest::newRow("shrinks on the way") << 1 << qint64(300 * 1024) << 2;
}

void TestAttachments::aDownloadKeepsTheSizeOfItsFirstAnswer()
{
    QFETCH(int, call);
    QFETCH(qint64, total);
    QFETCH(int, requests);
    // Captures the row's variables by reference, so it may only run while this function does. The
    // index counts files.get requests alone, as RewritingService passes other methods on
    // untouched.
    RewritingService lying(QStringLiteral("files.get"), [&](int index, ServiceReply &reply) {
        if (index != call)
            return;
        // toObject returns a copy, so the changed object has to be put back into the reply.
        QJsonObject data = reply.data.toObject();
        data.insert(QStringLiteral("total"), double(total));
        reply.data = data;
    });
    // Alice's requests go through lying, while Bob's message is posted at the simulated service
    // itself. It still reaches her because RewritingService forwards the pushes.
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"), &lying);
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    const IMessagePtr message = ReceiveFile(m_service, team, Bytes(700 * 1024));
    QVERIFY(message);
    const QString folder = m_home.path() + QStringLiteral("/lied");
    QSignalSpy failed(message.data(), &IMessage::downloadFailed);
    QVERIFY(message->Download(folder));
    QVERIFY(failed.wait());
    // The download ends on the false answer itself and asks for nothing more.
    QCOMPARE(lying.Calls(), requests);
    QVERIFY(message->IsDownloadFailed());
    QVERIFY(!message->IsFileAvailable());
    QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The session uses lying, which is destroyed when this function returns. Waiting for cleanup
    // would let a session held in the list outlive its service. The local pointers go before lying
    // because they were declared after it.
    m_sessions.clear();
}

// Fails the upload at files.commit, after which no message may have reached the chat. Resend then
// has to deliver the same message object exactly once, with its duration intact.
void TestAttachments::aFailedUploadIsResent()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    const QString path = WriteFile(m_home.path() + QStringLiteral("/voice.ogg"), Bytes(1000));
    m_service.FailNext(QStringLiteral("files.commit"), 503);
    const IMessagePtr voice = team->SendVoice(path, 4200);
    QVERIFY(voice);
    QVERIFY(voice->IsAudio());
    QTRY_COMPARE(voice->GetStatus(), 2);
    // The chat is still empty on the service: the message is posted only after its file has been
    // committed.
    QVERIFY(m_service.ChatMessages(QStringLiteral("c-team"), QStringLiteral("u-alice")).isEmpty());
    QVERIFY(voice->Resend());
    QTRY_COMPARE(voice->GetStatus(), 3);
    auto media = qSharedPointerObjectCast<IMediaPayload>(voice->GetPayload());
    QVERIFY(media);
    QCOMPARE(media->GetDuration(), 4200);
    QVERIFY(media->GetFileId() > 0);
    // Exactly one message, so the failed attempt left no duplicate.
    QCOMPARE(m_service.ChatMessages(QStringLiteral("c-team"), QStringLiteral("u-bob")).size(), 1);
}

// Tries a missing file, an empty one, a folder and an address that is not local. Each is refused
// by the return value at once, and no message may appear in the chat for it.
void TestAttachments::refusesWhatIsNoFile()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    const QString empty = WriteFile(m_home.path() + QStringLiteral("/empty.txt"), QByteArray());
    const QString good = WriteFile(m_home.path() + QStringLiteral("/good.txt"), "text");
    QVERIFY(
        !team->SendFiles({ QUrl::fromLocalFile(m_home.path() + QStringLiteral("/none.txt")) }, {}));
    QVERIFY(!team->SendFiles({ QUrl::fromLocalFile(empty) }, {}));
    QVERIFY(!team->SendFiles({ QUrl::fromLocalFile(m_home.path()) }, {}));
    QVERIFY(!team->SendFiles({ QUrl(QStringLiteral("https://example.invalid/a.txt")) }, {}));
    // One bad file refuses the whole batch.
    QVERIFY(!team->SendFiles({ QUrl::fromLocalFile(good), QUrl::fromLocalFile(empty) }, {}));
    QCOMPARE(team->GetLoadedCount(), 0);
    // SendVoice returns a message pointer, so here a refusal is a null pointer instead of false.
    QVERIFY(!team->SendVoice(m_home.path() + QStringLiteral("/none.ogg"), 100));
    QCOMPARE(team->GetLoadedCount(), 0);
}

// Covers the two outcomes of a preview: one fetch that later calls reuse, and one failure signal
// for a file that only has the name of an image.
void TestAttachments::fetchesAnImagePreviewOnce()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    ISessionPtr bob = SignIn(Bob(), QStringLiteral("bob"));
    const IConversationPtr mine = Open(alice);
    const IConversationPtr his = Open(bob);
    QVERIFY(mine && his);
    const QString path =
        WriteFile(m_home.path() + QStringLiteral("/photo.png"), Png(800, 400, Qt::darkCyan));
    QVERIFY(mine->SendFiles({ QUrl::fromLocalFile(path) }, {}));
    const IMessagePtr sent = mine->GetLoadedMessage(0);
    QVERIFY(sent->IsImage());
    // The dimensions are known before any event is processed, so they come from the local file and
    // not from the service.
    QCOMPARE(qSharedPointerObjectCast<IImagePayload>(sent->GetPayload())->GetDimensions(),
        QSize(800, 400));
    // The sid is empty until the service has accepted the message, and looking for it on Bob's
    // side makes sense only after that.
    QTRY_VERIFY(!sent->GetSid().isEmpty());
    QTRY_VERIFY(his->FindMessage(sent->GetSid()));
    const IMessagePtr got = his->FindMessage(sent->GetSid());
    QVERIFY(got->HasPreview());
    QSignalSpy ready(got.data(), &IMessage::previewReady);
    QSignalSpy failed(got.data(), &IMessage::previewFailed);
    QByteArray data;
    // The first call has nothing to return and starts the fetch; previewReady tells when to call
    // again.
    QVERIFY(!got->GetPreview(data));
    QVERIFY(ready.wait());
    QCOMPARE(failed.count(), 0);
    // Remembers the count so that the second call can be shown to use the data already fetched,
    // without another request.
    const int asked = m_service.RequestCount(QStringLiteral("files.preview"));
    QVERIFY(got->GetPreview(data));
    QCOMPARE(m_service.RequestCount(QStringLiteral("files.preview")), asked);
    const QImage preview = QImage::fromData(data);
    QVERIFY(!preview.isNull());
    // The 800 x 400 picture has to come back scaled to at most 240 on either side.
    QVERIFY(preview.width() <= 240 && preview.height() <= 240);

    // A file that is no image has no preview: the answer is a failure, once.
    const QString text = WriteFile(m_home.path() + QStringLiteral("/fake.png"), "not an image");
    QVERIFY(mine->SendFiles({ QUrl::fromLocalFile(text) }, {}));
    const IMessagePtr fake = mine->GetLoadedMessage(mine->GetLoadedCount() - 1);
    QTRY_VERIFY(!fake->GetSid().isEmpty());
    QSignalSpy fakeFailed(fake.data(), &IMessage::previewFailed);
    QVERIFY(!fake->GetPreview(data));
    QVERIFY(fakeFailed.wait());
    QCOMPARE(fakeFailed.count(), 1);
}

// The chat holds 15 messages, of which 5 carry files and 5 carry links, so the paging has to pick
// out the matching ones.
void TestAttachments::listsSharedFilesAndLinksPageByPage()
{
    for (int i = 0; i < 5; ++i) {
        const qint64 fileId = m_service.AddFile(
            QStringLiteral("u-bob"), QStringLiteral("f%1.txt").arg(i), QString(), "x");
        PostFile(m_service, fileId);
        m_service.PostText(QStringLiteral("c-team"), QStringLiteral("u-bob"),
            QStringLiteral("see https://example.invalid/%1").arg(i));
        m_service.PostText(
            QStringLiteral("c-team"), QStringLiteral("u-bob"), QStringLiteral("plain"));
    }
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = WaitFor(alice, QStringLiteral("c-team"));
    QVERIFY(team);
    QSignalSpy files(team.data(), &IConversation::filesReceived);
    // The arguments are links or files, the sid to continue from, and the page size. An empty sid
    // starts at the newest message.
    QVERIFY(team->RequestSharedPage(false, QString(), 3));
    QVERIFY(!team->RequestSharedPage(false, QString(), 3)); // one page at a time
    QVERIFY(files.wait());
    QCOMPARE(team->GetSharedFiles().size(), 3);
    // The list runs from newest to oldest, so its last entry is where the next page goes on. Pages
    // add up: 3 files, then the remaining 2, make 5.
    const SID oldest = team->GetSharedFiles().last()->GetSid();
    QVERIFY(team->RequestSharedPage(false, oldest, 3));
    QVERIFY(files.wait());
    QCOMPARE(team->GetSharedFiles().size(), 5);
    for (const IMessagePtr &message : team->GetSharedFiles())
        QVERIFY(message->HasAttachment());

    QSignalSpy links(team.data(), &IConversation::linksReceived);
    QVERIFY(team->RequestSharedPage(true, QString(), 10));
    QVERIFY(links.wait());
    QCOMPARE(team->GetSharedLinks().size(), 5);
    // Files and links are kept apart, so a reset of the links leaves the five files alone.
    team->ResetShared(true);
    QVERIFY(team->GetSharedLinks().isEmpty());
    QCOMPARE(team->GetSharedFiles().size(), 5);

    QSignalSpy failed(team.data(), &IConversation::filesReceiveFailed);
    m_service.FailNext(QStringLiteral("messages.shared"), 503);
    // The request is accepted and fails only when the answer arrives. The files already listed
    // must survive that.
    QVERIFY(team->RequestSharedPage(false, QString(), 3));
    QVERIFY(failed.wait());
    QCOMPARE(team->GetSharedFiles().size(), 5);
}

// Runs two sessions one after the other on the same store folder. The second never logs in, so the
// chat, the message and the path of the download can only come from the store.
void TestAttachments::aDownloadedFileIsKnownAfterARestart()
{
    const qint64 fileId =
        m_service.AddFile(QStringLiteral("u-bob"), QStringLiteral("a.txt"), QString(), "kept");
    const QString sid = PostFile(
        m_service, fileId, QJsonObject { { QStringLiteral("name"), QStringLiteral("a.txt") } });
    const QString folder = m_home.path() + QStringLiteral("/restart");
    QString path;
    {
        // Made with MakeSession and held by a pointer of this block, so that the session ends at
        // the closing brace, before the next one opens the same store.
        ISessionPtr alice = MakeSession(folder);
        QVERIFY(LogIn(alice, Alice()));
        const IConversationPtr team = Open(alice);
        QVERIFY(team);
        const IMessagePtr message = team->FindMessage(sid);
        QSignalSpy complete(message.data(), &IMessage::downloadComplete);
        QVERIFY(message->Download(m_home.path() + QStringLiteral("/dl")));
        QVERIFY(complete.wait());
        path = message->GetFilePath();
    }
    ISessionPtr again = MakeSession(folder);
    // The stored chats may appear only after some events have run, hence the retry.
    QTRY_VERIFY(again->GetConversation(QStringLiteral("c-team")));
    const IConversationPtr team = again->GetConversation(QStringLiteral("c-team"));
    QVERIFY(LoadLatest(team));
    const IMessagePtr message = team->FindMessage(sid);
    QVERIFY(message);
    QCOMPARE(message->GetFilePath(), path);
    QVERIFY(message->IsFileAvailable());
}

void TestAttachments::theServiceNamesNoLocalFile_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("quoted"); // the path rides in the message it answers
    QTest::newRow("a peer's file") << "u-bob" << false;
    QTest::newRow("one marked as the user's own") << "u-alice" << false;
    QTest::newRow("in a quoted message") << "u-bob" << true;
}

// Pushes messages with a "local" section that names an existing file. The client must ignore it in
// the message itself, in a quoted one and in a later update, since only its own downloads and
// uploads may set a file path.
void TestAttachments::theServiceNamesNoLocalFile()
{
    QFETCH(QString, sender);
    QFETCH(bool, quoted);
    // The file has to exist: if the client took the path over, IsFileAvailable would then be true
    // and the test would notice.
    const QString victim = WriteFile(m_home.path() + QStringLiteral("/victim"), "secret");
    QVERIFY(!victim.isEmpty());
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    // What a hostile service sends as it stands: the simulated one never says "local".
    const auto fileMessage = [&](const QString &sid) {
        return QJsonObject { { QStringLiteral("sid"), sid }, { QStringLiteral("chat"), "c-team" },
            { QStringLiteral("sender"), sender }, { QStringLiteral("type"), 4 },
            { QStringLiteral("time"), double(QDateTime::currentMSecsSinceEpoch()) },
            { QStringLiteral("outgoing"), sender == QLatin1String("u-alice") },
            { QStringLiteral("payload"),
                QJsonObject { { QStringLiteral("fileId"), 77 },
                    { QStringLiteral("name"), QStringLiteral("a.txt") } } },
            { QStringLiteral("local"), QJsonObject { { QStringLiteral("filePath"), victim } } } };
    };
    QJsonObject message = fileMessage(QStringLiteral("900001"));
    if (quoted) {
        // The outer message keeps sid 900001, so the wait below serves every row. The file message
        // with the path moves into "reply" under a sid of its own.
        message = QJsonObject { { QStringLiteral("sid"), QStringLiteral("900001") },
            { QStringLiteral("chat"), "c-team" }, { QStringLiteral("sender"), sender },
            { QStringLiteral("type"), 8 }, { QStringLiteral("text"), QStringLiteral("see") },
            { QStringLiteral("time"), double(QDateTime::currentMSecsSinceEpoch()) },
            { QStringLiteral("reply"), fileMessage(QStringLiteral("900000")) } };
    }
    // Pushed directly to Alice's connection, as PostMessage would build the record itself and not
    // carry the "local" section.
    m_service.GetService()->Push(QStringLiteral("u-alice"),
        QJsonObject { { QStringLiteral("kind"), QStringLiteral("message.new") },
            { QStringLiteral("chat"), QStringLiteral("c-team") },
            { QStringLiteral("message"), message }, { QStringLiteral("unread"), 1 } });
    QTRY_VERIFY(team->FindMessage(QStringLiteral("900001")));
    const IMessagePtr got = team->FindMessage(QStringLiteral("900001"));
    const IMessagePtr shown = quoted ? got->GetReply() : got;
    QVERIFY(shown);
    QCOMPARE(shown->GetFilePath(), QString());
    QVERIFY(!shown->IsFileAvailable());

    // Nor does a later change of the same message.
    m_service.GetService()->Push(QStringLiteral("u-alice"),
        QJsonObject { { QStringLiteral("kind"), QStringLiteral("message.new") },
            { QStringLiteral("chat"), QStringLiteral("c-team") },
            { QStringLiteral("message"), fileMessage(QStringLiteral("900001")) },
            { QStringLiteral("unread"), 1 } });
    // In the quoted row the message changes from type 8 to type 4, which shows that the second
    // push has been applied before the path is checked.
    QTRY_COMPARE(team->FindMessage(QStringLiteral("900001"))->GetType(), 4);
    QCOMPARE(team->FindMessage(QStringLiteral("900001"))->GetFilePath(), QString());
}

void TestAttachments::aFaxGoesToTheNumberChosenOrThePersonsLine_data()
{
    QTest::addColumn<bool>("fromBob"); // else from Alice to Bob, who has no outside line
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("recorded"); // empty: refused

    QTest::newRow("number chosen") << false << "74951112233"
                                   << "74951112233";
    QTest::newRow("the person's line") << true << QString() << "74950000001";
    QTest::newRow("blank number, the person's line") << true << "  "
                                                     << "74950000001";
    // Alice sends to Bob without a number and he has no line, so the service refuses with 400 and
    // records no fax.
    QTest::newRow("no number anywhere") << false << QString() << QString();
}

void TestAttachments::aFaxGoesToTheNumberChosenOrThePersonsLine()
{
    QFETCH(bool, fromBob);
    QFETCH(QString, chosen);
    QFETCH(QString, recorded);
    const QString sender = fromBob ? QStringLiteral("u-bob") : QStringLiteral("u-alice");
    // In a chat of two, the other member is the person whose line is used when no number is given.
    test::ConversationRecord pair;
    pair.account = QStringLiteral("c-pair");
    pair.kind = IConversation::OneToOne;
    pair.roles = { { QStringLiteral("u-alice"), QStringLiteral("member") },
        { QStringLiteral("u-bob"), QStringLiteral("member") } };
    m_service.AddConversation(pair);
    ISessionPtr session =
        fromBob ? SignIn(Bob(), QStringLiteral("bob")) : SignIn(Alice(), QStringLiteral("alice"));
    QVERIFY(session);
    QJsonObject payload { { QStringLiteral("fileId"),
        double(m_service.AddFile(sender, QStringLiteral("order.pdf"),
            QStringLiteral("application/pdf"), Bytes(100))) } };
    // A null string leaves the key out altogether, while the row with two blanks does send them.
    // The service has to treat both as no number.
    if (!chosen.isNull())
        payload.insert(QStringLiteral("number"), chosen);
    // Asks the service directly instead of going through the conversation, so its own error code
    // can be compared. Type 3 is the fax.
    const ServiceReply reply = Ask(session, QStringLiteral("messages.send"),
        QJsonObject { { QStringLiteral("chat"), pair.account }, { QStringLiteral("type"), 3 },
            { QStringLiteral("payload"), payload } });
    QCOMPARE(reply.error, recorded.isEmpty() ? 400 : 0);
    const QList<QJsonObject> faxes = m_service.SentFaxes(sender);
    QCOMPARE(faxes.size(), recorded.isEmpty() ? 0 : 1);
    if (!recorded.isEmpty()) {
        QCOMPARE(faxes.at(0).value(QStringLiteral("chat")).toString(), pair.account);
        QCOMPARE(faxes.at(0).value(QStringLiteral("number")).toString(), recorded);
    }
}

// Creates a QCoreApplication, which supplies the event loop the waits need without a display. The
// moc output is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestAttachments)
#include "tst_attachments.moc"
