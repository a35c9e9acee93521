/*
 * Tests playback, download and the row buttons of call records in the history. Scripted entries
 * stand in for history rows: the player and downloader wrappers take an entry by row number, act
 * on it and write position, duration and rate back, while the button cases use a real list behind
 * its sort proxy. Players built over one context share one media player, so a change made through
 * one is seen by the others. Playback is asynchronous, so the cases wait for states, and those
 * that need a loaded file are skipped where the media back end cannot load audio.
 */
#include <QtCore/QTemporaryDir>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaDevices>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <QtGui/QDesktopServices>

#include "audiofixture.h"
#include "callfixture.h"
#include "callhistoryfixture.h"
#include "libks/addressbook/historycontactcontext.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/gui/history/base/controllers/filedownloader.h"
#include "models/calllog/callloglistmodel.h"
#include "models/calllog/calllogsortproxymodel.h"
#include "phone/core/iaudiodevice.h"
#include "qmlapp/services/audioplayer.h"
#include "qmlapp/services/calllogactionsobjectwrapper.h"
#include "qmlapp/services/downloaderitemwrapper.h"
#include "qmlapp/services/playeritemwrapper.h"
#include "solvek/client/videocallmanager.h"

using QmlApp::AudioPlayer;

namespace {

/// A history entry as the player and the downloader see it.
class CallRecordEntry : public Models::IDownloadable, public Models::IPlayable
{
public:
    // The fields are public so that a case can set an entry up beforehand and read afterwards what
    // the wrappers wrote into it.
    QString callId;
    QString path;
    bool ready = false;
    qint64 position = 0;
    qint64 duration = 0;
    double rate = 1.0;
    // What Download and CancelDownload will answer. Setting one to false plays a refused request,
    // which the wrapper has to report to the user.
    bool startAccepted = true;
    bool cancelAccepted = true;
    bool onlyDownload = false;
    // Entries start with a message of the same id, m1. A case that must tell two entries apart has
    // to replace one of them.
    ks::chat::IMessagePtr message = callhistory::MakeCall(QStringLiteral("m1"), 0);

    /// The message the wrapper's downloader held when asked.
    ks::chat::IMessagePtr downloaderHeld;

    // Transfers nothing: it notes the flag and the message the downloader held at that moment,
    // then gives the prepared answer. Progress and completion come only from signals that a case
    // emits itself.
    bool Download(ks::gui::history::FileDownloader *downloader, bool only) override
    {
        onlyDownload = only;
        downloaderHeld = downloader ? downloader->GetMessage() : nullptr;
        return startAccepted;
    }
    bool CancelDownload(ks::gui::history::FileDownloader *downloader) override
    {
        downloaderHeld = downloader ? downloader->GetMessage() : nullptr;
        return cancelAccepted;
    }
    bool IsOnlyDownload() const override { return onlyDownload; }
    ks::chat::IMessagePtr GetMessage() const override { return message; }
    void SetMessage(const ks::chat::IMessagePtr &value) override { message = value; }
    QString GetCallId() const override { return callId; }
    QString GetMediaPath() const override { return path; }
    qint64 GetPosition() const override { return position; }
    void SetPosition(qint64 value) override { position = value; }
    qint64 GetDuration() const override { return duration; }
    void SetDuration(qint64 value) override { duration = value; }
    void SetPlaybackRate(double value) override { rate = value; }
    double GetPlaybackRate() const override { return rate; }
    // Separates selecting from loading: an entry that is not ready is held by the player wrapper,
    // but its file is not loaded.
    bool IsMediaReady() const override { return ready; }
};

using CallRecordEntryPtr = QSharedPointer<CallRecordEntry>;

/// Rows of entries; nothing but the two look-ups the wrappers use.
class CallRecordRows : public Models::PlayableOrDownloadableModel
{
public:
    QList<CallRecordEntryPtr> entries;

