#pragma once

#include <QtCore/QObject>

#include "vpbx/api/request.h"

namespace ks::vpbx {

namespace api {
class API;
}

class SessionData;

/// The base of the session's flows: each sends its requests through the session's web API
/// client, reads and writes the session's values, and reports through its own signals, which
/// the session turns into its triggers and signals.
class SessionStep : public QObject
{
    Q_OBJECT

public:
    SessionStep(api::API *api, SessionData *data, QObject *parent = nullptr);

signals:
    void failed(int error, const QString &status);

protected:
    api::API *Api() const { return m_api; }
    SessionData &Data() const { return *m_data; }
    const QString &State() const;
    /// Leaving the current state aborts the request.
    void AbortOnStateExit(api::Request *request) const;

    enum class Tie {
        ToState, // leaving the state aborts the request
        Free, // the request outlives state changes
    };
    /// Hands the request's outcome to the receiver's handlers; false, with nothing connected,
    /// when no request could be sent.
    template<typename Receiver, typename Finished, typename Failed>
    bool Track(api::Request *request, Receiver *receiver, Finished onFinished, Failed onFailed,
        Tie tie = Tie::ToState) const
    {
        if (!request)
            return false;
        if (tie == Tie::ToState)
            AbortOnStateExit(request);
        connect(request, &api::Request::finished, receiver, onFinished);
        connect(request, &api::Request::failed, receiver, onFailed);
        return true;
    }
    /// Logs "Failed (code/'text')" and emits `failed`.
    void Fail(int error, const QString &status);

private:
    api::API *m_api;
    SessionData *m_data;
};

} // namespace ks::vpbx
