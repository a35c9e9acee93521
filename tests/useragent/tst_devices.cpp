/*
 * Runs the audio and video device managers against a simulated stack and compares what the
 * wrappers report with what the stack records. Each test starts a fresh world and session and
 * takes one manager per medium from the session's media adapter; cleanup releases them in the
 * reverse direction and checks that nothing of the stack is left. Tests change the stack through
 * Sim calls, which use ids such as "audio.mic", while the managers hand out wrappers compared by
 * display name. A change in the stack first arrives as a queued notice, and the lists follow when
 * Refresh is called, so tests wait for the notice before they refresh.
 */
#include <QtTest/QtTest>

#include "KavroSIP/ids.h"
#include "support/temphome.h"
#include "uafixture.h"
#include "useragent/callmanager/icallmanager.h"
#include "useragent/media/caudiodevice.h"
#include "useragent/media/caudioinputdevice.h"
#include "useragent/media/caudiooutputdevice.h"
#include "useragent/media/cvideocapturedevice.h"
#include "useragent/media/cvideorenderdevice.h"
#include "useragent/media/idevicemanager.h"
#include "useragent/media/imediaadapter.h"
#include "useragent/media/irecorder.h"
#include "useragent/media/iwindow.h"

using namespace uatest;

namespace {

// Keeps order and duplicates, so comparing the result with an expected list checks both as well as
// the names.
QStringList NamesOf(const KUA::IDeviceList &devices)
{
    QStringList names;
    for (const KUA::IDevicePtr &device : devices)
        names.append(device->GetName());
    return names;
}

// Display names as the simulated world starts with them. Sim calls take the stack's ids instead,
// so the microphone is Mic here and "audio.mic" there.
const QString Mapper = QStringLiteral("Wave mapper");
const QString Mic = QStringLiteral("Microphone (Sim Audio)");
const QString Speakers = QStringLiteral("Speakers (Sim Audio)");
const QString Headset = QStringLiteral("Headset (Sim Audio)");
const QString Camera = QStringLiteral("Sim Camera");
const QString Renderer = QStringLiteral("Sim Renderer");

/// Counts a manager's plug-and-play notices as a receiver on this thread gets them.
class NoticeCounter : public QObject
{
public:
    // The counter itself is the connection's context, so the lambda runs on the counter's thread
    // and the connection ends with the counter. The manager is not kept alive by it, which lets a
    // test drop a manager while counting another's notices. The count moves only once the event
    // loop has run, hence the QTRY_COMPARE waits.
    explicit NoticeCounter(KUA::IDeviceManager *manager)
    {
        connect(manager, &KUA::IDeviceManager::deviceListChanged, this, [this] { ++count; });
    }
    int count = 0;
};

} // namespace

class TestDevices : public QObject
{
    Q_OBJECT

private slots:
    // Global test data: Qt runs the tests of this class once for each row added here, with init
    // and cleanup around each run.
    void initTestCase_data() { DeliveryRows(); }
    void init();
    void cleanup();

    void devicesByType_data();
    void devicesByType();
    void defaultDevice_data();
    void defaultDevice();
    void secondaryDevices();
    void refreshReportsDifferences_data();
    void refreshReportsDifferences();
    void plugAndPlayNotice();
    void managerGoneBeforeNotice();
    void audioDeviceOperations();
    void waveMapperIgnoresCase();
    void wrapperWithoutStackObject();
    void clonesKeepTheirKind();
    void captureConnectsRenderer();
    void captureWindow();
    void accountVideoDevices();
    void callManagerTakesTheDevices();

private:
    // Declared first, so it is destroyed last, after the session and the managers.
    kstest::TempHome m_home;
    Session m_session;
    KUA::IMediaAdapterPtr m_media;
    KUA::IDeviceManagerPtr m_audio;
    KUA::IDeviceManagerPtr m_video;
};

