#pragma once

#include "interactors/abstractinteractor.h"

class AbstractInteractorPrivate
{
public:
    AbstractInteractor::State state = AbstractInteractor::NotStarted;
    bool failed = false;
};
