#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

#include "support/httpserver.h"

namespace standin {

/// The exchange's audio conferences of the virtual PBX's call control, each person's own:
/// "conference/start" makes the call of a session a conference of the person who asks and
/// names it; "conference/add" invites a number into one of that person's conferences. A
/// conference of somebody else, or a number the exchange does not reach (none of the demo
/// people's extensions and numbers), is refused as the service refuses it.
class PbxConferences
{
public:
    /// Answers both routes on the virtual PBX's server; `accounts` are the demo people.
    PbxConferences(kstest::HttpServer &server, QJsonArray accounts);

    /// For the scenarios: {person: [{"id", "session", "members"}]}.
    QJsonObject State() const;
    using MemberCall =
        std::function<void(const QString &person, int conference, const QString &number)>;
    /// How the bridge calls a member taken into a person's conference (the number's user
    /// part); none: nobody is called.
    void SetMemberCall(MemberCall call) { m_memberCall = std::move(call); }

private:
    struct Conference
    {
        int id = 0;
        QString session;
        QStringList members;
    };

    using Answer = std::function<kstest::HttpServer::Response(
        const QString &person, const QJsonObject &parameters)>;
    /// A route that answers the demo person whose token the request carries, and refuses a
    /// request without one.
    kstest::HttpServer::Handler ByPerson(Answer answer) const;
    /// The demo person whose token the request carries; empty for none.
    QString PersonOf(const QJsonObject &parameters) const;
    bool Reaches(const QString &number) const;
    static QString Bare(const QString &number);

    QJsonArray m_accounts;
    QHash<QString, QList<Conference>> m_conferences;
    int m_lastId = 0;
    MemberCall m_memberCall;
};

} // namespace standin
