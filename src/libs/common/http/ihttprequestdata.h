#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "common/kscommon_export.h"

class QHttpMultiPart;

// The body kinds of an HTTP request. Each is made by a static factory and shared through
// QSharedPointer; a body may be reused by several requests and for later sends.
namespace common::http {

class KSCOMMON_EXPORT IHttpRequestData : public QObject
{
public:
    IHttpRequestData();
    ~IHttpRequestData() override;
};

/// A body that is one block of bytes with a content type.
class KSCOMMON_EXPORT IHttpRequestSimpleData : public IHttpRequestData
{
public:
    IHttpRequestSimpleData();
    ~IHttpRequestSimpleData() override;

    virtual QString GetContentType() const = 0;
    virtual QByteArray GetData() const = 0;

    /// "application/json": the object in compact form.
    static QSharedPointer<IHttpRequestSimpleData> CreateJsonData(const QJsonObject &object);
};

/// A body built from text pairs, one value per key, ordered by key.
class KSCOMMON_EXPORT IHttpRequestDataMap : public IHttpRequestSimpleData
{
public:
    IHttpRequestDataMap();
    ~IHttpRequestDataMap() override;

    /// Empty when the key is absent.
    virtual QString GetValue(const QString &key) const = 0;
    virtual void SetValue(const QString &key, const QString &value) = 0;
    virtual void RemoveValue(const QString &key) = 0;

    /// "application/json": an object of string members.
    static QSharedPointer<IHttpRequestDataMap> CreateJsonDataMap();
    /// "application/x-www-form-urlencoded"; a GET sends it as the URL's query.
    static QSharedPointer<IHttpRequestDataMap> CreateUrlencodedDataMap();
};

class IHttpRequestPartData;

/// A multipart/form-data body.
class KSCOMMON_EXPORT IHttpRequestMultiPartData : public IHttpRequestData
{
public:
    IHttpRequestMultiPartData();
    ~IHttpRequestMultiPartData() override;

    /// A new multipart owned by the caller, or null when a part cannot be added.
    virtual QHttpMultiPart *MultiPart() const = 0;
    virtual void AddPart(const QSharedPointer<IHttpRequestPartData> &part) = 0;

    static QSharedPointer<IHttpRequestMultiPartData> CreateMultiPartFormData();
};

/// One part of a multipart body.
class KSCOMMON_EXPORT IHttpRequestPartData : public QObject
{
public:
    IHttpRequestPartData();
    ~IHttpRequestPartData() override;

    virtual bool AppendTo(QHttpMultiPart *multiPart) const = 0;

    /// The file's content under the field `name`, with the file's name.
    static QSharedPointer<IHttpRequestPartData> CreateFilePartFormData(
        const QString &name, const QString &filePath);
    /// A text field, "text/plain; charset=UTF-8".
    static QSharedPointer<IHttpRequestPartData> CreateTextPartFormData(
        const QString &name, const QString &text);
};

} // namespace common::http
