#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "apifixture.h"
#include "audiofixture.h"
#include "callfixture.h"
#include "qmlapp/services/audiorecorder.h"
#include "qmlapp/services/loadaudiofilehandler.h"
#include "qmlapp/services/recordaudiofilehandler.h"
#include "support/fakes/webapiservice.h"
#include "support/httpserver.h"
#include "webapi/apiclient/apienvironment.h"
#include "webapi/apiclient/client.h"

using QmlApp::AudioRecorder;
using QmlApp::LoadAudioFileHandler;

// Conversions and uploads run on a pool and the media back end; a loaded machine is slow.
constexpr int kGreetingWaitMs = 20000;
namespace LoadingState = QmlApp::LoadingState;

class TestGreeting : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void durationTextRoundsAndCaps_data();
    void durationTextRoundsAndCaps();
    void withoutAMicrophoneNothingRecords();
    void aFinishedRecordingIsConverted_data();
    void aFinishedRecordingIsConverted();

    void fileSizeDecidesTheUpload_data();
    void fileSizeDecidesTheUpload();
    void aSuccessfulUploadEndsWithTheNewMelody();
    void aFailedUploadCanBeRetried();
    void recordingHandlerSavesNothingWithoutARecording();

private:
    /// The client context, with the voice messages in the test's folder.
    std::unique_ptr<calltest::Context> context();
    QString fileOfSize(const QString &name, qint64 size);

    QTemporaryDir m_dir;
    std::unique_ptr<calltest::Client> m_services;
    std::unique_ptr<kstest::HttpServer> m_server;
    std::unique_ptr<apitest::Environment> m_environment;
    std::unique_ptr<ChatApi::Client> m_client;
};

void TestGreeting::init()
{
    QVERIFY(m_dir.isValid());
    m_services = std::make_unique<calltest::Client>();
    m_server = std::make_unique<kstest::HttpServer>();
    m_server->setHandler(
        kstest::WebApiService::uploadPath(), [](const kstest::HttpServer::Request &) {
            return kstest::HttpServer::Response(
                200, kstest::WebApiService::envelope(QJsonObject { { "melody_id", 8 } }));
        });
    QString url = m_server->url(QStringLiteral("/")).toString();
    url.chop(1);
    m_environment = std::make_unique<apitest::Environment>(url);
    m_client = std::make_unique<ChatApi::Client>(m_environment.get());
}

std::unique_ptr<calltest::Context> TestGreeting::context()
{
    auto context = std::make_unique<calltest::Context>(*m_services);
    context->voiceFolder = m_dir.filePath(QStringLiteral("voice"));
    return context;
}

QString TestGreeting::fileOfSize(const QString &name, qint64 size)
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return {};
    return file.fileName();
}

void TestGreeting::durationTextRoundsAndCaps_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("half a second up") << qint64(149500) << QStringLiteral("02:30");
    QTest::newRow("less down") << qint64(149400) << QStringLiteral("02:29");
    QTest::newRow("past the maximum") << qint64(2000000) << QStringLiteral("15:00");
    QTest::newRow("nothing") << qint64(0) << QStringLiteral("00:00");
}

void TestGreeting::durationTextRoundsAndCaps()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(AudioRecorder::durationText(ms, 900000), text);
}

void TestGreeting::withoutAMicrophoneNothingRecords()
{
    const auto client = context();
    AudioRecorder recorder(client.get());
    QSignalSpy limit(&recorder, &AudioRecorder::maxRecordDurationSecChanged);
    recorder.setMaxRecordDurationSec(60);
    recorder.setMaxRecordDurationSec(60);
    QCOMPARE(recorder.maxRecordDurationSec(), 60);
    QCOMPARE(limit.size(), 1);
    QVERIFY(!recorder.hasValidMic());
    QVERIFY(!recorder.start());
    QCOMPARE(recorder.fileName(), QString());
    QCOMPARE(recorder.duration(), QStringLiteral("00:00"));
    QVERIFY(!recorder.recording());
}

void TestGreeting::aFinishedRecordingIsConverted_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("finished");
    QTest::newRow("mp3") << AudioRecorder::kMp3 << true << true;
    QTest::newRow("aac") << 0 << true << true;
    QTest::newRow("not audio") << AudioRecorder::kMp3 << false << false;
}

void TestGreeting::aFinishedRecordingIsConverted()
{
    QFETCH(int, type);
    QFETCH(bool, audio);
    QFETCH(bool, finished);
    const auto client = context();
    AudioRecorder recorder(client.get());
    recorder.setResultEncodingType(type);
    const QString temporary = m_dir.filePath(QStringLiteral("voice_message_1.m4a"));
    if (audio)
        QVERIFY(!audiotest::WriteTone(temporary).isEmpty());
    else
        QVERIFY(!fileOfSize(QStringLiteral("voice_message_1.m4a"), 100).isEmpty());
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("voice"))));
    const QString target = m_dir.filePath(
        type == AudioRecorder::kMp3 ? "voice/voice_message_1.mp3" : "voice/voice_message_1.m4a");

    // Nothing to convert without a target or a file.
    QSignalSpy started(&recorder, &AudioRecorder::convertingStarted);
    recorder.processRecording(temporary);
    recorder.setFileName(target);
    recorder.processRecording(m_dir.filePath(QStringLiteral("gone.m4a")));
    QCOMPARE(started.size(), 0);

    QSignalSpy done(&recorder, &AudioRecorder::recordingFinished);
    QSignalSpy failed(&recorder, &AudioRecorder::recordingFailed);
    recorder.processRecording(temporary);
    QCOMPARE(started.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(done.size() + failed.size(), 1, kGreetingWaitMs);
    QCOMPARE(done.size(), finished ? 1 : 0);
    QVERIFY(!QFile::exists(temporary));
    QCOMPARE(QFileInfo(target).size() > 0, finished);
    QCOMPARE(m_services->errors().size(), finished ? 0 : 1);

    // Cancelling forgets the finished name.
    recorder.cancel();
    QCOMPARE(recorder.fileName(), QString());
}

