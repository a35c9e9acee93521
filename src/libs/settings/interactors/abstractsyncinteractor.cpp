#include "settings/interactors/abstractsyncinteractor.h"

void AbstractSyncInteractor::start()
{
    if (state() != NotStarted)
        return; // an interactor runs at most once
    if (!canExecute()) {
        emit error();
        return;
    }
    setRunning();
    if (execute())
        emit finished();
    else
        emit error();
}
