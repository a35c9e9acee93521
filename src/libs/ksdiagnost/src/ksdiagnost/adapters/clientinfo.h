#pragma once

#include "ksdiagnost/iclientinfo.h"

#include <ksdiagnost/ksdiagnost_export.h>

namespace ks::diagnost::adapters {

/// The property of a client that said goodbye before it went, and its value.
constexpr char kExitProperty[] = "exit";
constexpr char kCleanExit[] = "clean";

class KSDIAGNOST_EXPORT ClientInfo : public IClientInfo
{
    Q_OBJECT

public:
    /// Sets the property "pid" to the decimal process id.
    explicit ClientInfo(qint64 processId);

    QMap<QString, QString> &Properties() override { return m_properties; }
    qint32 ProcessId() const override { return qint32(m_processId); }
    QString ToString() const override;

private:
    QMap<QString, QString> m_properties;
    qint64 m_processId;
};

} // namespace ks::diagnost::adapters
