#include "settings/interactors/interactionincubator.h"

#include "settings/interactors/abstractinteractor.h"

InteractionIncubator::InteractionIncubator(QObject *parent)
    : QObject(parent)
{
}

InteractionIncubator::~InteractionIncubator() = default;

InteractionIncubator *InteractionIncubator::instance()
{
    static InteractionIncubator incubator;
    return &incubator;
}

bool InteractionIncubator::holds(const AbstractInteractor *interactor) const
{
    return m_interactors.contains(const_cast<AbstractInteractor *>(interactor));
}

QtPromise::QPromise<void> InteractionIncubator::incubate(AbstractInteractor *interactor)
{
    if (!interactor)
        return QtPromise::QPromise<void>::reject(QtPromise::QPromiseContextException());

    interactor->setParent(this);
    // A deleted object is only forgotten: deleting it later again would be wrong.
    connect(interactor, &QObject::destroyed, this,
        [this](QObject *object) { m_interactors.remove(object); });
    QObject *object = interactor;
    // Connected before the promise, so the deletion is scheduled before the promise resolves.
    connect(interactor, &AbstractInteractor::finished, this, [this, object] { dispose(object); });
    connect(interactor, &AbstractInteractor::error, this, [this, object] { dispose(object); });
    QtPromise::QPromise<void> promise =
        QtPromise::connect(interactor, &AbstractInteractor::finished);
    m_interactors.insert(interactor);
    interactor->start();
    return promise;
}

void InteractionIncubator::dispose(QObject *interactor)
{
    if (m_interactors.remove(interactor))
        interactor->deleteLater();
}
