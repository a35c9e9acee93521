#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

class QNetworkAccessManager;
class QTimer;

namespace common::http {
class IHttpRequest;
}

namespace updater {

/// One GET to the release channel with its tries: at most three sends per query, the next
/// one 5000 ms after a failure. The server's certificate is always verified: what the
/// channel answers decides which files are installed. Logs under its owner's category.
class ChannelRequest : public QObject
{
    Q_OBJECT

public:
    enum class Sent {
        Started,
        NoRequest, // the HTTP request could not be made
        Running, // one is in flight already
        Refused, // the request would not start
    };

    static constexpr int Tries = 3;

    /// `category` is the address of the owner's log category.
    ChannelRequest(
        QNetworkAccessManager *manager, const char *const *category, QObject *parent = nullptr);
    ~ChannelRequest() override;

    bool HasRequest() const { return m_request != nullptr; }
    QUrl Url() const;
    void SetUrl(const QUrl &url);
    void SetRetryInterval(int milliseconds);

    /// A new query: all tries left, no retry pending.
    void ResetTries();
    /// Sends the GET; a started send uses up one try.
    Sent Send();
    /// Schedules the next send (`retryDue`); false when no try is left.
    bool Retry();
    /// Stops the send in flight and a pending retry.
    void Abort();

signals:
    void finished(const QString &reply);
    void failed(int code, const QString &text);
    void retryDue();

private:
    const char *const *m_category;
    common::http::IHttpRequest *m_request = nullptr;
    QTimer *m_retryTimer;
    int m_triesLeft = Tries;
};

} // namespace updater