    // QList::value returns a null pointer for a row outside the list, so row -1 yields no entry
    // and needs no check of its own.
    Models::IPlayablePtr GetPlayable(int row) const override { return entries.value(row); }
    Models::IDownloadablePtr GetDownloadable(int row) const override { return entries.value(row); }
};

/// A speaker of the sound settings.
class CallRecordSpeaker : public ks::phone::IAudioDevice
{
public:
    // Only the name and the default flag vary between speakers, and the name also serves as the
    // id. The other functions return fixed values.
    QString name;
    bool isDefault = false;

    QString GetId() override { return name; }
    QString GetName() override { return name; }
    int GetIndex() override { return 0; }
    bool IsDefault() override { return isDefault; }
    int SetDefault() override { return 0; }
    bool QueryDeviceFlagA() override { return false; }
    bool IsWaveMapper() override { return false; }
    ks::phone::IDevicePtr Clone() override { return {}; }
    bool QueryDeviceFlagB() override { return false; }
    double GetVolume() override { return 1; }
    void SetVolume(double) override { }
    int GetLevel() override { return 0; }
    QSharedPointer<ks::phone::IPeekMeter> GetPeekMeter() override { return {}; }
    bool IsSecondaryDefault() override { return false; }
    int SetSecondaryDefault() override { return 0; }
    int QueryAudioValue() override { return 0; }
    bool QueryAudioFlagA() override { return false; }
    bool QueryAudioFlagB() override { return false; }
};

/// The history's list with the watcher's slot reachable.
class CallRecordList : public Models::CallLogListModel
{
public:
    using CallLogListModel::onCallsAdded;
};

/// The video-call manager as the wrapper calls it.
/// Catches what the video-call manager hands to the web browser.
class CallRecordBrowser : public QObject
{
    Q_OBJECT

public:
    // While this object lives, https links opened through QDesktopServices come here and no real
    // browser starts. The slot is found by its name, so it has to stay a slot called open that
    // takes a URL.
    CallRecordBrowser() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // The registration is global to the process, so it has to end with the object or later links
    // would go to a destroyed receiver.
    ~CallRecordBrowser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QStringList opened;

public slots:
    void open(const QUrl &url) { opened.append(url.toString()); }
};

} // namespace

class TestCallRecord : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void playerWithoutASharedPlayerIsIdle();
    void rateChangeSeeksOneMillisecondBack_data();
    void rateChangeSeeksOneMillisecondBack();
    void everyStateChangeAnnouncesAllThree();
    void playingTheLoadedFileAgainKeepsItsSource();
    void outputFollowsTheChosenSpeaker();

    void selectingADownloadedEntryLoadsIt();
    void otherMediaLeavesTheEntryButTheRate();
    void switchingEntriesKeepsThePlayedPosition();
    void theEndOfTheRecordRewindsTheEntry();

    void downloadsReportOnlyTheHeldEntry();
    void refusedDownloadsAreNoticed_data();
    void refusedDownloadsAreNoticed();

    void actionsGoOutOnceForTheHeldEntry();
    void messagesGoByTheKindOfNumber_data();
    void messagesGoByTheKindOfNumber();
    void meetingLinksOpenOnlyOverHttps_data();
    void meetingLinksOpenOnlyOverHttps();

private:
    /// The back end loaded the file; without one the playback cases are skipped.
    bool loaded(AudioPlayer &player);

    // Belongs to the test object, so the tone files stay available through all the cases and are
    // removed with it.
    QTemporaryDir m_dir;
    QString m_first;
    QString m_second;
    calltest::Client m_client;
};

// Qt Test runs this before each case and each data row. The tones are written anew, and what the
// shared client was asked is cleared, because several cases compare its complete lists of errors
// or events.
void TestCallRecord::init()
{
    QVERIFY(m_dir.isValid());
    m_first = audiotest::WriteTone(m_dir.filePath(QStringLiteral("first.wav")));
    m_second = audiotest::WriteTone(m_dir.filePath(QStringLiteral("second.wav")));
    QVERIFY(!m_first.isEmpty() && !m_second.isEmpty());
    m_client.asked.clear();
}

bool TestCallRecord::loaded(AudioPlayer &player)
{
    // The duration stays 0 until the back end has read the file, so a positive value serves as the
    // sign of success. After five seconds the answer is false and not a failure, which lets the
    // caller skip the case.
    return QTest::qWaitFor([&player] { return player.duration() > 0; }, 5000);
}

