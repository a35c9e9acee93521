#pragma once

#include <memory>

#include <QtCore/QObject>

class QQmlEngine;
class SignedInMessages;

namespace demo {
class DemoServices;
}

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
    std::unique_ptr<SignedInMessages> m_messages;
    bool m_registered = false;
};
