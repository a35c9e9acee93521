/*
 * Declares the sound models that QML can create with only a parent and that get their data later,
 * through attachContext. The three device lists share SourcesOf for this, so a change there
 * reaches all of them.
 */
#pragma once

#include "models/onboarding/microphonemodel.h"
#include "models/onboarding/otherappvolumeoncallhandler.h"
#include "models/onboarding/ringtonespeakermodel.h"
#include "models/onboarding/speakermodel.h"
#include "qmlapp/clientcontext.h"

namespace QmlApp {

class CallServices;

/// The sound device lists as the device check and the sound settings make them
/// ("MicrophoneModel {}"), over the client's media settings taken from their engine once
/// complete.
namespace SoundModels {
// Accepts null and then returns default sources. Otherwise it copies the media, devices and
// profile entries from the services' parts and adds an error callback that is guarded against the
// services' destruction.
Models::SoundDeviceModel::Sources SourcesOf(CallServices *services);
}

class QmlMicrophoneModel : public Models::MicrophoneModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlMicrophoneModel(QObject *parent = nullptr);
    void attachContext(const ClientContext *context) override;
};

class QmlSpeakerModel : public Models::SpeakerModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlSpeakerModel(QObject *parent = nullptr);
    void attachContext(const ClientContext *context) override;
};

class QmlRingtoneSpeakerModel : public Models::RingtoneSpeakerModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlRingtoneSpeakerModel(QObject *parent = nullptr);
    void attachContext(const ClientContext *context) override;
};

// Takes only the profile from the services, so it does not go through SourcesOf. If the context
// has no services, the base handler stays unattached.
class QmlOtherAppVolumeOnCallHandler : public Models::OtherAppVolumeOnCallHandler,
                                       public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlOtherAppVolumeOnCallHandler(QObject *parent = nullptr);
    void attachContext(const ClientContext *context) override;
};

} // namespace QmlApp