void TestCallRecord::playerWithoutASharedPlayerIsIdle()
{
    AudioPlayer player(nullptr);
    QSignalSpy stopped(&player, &AudioPlayer::stoppedChanged);
    player.play(m_first, 10, 2.0);
    player.setMedia(m_first);
    player.resume();
    QCOMPARE(player.playbackRate(), 1.0);
    QCOMPARE(player.position(), 0.0);
    QCOMPARE(player.duration(), 0.0);
    QCOMPARE(player.mediaPath(), QString());
    // Without a media player none of the three states applies, so even stopped is false. This
    // differs from a player over a context, which starts out stopped.
    QVERIFY(!player.playing() && !player.paused() && !player.stopped());
    QCOMPARE(stopped.size(), 0);
}

void TestCallRecord::rateChangeSeeksOneMillisecondBack_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<qint64>("target");
    // The target is one millisecond back, kept within the file. From 0 there is no way back, so it
    // goes forward to 1; with a duration of 0 it stays at 0. From 500 in a file of 100 the step
    // gives 499, which is cut to 100.
    QTest::newRow("start of a loaded file") << qint64(0) << qint64(30000) << qint64(1);
    QTest::newRow("nothing loaded") << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("inside") << qint64(1000) << qint64(30000) << qint64(999);
    QTest::newRow("past the end") << qint64(500) << qint64(100) << qint64(100);
}

void TestCallRecord::rateChangeSeeksOneMillisecondBack()
{
    QFETCH(qint64, position);
    QFETCH(qint64, duration);
    QFETCH(qint64, target);
    // A static calculation, so these rows need neither a media player nor a sound file.
    QCOMPARE(AudioPlayer::rateChangeSeekTarget(position, duration), target);
}

void TestCallRecord::everyStateChangeAnnouncesAllThree()
{
    calltest::Context context(m_client);
    AudioPlayer player(&context);
    QVERIFY(player.stopped());
    QSignalSpy playing(&player, &AudioPlayer::playingChanged);
    QSignalSpy paused(&player, &AudioPlayer::pausedChanged);
    QSignalSpy stopped(&player, &AudioPlayer::stoppedChanged);
    player.play(m_first);
    // Each command waits for its state before the next one is given, so the counts below stand for
    // three separate changes: playing, paused, stopped.
    QTRY_VERIFY(player.playing());
    player.pause();
    QTRY_VERIFY(player.paused());
    player.stop();
    QTRY_VERIFY(player.stopped());
    // Every change emits all three signals, each with its own current value, so each spy holds
    // three entries although each state became true only once. The last stopped signal and the
    // first playing signal carry true.
    QCOMPARE(playing.size(), 3);
    QCOMPARE(paused.size(), 3);
    QCOMPARE(stopped.size(), 3);
    QCOMPARE(stopped.constLast().constFirst().toBool(), true);
    QCOMPARE(playing.constFirst().constFirst().toBool(), true);

    // A second player shows the same state; resuming without media does nothing.
    AudioPlayer other(&context);
    QCOMPARE(other.mediaPath(), m_first);
    calltest::Context fresh(m_client);
    AudioPlayer idle(&fresh);
    idle.resume();
    QVERIFY(idle.stopped());
}

void TestCallRecord::playingTheLoadedFileAgainKeepsItsSource()
{
    calltest::Context context(m_client);
    AudioPlayer player(&context);
    QSignalSpy sources(&player, &AudioPlayer::mediaPathChanged);
    player.setMedia(m_first);
    QCOMPARE(player.mediaPath(), m_first);
    // The source changes as soon as the file is set; waiting for it to load is a separate step.
    QCOMPARE(sources.size(), 1);
    if (!loaded(player))
        QSKIP("The media back end cannot load audio here");
    player.play(m_first, 0);
    QTRY_VERIFY(player.playing());
    player.pause();
    QTRY_VERIFY(player.paused());
    // Same file, new position and rate: the source count must stay at 1, because setting the
    // source again would load the file anew. The rate is applied all the same.
    player.play(m_first, 400, 1.5);
    QTRY_VERIFY(player.playing());
    QCOMPARE(sources.size(), 1);
    QCOMPARE(player.playbackRate(), 1.5);

    // Another file stops the first and replaces it.
    player.play(m_second);
    // The new path is visible straight after the call, with no wait for the file to load.
    QCOMPARE(player.mediaPath(), m_second);
    QCOMPARE(sources.size(), 2);
    player.stop();
}

