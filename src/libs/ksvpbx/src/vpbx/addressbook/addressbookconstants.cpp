/*
 * Defines the shared address-book strings as namespace-scope objects, so static initializers in
 * other source files must not count on them being ready.
 */
#include "vpbx/addressbook/addressbookconstants.h"

namespace ks::vpbx::addressbook {

const QString CurrentPageMode = QStringLiteral("current-page");
// The placeholder is filled with arg(): NextPageMode.arg(2) gives "next-page-2".
const QString NextPageMode = QStringLiteral("next-page-%1");
const QString PrevPageMode = QStringLiteral("prev-page-%1");
const QString FirstPageMode = QStringLiteral("first-page");
const QString LastPageMode = QStringLiteral("last-page");
const QString AllSources = QStringLiteral("all");
const QString VpbxSourceType = QStringLiteral("vpbx");

} // namespace ks::vpbx::addressbook
