/*
 * Wraps a call target into a text command, recognises such a command and takes the target back
 * out, and sorts the target by its URL scheme into a CallToAction. Parse takes the number from the
 * path or the authority and cleans it with FixNumber before it decides on the kind. The masking
 * for the log works on the plain text and does not depend on the parsing.
 */
#include "libks/app/calltocommand.h"

#include <QtCore/QRegularExpression>
#include <QtCore5Compat/QRegExp>

#include "common/tools/insertionfixupvalidator.h"
#include "common/tools/sipid.h"

namespace ks::app {

namespace {

const QString ProductScheme = QStringLiteral("ksolvek");

// The first alternative needs two characters or more and cannot begin with a space: "5" alone does
// not match it, "+1 (23)" does.
QRegExp NumberOrSipIdRegExp()
{
    return QRegExp(QStringLiteral("((%1)|(%2))")
                       .arg(QStringLiteral("[-+()0-9*#,][-+() 0-9*#,]+"),
                           tools::sip::SipId::IDWithoutPortRegExp().pattern()),
        Qt::CaseInsensitive);
}

// The number of a target: its path, or, for "callto://123" and "sip://user@host", what
// was written as the authority, taken as written (the URL parser would read 123 as an
// IPv4 address).
QString NumberOf(const QUrl &url, const QString &target)
{
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.isEmpty() && path != QLatin1String("/"))
        return path;
    const QString prefix = url.scheme() + QStringLiteral("://");
    if (!target.startsWith(prefix, Qt::CaseInsensitive))
        return QString();
    QString authority = target.mid(prefix.size());
    const qsizetype end = authority.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (end >= 0)
        authority.truncate(end);
    return QUrl::fromPercentEncoding(authority.toUtf8());
}

} // namespace

QString CallToCommand::Make(const QString &target)
{
    return QStringLiteral("callto:'%1'").arg(target);
}

bool CallToCommand::Match(const QString &text, QString *target)
{
    // The greedy match runs to the last quote, so a target that holds quotes stays whole:
    // "callto:'a'b'" gives "a'b". An empty target, "callto:''", is no command.
    static const QRegularExpression command(QStringLiteral("^callto:'(.+)'$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = command.match(text);
    if (!match.hasMatch())
        return false;
    if (target)
        *target = match.captured(1);
    return true;
}

QString CallToCommand::FixNumber(const QString &number)
{
    const tools::CInsertionFixupValidator validator(NumberOrSipIdRegExp());
    QString fixed = number;
    validator.fixup(fixed);
    return fixed;
}

CallToAction CallToCommand::Parse(const QString &target)
{
    CallToAction action;
    action.url = QUrl(target, QUrl::TolerantMode);
    action.scheme = action.url.scheme();
    if (action.scheme == ProductScheme) {
        action.kind = CallToAction::ProductLink;
        action.host = action.url.host(QUrl::FullyDecoded);
        action.productId = action.url.path(QUrl::FullyDecoded).remove(QLatin1Char('/'));
        return action;
    }
    const QString &scheme = action.scheme;
    const bool call = scheme.isEmpty() || scheme == QLatin1String("tel") ||
        scheme == QLatin1String("sip") || scheme == QLatin1String("callto");
    const bool known = call || scheme == QLatin1String("skype") || scheme == QLatin1String("sms") ||
        scheme == QLatin1String("fax");
    // The number is checked before the scheme, so a target of an unknown scheme with no number
    // left is InvalidNumber, not UnknownScheme.
    action.number = FixNumber(NumberOf(action.url, target));
    if (action.number.isEmpty()) {
        action.kind = CallToAction::InvalidNumber;
        return action;
    }
    if (!known)
        action.kind = CallToAction::UnknownScheme;
    else if (call)
        action.kind = CallToAction::Call;
    else if (scheme == QLatin1String("skype")) {
        action.kind = CallToAction::Call;
        // Added only after the check for an empty number, which the prefix would otherwise hide.
        action.number.prepend(QStringLiteral("skype:"));
    } else
        action.kind = scheme == QLatin1String("sms") ? CallToAction::Sms : CallToAction::Fax;
    return action;
}

QString CallToCommand::ForLog(const QString &text)
{
    // A value ends at "&", "#" or a quote, so the closing quote of a command survives:
    // "?code=abc&state=xyz'" becomes "?code=***&state=***'".
    static const QRegularExpression secret(
        QStringLiteral("([?&#](?:code|state|code_verifier|token)=)[^&#']*"),
        QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    return masked.replace(secret, QStringLiteral("\\1***"));
}

} // namespace ks::app
