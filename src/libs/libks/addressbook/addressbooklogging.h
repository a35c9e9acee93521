/*
 * Declares the lcAddressBook category for sources that log to it.
 */
#pragma once

#include <QtCore/QLoggingCategory>

namespace ks::addressbook {

Q_DECLARE_LOGGING_CATEGORY(lcAddressBook)

} // namespace ks::addressbook