// Puts each test on the same start: a new world, a started session and both managers. The tests
// script and inspect devices through Sim, so the scripted world is required before anything is
// started.
void TestDevices::init()
{
    UA_REQUIRE_SCRIPTED_WORLD();
    StartWorld();
    QVERIFY(m_session.Start());
    m_media = m_session.core->GetMediaAdapter();
    QVERIFY(m_media);
    m_audio = m_media->GetAudioDeviceManager();
    m_video = m_media->GetVideoDeviceManager();
    QVERIFY(m_audio && m_video);
    // Each manager registers one handler with the stack, so two managers make two. Creating one
    // twice or not at all would show here.
    QCOMPARE(Sim::Media().handlers, 2);
}

// Undoes init in reverse: managers first, then the adapter, then the session. Wrappers a test held
// in local variables are gone by now, so the last check sees a stack object only if something else
// still holds it.
void TestDevices::cleanup()
{
    // Resetting an empty pointer does nothing, so tests that drop a manager or the adapter early
    // need no special case here.
    m_audio.reset();
    m_video.reset();
    m_media.reset();
    m_session.Stop();
    QCOMPARE(Sim::Media().handlers, 0);
    UA_VERIFY_NO_STACK_OBJECTS();
}

// Type 0 lists a medium's devices as the plain class, 1 the inputs or capture devices, 2 the
// outputs or render devices; other values give an empty list. The mapper and the headset serve
// both directions, so they appear in the input and the output row. Empty rows have no class name
// because no device is there to compare.
void TestDevices::devicesByType_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("className");
    QTest::newRow("audio plain") << false << 0 << QStringList { Mapper, Mic, Speakers, Headset }
                                 << "KUA::CAudioDevice";
    QTest::newRow("audio inputs") << false << 1 << QStringList { Mapper, Mic, Headset }
                                  << "KUA::CAudioInputDevice";
    QTest::newRow("audio outputs")
        << false << 2 << QStringList { Mapper, Speakers, Headset } << "KUA::CAudioOutputDevice";
    QTest::newRow("audio other type") << false << 3 << QStringList {} << "";
    QTest::newRow("video plain") << true << 0 << QStringList { Camera, Renderer }
                                 << "KUA::CVideoDevice";
    QTest::newRow("video capture")
        << true << 1 << QStringList { Camera } << "KUA::CVideoCaptureDevice";
    QTest::newRow("video render") << true << 2 << QStringList { Renderer }
                                  << "KUA::CVideoRenderDevice";
    QTest::newRow("video negative type") << true << -1 << QStringList {} << "";
}

void TestDevices::devicesByType()
{
    QFETCH(bool, video);
    QFETCH(int, type);
    QFETCH(QStringList, names);
    QFETCH(QString, className);
    const KUA::IDeviceList devices = (video ? m_video : m_audio)->GetDevices(type);
    QCOMPARE(NamesOf(devices), names);
    // Compares the concrete class, which a cast to an interface would not pin down: the same
    // microphone is a CAudioDevice in list 0 and a CAudioInputDevice in list 1.
    for (const KUA::IDevicePtr &device : devices)
        QCOMPARE(QString::fromLatin1(device->metaObject()->className()), className);
}

// With no output marked, the manager takes the first one, the mapper, and makes it the stack's
// default with one call. With a mark, it returns that device and the stack gets no call, wherever
// the device stands in the list.
void TestDevices::defaultDevice_data()
{
    QTest::addColumn<QString>("marked"); // the stack's default output, "" for none
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("setDefaultCalls");
    QTest::newRow("none marked: the first becomes default") << "" << Mapper << 1;
    QTest::newRow("second marked") << "audio.speakers" << Speakers << 0;
    QTest::newRow("last marked") << "audio.headset" << Headset << 0;
}