void TestCallRecord::outputFollowsTheChosenSpeaker()
{
    QMediaPlayer media;
    // The output is a child of the media player on the stack and is deleted with it.
    auto *output = new QAudioOutput(&media);
    media.setAudioOutput(output);
    output->setVolume(0.3f);
    const QAudioDevice before = output->device();

    // No speaker chosen: neither the device nor the volume changes.
    AudioPlayer::setupOutputDevice(&media, nullptr, 80);
    QCOMPARE(output->volume(), 0.3f);

    // A speaker no system output is called: the device stays, the volume follows.
    auto unknown = QSharedPointer<CallRecordSpeaker>::create();
    unknown->name = QStringLiteral("No such speaker");
    AudioPlayer::setupOutputDevice(&media, unknown, 80);
    QCOMPARE(output->device(), before);
    // The volume is given in percent, so 80 becomes 0.8. QCOMPARE compares floats with a
    // tolerance, so rounding does not matter.
    QCOMPARE(output->volume(), 0.8f);

    // The system's default speaker.
    auto system = QSharedPointer<CallRecordSpeaker>::create();
    system->isDefault = true;
    AudioPlayer::setupOutputDevice(&media, system, 50);
    QCOMPARE(output->device(), QMediaDevices::defaultAudioOutput());
    QCOMPARE(output->volume(), 0.5f);
}

void TestCallRecord::selectingADownloadedEntryLoadsIt()
{
    calltest::Context context(m_client);
    QmlApp::PlayerItemWrapper wrapper(&context);
    CallRecordRows rows;
    // Two entries that differ in readiness: selecting the first may only hold it, selecting the
    // second also loads its file and applies its rate of 1.5.
    auto pending = CallRecordEntryPtr::create();
    pending->callId = QStringLiteral("c1");
    pending->path = m_first;
    auto ready = CallRecordEntryPtr::create();
    ready->callId = QStringLiteral("c2");
    ready->path = m_second;
    ready->ready = true;
    ready->rate = 1.5;
    rows.entries = { pending, ready };
    QCOMPARE(wrapper.callId(), QString());

    QSignalSpy itemReady(&wrapper, &QmlApp::PlayerItemWrapper::itemReady);
    wrapper.prepareObject(&rows, 0);
    // The entry is held, as its call id shows, yet the player has no file and nothing is announced
    // as ready.
    QCOMPARE(wrapper.callId(), QStringLiteral("c1"));
    QCOMPARE(itemReady.size(), 0);
    QCOMPARE(wrapper.mediaPath(), QString());

    wrapper.prepareObject(&rows, 1);
    QCOMPARE(itemReady.size(), 1);
    QCOMPARE(wrapper.mediaPath(), m_second);
    QCOMPARE(wrapper.player()->playbackRate(), 1.5);
    // The same row again loads nothing more; row -1 lets the entry go.
    wrapper.prepareObject(&rows, 1);
    QCOMPARE(itemReady.size(), 1);
    wrapper.prepareObject(&rows, -1);
    QCOMPARE(wrapper.callId(), QString());
}

