/*
 * Declares a read-only directory source that pairs an id record with the JSON item describing it.
 */
#pragma once

#include <QtCore/QJsonObject>

#include "vpbx/addressbook/icontactsource.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx::addressbook {

class KSVPBX_EXPORT ContactSource : public IContactSource
{
public:
    // The id is passed in ready-made; "source_id" inside the JSON is not read here.
    ContactSource(const IContactSourceIDPtr &sourceId, const QJsonObject &json);

    IContactSourceIDPtr GetSourceId() const override { return m_sourceId; }
    QString GetName() const override;
    int GetTotalContacts() const override;
    int GetTotalGroups() const override;
    int GetTotalOrgs() const override;

private:
    QJsonObject m_json;
    IContactSourceIDPtr m_sourceId;
};

} // namespace ks::vpbx::addressbook
