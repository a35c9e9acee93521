/*
 * Declares lcWebPreview so that several sources can log under one category.
 */
#pragma once

#include <QtCore/QLoggingCategory>

namespace ks::webpreview {

Q_DECLARE_LOGGING_CATEGORY(lcWebPreview)

} // namespace ks::webpreview
