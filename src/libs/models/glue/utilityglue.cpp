/*
 * Passes a fax request to a connected sender, or keeps it until a sender asks with takePendingFax.
 */
#include "models/glue/utilityglue.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>

#include "models/glue/qmlinstance.h"

namespace Glue {

namespace {
QPointer<UtilityGlue> g_utilityGlue;
}

UtilityGlue *UtilityGlue::create(QQmlEngine *, QJSEngine *)
{
    return HandOut(g_utilityGlue, "UtilityGlue");
}

void UtilityGlue::provideToQml(UtilityGlue *glue)
{
    g_utilityGlue = glue;
}

void UtilityGlue::emitTryingSendingFax(
    const ks::chat::IConversationPtr &conversation, const QString &number)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&UtilityGlue::tryingSendingFax))) {
        // There is one place for a waiting fax, so a later request replaces an earlier one.
        m_pendingConversation = conversation;
        m_pendingNumber = number;
        return;
    }
    emit tryingSendingFax(conversation, number);
}

bool UtilityGlue::takePendingFax(ks::chat::IConversationPtr *conversation, QString *number)
{
    // Either part alone counts as a waiting fax. The exchanges below empty both, so it is given
    // out once.
    if (!m_pendingConversation && m_pendingNumber.isEmpty())
        return false;
    *conversation = std::exchange(m_pendingConversation, {});
    *number = std::exchange(m_pendingNumber, {});
    return true;
}

} // namespace Glue
