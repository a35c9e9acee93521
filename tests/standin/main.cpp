// The operator's services on this machine; see standin.h.

#include "standin.h"

#include "desktop/terminationsignals.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QJsonObject>
#include <QtCore/QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ks-standin"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in of the operator's services"));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Chat WebSocket port."),
        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption httpPort(QStringLiteral("http-port"), QStringLiteral("HTTP port."),
        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption state(
        QStringLiteral("state"), QStringLiteral("State file."), QStringLiteral("file"));
    const QCommandLineOption configOut(QStringLiteral("config-out"),
        QStringLiteral("Writes the addresses and accounts as JSON."), QStringLiteral("file"));
    const QCommandLineOption tls(QStringLiteral("tls"), QStringLiteral("Serves wss and https."));
    const QCommandLineOption certificates(QStringLiteral("certificates"),
        QStringLiteral("Where the TLS authority and key are kept."), QStringLiteral("folder"));
    const QCommandLineOption sip(QStringLiteral("sip"),
        QStringLiteral("Also the SIP registrar and proxy of the demo accounts (kamailio)."));
    const QCommandLineOption sipPort(QStringLiteral("sip-port"),
        QStringLiteral("SIP port (UDP and TCP)."), QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption operatorPort(QStringLiteral("operator-port"),
        QStringLiteral("Port of the virtual PBX's services."), QStringLiteral("port"),
        QStringLiteral("0"));
    const QCommandLineOption webApiPort(QStringLiteral("web-api-port"),
        QStringLiteral("Port of the web API (releases, reports)."), QStringLiteral("port"),
        QStringLiteral("0"));
    const QCommandLineOption seedLarge(QStringLiteral("seed-large"),
        QStringLiteral("A fresh state also holds a large account for this demo person."),
        QStringLiteral("person"));
    parser.addOptions({ port, httpPort, state, configOut, tls, certificates, sip, sipPort,
        operatorPort, webApiPort, seedLarge });
    // Ends the program itself for --help and for unknown or malformed options, so the lines below
    // see a valid command line.
    parser.process(application);

    standin::StandIn::Options options;
    bool portsOk = true;
    // Reads one port and folds its validity into portsOk, so one check covers all five. "-1" and
    // "abc" fail to parse, "70000" parses but exceeds 65535; the shortened value returned for it
    // is not used, because main leaves before the options are. An option left out has the default
    // "0", which parses.
    const auto portOf = [&parser, &portsOk](const QCommandLineOption &option) {
        bool ok = false;
        const uint value = parser.value(option).toUInt(&ok);
        portsOk = portsOk && ok && value <= 65535;
        return quint16(value);
    };
    options.chatPort = portOf(port);
    options.httpPort = portOf(httpPort);
    options.sipPort = portOf(sipPort);
    options.operatorPort = portOf(operatorPort);
    options.webApiPort = portOf(webApiPort);
    if (!portsOk) {
        QTextStream(stderr) << "ks-standin: a port is a number from 0 to 65535\n";
        return 2;
    }
    options.stateFile = parser.value(state);
    options.configOut = parser.value(configOut);
    options.tls = parser.isSet(tls);
    options.certificates = parser.value(certificates);
    options.sip = parser.isSet(sip);
    options.seedLarge = parser.value(seedLarge);

    // Ended by a signal (the tests, Ctrl+C under scripts/run.sh), it still stops its SIP
    // proxy and removes its scratch folders, TLS keys included.
    desktop::TerminationSignals termination;
    // Leaves through the event loop rather than at once, so main returns and the destructors of
    // standIn and its parts get to run.
    QObject::connect(&termination, &desktop::TerminationSignals::terminationRequested, &application,
        &QCoreApplication::quit);
    // Declared after the application and the signal handling, so it is destroyed before them and
    // its last write of the state still finds an application object.
    standin::StandIn standIn(options);
    QString error;
    if (!standIn.Start(error)) {
        QTextStream(stderr) << "ks-standin: " << error << '\n';
        return 1;
    }
    QTextStream out(stdout);
    // Printed after Start, because the HTTP address carries the port really opened, which differs
    // from the option when that is 0.
    out << "chat: " << standIn.ChatUrl().toString() << '\n'
        << "http: " << standIn.HttpUrl().toString() << '\n';
    if (!standIn.SipAddress().isEmpty())
        out << "sip registrar and proxy: " << standIn.SipAddress() << '\n';
    if (!standIn.CaFile().isEmpty())
        out << "certificate authority: " << standIn.CaFile() << '\n';
    const QJsonObject operatorServices = standIn.Operator();
    out << "virtual PBX: " << operatorServices.value(QStringLiteral("auth-api")).toString() << '\n'
        << "operator certificate authority: "
        << operatorServices.value(QStringLiteral("ca")).toString() << '\n';
    out << "demo people (login / password, SIP id, name):\n";
    for (const QJsonValue &account : standIn.Accounts()) {
        const QJsonObject a = account.toObject();
        out << "  " << a.value(QStringLiteral("login")).toString() << " / "
            << a.value(QStringLiteral("loginPassword")).toString() << ", "
            << a.value(QStringLiteral("sipId")).toString() << ", "
            << a.value(QStringLiteral("name")).toString() << '\n';
    }
    // exec blocks until the program ends, so without the flush a script reading a pipe would wait
    // for these lines.
    out.flush();
    return application.exec();
}
