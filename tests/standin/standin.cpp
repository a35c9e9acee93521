/*
 * Runs a local chat service, SIP registrar, virtual PBX and web API for a set of demo people, and
 * adds HTTP routes through which scenarios act as other people or read what the services received.
 * The constructor registers the routes; Start then loads or creates the state, sets up TLS, opens
 * the ports and writes the addresses out. Routes reach the one shared LocalService through
 * short-lived Controller objects. A change there, or a request to selected web paths, marks the
 * state file, which holds the chat state and the web services' data as one JSON document.
 */
#include "standin.h"

#include "support/fakes/addressbookdirectory.h"
#include "support/fakes/analyticsservice.h"
#include "support/fakes/bpmstore.h"
#include "support/fakes/crashreportservice.h"
#include "support/fakes/releasechannel.h"
#include "support/fakes/reportupload.h"
#include "support/fakes/sipregistrar.h"
#include "support/fakes/vpbxservice.h"
#include "support/fakes/webapiservice.h"
#include "support/httpserver.h"

#include "democontent.h"
#include "largeaccount.h"
#include "pbxconferences.h"
#include "standincertificates.h"
#include "statefile.h"

#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "kschat_sim/websockethost.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtHttpServer/QHttpServer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponse>

namespace standin {

namespace {

// The state file's member for what the operator's web services hold for each person.
const QString kServicesKey = QStringLiteral("operatorServices");

// The web services' routes that change what a person keeps there.
bool ChangesPersonsData(const QString &path)
{
    // Compares the beginning of the path, case included: "/bpm/tickets" counts, "/x/bpm/" does
    // not. StartOperator marks the state changed for these paths, so a route that stores data
    // under another prefix needs an entry here to be saved in time.
    for (const char *prefix : { "/autosecretary/", "/product/", "/smslist/", "/bpm/" }) {
        if (path.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

// The identity providers of a company that signs on through them.
QJsonArray SsoProviders()
{
    const auto provider = [](int id, const QString &name) {
        return QJsonObject { { QStringLiteral("provider_id"), id },
            { QStringLiteral("provider_name"), name }, { QStringLiteral("active"), true },
            { QStringLiteral("protocol"), QStringLiteral("saml") } };
    };
    return { provider(21, QStringLiteral("Корпоративный каталог")),
        provider(22, QStringLiteral("Вход для партнёров")) };
}

// A workstation's provisioning file: the stand-in's STUN server, on, and nothing that moves
// the SIP account off the stand-in's registrar.
QJsonObject ProvisioningFile()
{
    // Names under .invalid are reserved and do not resolve, so a client can be seen to take the
    // setting over without reaching a real server.
    return { { QStringLiteral("stun_enable"), 1 },
        { QStringLiteral("stun_server"), QStringLiteral("stun.standin.invalid") },
        { QStringLiteral("stun_port"), 3478 } };
}

} // namespace

// Builds the chat service first, because the chat host takes a pointer to it, and registers the
// routes before Start opens a port. Services such as m_vpbx, m_tickets and m_conferences are still
// null here; StartOperator makes them, and their routes check for that. Handlers capture this and
// look at the members when a request comes, not now.
StandIn::StandIn(const Options &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_service(std::make_unique<ks::chat::LocalService>())
    , m_chat(std::make_unique<ks::chat::WebSocketHost>(m_service.get()))
    , m_http(std::make_unique<QHttpServer>())
{
    m_http->route(QStringLiteral("/health"), [] {
        return QJsonObject { { QStringLiteral("ok"), true } };
    });
    // What another person writes, for the scenarios: {"chat" or "to", "sender", "text",
    // optional "mentions", optional "file": {"name", "size"} or {"name", "content" (base64)}, and
    // with a file optional "voice": {"duration", "waveform"}};
    // answers the message's server id and chat.
    m_http->route(QStringLiteral("/chat/post"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest &request) {
            // A body that is not a JSON object reads as an empty one, so bad JSON ends at the same
            // check as missing fields and is answered with 400.
            const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
            QString chat = body.value(QStringLiteral("chat")).toString();
            const QString sender = body.value(QStringLiteral("sender")).toString();
            const QString to = body.value(QStringLiteral("to")).toString();
            if ((chat.isEmpty() && to.isEmpty()) || sender.isEmpty())
                return QHttpServerResponse(QHttpServerResponse::StatusCode::BadRequest);
            ks::chat::test::Controller controller(m_service.get());
            // A given chat wins over "to"; with "to" alone the direct chat of the pair is found or
            // made, and its id goes back in the answer.
            chat = ChatOf(chat, sender, to);
            QJsonObject message { { QStringLiteral("text"), body.value(QStringLiteral("text")) } };
            // A file of that name and size, as if the sender had uploaded it.
            const QJsonObject file = body.value(QStringLiteral("file")).toObject();
            const QString fileName = file.value(QStringLiteral("name")).toString();
            if (!fileName.isEmpty()) {
                // Given bytes let a scenario compare what the receiver saved.
                QByteArray content = QByteArray::fromBase64(
                    file.value(QStringLiteral("content")).toString().toLatin1());
                // Content that is missing, decodes to nothing or is over 1 MiB (1048576 bytes) is
                // replaced by a filler of x's as long as "size", held between 1 and 1 MiB. So size
                // 5000 gives 5000 bytes, and a missing size or 0 gives one byte.
                if (content.isEmpty() || content.size() > (1 << 20))
                    content = QByteArray(
                        qBound(1, file.value(QStringLiteral("size")).toInt(1), 1 << 20), 'x');
                const int size = int(content.size());
                const qint64 fileId = controller.AddFile(sender, fileName, QString(), content);
                // Later blocks overwrite the type set here: voice makes it 10, a meeting 17 and a
                // poll 11. A request with both a file and a poll is thus posted as a poll, with
                // the poll's text and payload, though the file has been added to the service.
                message.insert(QStringLiteral("type"), 4);
                QJsonObject payload { { QStringLiteral("fileId"), double(fileId) },
                    { QStringLiteral("name"), fileName }, { QStringLiteral("size"), size } };
                // A voice message: the file with its length and the sender's waveform as given.
                const QJsonObject voice = body.value(QStringLiteral("voice")).toObject();
                // Voice is looked at inside the file block, since it adds to the file's payload;
                // without a file it has no effect.
                if (!voice.isEmpty()) {
                    message.insert(QStringLiteral("type"), 10);
                    payload.insert(
                        QStringLiteral("duration"), voice.value(QStringLiteral("duration")));
                    payload.insert(
                        QStringLiteral("waveform"), voice.value(QStringLiteral("waveform")));
                }
                message.insert(QStringLiteral("payload"), payload);
            }
            if (body.contains(QStringLiteral("mentions")))
                message.insert(QStringLiteral("mentions"), body.value(QStringLiteral("mentions")));
            // "meeting": an invitation to a meeting at that link.
            const QString meeting = body.value(QStringLiteral("meeting")).toString();
            if (!meeting.isEmpty()) {
                message.insert(QStringLiteral("type"), 17);
                message.insert(QStringLiteral("text"), meeting);
                message.insert(
                    QStringLiteral("payload"), QJsonObject { { QStringLiteral("link"), meeting } });
            }
            // "poll": {"title", "options": [texts]}: a poll with those options, none voted.
            const QJsonObject poll = body.value(QStringLiteral("poll")).toObject();
            if (!poll.isEmpty()) {
                QJsonArray options;
                for (const QJsonValue &option : poll.value(QStringLiteral("options")).toArray())
                    options.append(QJsonObject { { QStringLiteral("text"), option.toString() },
                        { QStringLiteral("votes"), 0 }, { QStringLiteral("mine"), false } });
                message.insert(QStringLiteral("type"), 11);
                message.insert(QStringLiteral("text"), poll.value(QStringLiteral("title")));
                message.insert(QStringLiteral("payload"),
                    QJsonObject { { QStringLiteral("title"), poll.value(QStringLiteral("title")) },
                        { QStringLiteral("options"), options } });
            }
            const QString sid = controller.PostMessage(chat, sender, message);
            return QHttpServerResponse(
                QJsonObject { { QStringLiteral("sid"), sid }, { QStringLiteral("chat"), chat } });
        });
    // How the virtual PBX signs a person in, for the scenarios: {"person", optional
    // "secondLine" (true: the account lists its second SIP line too), optional
    // "secondFactorCode" (the code a sign-in then waits for; empty: none), optional
    // "oneTimeCode" (the code a sign-in by one-time code then expects; empty: none), optional
    // "singleSignOn" (true: the person's company signs on through two identity providers; the
    // answer's "ssoProduct" is the company's product to set the client up with)}.
    m_http->route(QStringLiteral("/vpbx/person"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest &request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
            const QString name = body.value(QStringLiteral("person")).toString();
            QJsonObject person;
            // An unknown name leaves person empty, which the check below answers with 404, as it
            // does while the virtual PBX is not yet made.
            for (const QJsonValue &value : Accounts()) {
                if (value.toObject().value(QStringLiteral("person")).toString() == name)
                    person = value.toObject();
            }
            const auto text = [&person](const char *key) {
                return person.value(QLatin1String(key)).toString();
            };
            if (!m_vpbx || person.isEmpty())
                return QHttpServerResponse(QJsonObject { { QStringLiteral("ok"), false } },
                    QHttpServerResponse::StatusCode::NotFound);
            const QString product = QStringLiteral("company-") + name;
            // The callback edits the account in place. SIP lines and both codes are set afresh on
            // each request, so leaving out "secondLine" or a code takes it away again. A line is
            // written as "id:password", the form StartOperator uses too. A second line asked for a
            // person without one is ignored.
            const bool changed = m_vpbx->changePerson(
                text("login"), [&](kstest::fakes::VpbxService::Account &account) {
                    account.sipAccounts = { text("sipId") + QLatin1Char(':') + text("password") };
                    if (body.value(QStringLiteral("secondLine")).toBool() &&
                        !text("secondSipId").isEmpty())
                        account.sipAccounts.append(
                            text("secondSipId") + QLatin1Char(':') + text("secondPassword"));
                    account.twoFactorCode =
                        body.value(QStringLiteral("secondFactorCode")).toString();
                    account.oneTimeCode = body.value(QStringLiteral("oneTimeCode")).toString();
                    if (body.value(QStringLiteral("singleSignOn")).toBool()) {
                        account.ssoProductUuid = product;
                        account.ssoProviders = SsoProviders();
                    }
                });
            QJsonObject answer { { QStringLiteral("ok"), changed } };
            if (body.value(QStringLiteral("singleSignOn")).toBool())
                answer.insert(QStringLiteral("ssoProduct"), product);
            return QHttpServerResponse(answer,
                changed ? QHttpServerResponse::StatusCode::Ok
                        : QHttpServerResponse::StatusCode::NotFound);
        });
    // Another person reacts to a message: {"chat", "sid", "sender", "emojis": [texts]}, each
    // text as that person's client would send it (any short text), the members told once.
    m_http->route(QStringLiteral("/chat/react"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest &request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
            QStringList emojis;
            for (const QJsonValue &emoji : body.value(QStringLiteral("emojis")).toArray())
                emojis.append(emoji.toString());
            ks::chat::test::Controller controller(m_service.get());
            const bool done = controller.React(body.value(QStringLiteral("chat")).toString(),
                body.value(QStringLiteral("sid")).toString(),
                body.value(QStringLiteral("sender")).toString(), emojis);
            if (!done)
                return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
            return QHttpServerResponse(
                QJsonObject { { QStringLiteral("reacted"), emojis.size() } });
        });
    // A steady stream of messages, for measuring a client that receives them.
    m_streamTimer = new QTimer(this);
    // Qt's default coarse timer may be off by five percent; at intervals down to one millisecond
    // the stream needs the precise one.
    m_streamTimer->setTimerType(Qt::PreciseTimer);
    connect(m_streamTimer, &QTimer::timeout, this, &StandIn::PostStreamed);
    m_http->route(QStringLiteral("/chat/stream"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest &request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
            const QString chat = body.value(QStringLiteral("chat")).toString();
            const QString sender = body.value(QStringLiteral("sender")).toString();
            const QString to = body.value(QStringLiteral("to")).toString();
            // The defaults of -1 tell a missing value from a real one: rate 0 is the order to
            // stop, while a missing rate has to be refused.
            const double rate = body.value(QStringLiteral("rate")).toDouble(-1);
            const int count = body.value(QStringLiteral("count")).toInt(-1);
            // There is one stream at a time, so a running one stops before the request is looked
            // at further, even if the request is then refused. Its counters stay readable through
            // the GET route until a new stream replaces them.
            m_streamTimer->stop();
            if (rate == 0)
                return QHttpServerResponse(
                    QJsonObject { { QStringLiteral("chat"), m_stream.chat } });
            if ((chat.isEmpty() && to.isEmpty()) || sender.isEmpty() || !(rate > 0) ||
                rate > 10000 || count < 1)
                return QHttpServerResponse(QHttpServerResponse::StatusCode::BadRequest);
            // A fresh record drops the count of the stream before. The clock starts last, as
            // PostStreamed measures from it what is due.
            m_stream = Stream();
            m_stream.chat = ChatOf(chat, sender, to);
            m_stream.sender = sender;
            m_stream.rate = rate;
            m_stream.count = count;
            // The timer's interval follows from the rate and is held between 1 and 1000 ms: rate 5
            // gives 200 ms, rate 0.5 would give 2000 and gets 1000, rate 5000 gives 0 and gets 1.
            // Above 1000 a second a tick therefore posts several messages, about five in the last
            // case.
            m_stream.clock.start();
            // Often enough that the messages come one by one, as people's would.
            m_streamTimer->start(qBound(1, int(1000 / rate), 1000));
            return QHttpServerResponse(QJsonObject { { QStringLiteral("chat"), m_stream.chat } });
        });
    m_http->route(QStringLiteral("/chat/stream"), QHttpServerRequest::Method::Get, [this] {
        return QJsonObject { { QStringLiteral("posted"), m_stream.posted },
            { QStringLiteral("count"), m_stream.count },
            { QStringLiteral("running"), m_streamTimer->isActive() } };
    });
    // A group another device of its owner made, for the scenarios: {"chat", "topic", "owner",
    // "members": [account, ...]}; its members' clients hear of it at once.
    m_http->route(QStringLiteral("/chat/group"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest &request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
            const QString chat = body.value(QStringLiteral("chat")).toString();
            const QString owner = body.value(QStringLiteral("owner")).toString();
            // Groups made here must have a "c-" id, which keeps them apart from the "p-" ids
            // ChatOf gives to direct chats.
            if (!chat.startsWith(QStringLiteral("c-")) || owner.isEmpty())
                return QHttpServerResponse(QHttpServerResponse::StatusCode::BadRequest);
            ks::chat::test::ConversationRecord group;
            group.account = chat;
            group.topic = body.value(QStringLiteral("topic")).toString();
            group.roles.insert(owner, QStringLiteral("owner"));
            // The owner may be listed among the members too; skipping that entry keeps the insert
            // from turning the owner's role into "member".
            for (const QJsonValue &member : body.value(QStringLiteral("members")).toArray()) {
                if (!member.toString().isEmpty() && member.toString() != owner)
                    group.roles.insert(member.toString(), QStringLiteral("member"));
            }
            ks::chat::test::Controller controller(m_service.get());
            controller.AddConversation(group);
            return QHttpServerResponse(QJsonObject { { QStringLiteral("chat"), chat } });
        });
    // A customer writes to the contact centre from a messenger, for the scenarios:
    // {"customer", "source", "text"}; answers the inquiry's chat id. Its operators are
    // alice and bob.
    m_http->route(QStringLiteral("/chat/inquiry"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest &request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
            const QString customer = body.value(QStringLiteral("customer")).toString().trimmed();
            const QString source = body.value(QStringLiteral("source")).toString();
            if (customer.isEmpty() || source.isEmpty())
                return QHttpServerResponse(QHttpServerResponse::StatusCode::BadRequest);
            ks::chat::test::Controller controller(m_service.get());
            const QString chat = StartInquiry(
                controller, customer, source, body.value(QStringLiteral("text")).toString());
            return QHttpServerResponse(QJsonObject { { QStringLiteral("chat"), chat } });
        });
    // What the operators answered in an inquiry, oldest first: ?chat=...; [{sender, text}].
    m_http->route(QStringLiteral("/chat/inquiry"), QHttpServerRequest::Method::Get,
        [this](const QHttpServerRequest &request) {
            const QString chat = QUrlQuery(request.url()).queryItemValue(QStringLiteral("chat"));
            ks::chat::test::Controller controller(m_service.get());
            // An unknown chat gets 404, so a scenario can tell it from an inquiry nobody has
            // answered yet.
            if (chat.isEmpty() || !controller.HasChat(chat))
                return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
            return QHttpServerResponse(InquiryAnswers(controller, chat));
        });
    // A chat's messages as a member sees them, oldest first: ?chat=...&person=...;
    // [{sender, type, text}].
    m_http->route(QStringLiteral("/chat/messages"), QHttpServerRequest::Method::Get,
        [this](const QHttpServerRequest &request) {
            const QUrlQuery query(request.url());
            const QString chat = query.queryItemValue(QStringLiteral("chat"));
            const QString person = query.queryItemValue(QStringLiteral("person"));
            ks::chat::test::Controller controller(m_service.get());
            QString viewer;
            // The query names a person, while the chat service knows accounts; without a match
            // viewer stays empty and the request ends in 404.
            for (const QJsonValue &value : Accounts()) {
                if (value.toObject().value(QStringLiteral("person")).toString() == person)
                    viewer = value.toObject().value(QStringLiteral("account")).toString();
            }
            if (chat.isEmpty() || viewer.isEmpty() || !controller.HasChat(chat))
                return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
            QJsonArray messages;
            for (const QJsonObject &message : controller.ChatMessages(chat, viewer))
                messages.append(QJsonObject {
                    { QStringLiteral("sender"), message.value(QStringLiteral("sender")) },
                    { QStringLiteral("type"), message.value(QStringLiteral("type")) },
                    { QStringLiteral("text"), message.value(QStringLiteral("text")) } });
            return QHttpServerResponse(messages);
        });
    // The faxes a person sent, oldest first: ?person=...; [{chat, number, name, sendTime}].
    m_http->route(QStringLiteral("/chat/faxes"), QHttpServerRequest::Method::Get,
        [this](const QHttpServerRequest &request) {
            const QString person =
                QUrlQuery(request.url()).queryItemValue(QStringLiteral("person"));
            QJsonArray faxes;
            ks::chat::test::Controller controller(m_service.get());
            // An unknown person gets an empty list here rather than 404, and so does one who has
            // sent no fax.
            for (const QJsonValue &value : Accounts()) {
                const QJsonObject account = value.toObject();
                if (account.value(QStringLiteral("person")).toString() != person)
                    continue;
                for (const QJsonObject &fax :
                    controller.SentFaxes(account.value(QStringLiteral("account")).toString()))
                    faxes.append(fax);
            }
            return QHttpServerResponse(faxes);
        });
    // A web page with its preview metadata and picture, for the link previews of messages.
    m_http->route(QStringLiteral("/preview/page"), [] {
        // The picture's address is a path without host, so the page works with http or https and
        // on whatever port was opened.
        return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"),
            QByteArrayLiteral("<html><head><title>Stand-in page</title>"
                              "<meta property=\"og:title\" content=\"Stand-in page\">"
                              "<meta property=\"og:description\" content=\"A page of the "
                              "stand-in, for link previews\">"
                              "<meta property=\"og:image\" content=\"/preview/picture.png\">"
                              "</head><body>Stand-in</body></html>"));
    });
    m_http->route(QStringLiteral("/preview/picture.png"), [] {
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(QColor(0x2e, 0x7d, 0x32));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return QHttpServerResponse(QByteArrayLiteral("image/png"), png);
    });
    // The crash events the crash-report service took for one demo person, oldest first.
    m_http->route(QStringLiteral("/crash-reports"), QHttpServerRequest::Method::Get,
        [this](const QHttpServerRequest &request) {
            const QString person =
                QUrlQuery(request.url()).queryItemValue(QStringLiteral("person"));
            return QHttpServerResponse(CrashEvents(person));
        });
    // A person's support tickets as the desk holds them, newest first.
    m_http->route(QStringLiteral("/support/tickets"), QHttpServerRequest::Method::Get,
        [this](const QHttpServerRequest &request) {
            const QString person =
                QUrlQuery(request.url()).queryItemValue(QStringLiteral("person"));
            // Tickets are asked for by chat account, "u-" plus the person's name, so alice is
            // looked up as u-alice. Before the desk exists the list is empty.
            return QHttpServerResponse(
                m_tickets ? m_tickets->tickets(QStringLiteral("u-") + person) : QJsonArray());
        });
    // The desk answers: {"person", "ticket", "text", optional "file": true}.
    m_http->route(QStringLiteral("/support/reply"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest &request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
            if (!m_tickets)
                return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
            // The answer is ok whatever ticket was named, so a scenario has to look at the ticket
            // list to see the reply arrive.
            m_tickets->reply(QStringLiteral("u-") + body.value(QStringLiteral("person")).toString(),
                body.value(QStringLiteral("ticket")).toString(),
                body.value(QStringLiteral("text")).toString(),
                body.value(QStringLiteral("file")).toBool());
            return QHttpServerResponse(QJsonObject { { QStringLiteral("ok"), true } });
        });
    m_http->route(QStringLiteral("/analytics-events"), QHttpServerRequest::Method::Get,
        [this](const QHttpServerRequest &request) {
            const QString person =
                QUrlQuery(request.url()).queryItemValue(QStringLiteral("person"));
            return QHttpServerResponse(AnalyticsEvents(person));
        });
    // The audio conferences each person made of their calls, with their members.
    m_http->route(QStringLiteral("/vpbx/conferences"), QHttpServerRequest::Method::Get, [this] {
        return QHttpServerResponse(m_conferences ? m_conferences->State() : QJsonObject());
    });
    // The statistics records the chat service took from one demo person, oldest first.
    m_http->route(QStringLiteral("/statistics"), QHttpServerRequest::Method::Get,
        [this](const QHttpServerRequest &request) {
            const QString person =
                QUrlQuery(request.url()).queryItemValue(QStringLiteral("person"));
            QJsonArray records;
            for (const QJsonValue &value : Accounts()) {
                const QJsonObject account = value.toObject();
                if (account.value(QStringLiteral("person")).toString() != person)
                    continue;
                ks::chat::test::Controller controller(m_service.get());
                for (const QJsonObject &record :
                    controller.Statistics(account.value(QStringLiteral("account")).toString()))
                    records.append(record);
            }
            return QHttpServerResponse(records);
        });
    // The release channel offers a newer version: {"version", "record"}; the package's own
    // updater program only writes its arguments, one a line, to the file "record" names.
    m_http->route(QStringLiteral("/release"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest &request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
            QString error;
            if (!PublishRelease(body.value(QStringLiteral("version")).toString(),
                    body.value(QStringLiteral("record")).toString(), error))
                return QHttpServerResponse(error, QHttpServerResponse::StatusCode::BadRequest);
            return QHttpServerResponse(QJsonObject { { QStringLiteral("ok"), true } });
        });
    // A person's presence as their own chat session sets it, for the scenarios:
    // {"account", "status"} with the service's status code (3 online, 7 away, 8 occupied).
    // A chat meeting's message for the demo meeting, which is over, for the scenarios:
    // {"chat", "sender"}; answers its server id.
    m_http->route(QStringLiteral("/chat/meeting"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest &request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
            const QString chat = body.value(QStringLiteral("chat")).toString();
            const QString sender = body.value(QStringLiteral("sender")).toString();
            // The meeting's sid is empty until AddDemoContent has run, and without it the message
            // would point at no call record, so the request is refused.
            const DemoMeetingCall meeting = DemoMeeting();
            if (chat.isEmpty() || sender.isEmpty() || meeting.sid.isEmpty())
                return QHttpServerResponse(QHttpServerResponse::StatusCode::BadRequest);
            const QString sid =
                ks::chat::test::Controller(m_service.get())
                    .PostMessage(chat, sender,
                        QJsonObject { { QStringLiteral("type"), 14 },
                            { QStringLiteral("time"), double(meeting.start.toMSecsSinceEpoch()) },
                            { QStringLiteral("payload"),
                                QJsonObject { { QStringLiteral("event"), 15 },
                                    { QStringLiteral("callRecordId"), meeting.sid },
                                    { QStringLiteral("accessKey"), QStringLiteral("demo-key") },
                                    { QStringLiteral("sessionId"),
                                        QStringLiteral("demo-4") } } } });
            if (sid.isEmpty())
                return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
            return QHttpServerResponse(QJsonObject { { QStringLiteral("sid"), sid } });
        });
    m_http->route(QStringLiteral("/chat/presence"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest &request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
            const QString account = body.value(QStringLiteral("account")).toString();
            const int status = body.value(QStringLiteral("status")).toInt(-1);
            if (account.isEmpty() || status < 0)
                return QHttpServerResponse(QHttpServerResponse::StatusCode::BadRequest);
            ks::chat::test::Controller(m_service.get()).SetPresence(account, status);
            return QHttpServerResponse(QJsonObject { { QStringLiteral("ok"), true } });
        });
    // The presence an account last set, for the scenarios: ?account=...; answers
    // {"status", "until"} ("until": when do not disturb ends, ms since the epoch, 0 for never).
    m_http->route(QStringLiteral("/chat/status"), QHttpServerRequest::Method::Get,
        [this](const QHttpServerRequest &request) {
            const QString account =
                QUrlQuery(request.url()).queryItemValue(QStringLiteral("account"));
            // Reads from the saved form of the whole state, where an account's own settings sit
            // under "accounts" and its status under "users". An account absent from the first is
            // answered with 404; a missing status reads as 0.
            const QJsonObject state = m_service->SaveState();
            const QJsonObject held =
                state.value(QStringLiteral("accounts")).toObject().value(account).toObject();
            if (account.isEmpty() || held.isEmpty())
                return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
            const QJsonObject user =
                state.value(QStringLiteral("users")).toObject().value(account).toObject();
            const int status = user.value(QStringLiteral("status"))
                                   .toObject()
                                   .value(QStringLiteral("code"))
                                   .toInt();
            return QHttpServerResponse(QJsonObject { { QStringLiteral("status"), status },
                { QStringLiteral("until"), held.value(QStringLiteral("occupiedUntil")) } });
        });
    // Every request may have changed the state, reads included: the file is looked at once
    // the requests of a moment are answered, and written when the state differs.
    if (!m_options.stateFile.isEmpty())
        m_stateFile = std::make_unique<StateFile>(m_options.stateFile, [this] {
            // Builds the text when the state file asks for it, so it reads the services at that
            // moment. The web services' data is added as one more member of the chat state, which
            // lets LoadState read both from one file. JSON objects keep their keys sorted, so
            // equal states give equal bytes and can be compared that way.
            QJsonObject state = m_service->SaveState();
            state.insert(kServicesKey, ServicesState());
            return QJsonDocument(state).toJson(QJsonDocument::Compact);
        });
    connect(m_service.get(), &ks::chat::LocalService::stateChanged, this, &StandIn::StateChanged);
}

// Gives the chat a message goes to: the one named, or else the direct chat of the two people.
// Sorting the pair makes both directions meet: u-bob to u-alice and u-alice to u-bob both give
// "p-u-alice~u-bob". The caller has to pass a sender and, without a chat, a "to".
QString StandIn::ChatOf(const QString &chat, const QString &sender, const QString &to)
{
    if (!chat.isEmpty())
        return chat;
    // Named as the service names the pair's chat, so a client asking for it finds this one.
    QStringList pair { sender, to };
    pair.sort();
    const QString direct = QStringLiteral("p-") + pair.join(QLatin1Char('~'));
    ks::chat::test::Controller controller(m_service.get());
    // Adds the chat once. It may already exist because a client opened it or a loaded state
    // brought it, so the service is asked as well as the set of chats made here.
    if (!m_directChats.contains(direct) && !controller.HasChat(direct)) {
        ks::chat::test::ConversationRecord record;
        record.account = direct;
        record.kind = 2;
        record.roles = { { sender, QStringLiteral("member") }, { to, QStringLiteral("member") } };
        controller.AddConversation(record);
        m_directChats.insert(direct);
    }
    return direct;
}

// Posts whatever should have gone out by now. At rate 10 after 250 ms, 2.5 is cut to 2 and one is
// added, so 3 messages are due; the added one lets the first go out on the first tick. The count
// caps the result, so a long delay cannot overshoot it.
void StandIn::PostStreamed()
{
    // Due by the clock, not by the ticks: a late tick posts what it missed.
    const qint64 due = qMin(qint64(m_stream.count),
        qint64(double(m_stream.clock.elapsed()) * m_stream.rate / 1000.0) + 1);
    ks::chat::test::Controller controller(m_service.get());
    while (m_stream.posted < due) {
        ++m_stream.posted;
        controller.PostText(
            m_stream.chat, m_stream.sender, QStringLiteral("stream %1").arg(m_stream.posted));
    }
    if (m_stream.posted >= m_stream.count)
        m_streamTimer->stop();
}

// Flushes in the destructor's body, while the members are still alive, because writing calls back
// into the chat service and the web services for the current state.
StandIn::~StandIn()
{
    // Ended by a signal or at the end of the program: nothing acknowledged is lost.
    if (m_stateFile)
        m_stateFile->Flush();
}

// Called for a change in the chat service, for selected web requests and by the SMS and ticket
// stores. Without a state file it does nothing.
void StandIn::StateChanged()
{
    if (m_stateFile)
        m_stateFile->Changed();
}

// The order matters. The state comes first, because StartOperator restores the web services from
// it; the TLS identity comes before the ports, because the chat host, the HTTP server, the SIP
// registrar and the operator's servers use it; the configuration comes last, because it lists the
// addresses opened. A false result leaves the earlier steps in place, so the object is then to be
// destroyed, not started again.
bool StandIn::Start(QString &error)
{
    if (!LoadState(error))
        return false;
    if (m_options.tls) {
        // Takes the folder given, or "standin-tls" beside the state file, or a temporary folder. A
        // kept state thus keeps its certificates too, and clients that trust the authority go on
        // doing so after a restart, while a temporary identity goes away with this object.
        QString folder = m_options.certificates;
        if (folder.isEmpty() && !m_options.stateFile.isEmpty())
            folder = QFileInfo(m_options.stateFile)
                         .absoluteDir()
                         .filePath(QStringLiteral("standin-tls"));
        if (folder.isEmpty()) {
            m_scratch = std::make_unique<QTemporaryDir>();
            folder = m_scratch->path();
        }
        Identity identity;
        if (!LoadOrMakeIdentity(folder, identity, error))
            return false;
        m_caFile = identity.caFile;
        m_authority = identity.authority;
        m_certificate = identity.certificate;
        m_key = identity.key;
        m_chat->SetTls(identity.certificate, identity.key);
        m_http->sslSetup(identity.certificate, identity.key);
    }
    if (!m_chat->Listen(QHostAddress::LocalHost, m_options.chatPort)) {
        error = QStringLiteral("chat port: ") + m_chat->ErrorText();
        return false;
    }
    m_httpPort = m_http->listen(QHostAddress::LocalHost, m_options.httpPort);
    // listen returns the port it opened, or 0 for failure, even when 0 was asked for to get a free
    // one. HttpUrl uses the stored port.
    if (m_httpPort == 0) {
        error = QStringLiteral("HTTP port not available");
        return false;
    }
    if (m_options.sip && !StartSip(error))
        return false;
    if (!StartOperator(error))
        return false;
    return WriteConfig(error);
}

// Turns the demo people into registrar accounts, one for a person's SIP id and one more for a
// second line, if there is one. Listener, ringing numbers and TLS are set before start, so the
// first call already finds them.
bool StandIn::StartSip(QString &error)
{
    // The demo SIP ids are "user@domain" of one domain, which the registrar serves (it keys
    // accounts by user and takes each request's own domain as realm).
    QList<kstest::fakes::SipRegistrar::Account> accounts;
    QString domain;
    for (const QJsonValue &value : Accounts()) {
        const QJsonObject account = value.toObject();
        const QString sipId = account.value(QStringLiteral("sipId")).toString();
        // The person's outside number rings the person too, as the operator's exchange does.
        const QString number = account.value(QStringLiteral("number")).toString();
        // Cuts "201@pbx" into the user 201 here and the domain pbx below. The domain of the last
        // person is the one kept, which is enough as long as they share it.
        accounts.append({ sipId.section(QLatin1Char('@'), 0, 0),
            account.value(QStringLiteral("password")).toString(),
            number.isEmpty() ? QStringList() : QStringList { number } });
        const QString second = account.value(QStringLiteral("secondSipId")).toString();
        if (!second.isEmpty())
            accounts.append({ second.section(QLatin1Char('@'), 0, 0),
                account.value(QStringLiteral("secondPassword")).toString(), QStringList() });
        domain = sipId.section(QLatin1Char('@'), 1);
    }
    m_sip = std::make_unique<kstest::fakes::SipRegistrar>(accounts, domain);
    m_sip->setRingingNumbers(DemoRoomNumbers());
    m_sip->setDialogListener([this](const kstest::fakes::SipRegistrar::DialogEvent &event) {
        OnSipDialog(event.kind, event.callId, event.from, event.to, event.status);
    });
    // Needs a certificate, which is loaded when the tls option is set, and isInstalled(true).
    // Otherwise the registrar starts without TLS rather than failing.
    if (!m_certificate.isNull() && kstest::fakes::SipRegistrar::isInstalled(true))
        m_sip->setTls(m_certificate, m_key);
    if (!m_sip->start(m_options.sipPort)) {
        error = QStringLiteral("SIP registrar: ") + m_sip->errorString();
        return false;
    }
    return true;
}

// Follows a call from its first INVITE to its end and books it once. With an invite, a 200 reply
// and a bye it is booked at the bye with an answer time; with an invite and a 486 reply it is
// booked at the reply, unanswered. An error reply after the answer does not end the call.
void StandIn::OnSipDialog(
    const QString &kind, const QString &callId, const QString &from, const QString &to, int status)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (kind == QLatin1String("invite")) {
        // An INVITE repeated within a call, as for hold, has the same call id and must not reset
        // the start time.
        if (!m_sipCalls.contains(callId))
            m_sipCalls.insert(callId, SipCall { from, to, now, QDateTime() });
        return;
    }
    const auto call = m_sipCalls.find(callId);
    // A call already booked is gone from the table, so a late reply or a second bye stops here.
    if (call == m_sipCalls.end())
        return;
    if (kind == QLatin1String("reply") && status < 300) {
        // Later answers are re-INVITEs of the same call (hold, resume).
        if (!call->answer.isValid())
            call->answer = now;
        return;
    }
    // A refused or cancelled call ends at its final answer, an answered one at its BYE.
    if (kind == QLatin1String("bye") || (kind == QLatin1String("reply") && !call->answer.isValid()))
        BookSipCall(callId);
}

// Writes the finished call into the histories of both people. take removes it from the table, so
// it is booked once. Caller and callee are matched by extension; if either is not found among the
// demo people, the call is dropped without a record.
void StandIn::BookSipCall(const QString &callId)
{
    const SipCall call = m_sipCalls.take(callId);
    QJsonObject caller;
    QJsonObject callee;
    for (const QJsonValue &value : Accounts()) {
        const QJsonObject person = value.toObject();
        const QString user = person.value(QStringLiteral("extension")).toString();
        if (user == call.from)
            caller = person;
        if (user == call.to)
            callee = person;
    }
    if (caller.isEmpty() || callee.isEmpty())
        return;
    ks::chat::test::Controller controller(m_service.get());
    // The same call goes in twice, outgoing for the caller and incoming for the callee, each with
    // the other's number and name. Both share the session id "sip-" plus the call id. An
    // unanswered call passes on an invalid answer time.
    for (const bool outgoing : { true, false }) {
        const QJsonObject &own = outgoing ? caller : callee;
        const QJsonObject &other = outgoing ? callee : caller;
        ks::chat::test::CallRecord record;
        record.sessionId = QStringLiteral("sip-") + callId;
        record.callId = 1;
        record.outgoing = outgoing;
        record.start = call.start;
        record.answer = call.answer;
        record.end = QDateTime::currentDateTimeUtc();
        record.number = other.value(QStringLiteral("number")).toString();
        record.name = other.value(QStringLiteral("name")).toString();
        controller.AddCall(own.value(QStringLiteral("account")).toString(), record);
    }
}

// Brings up the virtual PBX and the web API on two servers of their own. The servers come first,
// then the sign-in accounts and the PBX service that the address book builds on; the SMS,
// auto-attendant and ticket stores are installed before RestoreServices fills them. Several routes
// of these servers refer back to this object.
bool StandIn::StartOperator(QString &error)
{
    using kstest::HttpServer;
    // With a kept identity the operator's services serve it too, so that a stand-in started
    // again on the same ports is trusted by the clients that knew the first one.
    const bool keptIdentity = !m_certificate.isNull();
    // Uses the loaded certificate when there is one, and otherwise the test server's own trusted
    // identity; the CA file written at the end has to follow the same choice.
    const auto server = [&](quint16 port) {
        return keptIdentity ? std::make_unique<HttpServer>(m_certificate, m_key, port)
                            : std::make_unique<HttpServer>(HttpServer::Tls::Trusted, port);
    };
    m_operatorServer = server(m_options.operatorPort);
    m_webApiServer = server(m_options.webApiPort);
    if (!m_operatorServer->isListening() || !m_webApiServer->isListening()) {
        error = QStringLiteral("operator services: no port");
        return false;
    }
    // Every demo person signs in to the virtual PBX as themselves, and gets their own
    // tokens, SIP identity and chat account; the first is the default account.
    bool first = true;
    for (const QJsonValue &value : Accounts()) {
        const QJsonObject person = value.toObject();
        const auto text = [&person](const char *key) {
            return person.value(QLatin1String(key)).toString();
        };
        kstest::fakes::VpbxService::Account account;
        account.authToken = text("authToken");
        account.refreshToken = text("refreshToken");
        // PbxConferences::PersonOf accepts the token with this very suffix, and
        // InstallAutoAttendant finds the original inside it, so a change here has to be made there
        // too.
        account.renewedAuthToken = account.authToken + QStringLiteral("-renewed");
        account.renewedRefreshToken = account.refreshToken + QStringLiteral("-renewed");
        account.sipAccounts = { text("sipId") + QLatin1Char(':') + text("password") };
        account.twoFactorToken = QStringLiteral("two-factor-token-") + text("person");
        account.authParams.insert(
            QStringLiteral("abonent_id"), person.value(QStringLiteral("abonentId")).toInt());
        // The service is built with the first person as its default and then gets all of them
        // through addPerson, the first included. DemoAccounts must hold at least one person,
        // because the code below uses m_vpbx without a check.
        if (first)
            m_vpbx = std::make_unique<kstest::fakes::VpbxService>(*m_operatorServer, account);
        first = false;
        m_vpbx->addPerson(text("login"), text("loginPassword"), account);
    }
    m_conferences = std::make_unique<PbxConferences>(*m_operatorServer, Accounts());
    // The company's directory of two sources, the same for every person.
    kstest::fakes::AddressBookDirectory directory(*m_vpbx);
    directory.answerSources({ QStringLiteral("vpbx"), QStringLiteral("amo") });
    directory.answerSearch(
        { directory.contact(QStringLiteral("d-1"), QStringLiteral("Frank Fisher")),
            directory.contact(
                QStringLiteral("d-2"), QStringLiteral("Grace Green"), QStringLiteral("amo")) });
    m_webApi = std::make_unique<kstest::WebApiService>(*m_webApiServer);
    m_webApi->install();
    // The clients' provisioning server, over https as the client demands: every workstation's
    // file ("<address>.cfg") names the stand-in's STUN server.
    m_webApiServer->setPrefixHandler(
        QStringLiteral("/provisioning/"), [](const kstest::HttpServer::Request &request) {
            // Matches a name of twelve lower-case hex digits, such as 001a2bff0c3d.cfg; capitals,
            // separators and methods other than GET get 404. Being static, the expression is
            // compiled once.
            static const QRegularExpression file(
                QStringLiteral("^/provisioning/[0-9a-f]{12}\\.cfg$"));
            if (request.method != "GET" || !file.match(request.path()).hasMatch())
                return kstest::HttpServer::Response(404, "not found");
            return kstest::HttpServer::Response::json(QJsonDocument(ProvisioningFile()).toJson());
        });
    // The clients' chat API is this server: their join address lies below it.
    m_service->SetJoinLinkBase(m_webApiServer->url(QStringLiteral("/join/")).toString());
    // The company's public chats whose topic holds the text, from the chat service itself, so
    // a chat made public by a person is found by the others.
    m_webApiServer->setHandler(
        QStringLiteral("/chat/public/search"), [this](const kstest::HttpServer::Request &request) {
            // The text is trimmed before the search, and an empty one finds nothing, since
            // contains would otherwise match every topic.
            const QString text = QJsonDocument::fromJson(request.body)
                                     .object()
                                     .value(QStringLiteral("text"))
                                     .toString()
                                     .trimmed();
            // Taken from a fresh save of the service on each request, so a chat made public a
            // moment ago is found. The loop matches a part of the topic without regard to case:
            // "PROJ" finds "Project 7".
            const QJsonObject conversations = m_service->SaveState()
                                                  .value(QStringLiteral("messaging"))
                                                  .toObject()
                                                  .value(QStringLiteral("conversations"))
                                                  .toObject();
            QJsonArray found;
            for (const QJsonValue &value : conversations) {
                const QJsonObject chat = value.toObject();
                const QString topic = chat.value(QStringLiteral("topic")).toString();
                if (text.isEmpty() || !chat.value(QStringLiteral("public")).toBool() ||
                    !topic.contains(text, Qt::CaseInsensitive))
                    continue;
                found.append(QJsonObject {
                    { QStringLiteral("account"), chat.value(QStringLiteral("account")) },
                    { QStringLiteral("topic"), topic },
                    { QStringLiteral("description"), chat.value(QStringLiteral("description")) },
                    { QStringLiteral("avatarId"), chat.value(QStringLiteral("avatarId")) },
                    { QStringLiteral("created"), chat.value(QStringLiteral("created")) },
                    { QStringLiteral("isChannel"), chat.value(QStringLiteral("channel")) },
                    { QStringLiteral("channelType"),
                        chat.value(QStringLiteral("openChannel")).toBool()
                            ? QStringLiteral("open")
                            : QStringLiteral("closed") },
                    { QStringLiteral("showPreviousHistory"),
                        chat.value(QStringLiteral("showHistory")) } });
            }
            return kstest::HttpServer::Response::json(kstest::WebApiService::envelope(
                QJsonObject { { QStringLiteral("chats"), found } }));
        });
    // These three calls have to come before RestoreServices, which uses their stores without a
    // check. The web API made above has to exist as well, since the auto-attendant is installed in
    // it.
    InstallSmsLists();
    InstallAutoAttendant();
    InstallSupportTickets();
    if (!RestoreServices(error))
        return false;
    // Saved with the chat service's state.
    connect(m_webApiServer.get(), &kstest::HttpServer::requestReceived, this,
        [this](const kstest::HttpServer::Request &request) {
            // Goes by path, not by method, so a read under one of these paths counts as a possible
            // change too; the state file then compares before it writes.
            if (ChangesPersonsData(request.path()))
                StateChanged();
        });
    // The services from here on are not part of the saved state: a new start begins with no
    // release published and no reports taken.
    m_releases = std::make_unique<kstest::ReleaseChannel>(*m_webApiServer);
    // An older version than the clients run, with no build: nothing to update to.
    m_releases->setVersionText(QStringLiteral(KS_STANDIN_CLIENT_VERSION));
    m_reports = std::make_unique<kstest::fakes::ReportUpload>(*m_webApiServer);
    m_crashReports = std::make_unique<kstest::fakes::CrashReportService>(*m_webApiServer);
    m_analytics = std::make_unique<kstest::AnalyticsService>(*m_webApiServer);
    m_analytics->setIdentity(kstest::AnalyticsService::DefaultDeviceId,
        m_webApiServer->url(QStringLiteral("/analytics/")).toString());

    // The authority's file goes beside the configuration file if one is asked for, so that a
    // script finds both together; otherwise into the temporary folder, which may already have been
    // made for TLS.
    QString folder = m_options.configOut.isEmpty()
        ? QString()
        : QFileInfo(m_options.configOut).absoluteDir().path();
    if (folder.isEmpty()) {
        if (!m_scratch)
            m_scratch = std::make_unique<QTemporaryDir>();
        folder = m_scratch->path();
    }
    m_operatorCaFile = QDir(folder).filePath(QStringLiteral("operator-ca.pem"));
    // QSaveFile puts the file in place at commit, so a reader sees the old file or the whole new
    // one. The size check catches a short write before that.
    QSaveFile ca(m_operatorCaFile);
    const QByteArray pem = keptIdentity ? m_authority.toPem() : HttpServer::authority().toPem();
    if (!ca.open(QIODevice::WriteOnly) || ca.write(pem) != pem.size() || !ca.commit()) {
        error = QStringLiteral("cannot write ") + m_operatorCaFile;
        return false;
    }
    return true;
}

QJsonObject StandIn::Operator() const
{
    if (!m_vpbx)
        return {};
    // The default person's sign-in, for scripts that sign one person in.
    const QJsonObject person = Accounts().first().toObject();
    return { { QStringLiteral("auth-api"), m_vpbx->authApiUrl().toString() },
        { QStringLiteral("client-api"), m_vpbx->clientApiUrl().toString() },
        { QStringLiteral("wsab-api"), m_vpbx->addressBookApiUrl().toString() },
        { QStringLiteral("web-api"), m_webApiServer->url(QStringLiteral("/")).toString() },
        { QStringLiteral("provisioning"),
            m_webApiServer->url(QStringLiteral("/provisioning/")).toString() },
        { QStringLiteral("update"), m_releases->updateUrl().toString() },
        { QStringLiteral("report-upload"), m_reports->BaseUrl().toString() },
        { QStringLiteral("crash-dsn"), m_crashReports->Dsn().toString() },
        // The analytics service the clients report to, and what they need to speak to it.
        { QStringLiteral("analytics"),
            QJsonObject { { QStringLiteral("api-key"),
                              QStringLiteral("5e1d7a3c-0b2f-4c6e-9a8d-3f5b7c9e1a20") },
                { QStringLiteral("startup-host"), m_analytics->startupHost() },
                { QStringLiteral("startup-key"), QString::fromLatin1(m_analytics->startupKey()) },
                { QStringLiteral("public-key"), m_analytics->publicKey() } } },
        { QStringLiteral("ca"), m_operatorCaFile },
        { QStringLiteral("login"), person.value(QStringLiteral("login")) },
        { QStringLiteral("sipId"), person.value(QStringLiteral("sipId")) },
        { QStringLiteral("sipPassword"), person.value(QStringLiteral("password")) },
        // The outbound proxy the accounts reach their registrar through (UDP), when the
        // stand-in runs one.
        { QStringLiteral("sipProxy"), SipAddress() } };
}

// Goes from a person's name to the abonent id as text, the form in which crash and analytics
// reports carry it. Empty for an unknown name, which both callers treat as having no reports.
QString StandIn::AbonentOf(const QString &person) const
{
    for (const QJsonValue &value : Accounts()) {
        const QJsonObject account = value.toObject();
        if (account.value(QStringLiteral("person")).toString() == person)
            return QString::number(account.value(QStringLiteral("abonentId")).toInt());
    }
    return {};
}

// Picks the events whose user id has the person's abonent id in the middle part: "app/1001/pc"
// gives 1001. The whole part has to match, so 100 does not find 1001. The dump's size is added as
// "minidumpBytes".
QJsonArray StandIn::CrashEvents(const QString &person) const
{
    // The event's user is "<product>/<abonent>/<device>".
    const QString abonent = AbonentOf(person);
    QJsonArray events;
    if (!m_crashReports || abonent.isEmpty())
        return events;
    for (const auto &envelope : m_crashReports->Envelopes()) {
        const QString user = envelope.event.value(QStringLiteral("user"))
                                 .toObject()
                                 .value(QStringLiteral("id"))
                                 .toString();
        if (user.section(QLatin1Char('/'), 1, 1) != abonent)
            continue;
        QJsonObject event = envelope.event;
        event.insert(QStringLiteral("minidumpBytes"), envelope.minidump.size());
        events.append(event);
    }
    return events;
}

// Works in two passes because the person may be named in one report alone, perhaps a later one.
// The first pass collects the uuids of installations whose profile names the abonent, the second
// gathers the event names of those installations in report order. If two people used one
// installation, both get its events.
QJsonArray StandIn::AnalyticsEvents(const QString &person) const
{
    const QString abonent = AbonentOf(person);
    QJsonArray names;
    if (!m_analytics || abonent.isEmpty())
        return names;
    // A client names its person once, in a profile event; its installation's uuid ties its
    // other reports to that person.
    const auto reports = m_analytics->reports();
    QSet<QString> installations;
    for (const auto &report : reports)
        for (const auto &event : report.events())
            for (const auto &attribute : event.profile())
                if (attribute.name == "abonentID" && attribute.stringValue == abonent.toUtf8())
                    installations.insert(report.queryValue(QStringLiteral("uuid")));
    for (const auto &report : reports) {
        if (!installations.contains(report.queryValue(QStringLiteral("uuid"))))
            continue;
        for (const auto &event : report.events())
            if (!event.name.isEmpty())
                names.append(event.name);
    }
    return names;
}

// Makes a release whose updater is a small shell script that records its arguments. The path must
// be absolute, because the script's working folder is not known here, and free of single quotes,
// because it stands between single quotes in the script and a quote would end the string early.
bool StandIn::PublishRelease(const QString &version, const QString &record, QString &error)
{
    if (!m_releases || version.isEmpty() || !QFileInfo(record).isAbsolute() ||
        record.contains(QLatin1Char('\''))) {
        error = QStringLiteral("a version and an absolute record path without quotes");
        return false;
    }
    // Deleted when this method returns, so publish has to have read the files by then.
    QTemporaryDir folder;
    QFile updater(folder.filePath(QStringLiteral("updater")));
    const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + "'\n";
    if (!folder.isValid() || !updater.open(QIODevice::WriteOnly) ||
        updater.write(script) != script.size() ||
        !updater.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
            QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::ExeOther)) {
        error = QStringLiteral("the release's files cannot be made");
        return false;
    }
    updater.close();
    m_releases->publish(QStringLiteral("application"), version, folder.path());
    return true;
}

QString StandIn::SipAddress() const
{
    return m_sip ? m_sip->address() : QString();
}

QUrl StandIn::ChatUrl() const
{
    return m_chat->Url();
}

// Uses the port that listen returned, so the address is meant to be read after Start.
QUrl StandIn::HttpUrl() const
{
    QUrl url;
    url.setScheme(m_options.tls ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_httpPort);
    return url;
}

QJsonArray StandIn::Accounts() const
{
    return DemoAccounts();
}

// Either loads the state file or builds a fresh state, and runs before anything listens, so
// clients see the finished state. An existing file that cannot be read or understood is an error,
// not a reason to start fresh. The demo content, the permissions and the optional large account
// are added to a fresh state alone, so seedLarge has no effect on a loaded one.
bool StandIn::LoadState(QString &error)
{
    QFile file(m_options.stateFile);
    if (!m_options.stateFile.isEmpty() && file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read ") + m_options.stateFile;
            return false;
        }
        QJsonParseError parse;
        const QByteArray data = file.readAll();
        const QJsonDocument document = QJsonDocument::fromJson(data, &parse);
        // A file without this member is accepted and leaves the web services at their start
        // values; a member that is not an object is refused.
        const QJsonValue services = document.object().value(kServicesKey);
        if (parse.error != QJsonParseError::NoError || !m_service->LoadState(document.object()) ||
            !(services.isUndefined() || services.isObject())) {
            // Never overwritten: the file may be somebody's data.
            error = m_options.stateFile + QStringLiteral(" is not a state of this stand-in");
            return false;
        }
        // Held until StartOperator has made the services and RestoreServices can fill them.
        // Telling the state file what is on disk lets it see later that nothing differs.
        m_savedServices = services.toObject();
        if (m_stateFile)
            m_stateFile->SetWritten(data);
        return true;
    }
    ks::chat::test::Controller controller(m_service.get());
    AddDemoContent(controller);
    GrantDemoPermissions(controller);
    if (!m_options.seedLarge.isEmpty()) {
        QString account;
        // Looks for the account of the person named by the option; a misspelled name stops the
        // start instead of leaving the large account out unnoticed.
        for (const QJsonValue &value : Accounts()) {
            if (value[QStringLiteral("person")].toString() == m_options.seedLarge)
                account = value[QStringLiteral("account")].toString();
        }
        if (account.isEmpty()) {
            error = QStringLiteral("no demo person '%1' to seed").arg(m_options.seedLarge);
            return false;
        }
        SeedLargeAccount(controller, account);
    }
    // Writing at once shows at the start that the file cannot be written, rather than at the first
    // change.
    if (!m_options.stateFile.isEmpty() && !SaveState()) {
        error = QStringLiteral("cannot write ") + m_options.stateFile;
        return false;
    }
    return true;
}

// Until the stores exist it returns the loaded data unchanged, so a save during the start does not
// lose what the file held. The keys here have to match those RestoreServices asks for.
QJsonObject StandIn::ServicesState() const
{
    if (!m_webApi || !m_smsLists || !m_tickets)
        return m_savedServices;
    return { { QStringLiteral("autoAttendant"), m_webApi->autoAttendantState() },
        { QStringLiteral("smsLists"), m_smsLists->state() },
        { QStringLiteral("supportTickets"), m_tickets->state() } };
}

// Fills the auto-attendant, the SMS lists and the tickets in that order and stops at the first
// refusal, which ends the start. With no saved data the services keep their start values. If a
// part is missing from otherwise present data, its restore gets an empty object.
bool StandIn::RestoreServices(QString &error)
{
    const auto part = [this](const char *key) {
        return m_savedServices.value(QLatin1String(key)).toObject();
    };
    const bool restored = m_savedServices.isEmpty() ||
        (m_webApi->restoreAutoAttendant(part("autoAttendant")) &&
            m_smsLists->restore(part("smsLists")) && m_tickets->restore(part("supportTickets")));
    if (!restored)
        error = m_options.stateFile + QStringLiteral(" is not a state of this stand-in");
    return restored;
}

bool StandIn::SaveState()
{
    return !m_stateFile || m_stateFile->Write();
}

bool StandIn::WriteConfig(QString &error) const
{
    if (m_options.configOut.isEmpty())
        return true;
    QJsonObject config { { QStringLiteral("chat"), ChatUrl().toString() },
        { QStringLiteral("http"), HttpUrl().toString() }, { QStringLiteral("ca"), m_caFile },
        { QStringLiteral("accounts"), Accounts() } };
    if (m_sip)
        config.insert(QStringLiteral("sip"), SipAddress());
    if (m_sip && !m_sip->tlsAddress().isEmpty())
        config.insert(QStringLiteral("sipTls"), m_sip->tlsAddress());
    config.insert(QStringLiteral("operator"), Operator());
    const QByteArray data = QJsonDocument(config).toJson();
    QSaveFile file(m_options.configOut);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        error = QStringLiteral("cannot write ") + m_options.configOut;
        return false;
    }
    return true;
}