void TestDevices::defaultDevice()
{
    QFETCH(QString, marked);
    QFETCH(QString, expected);
    QFETCH(int, setDefaultCalls);
    // Set after init has built the managers and without a Refresh, so the answer has to follow the
    // stack's present mark.
    Sim::SetDefaultDevices("", marked.toStdString());
    const KUA::IDevicePtr device = m_audio->GetDefaultDevice(2);
    QVERIFY(device);
    QCOMPARE(device->GetName(), expected);
    QVERIFY(device->IsDefault());
    // The id leads from the wrapper back to the stack's own record, where the calls are counted.
    const QString id = device->GetId();
    QCOMPARE(Sim::Device(id.toStdString()).setDefaultCalls, setDefaultCalls);
    QVERIFY(Sim::Device(id.toStdString()).defaultOutput);

    // An empty list gives nothing and calls nothing.
    Sim::SetDevices(Sim::Medium::Audio, {});
    // The manager keeps its old list until this call, so without it the emptied stack would not
    // show.
    m_audio->Refresh();
    QVERIFY(!m_audio->GetDefaultDevice(2));
    QVERIFY(!m_audio->GetDefaultDevice(1));
}

void TestDevices::secondaryDevices()
{
    // The built-in stack has a secondary output only.
    QVERIFY(!m_audio->GetSecondaryDevice(1));
    KUA::IDevicePtr output = m_audio->GetSecondaryDevice(2);
    QVERIFY(qobject_cast<KUA::IAudioOutputDevice *>(output.data()));
    QCOMPARE(output->GetName(), Speakers);

    Sim::SetSecondaryDevices("audio.mic", "audio.headset");
    const KUA::IDevicePtr input = m_audio->GetSecondaryDevice(1);
    QVERIFY(qobject_cast<KUA::IAudioInputDevice *>(input.data()));
    QCOMPARE(input->GetName(), Mic);
    QVERIFY(qobject_cast<KUA::IAudioDevice *>(input.data())->IsSecondaryDefault());

    // A chosen output becomes the stack's secondary default.
    output = m_audio->GetDevices(2).at(1);
    // The secondary output was the headset until here, set a few lines above. Reading back the
    // speakers therefore proves that the call moved it.
    QCOMPARE(qobject_cast<KUA::IAudioDevice *>(output.data())->SetSecondaryDefault(), 0);
    QVERIFY(Sim::Device("audio.speakers").secondaryOutput);
    QCOMPARE(m_audio->GetSecondaryDevice(2)->GetName(), Speakers);

    // These types name neither input nor output, and video has no secondary device of any kind.
    for (int type : { 0, 3, -1 })
        QVERIFY(!m_audio->GetSecondaryDevice(type));
    for (int type : { 0, 1, 2 })
        QVERIFY(!m_video->GetSecondaryDevice(type));
    Sim::HideInterface(KavroSIP::Iid::AudioDeviceManager);
    // The same call gave the speakers a moment ago, so the empty result comes from the hidden
    // interface alone.
    QVERIFY(!m_audio->GetSecondaryDevice(2));
}

// The change numbers select the branch in the test: 0 nothing, 1 plug, 2 unplug, 3 rename. A
// device is reported once for each direction it serves: the headset is both input and output and
// so is removed twice, while the headphones are an output only and attach once. A rename counts as
// one removal under the old name and one attachment under the new.
void TestDevices::refreshReportsDifferences_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("attached");
    QTest::newRow("nothing changed") << 0 << QStringList {} << QStringList {};
    QTest::newRow("headphones plugged in")
        << 1 << QStringList {} << QStringList { "USB Headphones" };
    QTest::newRow("headset unplugged") << 2 << QStringList { Headset, Headset } << QStringList {};
    QTest::newRow("microphone renamed")
        << 3 << QStringList { Mic } << QStringList { "Microphone (USB)" };
}

