/*
 * Declares the archiver's logging category, so that including sources share one definition.
 */
#pragma once

#include <QtCore/QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcArchiver)
