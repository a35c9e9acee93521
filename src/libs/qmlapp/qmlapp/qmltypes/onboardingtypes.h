#pragma once

#include <QtQml/qqml.h>

#include "models/onboarding/microphonemodel.h"
#include "models/onboarding/otherappvolumeoncallhandler.h"
#include "models/onboarding/ringtonespeakermodel.h"
#include "models/onboarding/speakermodel.h"
#include "qmlapp/services/onboardinghandler.h"
#include "qmlapp/services/onboardingpagetype.h"

// Solvek.Onboarding: the flow shown at a first sign-in and its pages' kinds
// ("OnboardingPageType.Final").
namespace QmlApp {

struct OnboardingHandlerSingleton
{
    Q_GADGET
    QML_FOREIGN(OnboardingHandler)
    QML_NAMED_ELEMENT(OnboardingHandler)
    QML_SINGLETON

public:
    static OnboardingHandler *create(QQmlEngine *engine, QJSEngine *js)
    {
        return OnboardingHandler::create(engine, js);
    }
};

namespace OnboardingPageTypeEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(OnboardingPageType)
QML_NAMED_ELEMENT(OnboardingPageType)
} // namespace OnboardingPageTypeEnums

// The device lists' bases: the common one names the input of a page that takes any device list.
struct OnboardingAbstractDataModelType
{
    Q_GADGET
    QML_FOREIGN(Models::AbstractDataModel)
    QML_ANONYMOUS
};

struct SoundDeviceModelBaseType
{
    Q_GADGET
    QML_FOREIGN(Models::SoundDeviceModel)
    QML_NAMED_ELEMENT(SoundDeviceModel)
    QML_UNCREATABLE("A microphone or a speaker list.")
};

// The device check's and the sound settings' device lists and the other applications' level.
struct MicrophoneModelType
{
    Q_GADGET
    QML_FOREIGN(Models::MicrophoneModel)
    QML_NAMED_ELEMENT(MicrophoneModel)
};

struct SpeakerModelType
{
    Q_GADGET
    QML_FOREIGN(Models::SpeakerModel)
    QML_NAMED_ELEMENT(SpeakerModel)
};

struct RingtoneSpeakerModelType
{
    Q_GADGET
    QML_FOREIGN(Models::RingtoneSpeakerModel)
    QML_NAMED_ELEMENT(RingtoneSpeakerModel)
};

struct OtherAppVolumeOnCallHandlerType
{
    Q_GADGET
    QML_FOREIGN(Models::OtherAppVolumeOnCallHandler)
    QML_NAMED_ELEMENT(OtherAppVolumeOnCallHandler)
};

} // namespace QmlApp
