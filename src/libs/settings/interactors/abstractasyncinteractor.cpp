#include "settings/interactors/abstractasyncinteractor.h"

void AbstractAsyncInteractor::start()
{
    if (state() != NotStarted)
        return; // an interactor runs at most once
    if (!canExecute()) {
        emit error();
        return;
    }
    setRunning();
    executeAsync();
}
