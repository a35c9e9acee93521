#pragma once

#include <memory>

#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

class QQmlEngine;
class SignedInMessages;
class TestSoundCheck;
class TestInquiries;
class RecordingTrackerService;

namespace ks::tracker {
class ITrackerService;
}
class QmlTestContext;
class TestPlayer;
class TestChats;

namespace demo {
class DemoServices;
}

namespace standins {
class DemoFolders;
}

/// Files the QML tests need on disk, in a folder of their own removed at the end of the run.
class TestFiles : public QObject
{
    Q_OBJECT

public:
    TestFiles();

    /// A PNG of one colour; its URL, empty when it could not be written.
    Q_INVOKABLE QUrl writeImage(const QString &name, int width, int height);
    /// A file holding the text; its URL, empty when it could not be written.
    Q_INVOKABLE QUrl writeText(const QString &name, const QString &text);
    Q_INVOKABLE static bool exists(const QUrl &url);
    /// How many pictures were asked of the "probe" image provider ("image://probe/..."), which
    /// the tests put where nothing may load.
    Q_INVOKABLE static int probeRequests();

private:
    QTemporaryDir m_dir;
};

/// The release channel of the demo's update service, for the pages that show the update state.
class TestUpdates : public QObject
{
    Q_OBJECT

public:
    explicit TestUpdates(demo::DemoServices *services)
        : m_services(services)
    {
    }

    /// The channel offers this version to every update state (soon after the call).
    Q_INVOKABLE void offer(const QString &version);

private:
    demo::DemoServices *m_services;
};

/// What the window's objects report to the analytics tracker, as "<category>|<action>".
class TestEvents : public QObject
{
    Q_OBJECT

public:
    TestEvents();
    ~TestEvents() override;

    ks::tracker::ITrackerService *tracker() const;
    /// The events reported since the last call.
    Q_INVOKABLE QStringList take();

private:
    std::unique_ptr<RecordingTrackerService> m_tracker;
};

/// Prepares every engine of a Qt Quick Test run as the client prepares its own: the import
/// path, the image providers, the singletons' instances and run-time registrations (once per
/// process), the controls style, and the stand-in services as the service singletons.
class QmlTestSetup : public QObject
{
    Q_OBJECT

public:
    QmlTestSetup();
    ~QmlTestSetup() override;

public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);
    void cleanupTestCase();

private:
    std::unique_ptr<demo::DemoServices> m_services;
    /// The demo's context with the recording tracker (and, for the call pages, its phone).
    std::unique_ptr<QmlTestContext> m_context;
    std::unique_ptr<TestPlayer> m_player;
    std::unique_ptr<SignedInMessages> m_messages;
    TestFiles m_files;
    std::unique_ptr<TestUpdates> m_updates;
    std::unique_ptr<TestSoundCheck> m_soundCheck;
    std::unique_ptr<TestInquiries> m_inquiries;
    std::unique_ptr<standins::DemoFolders> m_folders;
    TestEvents m_events;
    bool m_registered = false;
    std::unique_ptr<TestChats> m_chats;
};
