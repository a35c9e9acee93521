/*
 * Turns a call notification of the stack into Qt strings and numbers, either one by one or as a
 * map of text fields. The text getters pass a stack getter to Text(), which covers the missing
 * stack object in one place and converts the result. Display names additionally go through
 * PlainText(), since they are treated as HTML. ToMap() is built from the public getters, so a
 * change to a getter shows up in the map as well.
 */
#include "useragent/callinfo/ccallinfo.h"

#include <QtGui/QTextDocument>

#include "KavroSIP/codes.h"
#include "useragent/stacktext.h"

namespace KUA {

namespace {

// Lets QTextDocument parse the markup and returns only the visible text: "<b>Ann</b> &amp; Bob"
// becomes "Ann & Bob". Runs of white space are collapsed as HTML requires, so use it only for
// fields that hold HTML.
QString PlainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

ICallInfoPtr CCallInfo::Create(const KavroSIPAdapter::ICallInfo &info)
{
    // The constructor is private, so an object always starts out owned by a shared pointer.
    return ICallInfoPtr(new CCallInfo(info));
}

CCallInfo::CCallInfo(const KavroSIPAdapter::ICallInfo &info)
    : m_info(info)
{
}

QString CCallInfo::StateName(int state)
{
    switch (state) {
    case KavroSIP::CallState::Disconnected:
        return QStringLiteral("Disconnected");
    case KavroSIP::CallState::Proceeding:
        return QStringLiteral("Proceeding");
    case KavroSIP::CallState::Alerting:
        return QStringLiteral("Alerting");
    case KavroSIP::CallState::Connected:
        return QStringLiteral("Connected");
    case KavroSIP::CallState::Idle:
        return QStringLiteral("Idle");
    case KavroSIP::CallState::Trying:
        return QStringLiteral("Trying");
    default:
        return QStringLiteral("Unknown");
    }
}

// Calls the given stack getter and converts its text; without a stack object the result is a null
// QString. Get() supplies the plain pointer that the ->* operator needs.
QString CCallInfo::Text(const char *(KavroSIP::ICallInfo::*getter)()) const
{
    return m_info ? FromStackText((m_info.Get()->*getter)()) : QString();
}

QMap<QString, QString> CCallInfo::ToMap()
{
    QMap<QString, QString> map;
    // The status pair is constant and does not depend on the notification.
    map.insert(QStringLiteral("status-code"), QStringLiteral("200"));
    map.insert(QStringLiteral("status-text"), QStringLiteral("OK"));
    map.insert(QStringLiteral("call-id"), GetCallID());
    map.insert(QStringLiteral("switch-id"), GetSwitchID());
    map.insert(QStringLiteral("state"), GetCallStateName());
    const int direction = GetDirection();
    // A value that is neither of the two known directions is written as "unknown", so the key is
    // always present.
    map.insert(QStringLiteral("direction"),
        direction == KavroSIP::CallDirection::Incoming       ? QStringLiteral("inbound")
            : direction == KavroSIP::CallDirection::Outgoing ? QStringLiteral("outbound")
                                                             : QStringLiteral("unknown"));
    map.insert(QStringLiteral("local-uri"), GetLocalURI());
    map.insert(QStringLiteral("local-contact"), GetLocalContact());
    map.insert(QStringLiteral("local-name"), GetLocalName());
    map.insert(QStringLiteral("local-display"), GetLocalDisplay());
    map.insert(QStringLiteral("remote-uri"), GetRemoteURI());
    map.insert(QStringLiteral("remote-contact"), GetRemoteContact());
    map.insert(QStringLiteral("remote-name"), GetRemoteName());
    map.insert(QStringLiteral("remote-display"), GetRemoteDisplay());
    // QMap sorts by key, so readers see the fields alphabetically and not in the order of
    // insertion.
    return map;
}

QString CCallInfo::GetCallID()
{
    return Text(&KavroSIP::ICallInfo::GetCallId);
}

QString CCallInfo::GetSwitchID()
{
    return Text(&KavroSIP::ICallInfo::GetSwitchId);
}

QString CCallInfo::GetCallStateName()
{
    return StateName(GetCallState());
}

int CCallInfo::GetCallState()
{
    // Without a stack object the state is 0, and GetCallStateName() then names that number.
    return m_info ? m_info->GetCallState() : 0;
}

int CCallInfo::GetDirection()
{
    return m_info ? m_info->GetDirection() : 0;
}

QString CCallInfo::GetLocalURI()
{
    return Text(&KavroSIP::ICallInfo::GetLocalUri);
}

QString CCallInfo::GetLocalContact()
{
    return Text(&KavroSIP::ICallInfo::GetLocalContact);
}

QString CCallInfo::GetLocalName()
{
    return Text(&KavroSIP::ICallInfo::GetLocalName);
}

QString CCallInfo::GetLocalDisplay()
{
    // Unlike the local name, which is passed on as received, the display text loses its markup.
    return PlainText(Text(&KavroSIP::ICallInfo::GetLocalDisplay));
}

QString CCallInfo::GetRemoteURI()
{
    return Text(&KavroSIP::ICallInfo::GetRemoteUri);
}

QString CCallInfo::GetRemoteContact()
{
    return Text(&KavroSIP::ICallInfo::GetRemoteContact);
}

QString CCallInfo::GetRemoteName()
{
    return Text(&KavroSIP::ICallInfo::GetRemoteName);
}

QString CCallInfo::GetRemoteDisplay()
{
    return PlainText(Text(&KavroSIP::ICallInfo::GetRemoteDisplay));
}

} // namespace KUA
