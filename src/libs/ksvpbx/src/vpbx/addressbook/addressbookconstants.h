#pragma once

#include <QtCore/QString>

namespace ks::vpbx::addressbook {

/// "mode" values of cursor searches.
extern const QString CurrentPageMode;
extern const QString NextPageMode; // "%1": pages to step
extern const QString PrevPageMode; // "%1": pages to step
extern const QString FirstPageMode;
extern const QString LastPageMode;
/// The source filter's word for every source.
extern const QString AllSources;
/// The source type of the PBX's own directory.
extern const QString VpbxSourceType;

/// Record keys that contacts, phones and e-mails share.
inline const QLatin1String CommentKey("comment");
inline const QLatin1String DefaultKey("is_default");

} // namespace ks::vpbx::addressbook
