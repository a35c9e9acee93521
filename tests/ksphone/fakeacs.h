/*
 * Stands in for the call-control service in phone tests. Each operation turns its arguments into
 * one line of text and passes it to Record(), which stores the line and returns the preset answer.
 * No signal is emitted from here, so a test has to raise the outcome of a request itself. The
 * factory gives out the same provider on every call, which lets a test prepare and inspect it from
 * outside.
 */
#pragma once

#include <QtCore/QStringList>

#include "phone/iacsfactory.h"
#include "phone/iacsprovider.h"

namespace phonetest {

/// A call-control provider that records each request as "Operation(arg, ...)" and answers
/// with `accept`; tests emit the outcomes through its signals.
class FakeAcsProvider final : public ks::phone::IACSProvider
{
public:
    QStringList requests;
    bool accept = true;

    bool Callback(const QString &from, const QString &to) override
    {
        return Record(QStringLiteral("Callback(%1, %2)").arg(from, to));
    }
    bool StartConference(const QString &number, const QStringList &members, int attempt) override
    {
        // Members are joined by spaces so that commas separate only arguments: number 100, members
        // 101 and 102 and attempt 1 give "StartConference(100, 101 102, 1)".
        return Record(QStringLiteral("StartConference(%1, %2, %3)")
                          .arg(number, members.join(QLatin1Char(' ')))
                          .arg(attempt));
    }
    bool AddMembers(int conferenceId, const QString &sessionId, const QStringList &members,
        int attempt) override
    {
        // Each arg() call fills the lowest markers still open, so the calls must follow the order
        // of the numbers.
        return Record(QStringLiteral("AddMembers(%1, %2, %3, %4)")
                          .arg(conferenceId)
                          .arg(sessionId, members.join(QLatin1Char(' ')))
                          .arg(attempt));
    }
    bool InviteMembers(int callId, const QString &sessionId, const QStringList &members) override
    {
        return Record(QStringLiteral("InviteMembers(%1, %2, %3)")
                          .arg(callId)
                          .arg(sessionId, members.join(QLatin1Char(' '))));
    }
    bool Hangup(const QString &sessionId, int callId) override
    {
        return Record(QStringLiteral("Hangup(%1, %2)").arg(sessionId).arg(callId));
    }
    bool Transfer(
        const QString &sessionId, const QString &method, int callId, const QString &number) override
    {
        return Record(QStringLiteral("Transfer(%1, %2, %3, %4)")
                          .arg(sessionId, method)
                          .arg(callId)
                          .arg(number));
    }
    bool Hold(const QString &sessionId, int callId) override
    {
        return Record(QStringLiteral("Hold(%1, %2)").arg(sessionId).arg(callId));
    }
    bool Connect(const QString &sessionId, int callId, int otherCallId) override
    {
        return Record(
            QStringLiteral("Connect(%1, %2, %3)").arg(sessionId).arg(callId).arg(otherCallId));
    }
    bool RecordingStart(const QString &sessionId, int callId) override
    {
        return Record(QStringLiteral("RecordingStart(%1, %2)").arg(sessionId).arg(callId));
    }

private:
    bool Record(const QString &request)
    {
        // Stored before answering, so refused requests show up in the list as well.
        requests.append(request);
        return accept;
    }
};

/// Hands out one provider and counts how often it was asked.
class FakeAcsFactory final : public ks::phone::IACSFactory
{
public:
    // Exists as soon as the factory does, so accept can be set before the provider is first asked
    // for.
    QSharedPointer<FakeAcsProvider> provider = QSharedPointer<FakeAcsProvider>::create();
    int created = 0;

    QSharedPointer<ks::phone::IACSProvider> CreateACSProvider() override
    {
        ++created;
        return provider;
    }
};

} // namespace phonetest