void TestCallRecord::otherMediaLeavesTheEntryButTheRate()
{
    calltest::Context context(m_client);
    QmlApp::PlayerItemWrapper wrapper(&context);
    CallRecordRows rows;
    auto entry = CallRecordEntryPtr::create();
    entry->path = m_first;
    // A position other than 0 shows at the end whether the foreign playback wrote into this entry.
    entry->position = 250;
    rows.entries = { entry };
    wrapper.prepareObject(&rows, 0); // not downloaded: the player is not touched

    // A voice message plays through the shared player.
    AudioPlayer voice(&context);
    QSignalSpy rates(&wrapper, &QmlApp::PlayerItemWrapper::playbackRateChanged);
    QSignalSpy positions(&wrapper, &QmlApp::PlayerItemWrapper::positionChanged);
    voice.play(m_second);
    // The wrapper reports playing although its own entry is not loaded, because the state comes
    // from the shared media player.
    QTRY_VERIFY(wrapper.playing());
    if (!loaded(voice))
        QSKIP("The media back end cannot load audio here");
    voice.setPlaybackRate(2.0);
    // Waits until the playback has really moved; otherwise an unchanged entry would prove nothing.
    QTRY_VERIFY(voice.position() > 0);
    voice.stop();
    // Position and duration belong to the file being played, which is not this entry's, so both
    // stay as they were and no position signal goes out. The rate is the listener's choice for the
    // shared player and is written into the entry at once.
    QCOMPARE(entry->position, 250);
    QCOMPARE(entry->duration, 0);
    QCOMPARE(positions.size(), 0);
    QCOMPARE(entry->rate, 2.0);
    QVERIFY(rates.size() > 0);
}

void TestCallRecord::switchingEntriesKeepsThePlayedPosition()
{
    calltest::Context context(m_client);
    QmlApp::PlayerItemWrapper wrapper(&context);
    CallRecordRows rows;
    // Long enough that a slow machine cannot play it out before the position is checked.
    const QString longer = audiotest::WriteTone(m_dir.filePath(QStringLiteral("long.wav")), 20);
    QVERIFY(!longer.isEmpty());
    auto first = CallRecordEntryPtr::create();
    first->path = longer;
    first->ready = true;
    auto second = CallRecordEntryPtr::create();
    second->path = m_second;
    second->ready = true;
    rows.entries = { first, second };
    wrapper.prepareObject(&rows, 0);
    if (!loaded(*wrapper.player()))
        QSKIP("The media back end cannot load audio here");
    // Confirms that the back end sees the twenty-second tone as long, more than 10000 ms, so that
    // the file cannot run out during the checks.
    QVERIFY(wrapper.player()->duration() > 10000);
    wrapper.play();
    QTRY_VERIFY(wrapper.playing());
    // The entry's position is written while the file plays, not only when it stops.
    QTRY_VERIFY(first->position > 100);

    wrapper.prepareObject(&rows, 1);
    QTRY_VERIFY(!wrapper.playing());
    // Read only after playback has stopped, since the value still moves until then. It is the mark
    // that the return to this entry is measured against.
    const qint64 kept = first->position;
    QVERIFY(kept > 100);
    QCOMPARE(wrapper.mediaPath(), m_second);
    // The position of the first entry must not slip over to the second one when the source
    // changes.
    QCOMPARE(second->position, 0);
    wrapper.prepareObject(&rows, 0);
    QCOMPARE(wrapper.mediaPath(), longer);
    // Loading the file again starts the media player at 0, and that 0 must not overwrite the
    // position kept in the entry.
    QCOMPARE(first->position, kept);
    // Told to play while the source still loads, the media back end may end it at once.
    QTRY_COMPARE(context.mediaPlayer()->mediaStatus(), QMediaPlayer::LoadedMedia);
    wrapper.play();
    // The media back end's pipeline starts slowly on a loaded machine.
    QMediaPlayer *media = context.mediaPlayer();
    // Playback has to go on from the kept place, so a position below it means a start from the
    // beginning. The message collects the state of the media player and the entry, because a
    // timeout alone would not tell which of the two conditions failed.
    QTRY_VERIFY2_WITH_TIMEOUT(wrapper.playing() && wrapper.player()->position() >= kept,
        qPrintable(QStringLiteral("state %1, status %2, position %3 of %4, kept %5, entry %6, "
                                  "error \"%7\"")
                       .arg(int(media->playbackState()))
                       .arg(int(media->mediaStatus()))
                       .arg(media->position())
                       .arg(media->duration())
                       .arg(kept)
                       .arg(first->position)
                       .arg(media->errorString())),
        20000);
    wrapper.pause();
}

