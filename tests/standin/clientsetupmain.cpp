// Points a client's data folder at a running stand-in; see clientsetup.h.

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QTextStream>

#include "clientsetup.h"

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ks-clientsetup"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a client's settings and login cache for a running stand-in"));
    parser.addHelpOption();
    const QCommandLineOption config(QStringLiteral("config"),
        QStringLiteral("The stand-in's --config-out file."), QStringLiteral("file"));
    const QCommandLineOption data(QStringLiteral("data"),
        QStringLiteral("The client's data folder."), QStringLiteral("folder"));
    const QCommandLineOption account(QStringLiteral("account"),
        QStringLiteral("The demo person to sign in as (alice, bob, carol; default: the first)."),
        QStringLiteral("name"));
    const QCommandLineOption noSignIn(QStringLiteral("no-sign-in"),
        QStringLiteral("Writes no login cache: the client starts on its login form."));
    const QCommandLineOption ssoProduct(QStringLiteral("sso-product"),
        QStringLiteral("Sets the client up for the single sign-on of this company's product."),
        QStringLiteral("id"));
    parser.addOptions({ config, data, account, noSignIn, ssoProduct });
    parser.process(application);
    QTextStream err(stderr);
    if (!parser.isSet(config) || !parser.isSet(data)) {
        err << "ks-clientsetup: --config and --data are required\n";
        return 2;
    }
    QFile file(parser.value(config));
    QJsonParseError parse;
    const QJsonDocument document = file.open(QIODevice::ReadOnly)
        ? QJsonDocument::fromJson(file.readAll(), &parse)
        : QJsonDocument();
    if (!document.isObject()) {
        err << "ks-clientsetup: cannot read " << file.fileName() << '\n';
        return 1;
    }
    standin::ClientSetup setup(document.object(), parser.value(account));
    setup.SetSsoProduct(parser.value(ssoProduct));
    if (!setup.HasPerson()) {
        err << "ks-clientsetup: the stand-in has no demo person " << parser.value(account) << '\n';
        return 2;
    }
    QString error;
    if (!setup.Write(parser.value(data), error, !parser.isSet(noSignIn))) {
        err << "ks-clientsetup: " << error << '\n';
        return 1;
    }
    QTextStream(stdout) << "demo login: " << setup.Login() << " / " << setup.Password() << '\n';
    return 0;
}
