#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace ks::vpbx {

namespace api {
class API;
class Request;
} // namespace api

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
    /// Logs "Failed (code/'text')" and emits `failed`.
    void Fail(int error, const QString &status);

private:
    api::API *m_api;
    SessionData *m_data;
};

} // namespace ks::vpbx
