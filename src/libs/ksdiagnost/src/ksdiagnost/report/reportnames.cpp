#include "ksdiagnost/report/reportnames.h"

#include <QtCore/QDateTime>

namespace ks::diagnost {

namespace {
// Used from the thread that owns the reports only.
qint64 g_lastId = 0;
QString g_lastStamp;
int g_stampUses = 0;
} // namespace

qint64 ReportNames::NextId()
{
    g_lastId = qMax(QDateTime::currentMSecsSinceEpoch(), g_lastId + 1);
    return g_lastId;
}

QString ReportNames::NewBaseName(const QString &folder)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    if (stamp == g_lastStamp) {
        ++g_stampUses;
    } else {
        g_lastStamp = stamp;
        g_stampUses = 1;
    }
    const QString name =
        g_stampUses == 1 ? stamp : stamp + QLatin1Char('-') + QString::number(g_stampUses);
    return folder + QLatin1Char('/') + name;
}

} // namespace ks::diagnost
