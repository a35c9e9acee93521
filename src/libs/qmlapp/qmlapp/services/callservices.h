#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

#include "libks/app/servicesfwd.h"
#include "models/calls/floatingcallcontroller.h"

class QMediaPlayer;

namespace QmlApp {

class ClientContext;

/// What the call pages share beyond the client's services: the one media player and the
/// placement of the floating call windows. The client context owns one and hands both out;
/// the settings pages' context also reaches the client context's services through it.
class CallServices : public QObject
{
    Q_OBJECT

public:
    /// Over the context's profile settings (the floating windows' place, "ActivateCall").
    explicit CallServices(const ClientContext *context, QObject *parent = nullptr);
    ~CallServices() override;

    /// The media player every audio player of the client drives, so that one sound stops
    /// another; with an output on the system's default device. Made on first use.
    QMediaPlayer *mediaPlayer();
    /// The placement of the floating call windows, shared by every call list of the client
    /// so that the windows stack and remember their place together.
    Models::FloatingCallController::Placement floatingPlacement();

    // What the settings pages' context still asks of the client through this object, by the
    // names it knows: each forwards to the client context, and goes once the settings pages
    // take the client context themselves.
    struct Forwards
    {
        /// The link as it is (letters too): ClientContext::openLink.
        std::function<void(const QUrl &url)> openUrl;
        std::function<QString(const QString &program)> findProgram;
        std::function<bool(const QString &program, const QStringList &arguments)> startDetached;
        std::function<void(const QString &text)> showError;
    };
    const Forwards &parts() const { return m_forwards; }
    ks::login::Login *login() const;
    ks::gui::callcard::CallCardManager *callCards() const;
    ks::gui::calllog::CallLogWidgetManager *callLog() const;
    ks::addressbook::AddressBookManager *addressBook() const;
    ks::settings::MediaSettings *media() const;
    ProfileSettings *profileSettings() const;
    void sendEvent(const QString &category, const QString &action, const QString &label) const;
    void showMessage(const QString &title, const QString &text) const;
    void openUrl(const QUrl &url) const;

private:
    ProfileSettings *Profile() const;

    QPointer<const ClientContext> m_context;
    Forwards m_forwards;
    std::unique_ptr<ks::gui::callcard::FloatingWidgetDisposer> m_firstPlacement;
    std::unique_ptr<ks::gui::callcard::FloatingWidgetDisposer> m_secondPlacement;
    QMediaPlayer *m_mediaPlayer = nullptr;
};

} // namespace QmlApp
