#pragma once

#include <QtCore/QObject>

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <climits>

#include <functional>

#include "kschat/isearchquery.h"
#include "kschat/isession.h"
#include "models/base/modelcontext.h"

namespace Models {

/// Searches the messages of one conversation on the chat service: typing is debounced, the
/// found messages are kept newest first without duplicates, and older results come page by
/// page. An answer to an earlier text only ends the busy state. GUI thread only. Made by a
/// page, it takes the chat session from its context and follows the chat sign-in.
class MessageSearcher : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QStringList ids READ ids NOTIFY idsChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    Q_PROPERTY(bool searchingMore READ searchingMore NOTIFY searchingMoreChanged)
    // An int for QML: its tools know no qlonglong property.
    Q_PROPERTY(int totalCount READ totalCountForQml NOTIFY totalCountChanged)

public:
    explicit MessageSearcher(QObject *parent = nullptr);
    ~MessageSearcher() override;

    /// Takes the session, the tracker and the chat sign-in of a client context.
    void attachContext(ModelContext *context) override;

    /// The signed-in chat session; null while there is none.
    void SetSession(std::function<ks::chat::ISessionPtr()> session);
    /// Analytics (category, action) of each search sent.
    void SetTracker(std::function<void(const QString &, const QString &)> track);
    /// Makes the query of this sign-in when there is none yet.
    void EnsureSearchQuery();
    /// Signed out: the search and its query go; the next sign-in makes a new one.
    void OnUnregistered();

    QStringList ids() const;
    bool searching() const { return m_searching; }
    bool searchingMore() const { return m_searchingMore; }
    qlonglong totalCount() const { return m_totalCount; }
    int totalCountForQml() const { return int(qMin<qlonglong>(m_totalCount, INT_MAX)); }
    const ks::chat::IMessagePtrList &messages() const { return m_messages; }

    Q_INVOKABLE void search(const QString &filter, const QString &account, const QString &toSid,
        const QStringList &types = {}, bool linksFilter = false);
    Q_INVOKABLE void searchMore();
    /// Milliseconds since the epoch of the found message with that id; 0 when none has it.
    Q_INVOKABLE qlonglong getMessageDate(const QString &id) const;

    void SetLimit(int limit) { m_limit = limit; }
    void SetMinFilterLength(int length);
    void SetDebounceInterval(int milliseconds);
    void StopDebounce();

public slots:
    void clear();

signals:
    void idsChanged(const QStringList &ids);
    void totalCountChanged(qlonglong totalCount);
    void searchingMoreChanged(bool searchingMore);
    void searchingChanged(bool searching);
    void messagesFound(const ks::chat::IMessagePtrList &messages);
    void messagesNotFound();

private slots:
    void OnMessagesFound(
        const QString &text, const ks::chat::IMessagePtrList &found, qint64 totalCount);
    void OnMessagesNotFound(const QString &text, int error, const QString &errorText);
    void ApplySearch();

private:
    void SetSearching(bool searching);
    void SetSearchingMore(bool searchingMore);
    void Ask(const QString &toSid);

    QPointer<QTimer> m_debounceTimer;
    std::function<ks::chat::ISessionPtr()> m_session;
    std::function<void(const QString &, const QString &)> m_track;
    QString m_filter;
    QString m_account;
    QString m_toSid;
    qlonglong m_totalCount = 0;
    bool m_searchingMore = false;
    bool m_searching = false;
    ks::chat::ISearchQueryPtr m_query;
    ks::chat::IMessagePtrList m_messages;
    QStringList m_types;
    bool m_linksFilter = false;
    int m_minFilterLength = 3;
    int m_limit = -1;
    int m_debounceInterval = 500;
};

} // namespace Models