void TestDevices::refreshReportsDifferences()
{
    QFETCH(int, change);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, attached);
    NoticeCounter notices(m_audio.data());
    QSignalSpy removedSpy(m_audio.data(), &KUA::IDeviceManager::deviceRemoved);
    QSignalSpy attachedSpy(m_audio.data(), &KUA::IDeviceManager::deviceAttached);
    // Held across the Refresh to show later that a wrapper already handed out is not changed by
    // it.
    const KUA::IDevicePtr oldMic = m_audio->GetDevices(1).at(1);

    if (change == 1)
        QVERIFY(
            Sim::PlugDevice(Sim::Medium::Audio, { "audio.usb", "USB Headphones", false, true }));
    else if (change == 2)
        QVERIFY(Sim::UnplugDevice("audio.headset"));
    else if (change == 3)
        QVERIFY(Sim::RenameDevice("audio.mic", "Microphone (USB)"));
    // Waiting for the notice first makes the next check meaningful: it has arrived, and still
    // neither signal was sent.
    if (change != 0)
        QTRY_COMPARE(notices.count, 1);

    // The notice alone changes no list: only Refresh compares.
    QCOMPARE(removedSpy.count() + attachedSpy.count(), 0);
    m_audio->Refresh();
    QStringList removedNames, attachedNames;
    // The first argument of each recorded signal is the device, which the spy keeps alive, so a
    // removed device can still be asked for its name.
    for (const QList<QVariant> &args : removedSpy)
        removedNames.append(args.first().value<KUA::IDevicePtr>()->GetName());
    for (const QList<QVariant> &args : attachedSpy)
        attachedNames.append(args.first().value<KUA::IDevicePtr>()->GetName());
    QCOMPARE(removedNames, removed);
    QCOMPARE(attachedNames, attached);
    if (change == 3) {
        // The old wrapper still answers the old name; the new one the new.
        QCOMPARE(oldMic->GetName(), Mic);
        QCOMPARE(m_audio->GetDevices(1).at(1)->GetName(), QStringLiteral("Microphone (USB)"));
    }
    // One rescan in all, even for the row where nothing changed: it comes from Refresh, and the
    // notice asks for none.
    QCOMPARE(Sim::Media().rescans, 1);
}

void TestDevices::plugAndPlayNotice()
{
    QThread *emitter = nullptr;
    // A direct connection runs the lambda on whichever thread emits, so it records the emitting
    // thread. A queued one would run here regardless and prove nothing.
    connect(
        m_video.data(), &KUA::IDeviceManager::deviceListChanged, this,
        [&emitter] { emitter = QThread::currentThread(); }, Qt::DirectConnection);
    NoticeCounter audioNotices(m_audio.data());
    NoticeCounter videoNotices(m_video.data());

    QVERIFY(Sim::PlugDevice(Sim::Medium::Video, { "video.usb", "USB Camera", false, false, true }));
    // The plugged device is a camera, yet the audio manager gives notice too: a notice does not
    // say which medium changed.
    QTRY_COMPARE(audioNotices.count, 1);
    QTRY_COMPARE(videoNotices.count, 1);
    // Queued at once to the manager's thread: no receiver runs on the stack's thread,
    // where the stack holds its handler lock.
    Sim::WaitIdle();
    QCOMPARE(emitter, QThread::currentThread());

    // A bare notice with no change behind it is passed on as well, bringing the count to 2.
    Sim::NotifyDeviceListChanged();
    QTRY_COMPARE(videoNotices.count, 2);
    QCOMPARE(NamesOf(m_video->GetDevices(1)), QStringList { Camera }); // not rescanned yet
    m_video->Refresh();
    QCOMPARE(NamesOf(m_video->GetDevices(1)), (QStringList { Camera, "USB Camera" }));
    // The lambda writes to a local variable by reference and this object outlives the function, so
    // the connection has to end before the return.
    disconnect(m_video.data(), nullptr, this, nullptr);
}

void TestDevices::managerGoneBeforeNotice()
{
    // A manager that goes away no longer hears the stack; the other one still does.
    NoticeCounter audioNotices(m_audio.data());
    // This drops the last reference, and the handler count of 1 shows that the manager took its
    // handler with it.
    m_video.reset();
    QCOMPARE(Sim::Media().handlers, 1);
    Sim::NotifyDeviceListChanged();
    QTRY_COMPARE(audioNotices.count, 1);
    // Lets anything still queued arrive, so that a second notice for the same event would be
    // counted.
    Settle();
    QCOMPARE(audioNotices.count, 1);
}

