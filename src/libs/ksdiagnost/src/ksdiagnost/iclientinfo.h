#pragma once

#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "ksdiagnost/ksdiagnost_export.h"

namespace ks::diagnost {

/// A client program connected to the crash server, as it announced itself.
class KSDIAGNOST_EXPORT IClientInfo : public QObject
{
    Q_OBJECT

public:
    IClientInfo() = default;
    ~IClientInfo() override = default;

    /// "pid" with the decimal process id; the watchdog's reports may add "binary" and the like.
    virtual QMap<QString, QString> &Properties() = 0;
    /// The low 32 bits of the announced process id.
    virtual qint32 ProcessId() const = 0;
    /// One line "Client.<key>=<value>" per property, in key order.
    virtual QString ToString() const = 0;
};

using IClientInfoPtr = QSharedPointer<IClientInfo>;

} // namespace ks::diagnost

Q_DECLARE_METATYPE(ks::diagnost::IClientInfoPtr)
