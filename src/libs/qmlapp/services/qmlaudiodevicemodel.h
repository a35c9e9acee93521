#pragma once

#include "models/calls/audiodevicemodel.h"
#include "qmlapp/clientcontext.h"

namespace QmlApp {

class CallServices;

/// The call's device list as the device popup makes it ("AudioDeviceModel {}"), over the
/// client's media settings taken from its engine once complete unless it was given them.
class QmlAudioDeviceModel : public Models::AudioDeviceModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlAudioDeviceModel(QObject *parent = nullptr);
    QmlAudioDeviceModel(CallServices *services, QObject *parent);

    void attachContext(const ClientContext *context) override;

    static Sources SourcesOf(CallServices *services);
};

} // namespace QmlApp