void TestCallRecord::theEndOfTheRecordRewindsTheEntry()
{
    calltest::Context context(m_client);
    QmlApp::PlayerItemWrapper wrapper(&context);
    CallRecordRows rows;
    auto entry = CallRecordEntryPtr::create();
    entry->path = m_first;
    entry->ready = true;
    // Starts away from 0, so that the 0 expected at the end can only come from the rewind.
    entry->position = 800;
    rows.entries = { entry };
    wrapper.prepareObject(&rows, 0);
    if (!loaded(*wrapper.player()))
        QSKIP("The media back end cannot load audio here");
    // The wrapper copies the duration of the loaded file into the entry, but possibly a little
    // later than the player shows it.
    QTRY_COMPARE(entry->duration, wrapper.player()->duration());
    QSignalSpy stopped(&wrapper, &QmlApp::PlayerItemWrapper::playerStopped);
    wrapper.play();
    // The file is left to play to its end; no stop is called. Exactly one stop may be reported.
    QTRY_VERIFY_WITH_TIMEOUT(stopped.size() == 1, 5000);
    QCOMPARE(entry->position, 0);
}

void TestCallRecord::downloadsReportOnlyTheHeldEntry()
{
    calltest::Context context(m_client);
    QmlApp::DownloaderItemWrapper wrapper(&context);
    CallRecordRows rows;
    auto first = CallRecordEntryPtr::create();
    auto second = CallRecordEntryPtr::create();
    // A message of its own id makes the reports of the two entries distinguishable.
    second->message = callhistory::MakeCall(QStringLiteral("m2"), 1);
    rows.entries = { first, second };
    QSignalSpy downloaded(&wrapper, &QmlApp::DownloaderItemWrapper::downloaded);
    QSignalSpy progress(&wrapper, &QmlApp::DownloaderItemWrapper::downloadProgress);
    QSignalSpy failed(&wrapper, &QmlApp::DownloaderItemWrapper::downloadFailed);

    wrapper.download(false); // nothing selected
    QVERIFY(!first->onlyDownload);
    // The first row is selected, left with -1 and selected again. If its signals were connected
    // twice by this, the counts of one below would be two.
    wrapper.prepareObject(&rows, 0);
    wrapper.prepareObject(&rows, -1);
    wrapper.prepareObject(&rows, 0);
    wrapper.download(true);
    QVERIFY(wrapper.onlyDownload() && first->onlyDownload);
    QCOMPARE(first->downloaderHeld, first->message); // saved through the downloader
    // Of these four reports two count: the progress and the completion that carry the held entry's
    // own message. The completion with the other message and the failure from the entry not held
    // are ignored.
    emit first->downloadProgress(first->message);
    emit first->downloaded(second->message); // another message's report
    emit first->downloaded(first->message);
    emit second->downloadFailed(second->message);
    QCOMPARE(progress.size(), 1);
    QCOMPARE(downloaded.size(), 1);
    QCOMPARE(failed.size(), 0);

    // After the switch the roles are reversed: the first entry's completion is ignored, so that
    // count stays at 1, and the second entry's failure is counted.
    wrapper.prepareObject(&rows, 1);
    emit first->downloaded(first->message);
    emit second->downloadFailed(second->message);
    QCOMPARE(downloaded.size(), 1);
    QCOMPARE(failed.size(), 1);
    wrapper.cancelDownload();
    QCOMPARE(second->downloaderHeld, second->message);
    // The failure reported above puts no notice in front of the user from here; only the signal
    // goes out.
    QCOMPARE(m_client.errors(), QStringList());
}

void TestCallRecord::refusedDownloadsAreNoticed_data()
{
    // Chooses the operation under test, so that starting and cancelling share one case and differ
    // in their notice.
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("notice");
    QTest::newRow("download") << false << QStringLiteral("Не удалось скачать запись разговора");
    QTest::newRow("cancel") << true
                            << QStringLiteral("Не удалось отменить скачивание записи разговора");
}

