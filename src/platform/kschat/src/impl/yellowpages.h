#pragma once

#include "impl/link.h"
#include "kschat/iyellowpages.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>

namespace ks::chat::impl {

/// Organisation look-up by number, with a cache kept in the local store.
class YellowPages final : public IYellowPages
{
    Q_OBJECT

public:
    using Saver = std::function<void(const QString &number, const QJsonObject &info)>;

    YellowPages(Link *link, Saver saver);

    void SetCache(const QMap<QString, QJsonObject> &cache) { m_cache = cache; }
    void Find(const QString &number, bool force) override;

private:
    QPointer<Link> m_link;
    Saver m_saver;
    QMap<QString, QJsonObject> m_cache;
};

} // namespace ks::chat::impl
