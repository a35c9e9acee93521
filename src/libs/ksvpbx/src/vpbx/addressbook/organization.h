#pragma once

#include "vpbx/addressbook/iorganization.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx::addressbook {

class KSVPBX_EXPORT Organization : public IOrganization
{
public:
    /// An organization as the service sent it; its source is its own "source_id".
    explicit Organization(const QJsonObject &json);
    /// An organization still to be created on the service.
    Organization(const IContactSourceIDPtr &sourceId, const QString &name);

    QString GetId() const override;
    IContactSourceIDPtr GetSourceId() const override { return m_sourceId; }
    QString GetName() const override;
    void SetName(const QString &name) override;
    QJsonObject ToJson() const override { return m_json; }

private:
    QJsonObject m_json;
    IContactSourceIDPtr m_sourceId;
};

} // namespace ks::vpbx::addressbook
