/*
 * Keeps conferences per person in memory and serves two routes of the virtual PBX, one that
 * creates a conference and one that adds a member. A request passes ParametersOf, which reads the
 * body, and ByPerson, which turns its token into a demo person; the route's own function then
 * works on that person's list alone. Ids grow across people, and State reports the lists by
 * person.
 */
#include "pbxconferences.h"

#include <QtCore/QJsonDocument>

#include <algorithm>

#include "support/fakes/vpbxservice.h"
#include "support/httpserver.h"

namespace standin {

namespace {

using kstest::HttpServer;
using kstest::fakes::VpbxService;

// The client sends its commands as JSON; a number may come as text or as a number.
QJsonObject ParametersOf(const HttpServer::Request &request)
{
    // A body that is not a JSON object, broken JSON and arrays included, is read as form
    // parameters instead, so both kinds of request reach the same handlers.
    const QJsonDocument json = QJsonDocument::fromJson(request.body);
    if (json.isObject())
        return json.object();
    QJsonObject values;
    const auto form = VpbxService::parameters(request);
    for (auto it = form.cbegin(); it != form.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

// Going through a variant makes 7 and "7" both read as "7"; a missing key gives an empty string.
QString Text(const QJsonObject &parameters, const char *key)
{
    return parameters.value(QLatin1String(key)).toVariant().toString();
}

} // namespace

// The handlers keep a pointer to this object, so it must live as long as the server may call them.
PbxConferences::PbxConferences(kstest::HttpServer &server, QJsonArray accounts)
    : m_accounts(std::move(accounts))
{
    server.setHandler(VpbxService::clientPath(QStringLiteral("conference/start")),
        ByPerson([this](const QString &person, const QJsonObject &parameters) {
            const QString session = Text(parameters, "session_id");
            if (session.isEmpty())
                return VpbxService::envelope(
                    4400, {}, QStringLiteral("No call to make a conference of"));
            Conference conference;
            // Counting starts at 1 and is shared by all people, so an id is not given twice and 0
            // stays free for "no id".
            conference.id = ++m_lastId;
            conference.session = session;
            m_conferences[person].append(conference);
            return VpbxService::envelope(1000,
                { { QStringLiteral("cmd_id"), Text(parameters, "cmd_id") },
                    { QStringLiteral("conf_id"), conference.id } });
        }));
    server.setHandler(VpbxService::clientPath(QStringLiteral("conference/add")),
        ByPerson([this](const QString &person, const QJsonObject &parameters) {
            const int id = Text(parameters, "conf_id").toInt();
            QList<Conference> &own = m_conferences[person];
            const auto conference = std::find_if(own.begin(), own.end(),
                [id](const Conference &candidate) { return candidate.id == id; });
            // Text that is no number turns into id 0, which belongs to no conference. Somebody
            // else's id fails too, because the search covers the asking person's list.
            if (id == 0 || conference == own.end())
                return VpbxService::envelope(4404, {}, QStringLiteral("No such conference"));
            const QString number = Text(parameters, "number");
            if (!Reaches(number))
                return VpbxService::envelope(4405, {}, QStringLiteral("Number unavailable"));
            // Kept as it was sent, so "sip:201@host" stays whole in State, while the bridge is
            // given the bare 201.
            conference->members.append(number);
            if (m_memberCall)
                m_memberCall(person, id, Bare(number));
            return VpbxService::envelope(1000);
        }));
}

kstest::HttpServer::Handler PbxConferences::ByPerson(Answer answer) const
{
    return [this, answer](const HttpServer::Request &request) {
        const QJsonObject parameters = ParametersOf(request);
        const QString person = PersonOf(parameters);
        if (person.isEmpty())
            return VpbxService::envelope(1114, {}, QStringLiteral("Token expired"));
        return answer(person, parameters);
    };
}

QString PbxConferences::PersonOf(const QJsonObject &parameters) const
{
    const QString token = Text(parameters, "auth_token");
    // Without this check an account that has no token would match a request that has none.
    if (token.isEmpty())
        return {};
    for (const QJsonValue &value : m_accounts) {
        const QJsonObject account = value.toObject();
        const QString own = account.value(QStringLiteral("authToken")).toString();
        // A refreshed sign-in carries the renewed token.
        if (token == own || token == own + QStringLiteral("-renewed"))
            return account.value(QStringLiteral("person")).toString();
    }
    return {};
}

QString PbxConferences::Bare(const QString &number)
{
    return number.startsWith(QLatin1String("sip:")) ? number.mid(4).section(QLatin1Char('@'), 0, 0)
                                                    : number;
}

// Compares whole strings, so a number has to be written as the account holds it, plus sign
// included.
bool PbxConferences::Reaches(const QString &number) const
{
    const QString bare = Bare(number);
    if (bare.isEmpty())
        return false;
    for (const QJsonValue &value : m_accounts) {
        const QJsonObject account = value.toObject();
        if (bare == account.value(QStringLiteral("extension")).toString() ||
            bare == account.value(QStringLiteral("number")).toString())
            return true;
    }
    return false;
}

QJsonObject PbxConferences::State() const
{
    QJsonObject state;
    for (auto it = m_conferences.cbegin(); it != m_conferences.cend(); ++it) {
        QJsonArray conferences;
        for (const Conference &conference : it.value())
            conferences.append(QJsonObject { { QStringLiteral("id"), conference.id },
                { QStringLiteral("session"), conference.session },
                { QStringLiteral("members"), QJsonArray::fromStringList(conference.members) } });
        state.insert(it.key(), conferences);
    }
    return state;
}

} // namespace standin
