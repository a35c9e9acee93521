#include "qmltestsetup.h"

#include <atomic>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickImageProvider>
#include <QtQuickControls2/QQuickStyle>

#include "libks/tracker/itrackerservice.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/qmlapp.h"
#include "qmlapp/services/qmlutils.h"
#include "signedinmessages.h"
#include "standins/demoautoattendant.h"
#include "standins/democalllog.h"
#include "standins/democalls.h"
#include "standins/democonferences.h"
#include "standins/demofolders.h"
#include "standins/demoservices.h"
#include "support/clientlanguage.h"
#include "testchats.h"
#include "testinquiries.h"
#include "testplayer.h"
#include "testsoundcheck.h"

namespace {

// The desktop's file-type icons need a widgets application, which a Quick Test run has not:
// the pages get a plain square per type instead.
class FileTypeIcons : public QQuickImageProvider
{
public:
    FileTypeIcons()
        : QQuickImageProvider(QQuickImageProvider::Pixmap)
    {
    }

    QPixmap requestPixmap(const QString &, QSize *size, const QSize &requested) override
    {
        const QSize chosen = requested.isValid() ? requested : QSize(32, 32);
        if (size)
            *size = chosen;
        QPixmap pixmap(chosen);
        pixmap.fill(Qt::gray);
        return pixmap;
    }
};

void useFileTypeIcons(QQmlEngine *engine)
{
    const QString id = QStringLiteral("fileExtension");
    engine->removeImageProvider(id);
    engine->addImageProvider(id, new FileTypeIcons);
}

std::atomic<int> probeCount { 0 };

} // namespace

// Records the events, as "<category>|<action>"; the statistics go nowhere.
class RecordingTrackerService final : public ks::tracker::ITrackerService
{
public:
    QStringList received;

    void SendEvent(const QString &category, const QString &action, const QString &) override
    {
        received.append(category + QLatin1Char('|') + action);
    }
    void PushStat(const QString &, const QJsonObject &, bool) override { }
    void OnLogin() override { }
    void OnLogout() override { }
    void OnQuit() override { }
};

namespace {

// Counts what is asked of it: a test names it in markup that must load nothing.
class ProbeImages : public QQuickImageProvider
{
public:
    ProbeImages()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }

    QImage requestImage(const QString &, QSize *size, const QSize &) override
    {
        ++probeCount;
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        if (size)
            *size = image.size();
        return image;
    }
};

void useProbeImages(QQmlEngine *engine)
{
    const QString id = QStringLiteral("probe");
    engine->removeImageProvider(id);
    engine->addImageProvider(id, new ProbeImages);
}

} // namespace

// The demo's context as the tests drive it: the window's usage events go to the recording
// tracker.
class QmlTestContext final : public demo::DemoServices::Context
{
public:
    QmlTestContext(demo::DemoServices *demo, const TestEvents &events)
        : demo::DemoServices::Context(demo)
        , m_events(events)
    {
    }

    ks::tracker::ITrackerService *trackerService() const override { return m_events.tracker(); }

private:
    const TestEvents &m_events;
};

TestFiles::TestFiles()
{
    // The pages may remove these files as they do the client's own temporary ones.
    QmlApp::Utils::setRemovableFolders(QmlApp::Utils::removableFolders() << m_dir.path());
}

QUrl TestFiles::writeImage(const QString &name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x3f, 0x8f, 0xd0));
    const QString path = m_dir.filePath(name);
    return image.save(path, "PNG") ? QUrl::fromLocalFile(path) : QUrl();
}

QUrl TestFiles::writeText(const QString &name, const QString &text)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return {};
    return QUrl::fromLocalFile(path);
}

bool TestFiles::exists(const QUrl &url)
{
    return QFileInfo::exists(url.toLocalFile());
}

int TestFiles::probeRequests()
{
    return probeCount;
}

void TestUpdates::offer(const QString &version)
{
    m_services->offerUpdate(version);
}

TestEvents::TestEvents()
    : m_tracker(std::make_unique<RecordingTrackerService>())
{
}

TestEvents::~TestEvents() = default;

ks::tracker::ITrackerService *TestEvents::tracker() const
{
    return m_tracker.get();
}

QStringList TestEvents::take()
{
    return std::exchange(m_tracker->received, {});
}

QmlTestSetup::QmlTestSetup() = default;

QmlTestSetup::~QmlTestSetup() = default;

