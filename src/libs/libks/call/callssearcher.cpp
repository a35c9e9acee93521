/*
 * Searches the call history in two ways: through the session's query, whose answers arrive later
 * as signals, and over messages the caller already has. Both ways use FindNumbers to turn the text
 * into numbers of contacts whose name matches. SetChatSession binds the object to one query at a
 * time, and Search returns false while there is none. The address book is read anew on each call,
 * so without a book names match nothing.
 */
#include "libks/call/callssearcher.h"

#include "kschat/icallssearchquery.h"
#include "kschat/imessage.h"
#include "kschat/isession.h"
#include "libks/addressbook/iaddressbook.h"
#include "libks/addressbook/icontactnumber.h"
#include "libks/call/callmessages.h"
#include "libks/call/callnumbercontacts.h"
#include "libks/gui/history/utils/searchmatching.h"

#include <QtCore/QSet>

namespace ks::gui::calllog {

using ks::gui::history::MatchesSearch;

CallsSearcher::CallsSearcher(QObject *parent)
    : QObject(parent)
{
}

CallsSearcher::~CallsSearcher() = default;

void CallsSearcher::SetChatSession(const ks::chat::ISessionPtr &session)
{
    if (session == m_session)
        return;
    m_session = session;
    // Once the old query is disconnected, the end of its running searches is no longer counted
    // here, so the count has to restart at 0.
    m_searchesInProgress = 0;
    // The old query lives on with its session: its late answers must not reach us.
    if (m_query)
        disconnect(m_query.data(), nullptr, this, nullptr);
    m_query.reset();
    if (!m_session)
        return;
    m_query = m_session->GetCallsSearchQuery();
    if (!m_query)
        return;
    using ks::chat::ICallsSearchQuery;
    connect(m_query.data(), &ICallsSearchQuery::found, this, &CallsSearcher::OnCallsFound);
    connect(m_query.data(), &ICallsSearchQuery::notFound, this, &CallsSearcher::OnCallsNotFound);
    connect(
        m_query.data(), &ICallsSearchQuery::searchStarted, this, &CallsSearcher::OnSearchStarted);
    connect(
        m_query.data(), &ICallsSearchQuery::searchFinished, this, &CallsSearcher::OnSearchFinished);
}

void CallsSearcher::SetAddressBook(const QSharedPointer<ks::addressbook::IAddressBook> &book)
{
    // Only a weak pointer is kept: the book's owner must keep it alive, and m_book turns null once
    // the book is destroyed.
    m_book = book.data();
}

bool CallsSearcher::Search(const ks::chat::CallsFilter &filter, const QString &continuation)
{
    // The numbers go into a copy, so the caller's filter stays as it was. An empty search text
    // gives an empty list.
    ks::chat::CallsFilter copy = filter;
    copy.setNumbers(FindNumbers(filter.searchString(), kMaxNumbers));
    return m_query && m_query->Search(copy, continuation, -1);
}

ks::chat::IMessagePtrList CallsSearcher::FilterCalls(
    const ks::chat::IMessagePtrList &messages, const ks::chat::CallsFilter &filter)
{
    using namespace ks::gui::history;
    const QString text = filter.searchString();
    // A fresh map per filtering: the book may have changed since the last one.
    CallNumberContacts contacts(m_book);
    for (const auto &message : messages)
        contacts.Register(GetCallNumber(message));
    contacts.MapNow();
    // No limit here, unlike in Search: the numbers are only compared in memory, and the set keeps
    // the check per message cheap.
    const QStringList foundList = FindNumbers(text);
    const QSet<QString> found(foundList.cbegin(), foundList.cend());

    ks::chat::IMessagePtrList kept;
    for (const auto &message : messages) {
        const int kind = filter.type();
        // A filter type other than these three lets messages of any kind through to the text
        // check.
        if ((kind == ks::chat::CallsFilter::Missed && !IsMissedCall(message)) ||
            (kind == ks::chat::CallsFilter::VoiceMail && !IsVoiceMailCall(message)) ||
            (kind == ks::chat::CallsFilter::Recorded && !IsRecordedCall(message)))
            continue;
        const QString number = GetCallNumber(message);
        const auto contact = contacts.Contact(number);
        // One hit out of three is enough. An empty text is contained in any number, so then the
        // kind alone decides.
        if (number.toLower().contains(text) ||
            (contact && contact->GetTitle().toLower().contains(text)) || found.contains(number))
            kept.append(message);
    }
    return kept;
}

// Works in two passes: the first collects the numbers of contacts whose title matches, the second
// keeps a number only if the contact it is matched to has a matching title too. If "Sales" and
// "Support" share 100 and it is matched to "Sales", a search for "support" leaves 100 out.
QStringList CallsSearcher::FindNumbers(const QString &text, int limit)
{
    QStringList result;
    if (text.isEmpty() || !m_book)
        return result;
    // Matched afresh each time, so that edits of the book count at once.
    CallNumberContacts owners(m_book);
    const QString search = text.toLower();
    QStringList candidates;
    QSet<QString> seen;
    const ks::addressbook::IContactList contacts = m_book->GetContacts();
    for (const auto &contact : contacts) {
        if (!contact || !MatchesSearch(contact->GetTitle().toLower(), search))
            continue;
        const auto numbers =
            contact->GetPhoneNumbers() + contact->GetSipIds() + contact->GetExtraNumbers();
        for (const auto &number : numbers) {
            const QString value = number ? number->GetNumber() : QString();
            // A number that several matching contacts list is taken once, at its first place, so
            // the result follows the order of the book.
            if (value.isEmpty() || seen.contains(value))
                continue;
            seen.insert(value);
            candidates.append(value);
            owners.Register(value);
        }
    }
    owners.MapNow();
    // A number several contacts share counts for the contact it is matched to.
    for (const QString &number : std::as_const(candidates)) {
        const auto owner = owners.Contact(number);
        if (!owner || !MatchesSearch(owner->GetTitle().toLower(), search))
            continue;
        result.append(number);
        // Checked after the owner test, so numbers dropped there do not use up the limit.
        if (limit >= 0 && result.size() >= limit)
            break;
    }
    return result;
}

qint64 CallsSearcher::GetResultCount() const
{
    return m_query ? m_query->GetFoundCount() : -1;
}

void CallsSearcher::OnCallsFound(
    const ks::chat::CallsFilter &filter, const ks::chat::IMessagePtrList &messages)
{
    emit callsFound(filter, messages);
}

void CallsSearcher::OnCallsNotFound(const ks::chat::CallsFilter &filter, int error)
{
    // Only this code means that the search ran and found nothing. The other codes all become
    // callsNotFound, and listeners do not learn which one it was.
    if (error == ks::chat::ICallsSearchQuery::kNothingFound)
        emit callsNotFoundInDB(filter);
    else
        emit callsNotFound(filter);
}

void CallsSearcher::OnSearchStarted(const ks::chat::CallsFilter &)
{
    // A counter and not a flag, so that one search ending does not hide another that still runs.
    ++m_searchesInProgress;
}

void CallsSearcher::OnSearchFinished(const ks::chat::CallsFilter &)
{
    --m_searchesInProgress;
}

} // namespace ks::gui::calllog
