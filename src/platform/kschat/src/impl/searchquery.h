#pragma once

#include "kschat/isearchquery.h"
#include "kschat/service.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <memory>

#include <kschat/kschat_export.h>

class QSqlDatabase;

namespace ks::chat::impl {

class SessionCore;

/// What a message search looks for; the library and the service read it the same way.
struct KSCHAT_EXPORT SearchFilter
{
    QString text; // trimmed
    QString chat; // empty: every conversation
    qint64 beforeSid = 0; // 0: from the newest
    int limit = 0;
    bool files = false;
    bool media = false;
    bool links = false;
    bool treatmentsOnly = false;
    QList<int> types; // empty: every searchable type

    /// Messages per answer: 50 unless limit asks for 1 to 200.
    int PageSize() const;
    /// Type, bound, link and text (or file name) tests of one message JSON.
    bool Accepts(const QJsonObject &message) const;
    QJsonObject ToParams() const;
    /// Empty when the parameters are usable, else why not.
    static QString FromParams(const QJsonObject &params, SearchFilter &filter);
    /// The type numbers of the names; false when a name is unknown.
    static bool TypesOf(const QStringList &names, QList<int> &types);
    static bool HasLink(const QString &text);
};

/// Up to the filter's page of stored messages that match, newest first.
/// With treatmentsOnly, only the chats of onlyChats are searched.
QJsonArray SearchStoredMessages(
    QSqlDatabase &database, const SearchFilter &filter, const QStringList &onlyChats);

/// The session's message search: the local store, then the service.
class KSCHAT_EXPORT SearchQuery final : public ISearchQuery
{
    Q_OBJECT

public:
    explicit SearchQuery(SessionCore *core);

    void Search(const QString &text) override;
    void Search(const QString &text, const QString &account, bool fromServer, const QString &toSid,
        int limit, bool includeFiles, bool includeMedia, const QStringList &types,
        bool linksOnly) override;
    void SearchInChat(const QString &text, const QString &account, bool fromServer,
        const QString &toSid, int limit, bool includeFiles, bool includeMedia,
        const QStringList &types, bool linksOnly) override;
    void Cancel() override { ++m_serial; }
    int GetMinLength() const override { return m_minLength; }
    void SetMinLength(int length) override { m_minLength = qMax(1, length); }
    void SetQueryOption(int option) override { SetMinLength(option); }
    int GetNetworkDelay() const override { return m_networkDelay; }
    void SetTreatmentsOnly(bool only) override { m_treatmentsOnly = only; }

private:
    struct Run
    {
        quint64 serial = 0;
        QString text; // as the caller gave it
        SearchFilter filter;
        bool inChat = false;
        QSet<QString> reported; // chat and id of each message answered
    };

    void Start(Run run, bool fromServer, const QString &toSid, const QStringList &typeNames);
    /// Answers notFound from the event loop, unless the run was superseded by then.
    void Later(const std::shared_ptr<Run> &run, int error, const QString &text);
    void SearchStore(const std::shared_ptr<Run> &run);
    void SearchService(const std::shared_ptr<Run> &run);
    void OnServiceAnswer(Run &run, const ServiceReply &reply);
    /// The messages of the JSON not yet answered in this run, as the session's objects.
    IMessagePtrList Take(Run &run, const QJsonArray &messages) const;
    IMessagePtr ToMessage(const QJsonObject &json) const;
    void Answer(const Run &run, const IMessagePtrList &messages, qint64 total);
    void Fail(const Run &run, int error, const QString &text);
    bool Current(const Run &run) const { return run.serial == m_serial; }

    QPointer<SessionCore> m_core;
    quint64 m_serial = 0;
    int m_minLength = 1;
    int m_networkDelay = 0;
    bool m_treatmentsOnly = false;
};

} // namespace ks::chat::impl
