/*
 * Fills the device list's sources from the call services, in the constructor that is given them
 * or, for a list made without them, when attachContext brings the engine's.
 */
#include "services/qmlaudiodevicemodel.h"

#include "services/callservices.h"

namespace QmlApp {

QmlAudioDeviceModel::QmlAudioDeviceModel(QObject *parent)
    : Models::AudioDeviceModel(parent)
{
}

QmlAudioDeviceModel::QmlAudioDeviceModel(CallServices *services, QObject *parent)
    : Models::AudioDeviceModel(SourcesOf(services), parent)
{
}

Models::AudioDeviceModel::Sources QmlAudioDeviceModel::SourcesOf(CallServices *services)
{
    // Null services give default-made sources, not an error.
    Sources sources;
    if (services) {
        sources.media = services->parts().media;
        sources.devices = services->parts().devices;
    }
    return sources;
}

void QmlAudioDeviceModel::attachContext(const ClientContext *context)
{
    attach(SourcesOf(callsOf(context)));
}

} // namespace QmlApp
