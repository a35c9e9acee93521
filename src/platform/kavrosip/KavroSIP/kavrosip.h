#pragma once

// The stack's whole binary interface.
#include "KavroSIP/account.h"
#include "KavroSIP/call.h"
#include "KavroSIP/callinfo.h"
#include "KavroSIP/codes.h"
#include "KavroSIP/core.h"
#include "KavroSIP/factory.h"
#include "KavroSIP/ids.h"
#include "KavroSIP/records.h"
#include "KavroSIP/reference.h"
#include "KavroSIP/smartreference.h"
