#pragma once

#include <memory>

#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

#include "qmlapp/qmlapp.h"

class QQmlEngine;
class SignedInMessages;
class TestPhone;

namespace demo {
class DemoServices;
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
    QmlApp::Services services() const;

    std::unique_ptr<demo::DemoServices> m_services;
    std::unique_ptr<TestPhone> m_phone;
    std::unique_ptr<SignedInMessages> m_messages;
    TestFiles m_files;
    bool m_registered = false;
};