// Makes the store behind the SMS mailing routes and ties it to the chat service: what the store
// reports for an account goes out as a chat event to that account, and a timer moves the store on.
// The request's account comes from its basic credentials.
void StandIn::InstallSmsLists()
{
    // The web API's requests carry the chat account and its hash as basic credentials.
    const auto accountOf = [](const kstest::HttpServer::Request &request) {
        // The header is "Basic " and then base64 of "account:hash"; the six leading characters are
        // cut off and the part before the first colon is the account. Another scheme gives an
        // empty account.
        const QByteArray authorization = request.header("Authorization");
        if (!authorization.startsWith("Basic "))
            return QString();
        const QByteArray pair = QByteArray::fromBase64(authorization.mid(6));
        return QString::fromUtf8(pair.left(pair.indexOf(':')));
    };
    m_smsLists = std::make_unique<kstest::SmsListStore>(
        [this](const QString &account, int type, const QJsonObject &body) {
            if (!account.isEmpty())
                ks::chat::test::Controller(m_service.get()).PushEvent(account, type, body);
        });
    m_smsLists->install(*m_webApiServer, accountOf);
    m_smsDelivery = new QTimer(this);
    m_smsDelivery->setInterval(3000);
    connect(m_smsDelivery, &QTimer::timeout, this, [this] {
        // Most ticks move nothing: the whole state is not put together for them.
        const QJsonObject before = m_smsLists->state();
        m_smsLists->advance();
        if (m_smsLists->state() != before)
            StateChanged();
    });
    m_smsDelivery->start();
    // alice's profile allows the chat and SMS mailings (GrantDemoPermissions).
}

