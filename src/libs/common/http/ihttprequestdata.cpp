#include "common/http/ihttprequestdata.h"

#include "common/http/httprequestdatamap.h"
#include "common/http/httprequestjsondata.h"
#include "common/http/httprequestmultipartformdata.h"
#include "common/http/httprequestpartformdata.h"

namespace common::http {

IHttpRequestData::IHttpRequestData() = default;
IHttpRequestData::~IHttpRequestData() = default;
IHttpRequestSimpleData::IHttpRequestSimpleData() = default;
IHttpRequestSimpleData::~IHttpRequestSimpleData() = default;
IHttpRequestDataMap::IHttpRequestDataMap() = default;
IHttpRequestDataMap::~IHttpRequestDataMap() = default;
IHttpRequestMultiPartData::IHttpRequestMultiPartData() = default;
IHttpRequestMultiPartData::~IHttpRequestMultiPartData() = default;
IHttpRequestPartData::IHttpRequestPartData() = default;
IHttpRequestPartData::~IHttpRequestPartData() = default;

QSharedPointer<IHttpRequestSimpleData> IHttpRequestSimpleData::CreateJsonData(
    const QJsonObject &object)
{
    return QSharedPointer<HttpRequestJsonData>::create(object);
}

QSharedPointer<IHttpRequestDataMap> IHttpRequestDataMap::CreateJsonDataMap()
{
    return QSharedPointer<HttpRequestJsonDataMap>::create();
}

QSharedPointer<IHttpRequestDataMap> IHttpRequestDataMap::CreateUrlencodedDataMap()
{
    return QSharedPointer<HttpRequestUrlencodedDataMap>::create();
}

QSharedPointer<IHttpRequestMultiPartData> IHttpRequestMultiPartData::CreateMultiPartFormData()
{
    return QSharedPointer<HttpRequestMultiPartFormData>::create();
}

QSharedPointer<IHttpRequestPartData> IHttpRequestPartData::CreateFilePartFormData(
    const QString &name, const QString &filePath)
{
    return QSharedPointer<HttpRequestFilePartFormData>::create(name, filePath);
}

QSharedPointer<IHttpRequestPartData> IHttpRequestPartData::CreateTextPartFormData(
    const QString &name, const QString &text)
{
    return QSharedPointer<HttpRequestTextPartFormData>::create(name, text);
}

} // namespace common::http
