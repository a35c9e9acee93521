#pragma once

#include <QtCore/QObject>

#include <memory>

#include "libks/app/servicesfwd.h"
#include "models/calls/floatingcallcontroller.h"
#include "qmlapp/heldcontext.h"

class QMediaPlayer;

namespace QmlApp {

/// What the call pages share beyond the client's services: the one media player and the
/// placement of the floating call windows. The client context owns one and hands both out.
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

private:
    ProfileSettings *Profile() const;

    HeldContext m_context;
    std::unique_ptr<ks::gui::callcard::FloatingWidgetDisposer> m_firstPlacement;
    std::unique_ptr<ks::gui::callcard::FloatingWidgetDisposer> m_secondPlacement;
    QMediaPlayer *m_mediaPlayer = nullptr;
};

} // namespace QmlApp
