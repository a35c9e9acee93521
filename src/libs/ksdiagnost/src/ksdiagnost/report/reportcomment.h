#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <ksdiagnost/ksdiagnost_export.h>

namespace ks::diagnost {

/// The comment file of a report ("comment.txt"): the user's description, name and, for a
/// call problem, the call's details as JSON.
class KSDIAGNOST_EXPORT ReportComment
{
public:
    static QString Text(const QMap<QString, QString> &userInfo);
    /// The call-information object: a fixed template whose members are filled from the
    /// "call_info" JSON of the user information where it has them.
    static QJsonObject CallInfo(const QMap<QString, QString> &userInfo);
};

} // namespace ks::diagnost
