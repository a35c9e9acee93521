#pragma once

#include "settings/interactors/abstractinteractor.h"

class AbstractInteractorPrivate
{
public:
    AbstractInteractor::State state = AbstractInteractor::NotStarted;
    bool failed = false;
};
