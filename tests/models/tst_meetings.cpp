/*
 * Checks meeting recordings, the transcriptions and summaries made from them, and the model that
 * lists them for a call. A fake client logs what the items send and returns the answers a test has
 * set, while a fake notifier collects the notices. An item whose file should exist asks for it
 * when built; the answer comes later through the event loop, hence the QTRY checks before a
 * download. Downloads then advance only through the updates a test passes to OnUpdate. Expected
 * texts follow from one fixed start time, a length of 600 seconds and the given sizes.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "callhistoryfixture.h"
#include "kschat/ipermissions.h"
#include "meetingfakes.h"
#include "models/calllog/callrecordmodel.h"

using namespace meetingtest;
using ks::CallRecordItem;
using ks::VcsRecordInfo;

// Named: the test class holds these types.
namespace meetings_test {

// Local time keeps the expected "05.03.2024" and "14.07" the same in whatever time zone the test
// runs.
const QDateTime MeetingStart(QDate(2024, 3, 5), QTime(14, 7), Qt::LocalTime);

// With ended false the end stays unset, which makes a recording wait whatever its status. The
// defaults give "00:10:00" from 600 seconds and "2.0 Кб" from 2048 bytes.
VcsRecordInfo MeetingInfo(int status, bool ended = true, qint64 size = 2048)
{
    VcsRecordInfo info;
    info.id = QStringLiteral("rec-1");
    info.start = MeetingStart;
    if (ended)
        info.end = MeetingStart.addSecs(600);
    info.size = size;
    info.status = status;
    return info;
}

// The tables skip this call for group status -1, so the default-built group stays in the record
// information.
ks::chat::ICallPayload::VcsAiInfo MeetingAi(int status, qint64 size = 0)
{
    return { status, size, true };
}

/// A meeting call message with the recordings given as their ids.
ks::chat::IMessagePtr MeetingCall(const QString &sid, const QStringList &recordIds)
{
    // Times go in as doubles because JSON numbers are doubles; milliseconds since the epoch stay
    // far below 2^53 and so remain exact. Status 2 with an end means still processing, for which
    // the video asks nothing of the client.
    QJsonArray records;
    for (const QString &id : recordIds)
        records.append(QJsonObject { { QStringLiteral("id"), id },
            { QStringLiteral("start"), double(MeetingStart.toMSecsSinceEpoch()) },
            { QStringLiteral("end"), double(MeetingStart.addSecs(600).toMSecsSinceEpoch()) },
            { QStringLiteral("size"), 2048 }, { QStringLiteral("status"), 2 } });
    callhistory::CallSpec spec;
    spec.sid = sid;
    // The meeting's id is derived from the message's, so "m1" gives "m-m1" and calls with
    // different ids belong to different meetings.
    spec.extra = QJsonObject { { QStringLiteral("vcs"),
        QJsonObject { { QStringLiteral("id"), QStringLiteral("m-") + sid },
            { QStringLiteral("state"), 3 }, { QStringLiteral("records"), records } } } };
    return callhistory::MakeCall(spec);
}

// Grants exactly the listed names and ignores the second argument. Changing the list tells nobody:
// a test has to emit changed() itself before the model can notice.
class MeetingPermissions final : public ks::chat::IPermissions
{
public:
    QStringList granted;
    bool HasPermission(const QString &name, const QString &) const override
    {
        return granted.contains(name);
    }
    bool HasServiceRights() const override { return false; }
    QStringList GetPermissions() const override { return granted; }
};

} // namespace meetings_test

using namespace meetings_test;

// Init and cleanup run around each test function and each data row, so requests, notices and
// opened paths start empty every time.
class TestMeetings : public QObject
{
    Q_OBJECT

private:
    // Owned by the test: init creates it and cleanup deletes it. Items under test are locals of
    // the test function, so they are gone before their client is.
    FakeClientFacade *m_client = nullptr;
    FakeNotifier m_notifier;
    ks::MeetingServicesPtr m_services;
    QSharedPointer<MeetingPermissions> m_permissions;
    // The last path handed out, with "folder:" in front if the file was to be shown in its folder
    // instead of opened.
    QString m_opened;

private slots:
    void init()
    {
        m_client = new FakeClientFacade;
        m_notifier.notices.clear();
        m_opened.clear();
        m_permissions = QSharedPointer<MeetingPermissions>::create();
        // No download folder is set here. A test which wants files opened must add one, and the
        // test of the free name relies on its absence.
        auto services = QSharedPointer<ks::MeetingServices>::create();
        services->client = m_client;
        services->notifier = &m_notifier;
        services->openFile = [this](const QString &path) { m_opened = path; };
        services->showInFolder = [this](const QString &path) {
            m_opened = QStringLiteral("folder:") + path;
        };
        // Returns the pointer held at the time of the call, so the model sees the permissions of
        // the current test.
        services->permissions = [this] { return m_permissions; };
        m_services = services;
    }
    void cleanup() { delete m_client; }

    void videoFollowsItsRecordInformation_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("requests");
        QTest::addColumn<bool>("expiredFlag");

        QTest::newRow("running") << 0 << false << qint64(2048) << "waiting"
                                 << "Будет доступна после встречи" << QList<int> {} << false;
        // Differs from the "not processed yet" row only in having an end: status 2 means
        // processing once the meeting is over and waiting before that.
        QTest::newRow("processing") << 2 << true << qint64(2048) << "processing"
                                    << "00:10:00 • В обработке..." << QList<int> {} << false;
        QTest::newRow("not processed yet")
            << 2 << false << qint64(2048) << "waiting"
            << "Будет доступна после встречи" << QList<int> {} << false;
        QTest::newRow("ready") << 3 << true << qint64(2048) << "downloadable"
                               << "00:10:00 • 2.0 Кб" << QList<int> { 24 } << false;
        // A size of zero drops the size and its separator, leaving the length alone.
        QTest::newRow("ready, empty") << 3 << true << qint64(0) << "downloadable"
                                      << "00:10:00" << QList<int> { 24 } << false;
        // No status moves an item that still waits, but the file is asked about.
        QTest::newRow("ready, no end")
            << 3 << false << qint64(2048) << "waiting"
            << "Будет доступна после встречи" << QList<int> { 24 } << false;
        // An expired recording is still asked about, but its request carries the expired flag.
        QTest::newRow("expired") << 4 << true << qint64(2048) << "expired"
                                 << "Срок хранения записи истек" << QList<int> { 24 } << true;
        // A failed recording keeps its length in the line and sends no request on its own; asking
        // again is left to retry.
        QTest::newRow("failed") << 5 << true << qint64(2048) << "failed"
                                << "00:10:00 • <font color=\"#e53935\">Не удалось "
                                   "обработать</font>"
                                << QList<int> {} << false;
    }
    void videoFollowsItsRecordInformation()
    {
        QFETCH(int, status);
        QFETCH(bool, ended);
        QFETCH(qint64, size);
        QFETCH(QString, state);
        QFETCH(QString, line);
        QFETCH(QList<int>, requests);
        QFETCH(bool, expiredFlag);

        ks::VcsRecordItem video(MeetingInfo(status, ended, size), m_services);
        const QMap<QString, bool> states { { "waiting", video.isWaiting() },
            { "processing", video.isProcessing() }, { "downloadable", video.isDownloadable() },
            { "expired", video.isExpired() }, { "failed", video.isFailed() } };
        // Compares all five flags, so a second flag set beside the expected one fails as well.
        for (auto it = states.cbegin(); it != states.cend(); ++it)
            QCOMPARE(it.value(), it.key() == state);
        // The name depends on the start alone and is the same in every state. The time is written
        // with a dot, since Windows allows no colon in file names.
        QCOMPARE(video.Text(), QStringLiteral("Запись встречи 05.03.2024 с 14.07.mp4"));
        QCOMPARE(video.ExtendedText(), line);
        // Up to here the item was only built and read, so these requests come without any action
        // by the user.
        QCOMPARE(m_client->Types(), requests);
        // The guard is needed because first() on an empty list is an error.
        if (!requests.isEmpty())
            QCOMPARE(m_client->sent.first().expired, expiredFlag);
        QCOMPARE(video.downloadProgress(), 0.0);
        QVERIFY(video.isActionEnabled());
    }

    void aiDocumentsFollowTheirGroup_data()
    {
        QTest::addColumn<bool>("summary");
        QTest::addColumn<int>("recordStatus");
        QTest::addColumn<int>("groupStatus"); // -1: no group
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("requests");
        QTest::addColumn<bool>("enabled");

        // While the video is processed (record status 2) a document can't be made yet, so the line
        // says to wait; the action stays enabled.
        QTest::newRow("transcription waits")
            << false << 2 << -1 << "Расшифровать"
            << "Можно после обработки записи" << QList<int> {} << true;
        QTest::newRow("summary waits") << true << 2 << -1 << "Получить конспект"
                                       << "Можно после обработки записи" << QList<int> {} << true;
        QTest::newRow("requestable") << false << 3 << 0 << "Расшифровать"
                                     << "Преобразуем видео в текст" << QList<int> {} << true;
        // Record status 6 without a group already offers the summary, where status 2 would tell
        // the user to wait.
        QTest::newRow("requestable without video")
            << true << 6 << -1 << "Получить конспект"
            << "Краткое содержание расшифровки" << QList<int> {} << true;
        // The group alone does not decide: with group status 0 the document is requestable for
        // record status 3, but here the video is still being processed.
        QTest::newRow("not requestable yet")
            << false << 2 << 0 << "Расшифровать"
            << "Можно после обработки записи" << QList<int> {} << true;
        QTest::newRow("processing") << true << 3 << 1 << "Обработка конспекта"
                                    << "Это займет время - пришлем уведомление, когда будет готово"
                                    << QList<int> {} << true;
        // Only a finished document is named like a file; before that the text is the action. Its
        // size is 1536 / 1024 = 1.5.
        QTest::newRow("ready") << false << 3 << 2 << "Расшифровка встречи 05.03.2024 с 14.07.pdf"
                               << "1.5 Кб" << QList<int> { 25 } << true;
        QTest::newRow("failed") << true << 3 << 3 << "Повторить конспект"
                                << "<font color=\"#e53935\">Не удалось обработать" << QList<int> {}
                                << true;
        // The group says ready, but the recording has expired, and that wins: the text falls back
        // to the action. The file is still asked about, with the expired flag checked below.
        QTest::newRow("expired") << false << 4 << 2 << "Расшифровать"
                                 << "Не нашли запись встречи в хранилище" << QList<int> { 25 }
                                 << true;
        // The one row with the action disabled: no document can come from a recording that failed.
        QTest::newRow("recording failed")
            << true << 5 << -1 << "Получить конспект"
            << "Можно после обработки записи" << QList<int> {} << false;
    }
    void aiDocumentsFollowTheirGroup()
    {
        QFETCH(bool, summary);
        QFETCH(int, recordStatus);
        QFETCH(int, groupStatus);
        QFETCH(QString, text);
        QFETCH(QString, line);
        QFETCH(QList<int>, requests);
        QFETCH(bool, enabled);

        VcsRecordInfo info = MeetingInfo(recordStatus);
        // The conditional picks which member is assigned, so the other group keeps its default.
        if (groupStatus >= 0)
            (summary ? info.summary : info.transcription) = MeetingAi(groupStatus, 1536);
        std::unique_ptr<ks::AiMaterialItem> item;
        if (summary)
            item = std::make_unique<ks::VcsSummary>(info, m_services);
        else
            item = std::make_unique<ks::VcsTranscription>(info, m_services);
        QCOMPARE(item->Text(), text);
        QCOMPARE(item->ExtendedText(), line);
        QCOMPARE(m_client->Types(), requests);
        QCOMPARE(item->isActionEnabled(), enabled);
        // The comparison of the requests above has already returned on a mismatch, so there is a
        // first request to look at here.
        if (recordStatus == 4)
            QVERIFY(m_client->sent.first().expired);
    }

    void videoDownloadsOpensAndIsNamedAfterTheMeeting()
    {
        QTemporaryDir folder;
        // Only the question about the video is answered, with file 41; the later download and
        // cancel requests get no answer object.
        m_client->answer = [](const SentRequest &request) {
            return request.type == 24 ? FileAnswer(41) : nullptr;
        };
        // A copy, so that the download folder is set for this test's item only, while client and
        // notifier stay the shared fakes.
        auto services = QSharedPointer<ks::MeetingServices>::create(*m_services);
        services->downloadFolder = [&folder] { return folder.path(); };
        ks::VcsRecordItem video(MeetingInfo(3), services);
        QSignalSpy changed(&video, &CallRecordItem::Changed);
        // Until the answer names the file there is nothing to download.
        video.download();
        // The early download() added nothing to the single request sent when the item was built.
        QCOMPARE(m_client->Types(), QList<int> { 24 });
        QTRY_COMPARE(video.fileId().value_or(0), qint64(41));
        QVERIFY(video.isDownloadable());

        video.download();
        // The state changes at once, without waiting for an update from the client; the line then
        // shows bytes loaded against the size, here 0 of 2048.
        QVERIFY(video.isDownloading());
        QCOMPARE(video.downloadProgress(), 0.0);
        QCOMPARE(m_client->sent.last().type, 20);
        QCOMPARE(m_client->sent.last().fileId, qint64(41));
        QCOMPARE(video.ExtendedText(), QStringLiteral("00:10:00 • 0 Б/2.0 Кб"));

        video.OnUpdate(FileUpdate(99, 1000, 500, true)); // another file's
        QCOMPARE(video.downloadProgress(), 0.0);
        // Progress is loaded over total, 250 / 1000 = 0.25. The update for file 99 just before
        // must leave it at zero, since updates of all files may reach each item.
        video.OnUpdate(FileUpdate(41, 1000, 250, true));
        QCOMPARE(video.downloadProgress(), 0.25);

        const QString downloaded = folder.filePath(QStringLiteral("abc.tmp"));
        QFile file(downloaded);
        // The file has to exist on disk, because the item renames it when the download ends.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // An update that is no longer active and carries a path means success; without a path it
        // means failure.
        video.OnUpdate(FileUpdate(41, 1000, 1000, false, downloaded));
        const QString named =
            folder.filePath(QStringLiteral("Запись встречи 05.03.2024 с 14.07.mp4"));
        QVERIFY(video.isReadyToOpen());
        QCOMPARE(video.path(), named);
        QVERIFY(QFile::exists(named));
        QCOMPARE(m_notifier.notices.size(), 1);
        QCOMPARE(m_notifier.notices.first().title, QStringLiteral("Вы скачали запись встречи"));
        QCOMPARE(m_notifier.notices.first().message,
            QStringLiteral("Посмотрите файл «Запись встречи 05.03.2024 с 14.07.mp4»"));
        // The same ending reported again, now under the new name, must not tell the user a second
        // time.
        video.OnUpdate(FileUpdate(41, 1000, 1000, false, named));
        QCOMPARE(m_notifier.notices.size(), 1);

        video.open();
        // The file lies in the download folder set above, so it is opened itself and not merely
        // shown.
        QCOMPARE(m_opened, named);
        // Cancelling a file that is here still tells the library, and leaves it here.
        const int before = changed.size();
        video.cancel();
        QCOMPARE(m_client->sent.last().type, 23);
        QVERIFY(changed.size() > before);
        QVERIFY(video.isReadyToOpen());
    }

    void aSecondDownloadOfTheMeetingGetsAFreeName()
    {
        QTemporaryDir folder;
        const QString taken =
            folder.filePath(QStringLiteral("Запись встречи 05.03.2024 с 14.07.mp4"));
        // Takes the name the recording would get, with contents that reveal whether it was
        // overwritten.
        QFile existing(taken);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("first");
        existing.close();
        m_client->answer = [](const SentRequest &) { return FileAnswer(5); };
        ks::VcsRecordItem video(MeetingInfo(3), m_services);
        QTRY_VERIFY(video.fileId());
        video.download();
        const QString downloaded = folder.filePath(QStringLiteral("part.tmp"));
        QFile file(downloaded);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Zero for both sizes still counts as success, since the path is given.
        video.OnUpdate(FileUpdate(5, 0, 0, false, downloaded));
        // The number goes before the extension, so the file keeps its type.
        QCOMPARE(QFileInfo(video.path()).fileName(),
            QStringLiteral("Запись встречи 05.03.2024 с 14.07 (1).mp4"));
        QFile first(taken);
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray("first"));
        // Outside the library's folder the file is only shown, never run.
        video.open();
        QCOMPARE(m_opened, QStringLiteral("folder:") + video.path());
    }

    void downloadsEndInFailureOrCancel()
    {
        // Both items get the same file id, which does no harm here: each update is passed straight
        // to the item it is meant for.
        m_client->answer = [](const SentRequest &) { return FileAnswer(8); };
        ks::VcsRecordItem video(MeetingInfo(3), m_services);
        // The lambda runs on the spot and lets the item be built from changed record information
        // in one expression. Group status 2 makes the transcription ask for its file.
        ks::VcsTranscription transcription(
            [] {
                VcsRecordInfo info = MeetingInfo(3);
                info.transcription = MeetingAi(2, 100);
                return info;
            }(),
            m_services);
        QTRY_VERIFY(video.fileId() && transcription.fileId());
        video.download();
        video.cancel();
        // Cancelling returns the item to where it was before the download, and the file id stays
        // known, so it can be downloaded again below.
        QVERIFY(video.isDownloadable());
        QCOMPARE(m_client->sent.last().type, 23);

        video.download();
        // Stopped at 10 of 1000 bytes with no path, which the item takes as a failed download.
        video.OnUpdate(FileUpdate(8, 1000, 10, false));
        QVERIFY(video.isFailed());
        QCOMPARE(video.ExtendedText(),
            QStringLiteral("00:10:00 • <font color=\"#e53935\">Не удалось скачать</font>"));
        transcription.download();
        transcription.OnUpdate(FileUpdate(8, 1000, 10, false));
        QVERIFY(transcription.isFailed());
        // One notice for each failure; the cancelled download gave none.
        QCOMPARE(m_notifier.notices.size(), 2);
        QCOMPARE(
            m_notifier.notices.at(0).title, QStringLiteral("Ошибка скачивания записи встречи"));
        QCOMPARE(m_notifier.notices.at(1).title, QStringLiteral("Ошибка скачивания расшифровки"));
        QCOMPARE(m_notifier.notices.at(1).message,
            QStringLiteral("Не удалось скачать файл «Расшифровка встречи 05.03.2024 с 14.07.pdf». "
                           "Повторите еще раз"));
        // Retry downloads again.
        video.retry();
        // After a failed download, retry starts the download anew because the file is known. After
        // failed processing it asks about the file instead.
        QVERIFY(video.isDownloading());
    }

    void availabilityAnswers_data()
    {
        QTest::addColumn<int>("recordStatus");
        QTest::addColumn<int>("answer"); // 6 failure, 270 or 271 processing state, 19 file
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("notices");

        // A failure adds nothing for a recording that has already expired, so the state stays and
        // the user is not told.
        QTest::newRow("failure while expired") << 4 << 6 << "expired" << 0;
        QTest::newRow("failure while processing") << 3 << 6 << "failed" << 1;
        QTest::newRow("not requested") << 3 << 270 << "requestable" << 0;
        QTest::newRow("processing") << 3 << 271 << "processing" << 0;
    }
    void availabilityAnswers()
    {
        QFETCH(int, recordStatus);
        QFETCH(int, answer);
        QFETCH(QString, state);
        QFETCH(int, notices);

        m_client->answer = [answer](const SentRequest &) {
            // The state is the number's distance from 270: 270 gives 0, not requested, and 271
            // gives 1, processing.
            return answer == 6 ? FailureAnswer() : StateAnswer(answer - 270);
        };
        VcsRecordInfo info = MeetingInfo(recordStatus);
        // Group status 2 makes the item ask for its file when built, which brings the answer into
        // play.
        info.transcription = MeetingAi(2);
        ks::VcsTranscription item(info, m_services);
        // All four flags are tested in one condition, so it passes only when the expected one is
        // set and the others are not.
        QTRY_VERIFY(item.isExpired() == (state == "expired") &&
            item.isFailed() == (state == "failed") &&
            item.isRequestAction() == (state == "requestable") &&
            item.isProcessing() == (state == "processing"));
        QCOMPARE(m_notifier.notices.size(), notices);
        if (notices)
            QCOMPARE(m_notifier.notices.first().message,
                QStringLiteral("Не удалось обработать расшифровку файла «Запись встречи "
                               "05.03.2024 с 14.07.mp4». Повторите еще раз"));
    }

    void requestingTheSummaryAsksForTheTranscriptionToo()
    {
        VcsRecordInfo info = MeetingInfo(3);
        info.transcription = MeetingAi(0);
        info.summary = MeetingAi(0);
        ks::Record record(info, m_services);
        // Building the record already asked about its video; clearing the log leaves only what
        // requestAction sends.
        m_client->sent.clear();
        auto *summary = record.vcsSummary();
        QSignalSpy changed(summary, &CallRecordItem::Changed);
        summary->requestAction();
        // The summary is made from the transcription, so asking for one asks for both, the summary
        // first.
        QCOMPARE(m_client->Types(), (QList<int> { 26, 25 }));
        QVERIFY(summary->RequestedByUser());
        QVERIFY(record.vcsTranscription()->RequestedByUser());
        QVERIFY(record.hasRequestedAiMaterials());
        QCOMPARE(changed.size(), 1);
        summary->requestAction();
        // A second click sends both requests again, but nothing visible changes, so Changed is not
        // emitted once more.
        QCOMPARE(m_client->Types(), (QList<int> { 26, 25, 26, 25 }));
        QCOMPARE(changed.size(), 1);

        // The document becomes ready: the user hears of it once.
        m_client->answer = [](const SentRequest &) { return FileAnswer(3); };
        // Only now does the summary have a file to ask for; the notice follows when the answer
        // names it.
        info.summary = MeetingAi(2, 10);
        record.Update(info);
        QTRY_COMPARE(m_notifier.notices.size(), 1);
        QCOMPARE(m_notifier.notices.first().title, QStringLiteral("Конспект готов"));
        record.Update(info);
        // Runs the event loop for a moment, so that a second notice arriving late would be counted
        // below.
        QTest::qWait(20);
        QCOMPARE(m_notifier.notices.size(), 1);
    }

    void videoRetryReportsAFailureOnce()
    {
        m_client->answer = [](const SentRequest &) { return StateAnswer(1); };
        ks::VcsRecordItem video(MeetingInfo(5), m_services);
        video.retry();
        // A failed recording asks nothing when built, so this request comes from retry alone.
        QCOMPARE(m_client->Types(), QList<int> { 24 });
        // Still failed after the retry, so the user is told; the second, equal update must stay
        // silent.
        video.Update(MeetingInfo(5));
        video.Update(MeetingInfo(5));
        QCOMPARE(m_notifier.notices.size(), 1);
        QCOMPARE(
            m_notifier.notices.first().title, QStringLiteral("Ошибка обработки записи встречи"));
        QCOMPARE(m_notifier.notices.first().message,
            QStringLiteral("Не удалось обработать файл «Запись встречи 05.03.2024 с 14.07.mp4». "
                           "Попробуйте еще раз"));
    }

    void sizes_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << quint64(0) << "0 Б";
        // Units change at 1024, so 1023 is the last value in bytes. Bytes have no decimals and
        // larger units have one: 1536 / 1024 = 1.5.
        QTest::newRow("bytes") << quint64(1023) << "1023 Б";
        QTest::newRow("kilobytes") << quint64(1536) << "1.5 Кб";
        QTest::newRow("megabytes") << quint64(1048576) << "1.0 Мб";
        QTest::newRow("gigabytes") << quint64(1073741824) << "1.0 Гб";
        QTest::newRow("terabytes") << quint64(1099511627776) << "1.0 Тб";
    }
    void sizes()
    {
        QFETCH(quint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(CallRecordItem::FormatSize(bytes), text);
    }

    void recordModelRebuildsFromTheCall()
    {
        ks::CallRecordModel model;
        QAbstractItemModelTester tester(&model);
        model.setServices(m_services);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy calls(&model, &ks::CallRecordModel::CallChanged);

        model.SetCall(callhistory::MakeCall(QStringLiteral("plain"), 1));
        QCOMPARE(model.rowCount(), 0);
        // A call without a meeting gives no rows, but the change of call is still signalled.
        QCOMPARE(calls.size(), 1);

        auto meeting = MeetingCall(QStringLiteral("m1"), { "a", "", "b" });
        model.SetCall(meeting);
        // The record with the empty id gets no row, so "b" is at index 1.
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.recordAt(0)->id(), QStringLiteral("a"));
        QCOMPARE(model.recordAt(0)->atTime(), QStringLiteral("Запись с 14:07"));
        ks::Record *b = model.recordAt(1);
        QCOMPARE(model.index(0).data(ks::ReactiveListViewModel::ItemRole).value<ks::Record *>(),
            model.recordAt(0));
        // A role the model does not serve gives an invalid value.
        QVERIFY(!model.index(0).data(Qt::UserRole).isValid());
        const int resetsBefore = resets.size();
        model.SetCall(meeting);
        QCOMPARE(resets.size(), resetsBefore);
        // Two signals, for the plain call and the meeting; setting the same message again adds
        // neither a signal nor a reset.
        QCOMPARE(calls.size(), 2);

        // The message changes: a goes, b stays the same object.
        QPointer<ks::Record> a = model.recordAt(0);
        // Qt's JSON values are copies, so each changed level has to be inserted back into the one
        // around it, from the records outwards.
        auto json = meeting->GetJson();
        auto call = json.value(QStringLiteral("call")).toObject();
        auto vcs = call.value(QStringLiteral("vcs")).toObject();
        QJsonArray records = vcs.value(QStringLiteral("records")).toArray();
        records.removeFirst();
        // Two removals, because the record with the empty id stands between "a" and "b" in the
        // message although it has no row.
        records.removeFirst();
        vcs.insert(QStringLiteral("records"), records);
        call.insert(QStringLiteral("vcs"), vcs);
        json.insert(QStringLiteral("call"), call);
        model.SetCall(ks::chat::CreateMessageFromJson(json));
        QCOMPARE(model.rowCount(), 1);
        // A record whose id remains keeps its object, so pointers held by a view and any request
        // state on it survive the update.
        QCOMPARE(model.recordAt(0), b);
        QVERIFY(a.isNull());

        model.SetCall(nullptr);
        QCOMPARE(model.rowCount(), 0);
    }

    void recordModelKnowsTheAiServiceAndItsLimit()
    {
        ks::CallRecordModel model;
        model.setServices(m_services);
        QVERIFY(model.vcsServiceNotConnected());
        m_permissions->granted = { QStringLiteral("ks_videocall_summary") };
        // The list of grants is a plain field, so without this signal the model would keep its old
        // answer.
        emit m_permissions->changed();
        QVERIFY(!model.vcsServiceNotConnected());

        auto meeting = MeetingCall(QStringLiteral("m2"), { "r" });
        model.SetCall(meeting);
        QSignalSpy limit(&model, &ks::CallRecordModel::VcsLimitChanged);
        auto exhausted = std::make_shared<ks::chat::api::AiMinutesExhausted>();
        // The id has to match a record of the shown call, here the single record "r".
        exhausted->recordId = "r";
        // Nothing was asked for: only the notice.
        m_client->Push(exhausted);
        QCOMPARE(m_notifier.notices.size(), 1);
        QVERIFY(m_notifier.notices.first().title.isEmpty());
        QVERIFY(!model.vcsLimitReached());

        // From this request on the same push counts as reaching the limit, not just as a notice.
        model.recordAt(0)->vcsTranscription()->requestAction();
        QVERIFY(model.shouldShowQualityFeedback());
        m_client->Push(exhausted);
        QVERIFY(model.vcsLimitReached());
        model.SetCall(nullptr);
        QVERIFY(!model.vcsLimitReached());
        model.SetCall(meeting);
        // The limit belongs to the meeting, not to the model: it is hidden while no call is set
        // and is back with the same message.
        QVERIFY(model.vcsLimitReached());
        // Three changes: reached, hidden with the null call, and reached again.
        QCOMPARE(limit.size(), 3);

        m_permissions->granted.clear();
        emit m_permissions->changed();
        QVERIFY(model.vcsServiceNotConnected());
        // Also has a record "r", but in another meeting, where nothing was requested.
        model.SetCall(MeetingCall(QStringLiteral("m3"), { "r" }));
        QVERIFY(!model.shouldShowQualityFeedback());
    }
};

// Needs no window system, but still has the event loop on which the delayed answers depend.
QTEST_GUILESS_MAIN(TestMeetings)
#include "tst_meetings.moc"
