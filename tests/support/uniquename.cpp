/*
 * Joins the base, the process id and 32 random bits as eight zero-padded hex digits, like
 * "bus-4321-00ab12cd".
 */
#include "support/uniquename.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRandomGenerator>

namespace kstest {

QString UniqueName(const QString &base)
{
    return QStringLiteral("%1-%2-%3")
        .arg(base)
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

} // namespace kstest