void TestDevices::audioDeviceOperations()
{
    // The list owns the wrappers; the raw pointer taken from it below is valid only while the list
    // lives.
    const KUA::IDeviceList inputs = m_audio->GetDevices(1);
    auto *mic = qobject_cast<KUA::IAudioInputDevice *>(inputs.at(1).data());
    QVERIFY(mic);
    QCOMPARE(mic->GetId(), QStringLiteral("audio.mic"));
    QCOMPARE(mic->GetIndex(), 1);
    QVERIFY(mic->QueryDeviceFlagA());
    mic->SetVolume(0.35);
    QCOMPARE(mic->GetVolume(), 0.35);
    // Volume and input value are checked twice, through the wrapper and in the stack's record, so
    // a value merely remembered by the wrapper would not pass.
    QCOMPARE(Sim::Device("audio.mic").volume, 0.35);
    QVERIFY(Sim::SetDeviceLevel("audio.mic", 42));
    QCOMPARE(mic->GetLevel(), 42);
    mic->SetInputValue(0.75);
    QCOMPARE(mic->GetInputValueA(), 0.75);
    QCOMPARE(Sim::Device("audio.mic").inputValue, 0.75);
    QVERIFY(mic->QueryInputFlag());
    QCOMPARE(mic->QueryAudioValue(), 1);

    // Making a device the default goes to the stack, for its kind only.
    QCOMPARE(mic->SetDefault(), 0);
    QVERIFY(Sim::Device("audio.mic").defaultInput);
    QVERIFY(!Sim::Device("audio.mic").defaultOutput);
    // Makes the stack's next attempt to set a default fail with this code. SetDefault on the
    // headset must hand the same number back unchanged.
    Sim::FailNext("media.setDefault", 200050);
    QCOMPARE(inputs.at(2)->SetDefault(), 200050);

    // An unplugged device keeps its wrapper, which now reads the stack's empty values.
    QVERIFY(Sim::UnplugDevice("audio.mic"));
    Settle();
    // The same wrapper answered true and 42 above; with its device gone it gives false and 0.
    QVERIFY(!mic->QueryDeviceFlagA());
    QCOMPARE(mic->GetLevel(), 0);
}

void TestDevices::waveMapperIgnoresCase()
{
    QVERIFY(m_audio->GetDevices(0).first()->IsWaveMapper());
    QVERIFY(!m_audio->GetDevices(0).at(1)->IsWaveMapper());
    QVERIFY(Sim::RenameDevice("audio.mapper", "WAVE Mapper"));
    // The camera gets the mapper's exact name, to show that the name makes a wave mapper only
    // among audio devices.
    QVERIFY(Sim::RenameDevice("video.camera", "Wave mapper"));
    Settle();
    // Names are fixed when a wrapper is made, so the renamed devices show up only in lists built
    // after this.
    m_audio->Refresh();
    m_video->Refresh();
    for (int type : { 0, 1, 2 })
        QVERIFY(m_audio->GetDevices(type).first()->IsWaveMapper());
    // Video type 2 is left out because the camera is not in it.
    for (int type : { 0, 1 })
        QVERIFY(!m_video->GetDevices(type).first()->IsWaveMapper());
}

// A wrapper around null must answer each call without a stack object: text getters give a fixed
// message, the index is -1, operations return NoMediaObject and factories return empty pointers.
void TestDevices::wrapperWithoutStackObject()
{
    KUA::CAudioOutputDevice output(nullptr);
    KUA::CVideoCaptureDevice capture(nullptr);
    // The two classes differ, so both pointers are cast to the common base to form one list.
    for (KUA::IDevice *device :
        { static_cast<KUA::IDevice *>(&output), static_cast<KUA::IDevice *>(&capture) }) {
        QCOMPARE(device->GetName(), QStringLiteral("Bad device interface!"));
        QCOMPARE(device->GetId(), QStringLiteral("Bad device interface!"));
        QCOMPARE(device->GetIndex(), -1);
        // True here, though a wrapper whose device was unplugged gives false: that one still has
        // an object to ask.
        QVERIFY(device->QueryDeviceFlagA());
        QVERIFY(!device->IsDefault());
        QCOMPARE(device->SetDefault(), KavroSIP::Result::NoMediaObject);
        QVERIFY(!device->Clone());
    }
    QCOMPARE(output.GetVolume(), 0.0);
    QCOMPARE(output.SetSecondaryDefault(), KavroSIP::Result::NoMediaObject);
    QVERIFY(!output.CreatePlayer());
    QVERIFY(!output.CreateToneGenerator());
    QVERIFY(output.GetPeekMeter()); // never empty
    QVERIFY(!capture.GetWindow());
    QCOMPARE(capture.DisconnectRenderDevice(), KavroSIP::Result::NoMediaObject);
}

