#pragma once

#include <QtCore/QObject>

#include <memory>

#include <settings/kssettings_export.h>

class AbstractInteractorPrivate;

/// A command object for one user action: started once, it reports its end with finished()
/// or error() and is deleted afterwards.
class KSSETTINGS_EXPORT AbstractInteractor : public QObject
{
    Q_OBJECT

public:
    enum State {
        NotStarted = 0,
        Running = 1,
        Ended = 2,
    };
    Q_ENUM(State)

    explicit AbstractInteractor(QObject *parent = nullptr);
    ~AbstractInteractor() override;

    State state() const;
    /// Whether it ended through error().
    bool isFailed() const;

public slots:
    /// Begins the action.
    virtual void start() = 0;
    /// A precondition tested before the action.
    virtual bool canExecute() { return true; }

signals:
    void finished();
    void error();

protected:
    void setRunning();

private:
    std::unique_ptr<AbstractInteractorPrivate> d;
};
