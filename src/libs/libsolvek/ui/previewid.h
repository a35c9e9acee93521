#pragma once

#include <QtCore/QString>

namespace ks::gui {

/// The three parts of a preview image id "<account>/<SID>/<local id>" (account
/// percent-encoded); missing parts are empty.
struct PreviewId
{
    QString account;
    QString sid;
    QString localId;

    static PreviewId Parse(const QString &id);
    /// "account=%1, SID=%2, localId=%3"
    QString Describe() const;
    /// Nothing to look up: no account and not both message ids.
    bool IsEmpty() const { return account.isEmpty() && (sid.isEmpty() || localId.isEmpty()); }
};

} // namespace ks::gui