// The originals are eight wrappers: three inputs, three outputs, one camera and one renderer. The
// audio manager copies all of them, the video ones too, in the same order.
void TestDevices::clonesKeepTheirKind()
{
    const KUA::IDeviceList originals = m_audio->GetDevices(1) + m_audio->GetDevices(2) +
        m_video->GetDevices(1) + m_video->GetDevices(2);
    KUA::IDeviceList clones = m_audio->CloneDevices(originals);
    QCOMPARE(clones.size(), originals.size());
    for (int i = 0; i < clones.size(); ++i) {
        QVERIFY(clones.at(i) != originals.at(i));
        QCOMPARE(clones.at(i)->GetName(), originals.at(i)->GetName());
        // Equal meta-objects mean the same concrete class, so an input is not copied as a plain
        // audio device.
        QCOMPARE(clones.at(i)->metaObject(), originals.at(i)->metaObject());
    }

    // A clone outlives its manager and still records.
    m_audio.reset();
    m_media.reset();
    // The first clone is that of the mapper's input wrapper. Its manager and the adapter are
    // released by now, but the session still runs.
    auto *input = qobject_cast<KUA::IAudioInputDevice *>(clones.first().data());
    QVERIFY(input);
    QVERIFY(input->CreateRecorder());
}

void TestDevices::captureConnectsRenderer()
{
    const KUA::IDevicePtr camera = m_video->GetDevices(1).first();
    auto *capture = qobject_cast<KUA::IVideoCaptureDevice *>(camera.data());
    QVERIFY(capture);
    const auto renderer = m_video->GetDevices(2).first().dynamicCast<KUA::IVideoRenderDevice>();
    QVERIFY(renderer);

    QCOMPARE(capture->ConnectRenderDevice(renderer), 0);
    Sim::CaptureSnapshot s = Sim::Capture("video.camera");
    QCOMPARE(s.connects, 1);
    QCOMPARE(s.recordSize, quint64(8));
    QCOMPARE(s.renderId, std::string("video.renderer"));
    QCOMPARE(capture->DisconnectRenderDevice(), 0);
    QCOMPARE(Sim::Capture("video.camera").disconnects, 1);

    // Only a render device of this library will do.
    QCOMPARE(capture->ConnectRenderDevice({}), KavroSIP::Result::InvalidObject);
    // Taken from list 0, this is the renderer in a plain wrapper. The cast to a render device
    // yields null, so the call below is refused just like the empty one.
    const KUA::IDevicePtr plain = m_video->GetDevices(0).at(1);
    QCOMPARE(capture->ConnectRenderDevice(plain.dynamicCast<KUA::IVideoRenderDevice>()),
        KavroSIP::Result::InvalidObject);

    // Without a capture interface the argument is not even looked at.
    KavroSIP::IReference *renderObject =
        static_cast<KUA::CVideoRenderDevice *>(renderer.data())->GetRenderInterface();
    QVERIFY(renderObject);
    KUA::CVideoCaptureDevice notCapturing(renderObject);
    renderObject->Release();
    // An empty argument gave InvalidObject on a real capture device; NoMediaObject here shows that
    // the wrapper's own interface is checked first.
    QCOMPARE(notCapturing.ConnectRenderDevice({}), KavroSIP::Result::NoMediaObject);
    // Still the single connection from the start: none of the refused calls reached the stack.
    QCOMPARE(Sim::Capture("video.camera").connects, 1);
}

