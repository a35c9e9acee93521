#include "settings/interactors/abstractinteractor.h"

#include "settings/interactors/abstractinteractor_p.h"

AbstractInteractor::AbstractInteractor(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<AbstractInteractorPrivate>())
{
    // Direct, so the record is up to date before any other receiver runs.
    connect(
        this, &AbstractInteractor::finished, this, [this] { d->state = Ended; },
        Qt::DirectConnection);
    connect(
        this, &AbstractInteractor::error, this,
        [this] {
            d->state = Ended;
            d->failed = true;
        },
        Qt::DirectConnection);
}

AbstractInteractor::~AbstractInteractor() = default;

AbstractInteractor::State AbstractInteractor::state() const
{
    return d->state;
}

bool AbstractInteractor::isFailed() const
{
    return d->failed;
}

void AbstractInteractor::setRunning()
{
    d->state = Running;
}
