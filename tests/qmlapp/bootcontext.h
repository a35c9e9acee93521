#pragma once

// A client context that hands the QML bootstrap (initQmlApp, registerTypes,
// provideSingletons) what the test gives it; the rest is a context made from parts.

#include "qmlapp/clientcontext.h"

namespace qmlapptest {

class BootContext : public QmlApp::ClientContext
{
public:
    explicit BootContext(Parts parts = Parts())
        : QmlApp::ClientContext(std::move(parts))
    {
    }

    AppSettings *app = nullptr;
    /// The profile's settings; when null, the call services' (the parts').
    ProfileSettings *profileGiven = nullptr;
    ChatApi::ApiEnvironment *environment = nullptr;
    QObject *signIn = nullptr;
    QObject *settings = nullptr;
    QObject *notices = nullptr;
    QObject *utils = nullptr;
    QObject *consent = nullptr;
    QObject *videoCalls = nullptr;

    AppSettings *appSettings() const override { return app; }
    ProfileSettings *profile() const override
    {
        return profileGiven ? profileGiven : QmlApp::ClientContext::profile();
    }
    ChatApi::ApiEnvironment *apiEnvironment() const override { return environment; }
    QObject *loginObject() const override { return signIn; }
    QObject *settingsManager() const override { return settings; }
    QObject *noticeManager() const override { return notices; }
    QObject *loginUtils() const override { return utils; }
    QObject *reportConsent() const override { return consent; }
    QObject *videoCallManager() const override { return videoCalls; }
};

} // namespace qmlapptest
