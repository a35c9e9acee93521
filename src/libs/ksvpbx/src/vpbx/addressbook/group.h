/*
 * Declares the read-only group record that contacts build from their "groups" array.
 */
#pragma once

#include <QtCore/QJsonObject>

#include "vpbx/addressbook/igroup.h"

namespace ks::vpbx::addressbook {

class Group : public IGroup
{
public:
    /// Its source is its own "source_id".
    explicit Group(const QJsonObject &json);

    QString GetId() const override;
    IContactSourceIDPtr GetSourceId() const override { return m_sourceId; }
    QString GetName() const override;

private:
    QJsonObject m_json;
    // Built once in the constructor and shared with callers of GetSourceId().
    IContactSourceIDPtr m_sourceId;
};

} // namespace ks::vpbx::addressbook
