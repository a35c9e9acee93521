#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>

#include <QtPromise/QtPromise>

#include <settings/kssettings_export.h>

class AbstractInteractor;

/// Starts interactors, owns them until they end and deletes them afterwards.
class KSSETTINGS_EXPORT InteractionIncubator : public QObject
{
    Q_OBJECT

public:
    explicit InteractionIncubator(QObject *parent = nullptr);
    ~InteractionIncubator() override;

    /// The process's incubator, created on first use.
    static InteractionIncubator *instance();

    /// Adopts and starts `interactor`. The promise resolves when it finishes and rejects
    /// with QtPromise::QPromiseContextException when it goes away first (after error()).
    Q_INVOKABLE QtPromise::QPromise<void> incubate(AbstractInteractor *interactor);

    /// How many started interactors have not ended yet.
    int count() const { return int(m_interactors.size()); }
    bool holds(const AbstractInteractor *interactor) const;

private slots:
    void dispose(QObject *interactor);

private:
    // Kept as QObject pointers: `destroyed` reports an object that is no longer an
    // interactor.
    QSet<QObject *> m_interactors;
};
