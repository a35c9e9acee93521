#include "libks/login/settings.h"

#include <QtCore/QFile>
#include <QtXml/QDomDocument>

#include <common/tools/aes.h>
#include <common/tools/sipid.h>

namespace ks::login {

QString Settings::providerSipDomain()
{
    return tools::sip::SipId::ProviderDomain();
}

Settings::Settings(const QString &filePath, const QString &)
    : m_filePath(filePath)
{
    load();
}

Settings::~Settings() = default;

void Settings::load()
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() >= kMaxFileSize)
        return;
    QByteArray plain;
    tools::cipher::AES::decrypt(QByteArray::fromBase64(file.readAll()), plain);
    while (plain.endsWith('\0'))
        plain.chop(1);
    if (plain.isEmpty())
        return;
    QDomDocument document;
    if (!document.setContent(plain))
        return;
    const QDomElement root = document.documentElement();
    const QDomElement login = root.firstChildElement(QStringLiteral("login"));
    if (root.tagName() != QLatin1String("sip") || login.isNull())
        return;
    m_autoLogin = login.attribute(QStringLiteral("auto"), QStringLiteral("0")).toInt() != 0;
    const QDomElement recent = login.firstChildElement(QStringLiteral("recent"));
    if (recent.isNull())
        return;
    for (QDomElement item = recent.firstChildElement(QStringLiteral("item")); !item.isNull();
         item = item.nextSiblingElement())
        readAccount(item);
}

void Settings::readAccount(const QDomElement &item)
{
    StoredAccount account;
    for (QDomElement child = item.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("id")) {
            account.id = child.text();
        } else if (tag == QLatin1String("password")) {
            account.password = child.text();
        } else if (tag == QLatin1String("hash")) {
            account.hash = child.text();
        } else if (tag == QLatin1String("attribute")) {
            account.attributes.insert(child.attribute(QStringLiteral("name")), child.text());
        } else if (tag == QLatin1String("authDataList")) {
            account.authDataList.clear();
            for (QDomElement data = child.firstChildElement(QStringLiteral("authData"));
                 !data.isNull(); data = data.nextSiblingElement()) {
                account.authDataList.append(
                    { data.firstChildElement(QStringLiteral("sipId")).text(),
                        data.firstChildElement(QStringLiteral("password")).text() });
            }
        }
    }
    if (account.id.isEmpty())
        return;
    for (const StoredAccount &known : m_accounts)
        if (known.id.compare(account.id, Qt::CaseInsensitive) == 0)
            return;
    m_accounts.append(account);
}

QStringList Settings::logins() const
{
    QStringList ids;
    for (const StoredAccount &account : m_accounts) {
        if (ids.size() >= 10)
            break;
        ids.append(account.id);
    }
    return ids;
}

QString Settings::defaultSipId(const StoredAccount &account)
{
    const QString chosen = account.attribute(QStringLiteral("defaultSipId")).toString();
    if (!chosen.isEmpty())
        return chosen;
    if (account.authDataList.size() == 1)
        return account.authDataList.first().first;
    return QString();
}

QMap<QString, QString> Settings::authDataMap(const StoredAccount &account)
{
    QMap<QString, QString> map;
    for (const auto &entry : account.authDataList)
        map.insert(entry.first, entry.second);
    return map;
}

bool Settings::isProviderSipId(const QString &id)
{
    return id.contains(QLatin1Char('@')) && id.endsWith(providerSipDomain());
}

} // namespace ks::login
