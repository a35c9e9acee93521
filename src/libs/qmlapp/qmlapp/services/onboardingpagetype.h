#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

/// The pages of the onboarding, in the order they are shown.
class OnboardingPageType
{
    Q_GADGET

public:
    enum Value {
        MainPage = 0,
        AnyTypeOfConversationPage = 1,
        VideoAudioConferencePage = 2,
        CloudAddressBookPage = 3,
        DeviceReadinessPage = 4,
    };
    Q_ENUM(Value)
};