void TestCallRecord::refusedDownloadsAreNoticed()
{
    QFETCH(bool, cancel);
    QFETCH(QString, notice);
    calltest::Context context(m_client);
    QmlApp::DownloaderItemWrapper wrapper(&context);
    CallRecordRows rows;
    auto entry = CallRecordEntryPtr::create();
    rows.entries = { entry };
    wrapper.prepareObject(&rows, 0);
    // The accepted request comes first and must stay silent. Only the refused one that follows
    // leaves a notice, exactly one.
    cancel ? wrapper.cancelDownload() : wrapper.download(false);
    QCOMPARE(m_client.errors(), QStringList());
    entry->startAccepted = entry->cancelAccepted = false;
    cancel ? wrapper.cancelDownload() : wrapper.download(false);
    QCOMPARE(m_client.errors(), QStringList { notice });
}

void TestCallRecord::actionsGoOutOnceForTheHeldEntry()
{
    using Manager = ks::gui::calllog::CallLogWidgetManager;
    // Declared before the context that gets its address, so it is destroyed after it.
    Manager manager { ks::gui::calllog::CallLogSources {} };
    calltest::Context context(m_client);
    context.callLogGiven = &manager;
    // The list needs a way to turn a number into a contact. The environment supplies just that,
    // without an address book or services behind it.
    auto environment = QSharedPointer<Models::CallLogEnvironment>::create();
    environment->contactContext = [](const QString &number) {
        return ks::addressbook::contact::HistoryContactContext::Create(number, QString());
    };
    CallRecordList list;
    list.setEnvironment(environment);
    callhistory::CallSpec spec;
    spec.sid = QStringLiteral("a");
    spec.extra = { { QStringLiteral("callId"), 7 } };
    // Calls the watcher's slot directly, so the row exists without a running call-log watcher.
    list.onCallsAdded({ callhistory::MakeCall(spec) });
    Models::CallLogSortProxyModel proxy;
    // The proxy gets the list twice, as its source model and as its call-log model, and both have
    // to be the same object for its rows to lead to the right entries.
    proxy.setSourceModel(&list);
    proxy.setCallLogModel(&list);
    QmlApp::CallLogActionsObjectWrapper actions(&context);
    // makeCall is overloaded in the manager, so the spy has to name the signature it listens to.
    QSignalSpy calls(&manager, qOverload<const QString &, bool>(&Manager::makeCall));
    QSignalSpy sms(&manager, &Manager::sendSms);

    // Nothing selected yet: no button does anything.
    actions.makeCall();
    actions.makeMessage();
    actions.openInFolder();
    QCOMPARE(calls.size() + sms.size(), 0);

    // Selected twice, then row -1: one entry held, each request forwarded once.
    actions.prepareObject(&proxy, 0);
    actions.prepareObject(&proxy, 0);
    actions.prepareObject(&proxy, -1);
    actions.makeCall();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.constFirst(), (QVariantList { QStringLiteral("74950001122"), false }));
    // An audio call has no meeting to join; a record not downloaded has no folder.
    actions.makeVideoCall();
    actions.openInFolder();
    actions.joinConference();
    QCOMPARE(m_client.events(), QStringList());
    QCOMPARE(m_client.errors(), QStringList());
}

void TestCallRecord::messagesGoByTheKindOfNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("sms");
    // The second column is the number of SMS requests expected. The short number gives 0, and the
    // case expects no chat request for it either.
    QTest::newRow("external phone number") << QStringLiteral("74950001122") << 1;
    QTest::newRow("internal short number") << QStringLiteral("102") << 0;
}

