#pragma once

#include <QtCore/QObject>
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

    void emitTryingSendingFax(const ks::chat::IConversationPtr &conversation, const QString &number)
    {
        emit tryingSendingFax(conversation, number);
    }

signals:
    void tryingSendingFax(ks::chat::IConversationPtr conversation, const QString &number);
};

} // namespace Glue
