#pragma once

#include <QtCore/QList>

#include "common/http/ihttprequestdata.h"

namespace common::http {

/// The parts in the order they were added; every call of MultiPart builds a fresh multipart
/// (and opens its files again), so the body can be sent any number of times.
class HttpRequestMultiPartFormData : public IHttpRequestMultiPartData
{
public:
    QHttpMultiPart *MultiPart() const override;
    void AddPart(const QSharedPointer<IHttpRequestPartData> &part) override;

private:
    QList<QSharedPointer<IHttpRequestPartData>> m_parts;
};

} // namespace common::http
