#pragma once

#include "common/logger/logger.h"

KS_LOG_CATEGORY("ksphone.call")

// Every line of a call starts with its identifier and the state last entered.
#define CALL_LOG(level)                                                                            \
    KS_LOG_TO(ks_logCategory, level) << GetCallID() << ": " << m_stateName << ": "
#define CALL_DEBUG() CALL_LOG(::common::logger::Debug)
#define CALL_INFO() CALL_LOG(::common::logger::Info)
#define CALL_WARN() CALL_LOG(::common::logger::Warning)
#define CALL_ERROR() CALL_LOG(::common::logger::Error)
#define CALL_CRIT() CALL_LOG(::common::logger::Critical)