void TestDevices::captureWindow()
{
    auto capture = m_video->GetDevices(1).first().dynamicCast<KUA::IVideoCaptureDevice>();
    const KUA::IWindowPtr window = capture->GetWindow();
    QVERIFY(window);
    QVERIFY(window->GetWindowValueA() != 0);
    // The flag is false on a new window and true after the two calls below.
    QVERIFY(!window->QueryWindowFlag());
    QCOMPARE(window->WindowCallA(), 0);
    QCOMPARE(window->WindowCallE(), 0);
    QVERIFY(window->QueryWindowFlag());
    QCOMPARE(window->GetWindowValueB(), quintptr(2));
    const KUA::IVideoRenderDevicePtr render = window->GetRenderDevice();
    QVERIFY(render);
    // The window's render device is the camera itself, so connecting it makes the stack record
    // "video.camera" as its own renderer.
    QCOMPARE(render->GetName(), Camera);
    QCOMPARE(capture->ConnectRenderDevice(render), 0);
    QCOMPARE(Sim::Capture("video.camera").renderId, std::string("video.camera"));
}

void TestDevices::accountVideoDevices()
{
    QVERIFY(m_session.Register());
    const KUA::IDevicePtr camera = m_video->GetDevices(1).first();
    const KUA::IDevicePtr renderer = m_video->GetDevices(2).first();
    QCOMPARE(m_session.account->SetVideoCaptureDevice(camera), 0);
    QCOMPARE(m_session.account->SetVideoRenderDevice(renderer), 0);
    QVERIFY(Sim::Account(m_session.AccountId()).videoCaptureDevice);
    QVERIFY(Sim::Account(m_session.AccountId()).videoRenderDevice);

    // Read back as new wrappers of the right kind over the same devices.
    const KUA::IDevicePtr capture = m_session.account->GetVideoCaptureDevice();
    QVERIFY(qobject_cast<KUA::CVideoCaptureDevice *>(capture.data()));
    QCOMPARE(capture->GetName(), Camera);
    const KUA::IDevicePtr render = m_session.account->GetVideoRenderDevice();
    QVERIFY(qobject_cast<KUA::CVideoRenderDevice *>(render.data()));
    QCOMPARE(render->GetName(), Renderer);

    // A device of the wrong kind is refused.
    QCOMPARE(m_session.account->SetVideoCaptureDevice(renderer), KavroSIP::Result::InvalidObject);
    QCOMPARE(m_session.account->SetVideoRenderDevice(m_audio->GetDevices(2).first()),
        KavroSIP::Result::InvalidObject);
}

void TestDevices::callManagerTakesTheDevices()
{
    QSharedPointer<KUA::ICallManager> manager = m_session.core->CreateCallManager();
    const KUA::IDevicePtr speakers = m_audio->GetDevices(2).at(1);
    QCOMPARE(manager->SetAudioOutputDevice(speakers), 0);
    QVERIFY(Sim::Device("audio.speakers").defaultOutput);
    // Its tones play on the chosen output.
    QCOMPARE(Sim::ToneGenerator(Sim::LastToneGenerator()).owner, std::string("audio.speakers"));
    // In the input list the headset is at index 2, after the mapper and the microphone. It is at 2
    // in the output list as well, where it follows the speakers.
    QCOMPARE(manager->SetAudioInputDevice(m_audio->GetDevices(1).at(2)), 0);
    QVERIFY(Sim::Device("audio.headset").defaultInput);
    QCOMPARE(manager->SetSecondaryAudioOutputDevice(m_audio->GetDevices(2).at(2)), 0);
    QVERIFY(Sim::Device("audio.headset").secondaryOutput);

    // A plain audio device is of no kind the manager can use.
    QCOMPARE(manager->SetAudioInputDevice(m_audio->GetDevices(0).at(1)),
        KavroSIP::Result::WrongDeviceKind);
    // Ends the manager while the speakers' wrapper still exists; left to scope, locals are
    // destroyed in reverse order and that pointer would go first.
    manager.reset();
}

QTEST_GUILESS_MAIN(TestDevices)
#include "tst_devices.moc"
