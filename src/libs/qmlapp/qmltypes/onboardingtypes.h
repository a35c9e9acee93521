#pragma once

#include <QtQml/qqml.h>

#include "services/onboardinghandler.h"
#include "services/onboardingpagetype.h"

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

} // namespace QmlApp
