#include "services/qmlsoundmodels.h"

#include <QtCore/QPointer>

#include "services/callservices.h"

namespace QmlApp {

Models::SoundDeviceModel::Sources SoundModels::SourcesOf(CallServices *services)
{
    Models::SoundDeviceModel::Sources sources;
    if (!services)
        return sources;
    sources.media = services->parts().media;
    sources.devices = services->parts().devices;
    sources.profile = services->parts().profile;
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

void QmlMicrophoneModel::componentComplete()
{
    attach(SoundModels::SourcesOf(CallServices::ofQmlObject(this)));
}

QmlSpeakerModel::QmlSpeakerModel(QObject *parent)
    : Models::SpeakerModel(parent)
{
}

void QmlSpeakerModel::componentComplete()
{
    attach(SoundModels::SourcesOf(CallServices::ofQmlObject(this)));
}

QmlRingtoneSpeakerModel::QmlRingtoneSpeakerModel(QObject *parent)
    : Models::RingtoneSpeakerModel(parent)
{
}

void QmlRingtoneSpeakerModel::componentComplete()
{
    attach(SoundModels::SourcesOf(CallServices::ofQmlObject(this)));
}

QmlOtherAppVolumeOnCallHandler::QmlOtherAppVolumeOnCallHandler(QObject *parent)
    : Models::OtherAppVolumeOnCallHandler(parent)
{
}

void QmlOtherAppVolumeOnCallHandler::componentComplete()
{
    CallServices *services = CallServices::ofQmlObject(this);
    if (services)
        attach(services->parts().profile);
}

} // namespace QmlApp