void QmlTestSetup::applicationAvailable()
{
    m_services = std::make_unique<demo::DemoServices>();
    // The call pages' and the meetings tab's tests place and take calls on the demo's phone,
    // through the simulated SIP world.
    if (qgetenv("KS_QML_TEST_NAME") == "Dialer" || qgetenv("KS_QML_TEST_NAME") == "Conferences")
        m_services->usePhone(demo::DemoPhone::Placing::SipWorld);
    m_context = std::make_unique<QmlTestContext>(m_services.get(), m_events);
    // The voice messages' tests play on a player of their own.
    if (qgetenv("KS_QML_TEST_NAME") == "Messages")
        m_player = std::make_unique<TestPlayer>();
    m_messages = std::make_unique<SignedInMessages>(&m_services->chatProfile, &m_services->chat);
    m_updates = std::make_unique<TestUpdates>(m_services.get());
    m_soundCheck = std::make_unique<TestSoundCheck>(m_services.get());
    m_inquiries = std::make_unique<TestInquiries>();
    m_folders = std::make_unique<standins::DemoFolders>(&m_services->chatProfile);
    m_chats = std::make_unique<TestChats>(&m_services->chatProfile, &m_services->chat);
    QQuickStyle::setStyle(QStringLiteral("Kavro.Style"));
    if (!kstest::UseClientLanguage())
        qFatal("The client's catalogue of plural forms is not in this program");
}

void QmlTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    // Every test file gets a fresh engine; Qt's type registry lives as long as the process.
    if (m_registered) {
        QmlApp::setupEngine(engine, *m_context);
        useFileTypeIcons(engine);
        useProbeImages(engine);
        return;
    }
    QmlApp::initQmlApp(engine, *m_context);
    useFileTypeIcons(engine);
    useProbeImages(engine);
    // The sign-in the main window follows, for the tests to drive.
    qmlRegisterSingletonInstance<standins::WindowSession>(
        "Solvek.Demo", 1, 0, "DemoSession", &m_services->windowSession);
    qmlRegisterSingletonInstance<standins::DemoContactsStage>(
        "Solvek.Demo", 1, 0, "DemoContacts", &m_services->contactsStage);
    // alice's chat session with her lines, for the pages that read the user's card.
    qmlRegisterSingletonInstance<standins::DemoChatProfile>(
        "Solvek.Demo", 1, 0, "DemoChatProfile", &m_services->chatProfile);
    // A message view's list over that session, for the view's own tests.
    qmlRegisterSingletonInstance<SignedInMessages>(
        "Solvek.Demo", 1, 0, "SignedInMessages", m_messages.get());
    qmlRegisterSingletonInstance<TestFiles>("Solvek.Demo", 1, 0, "TestFiles", &m_files);
    qmlRegisterSingletonInstance<TestEvents>("Solvek.Demo", 1, 0, "TestEvents", &m_events);
    qmlRegisterSingletonInstance<TestUpdates>("Solvek.Demo", 1, 0, "TestUpdates", m_updates.get());
    // Sound devices on a scripted phone and the device lists over them.
    qmlRegisterSingletonInstance<TestSoundCheck>(
        "Solvek.Demo", 1, 0, "TestSoundCheck", m_soundCheck.get());
    // Customer inquiries on the simulated chat service, and bob's list of them.
    qmlRegisterSingletonInstance<TestInquiries>(
        "Solvek.Demo", 1, 0, "TestInquiries", m_inquiries.get());
    // A stand-in of the auto-attendant's web API for the rules and the card's pickers.
    qmlRegisterType<demo::DemoAutoAttendantEnvironment>(
        "Demo.AutoAttendant", 1, 0, "DemoAutoAttendantEnvironment");
    // The phone the call pages' own objects work on, with the far end of its calls.
    if (demo::DemoPhone *phone = m_services->phone())
        qmlRegisterSingletonInstance<demo::DemoPhone>("Solvek.Demo", 1, 0, "TestPhone", phone);
    // Chat folders on the simulated chat service, for the folder pages' own view models.
    qmlRegisterSingletonInstance<standins::DemoFolders>(
        "Demo.Folders", 1, 0, "DemoFolders", m_folders.get());
    if (m_player)
        qmlRegisterSingletonInstance<TestPlayer>("Solvek.Demo", 1, 0, "TestPlayer", m_player.get());
    // A fixed call history for the history card's tests.
    qmlRegisterType<demo::DemoCallLogModel>("Demo.CallLog", 1, 0, "DemoCallLogModel");
    // Fixed rooms and number lists for the meetings tab's tests.
    demo::registerConferenceStandIns();
    // The dialer's stand-ins: flip targets that keep the flips asked for, an account that
    // counts its top-ups, the gateway's requests and a last number to recall.
    demo::registerCallStandIns();
    // alice's chats for the chats tab's lists, and the chat tab's conversations manager.
    qmlRegisterSingletonInstance<TestChats>("Solvek.Demo", 1, 0, "TestChats", m_chats.get());
    m_registered = true;
}

void QmlTestSetup::cleanupTestCase()
{
    // A chat session signed in by a test ends while the application still runs.
    m_chats.reset();
    m_services->chat.SetSession({});
    m_inquiries->close();
    m_folders.reset();
    if (demo::DemoPhone *phone = m_services->phone())
        phone->endAll();
}
