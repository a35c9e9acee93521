/*
 * Connects the sound device lists and the other-app volume handler to the client's services. On
 * attachContext each list passes its base model the sources built by SourcesOf, while the volume
 * handler needs nothing but the profile.
 */
#include "services/qmlsoundmodels.h"

#include <QtCore/QPointer>

#include "services/callservices.h"

namespace QmlApp {

Models::SoundDeviceModel::Sources SoundModels::SourcesOf(CallServices *services)
{
    Models::SoundDeviceModel::Sources sources;
    // Null services give default sources, with no error callback; the three lists still attach
    // with them.
    if (!services)
        return sources;
    sources.media = services->parts().media;
    sources.devices = services->parts().devices;
    sources.profile = services->parts().profile;
    // The error callback can outlive the services, so it holds a guarded pointer and drops the
    // message once they are gone.
    const QPointer<CallServices> guarded(services);
    sources.showError = [guarded](const QString &text) {
        if (guarded)
            guarded->showError(text);
    };
    return sources;
}

QmlMicrophoneModel::QmlMicrophoneModel(QObject *parent)
    : Models::MicrophoneModel(parent)
{
}

void QmlMicrophoneModel::attachContext(const ClientContext *context)
{
    attach(SoundModels::SourcesOf(callsOf(context)));
}

QmlSpeakerModel::QmlSpeakerModel(QObject *parent)
    : Models::SpeakerModel(parent)
{
}

void QmlSpeakerModel::attachContext(const ClientContext *context)
{
    attach(SoundModels::SourcesOf(callsOf(context)));
}

QmlRingtoneSpeakerModel::QmlRingtoneSpeakerModel(QObject *parent)
    : Models::RingtoneSpeakerModel(parent)
{
}

void QmlRingtoneSpeakerModel::attachContext(const ClientContext *context)
{
    attach(SoundModels::SourcesOf(callsOf(context)));
}

QmlOtherAppVolumeOnCallHandler::QmlOtherAppVolumeOnCallHandler(QObject *parent)
    : Models::OtherAppVolumeOnCallHandler(parent)
{
}

void QmlOtherAppVolumeOnCallHandler::attachContext(const ClientContext *context)
{
    CallServices *services = callsOf(context);
    // Unlike the lists, the handler is not attached at all when the context yields no services.
    if (services)
        attach(services->parts().profile);
}

} // namespace QmlApp
