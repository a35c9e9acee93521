#pragma once

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "common/http/tlstrust.h"
#include "ksupdater/updater.h"
#include "support/capturinglogger.h"
#include "support/fakes/releasechannel.h"
#include "support/httpserver.h"
#include "updatertesting.h"

// A release channel on the local test server (HTTPS, its authority trusted) and an engine
// on it, with an installation and a download folder in a temporary folder.
namespace updatertest {

inline const QString kPackage = QStringLiteral("application");
inline const QString kCurrent = QStringLiteral("5.15.1");
inline const QString kNext = QStringLiteral("5.15.2");

class ChannelFixture
{
public:
    ChannelFixture()
    {
        common::http::TlsTrust::SetExtraCaCertificates({ kstest::HttpServer::authority() });
    }
    ~ChannelFixture() { common::http::TlsTrust::SetExtraCaCertificates({}); }

    QTemporaryDir root;
    QNetworkAccessManager manager;
    kstest::HttpServer server { kstest::HttpServer::Tls::Trusted };
    kstest::ReleaseChannel channel { server };
    kstest::CapturingLogger log;
};

class EngineFixture : public ChannelFixture
{
public:
    EngineFixture()
    {
        installed = root.filePath(QStringLiteral("installation/application"));
        download = root.filePath(QStringLiteral("tmp/download"));
        package = root.filePath(QStringLiteral("package"));
    }
    ~EngineFixture() { engine.reset(); }

    /// A new engine set up as the updater program sets it up, in WAITING (its machine
    /// starts once the event loop runs).
    updater::Updater *makeEngine()
    {
        engine = std::make_unique<updater::Updater>(&manager);
        engine->SetRetryInterval(10);
        engine->SetURL(channel.updateUrl().toString());
        engine->SetCurrentVersion(kCurrent);
        engine->SetPackageName(kPackage);
        engine->SetDownloadPath(download);
        engine->SetLocalPackagePath(installed);
        states = std::make_unique<QSignalSpy>(engine.get(), &updater::IUpdater::stateChanged);
        errors = std::make_unique<QSignalSpy>(engine.get(), &updater::IUpdater::error);
        if (!reach(QStringLiteral("WAITING")))
            qWarning("the engine did not start");
        return engine.get();
    }

    /// The installation at its first version and the package's files at the next.
    bool makeTrees() { return makeTree(installed, "1") && makeTree(package, "2"); }

    /// Checks and downloads what the channel offers, as the updater's window has it done.
    void checkAndDownload()
    {
        QObject::connect(engine.get(), &updater::IUpdater::available, engine.get(),
            &updater::IUpdater::Download);
        engine->Check();
    }

    /// The names of the states entered so far.
    QStringList stateNames() const
    {
        QStringList names;
        for (const QList<QVariant> &arguments : *states)
            names.append(arguments.at(0).toString());
        return names;
    }
    QString lastState() const { return states->isEmpty() ? QString() : stateNames().last(); }
    int lastError() const { return errors->isEmpty() ? 0 : errors->last().at(0).toInt(); }

    /// Waits until the engine has entered the state.
    bool reach(const QString &state, int timeout = 30000)
    {
        QDeadlineTimer deadline(timeout);
        while (lastState() != state && !deadline.hasExpired())
            QTest::qWait(10);
        return lastState() == state;
    }

    QString installed;
    QString download;
    QString package;
    std::unique_ptr<updater::Updater> engine;
    std::unique_ptr<QSignalSpy> states;
    std::unique_ptr<QSignalSpy> errors;
};

} // namespace updatertest
