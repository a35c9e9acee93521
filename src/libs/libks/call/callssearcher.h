#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

#include "kschat/callsfilter.h"
#include "kschat/imessage.h"
#include "kschat/types.h"
#include "libks/libks_export.h"

namespace ks::addressbook {
class IAddressBook;
}

namespace ks::gui::calllog {

/// Runs the chat library's searches of the call history with the numbers of the contacts
/// whose name matches the search text, and filters found calls on the client side.
class LIBKS_EXPORT CallsSearcher : public QObject
{
    Q_OBJECT

public:
    /// At most this many numbers go into one search.
    static constexpr int kMaxNumbers = 1000;

    explicit CallsSearcher(QObject *parent = nullptr);
    ~CallsSearcher() override;

    void SetChatSession(const ks::chat::ISessionPtr &session);
    void SetAddressBook(const QSharedPointer<ks::addressbook::IAddressBook> &book);
    /// Starts the search of the page after `continuation`; false when it cannot start.
    bool Search(const ks::chat::CallsFilter &filter, const QString &continuation);
    /// The messages, in order, of the filter's call kind whose number, contact name or
    /// contact numbers match the filter's text.
    ks::chat::IMessagePtrList FilterCalls(
        const ks::chat::IMessagePtrList &messages, const ks::chat::CallsFilter &filter);
    /// Numbers of the contacts whose name holds every word of the text; -1: no limit.
    QStringList FindNumbers(const QString &text, int limit = -1);
    /// -1 without a search query, else what it found so far.
    qint64 GetResultCount() const;
    int SearchesInProgress() const { return m_searchesInProgress; }

signals:
    void searchStarted(const ks::chat::CallsFilter &filter);
    void callsFound(const ks::chat::CallsFilter &filter, const ks::chat::IMessagePtrList &messages);
    void callsNotFound(const ks::chat::CallsFilter &filter);
    void callsNotFoundInDB(const ks::chat::CallsFilter &filter);

private slots:
    void OnCallsFound(
        const ks::chat::CallsFilter &filter, const ks::chat::IMessagePtrList &messages);
    void OnCallsNotFound(const ks::chat::CallsFilter &filter, int error);
    void OnSearchStarted(const ks::chat::CallsFilter &filter);
    void OnSearchFinished(const ks::chat::CallsFilter &filter);

private:
    ks::chat::ISessionPtr m_session;
    ks::chat::ICallsSearchQueryPtr m_query;
    QPointer<ks::addressbook::IAddressBook> m_book;
    qint32 m_searchesInProgress = 0;
};

} // namespace ks::gui::calllog
