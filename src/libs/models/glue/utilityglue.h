#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include "kschat/types.h"

class QJSEngine;
class QQmlEngine;

namespace Glue {

/// A fax to send from a conversation, from the conversations manager to the fax sender.
/// QML: the singleton "UtilityGlue" of "Kavro.Glue".
class UtilityGlue : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static UtilityGlue *create(QQmlEngine *, QJSEngine *);
    static void provideToQml(UtilityGlue *glue);

    /// Hands the fax to the fax sender; with none there yet (a fax link that opened the chats
    /// page, whose chat makes the sender), the next sender takes it.
    void emitTryingSendingFax(
        const ks::chat::IConversationPtr &conversation, const QString &number);
    /// The fax asked for while no sender listened, once; false when there is none.
    bool takePendingFax(ks::chat::IConversationPtr *conversation, QString *number);

signals:
    void tryingSendingFax(ks::chat::IConversationPtr conversation, const QString &number);

private:
    ks::chat::IConversationPtr m_pendingConversation;
    QString m_pendingNumber;
};

} // namespace Glue
