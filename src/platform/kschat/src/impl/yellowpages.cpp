/*
 * Looks up organisations by number, first in the cache and then at the service. Each new answer is
 * cached, handed to the saver and signalled.
 */
#include "impl/yellowpages.h"

#include "logging.h"

#include <QtCore/QTimer>

namespace ks::chat::impl {

YellowPages::YellowPages(Link *link, Saver saver)
    : m_link(link)
    , m_saver(std::move(saver))
{
}

void YellowPages::Find(const QString &number, bool force)
{
    const auto cached = m_cache.constFind(number);
    if (!force && cached != m_cache.constEnd()) {
        const QJsonObject info = *cached;
        // Deferred to the event loop, so that the signal does not arrive while the caller is still
        // inside Find.
        QTimer::singleShot(0, this, [this, number, info] { emit found(number, info); });
        return;
    }
    if (number.isEmpty() || !m_link || !m_link->IsOnline()) {
        QTimer::singleShot(0, this, [this, number] { emit notFound(number); });
        return;
    }
    m_link->Send(QStringLiteral("yellowpages.find"),
        QJsonObject { { QStringLiteral("number"), number } }, this,
        [this, number](const ServiceReply &reply) {
            if (!reply.ok()) {
                // An unknown number is an ordinary answer and is not logged as a failure. Failures
                // are not cached, so the next Find asks again.
                if (reply.error != ErrorNotFound)
                    qCWarning(lcChatYellowPages) << "look-up failed:" << reply.error << reply.text;
                emit notFound(number);
                return;
            }
            const QJsonObject info = reply.data.toObject();
            m_cache.insert(number, info);
            if (m_saver)
                m_saver(number, info);
            emit found(number, info);
        });
}

} // namespace ks::chat::impl
