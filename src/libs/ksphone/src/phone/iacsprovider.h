/*
 * Contract for controlling calls through requests whose results come back as signals. A caller
 * connects to the signals first and then starts an operation, as the returned bool speaks of
 * sending alone. Success and failure have separate signals: a success names the call, the
 * conference or the two numbers, a failure carries just a code and a text.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "phone/ksphoneexport.h"
#include "phone/phonetypes.h"

namespace ks::phone {

/// Call control over the service's web API. Each operation answers true when its request
/// was sent; the outcome arrives later through the signals, whose int is the call id the
/// request was made for.
class KSPHONE_EXPORT IACSProvider : public QObject
{
    Q_OBJECT

public:
    IACSProvider();
    ~IACSProvider() override;

    virtual bool Callback(const QString &from, const QString &to) = 0;
    virtual bool StartConference(
        const QString &number, const QStringList &members, int attempt) = 0;
    virtual bool AddMembers(
        int conferenceId, const QString &sessionId, const QStringList &members, int attempt) = 0;
    virtual bool InviteMembers(
        int callId, const QString &sessionId, const QStringList &members) = 0;
    virtual bool Hangup(const QString &sessionId, int callId) = 0;
    // Three of the four arguments are strings, so a swapped session id, method or number still
    // compiles.
    virtual bool Transfer(
        const QString &sessionId, const QString &method, int callId, const QString &number) = 0;
    virtual bool Hold(const QString &sessionId, int callId) = 0;
    virtual bool Connect(const QString &sessionId, int callId, int otherCallId) = 0;
    virtual bool RecordingStart(const QString &sessionId, int callId) = 0;

signals:
    // The type is written with its namespace because moc records the signature as text, which
    // string-based connections compare.
    void conferenceStarted(ks::phone::AudioConfIdent confIdent);
    void conferenceFailed(int code, QString text);
    void callbackStarted(QString from, QString to);
    void callbackFailed(int code, QString text);
    void membersAdded(ks::phone::AudioConfIdent confIdent);
    void membersAddFailed(int code, QString text);
    void hangupSucceeded(int callId);
    // The int is a code here, not a call id, so with several hangups under way the signal alone
    // does not tell which one failed.
    void hangupFailed(int code, QString text);
    void holdSucceeded(int callId);
    void holdFailed(int code, QString text);
    void connectSucceeded(int callId);
    void connectFailed(int code, QString text);
    void transferSucceeded(int callId);
    void transferFailed(int code, QString text);
    void recordingSucceeded(int callId);
    void recordingFailed(int code, QString text);
};

} // namespace ks::phone
