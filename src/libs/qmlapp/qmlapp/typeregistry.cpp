#include "qmlapp/typeregistry.h"

namespace QmlApp {

namespace {

QList<TypeRecord> &Records()
{
    static QList<TypeRecord> records;
    return records;
}

} // namespace

const QList<TypeRecord> &registeredTypes()
{
    return Records();
}

void recordType(const char *uri, const char *name, TypeRecord::Kind kind, const QMetaObject *meta)
{
    Records().append({ QString::fromLatin1(uri), QString::fromLatin1(name), kind, meta });
}

} // namespace QmlApp