// Sets up the ticket desk. The two functions passed to it link it to the chat service: one sends
// its events to an account and marks the state changed, the other turns an account into the user
// id. The table of ids is copied into that function, which therefore does not depend on this
// method's locals.
void StandIn::InstallSupportTickets()
{
    const auto accountOf = [](const kstest::HttpServer::Request &request) {
        const QByteArray authorization = request.header("Authorization");
        if (!authorization.startsWith("Basic "))
            return QString();
        const QByteArray pair = QByteArray::fromBase64(authorization.mid(6));
        return QString::fromUtf8(pair.left(pair.indexOf(':')));
    };
    QHash<QString, QString> userIds;
    for (const QJsonValue &value : Accounts()) {
        const QJsonObject person = value.toObject();
        userIds.insert(person.value(QStringLiteral("account")).toString(),
            QString::number(person.value(QStringLiteral("userId")).toInteger()));
    }
    m_tickets = std::make_unique<kstest::BpmStore>(
        [this](const QString &account, int type, const QJsonObject &body) {
            if (!account.isEmpty())
                ks::chat::test::Controller(m_service.get()).PushEvent(account, type, body);
            // The desk's own answers come outside any request.
            StateChanged();
        },
        [userIds](const QString &account) { return userIds.value(account); });
    m_tickets->install(*m_webApiServer, accountOf);
    m_tickets->setAutoReply(1500);
}

void StandIn::InstallAutoAttendant()
{
    // Each person is known by the token their client signs with (also once renewed).
    QList<QPair<QString, QString>> tokens;
    for (const QJsonValue &value : Accounts()) {
        const QJsonObject person = value.toObject();
        tokens.append({ person.value(QStringLiteral("authToken")).toString(),
            person.value(QStringLiteral("login")).toString() });
    }
    // The header is searched for the token rather than compared, so a scheme in front or the
    // suffix "-renewed" behind does not matter. An empty token is skipped, since it would be found
    // in any header. The first match wins, so no person's token may be part of another's.
    m_webApi->installAutoAttendant([tokens](const kstest::HttpServer::Request &request) {
        const QString signedWith = QString::fromUtf8(request.header("Authorization"));
        for (const auto &[token, login] : tokens) {
            if (!token.isEmpty() && signedWith.contains(token))
                return login;
        }
        return QString();
    });
}

} // namespace standin
