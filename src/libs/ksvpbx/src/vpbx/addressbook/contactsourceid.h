/*
 * Declares a read-only source id whose JSON is kept whole.
 */
#pragma once

#include "vpbx/addressbook/icontactsourceid.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx::addressbook {

class KSVPBX_EXPORT ContactSourceID : public IContactSourceID
{
public:
    explicit ContactSourceID(const QJsonObject &json);

    int GetProductId() const override;
    QString GetType() const override;
    int GetIndex() const override;
    bool IsVpbx() const override;
    // Returns the object as received, including keys that have no getter here.
    QJsonObject ToJson() const override { return m_json; }

private:
    QJsonObject m_json;
};

} // namespace ks::vpbx::addressbook