void TestCallRecord::messagesGoByTheKindOfNumber()
{
    QFETCH(QString, number);
    QFETCH(int, sms);
    // The cast states which pointer type the null is, and so which constructor is meant. Without a
    // context the request can be watched on the wrapper's own signals.
    QmlApp::CallLogActionsObjectWrapper actions(
        static_cast<const QmlApp::ClientContext *>(nullptr));
    auto environment = QSharedPointer<Models::CallLogEnvironment>::create();
    environment->contactContext = [](const QString &value) {
        return ks::addressbook::contact::HistoryContactContext::Create(value, QString());
    };
    CallRecordList list;
    list.setEnvironment(environment);
    callhistory::CallSpec spec;
    spec.sid = QStringLiteral("a");
    spec.number = number;
    spec.extra = { { QStringLiteral("callId"), 7 } };
    list.onCallsAdded({ callhistory::MakeCall(spec) });
    // Makes sure the call became a row; without one nothing could be selected and the expected
    // zeros would hold for the wrong reason.
    QCOMPARE(list.rowCount(), 1);
    Models::CallLogSortProxyModel proxy;
    proxy.setSourceModel(&list);
    proxy.setCallLogModel(&list);
    actions.prepareObject(&proxy, 0);
    QSignalSpy sent(&actions, &QmlApp::CallLogActionsObjectWrapper::executeSendSms);
    QSignalSpy chats(&actions, &QmlApp::CallLogActionsObjectWrapper::executeSendMessage);
    actions.makeMessage();
    QCOMPARE(sent.size(), sms);
    QCOMPARE(chats.size(), 0);
    // Only a row that expects a message has a first entry to look at; constFirst must not be used
    // on an empty spy.
    if (sms)
        QCOMPARE(sent.constFirst(), (QVariantList { number, QString() }));
}

void TestCallRecord::meetingLinksOpenOnlyOverHttps_data()
{
    QTest::addColumn<QString>("link");
    // The address the browser should receive. An empty one means that nothing opens.
    QTest::addColumn<QString>("opened");
    const QString meeting = QStringLiteral("https://meet.kavro.net/j/42");
    QTest::newRow("https") << meeting << meeting;
    // Blanks around the link are cut off and the scheme is put in lower case, so this link opens
    // in the same form as the first one.
    QTest::newRow("upper-case scheme, blanks") << QStringLiteral(" HTTPS://meet.kavro.net/j/42 ")
                                               << QStringLiteral("https://meet.kavro.net/j/42");
    QTest::newRow("plain http") << QStringLiteral("http://meet.kavro.net/j/42") << QString();
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << QString();
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << QString();
    // The https scheme alone is not enough: a link with a user name and password is turned down,
    // and so is one without a host.
    QTest::newRow("credentials") << QStringLiteral("https://a:b@meet.kavro.net/j/42") << QString();
    QTest::newRow("no host") << QStringLiteral("https:///j/42") << QString();
}

void TestCallRecord::meetingLinksOpenOnlyOverHttps()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    // Has to exist before the button is pressed, since it is what catches the link.
    CallRecordBrowser browser;
    VideoCallManager videoCalls({}, {}, nullptr, {});
    calltest::Context context(m_client);
    context.videoCallManager = &videoCalls;
    auto environment = QSharedPointer<Models::CallLogEnvironment>::create();
    environment->contactContext = [](const QString &number) {
        return ks::addressbook::contact::HistoryContactContext::Create(number, QString());
    };
    CallRecordList list;
    list.setEnvironment(environment);
    callhistory::CallSpec spec;
    spec.sid = QStringLiteral("v");
    // The object with an id and a join address is what makes this call one with a meeting; the
    // calls in the cases above have none.
    spec.extra = { { QStringLiteral("vcs"),
        QJsonObject { { QStringLiteral("id"), QStringLiteral("m1") },
            { QStringLiteral("joinUrl"), link } } } };
    list.onCallsAdded({ callhistory::MakeCall(spec) });
    QCOMPARE(list.rowCount(), 1);
    Models::CallLogSortProxyModel proxy;
    proxy.setSourceModel(&list);
    proxy.setCallLogModel(&list);
    QmlApp::CallLogActionsObjectWrapper actions(&context);
    actions.prepareObject(&proxy, 0);
    actions.makeVideoCall();
    QCOMPARE(browser.opened, opened.isEmpty() ? QStringList() : QStringList { opened });
    // The check is also called directly, so the cleaned link or the empty string is compared apart
    // from the way through row, button and browser.
    QCOMPARE(QmlApp::CallLogActionsObjectWrapper::safeMeetingLink(link), opened);
}

// The generated moc file that follows covers both Q_OBJECT classes of this source, the link
// catcher and the test itself.
QTEST_MAIN(TestCallRecord)
#include "tst_callrecord.moc"