void TestGreeting::fileSizeDecidesTheUpload_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("sent");
    QTest::newRow("exactly 20 MiB") << LoadAudioFileHandler::kMaxBytes << true;
    QTest::newRow("one byte more") << LoadAudioFileHandler::kMaxBytes + 1 << false;
}

void TestGreeting::fileSizeDecidesTheUpload()
{
    QFETCH(qint64, size);
    QFETCH(bool, sent);
    const auto client = context();
    LoadAudioFileHandler handler(client.get());
    handler.setClient(m_client.get());
    const QString path = fileOfSize(QStringLiteral("greeting.mp3"), size);
    QVERIFY(!path.isEmpty());
    handler.loadFile(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("missing.mp3"))));
    QCOMPARE(handler.loadingState(), LoadingState::Start);
    handler.loadFile(QUrl::fromLocalFile(path));
    QCOMPARE(handler.weightError(), !sent);
    QCOMPARE(handler.loadingState(), sent ? LoadingState::Loading : LoadingState::Error);
    QCOMPARE(m_services->errors(),
        sent ? QStringList() : QStringList { QStringLiteral("Запись весит больше 20мб") });
    if (sent)
        QTRY_COMPARE_WITH_TIMEOUT(handler.loadingState(), LoadingState::Start, kGreetingWaitMs);
    QCOMPARE(m_server->requests(kstest::WebApiService::uploadPath()).size(), sent ? 1 : 0);
}

void TestGreeting::aSuccessfulUploadEndsWithTheNewMelody()
{
    const auto client = context();
    LoadAudioFileHandler handler(client.get());
    QSignalSpy clients(&handler, &LoadAudioFileHandler::clientChanged);
    handler.setClient(m_client.get());
    handler.setClient(m_client.get());
    QCOMPARE(clients.size(), 1);
    const QString path = fileOfSize(QStringLiteral("greeting.mp3"), 4096);
    QStringList order;
    connect(&handler, &LoadAudioFileHandler::loadProgressChanged, this,
        [&] { order.append(QString::number(handler.loadProgress())); });
    connect(&handler, &LoadAudioFileHandler::newMelodyLoaded, this,
        [&] { order.append(QStringLiteral("loaded")); });
    handler.loadFile(QUrl::fromLocalFile(path));
    QTRY_VERIFY_WITH_TIMEOUT(order.contains(QStringLiteral("loaded")), kGreetingWaitMs);
    QCOMPARE(order.constLast(), QStringLiteral("loaded"));
    QCOMPARE(order.mid(order.size() - 3), (QStringList { "1", "0", "loaded" }));
    QCOMPARE(
        m_services->messages(), QStringList { QStringLiteral("Аудио запись загружена|") + path });
    QCOMPARE(handler.loadingState(), LoadingState::Start);
    // Reports after the upload belong to no upload of this handler.
    emit m_client->uploader()->uploadError(QStringLiteral("late"));
    QCOMPARE(handler.loadingState(), LoadingState::Start);
    QCOMPARE(m_services->errors(), QStringList());
}

void TestGreeting::aFailedUploadCanBeRetried()
{
    m_server->setHandler(kstest::WebApiService::uploadPath(),
        [](const kstest::HttpServer::Request &) { return kstest::HttpServer::Response(500); });
    const auto client = context();
    LoadAudioFileHandler handler(client.get());
    handler.setClient(m_client.get());
    const QString path = fileOfSize(QStringLiteral("greeting.mp3"), 4096);
    handler.loadFile(QUrl::fromLocalFile(path));
    QTRY_COMPARE_WITH_TIMEOUT(handler.loadingState(), LoadingState::Error, kGreetingWaitMs);
    QCOMPARE(handler.loadProgress(), 0.0);
    QCOMPARE(m_services->errors(),
        QStringList { QStringLiteral("Не получилось загрузить аудио запись ") + path });
    handler.reloadFile();
    QCOMPARE(handler.loadingState(), LoadingState::Loading);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->requests(kstest::WebApiService::uploadPath()).size(), 2, kGreetingWaitMs);
    handler.clear();
    handler.reloadFile(); // nothing kept to try again
    QCOMPARE(handler.loadingState(), LoadingState::Start);
}

void TestGreeting::recordingHandlerSavesNothingWithoutARecording()
{
    const auto client = context();
    QmlApp::RecordAudioFileHandler handler(client.get());
    handler.setClient(m_client.get());
    QVERIFY(handler.recorder()->resultEncodingType() == AudioRecorder::kMp3);
    handler.startPlaying();
    handler.saveNewRecord(QStringLiteral("Приветствие"));
    QCOMPARE(handler.fileState(), QmlApp::FileState::Start);
    handler.setFileState(QmlApp::FileState::Loading);
    emit m_client->uploader()->uploadProgress(5, 0);
    QCOMPARE(handler.loadProgress(), 0.0);
    emit m_client->uploader()->uploadProgress(5, 10);
    QCOMPARE(handler.loadProgress(), 0.5);
    handler.removeAudio();
    QCOMPARE(handler.fileState(), QmlApp::FileState::Start);
    QCOMPARE(handler.loadProgress(), 0.0);
    QCOMPARE(m_server->requests(kstest::WebApiService::uploadPath()).size(), 0);
}

QTEST_MAIN(TestGreeting)
#include "tst_greeting.moc"
