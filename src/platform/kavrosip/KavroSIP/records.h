/*
 * Fixes the memory layout of three records that cross into the stack: core creation, account
 * creation or update, and call placement. Each begins with its own byte size and spells out its
 * padding as reserved fields, so the compiler has no gap of its own to fill. The number in a
 * reserved field's name is its byte offset, and the assertions at the end pin the named fields.
 * Moving, resizing or inserting a field therefore means changing the reserved sizes, their names
 * and the assertions together.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "KavroSIP/account.h"
#include "KavroSIP/call.h"
#include "KavroSIP/core.h"

#include <KavroSIP/export.h>

// Records handed to the stack: little-endian, 64-bit pointers, every byte not named 0.
// Texts point to zero-terminated copies that need only live during the call.
namespace KavroSIP {

/// Core creation (IFactory::CreateCore).
struct KVSIP_API CoreSettings
{
    uint64_t size; // sizeof(CoreSettings)
    uint16_t sipPort;
    uint8_t reserved10;
    uint8_t spareFlag;
    // Fills offsets 12 to 15, so that the pointer after it starts at 16, a multiple of 8.
    uint8_t reserved12[4];
    const char *stunServer; // Latin-1, "host:port"
    const char *spareText;
    const char *userAgent; // Latin-1
    // Stored negated, like the other fields ending in Off: a record left at zero does not switch
    // the option off.
    uint8_t vadOff;
    uint8_t reserved41[7];
    ICore::ILogger *logger;
    uint32_t logLevel;
    float volumeDecreaseLevel;
    uint16_t sipPortCount;
    uint8_t echoCancellationOff;
    uint8_t reserved67;
    uint16_t rtpPort;
    uint16_t rtpPortCount;
    uint8_t networkOption;
    uint8_t secondNetworkOptionOff;
    // Fourteen bytes from offset 74 put creationFlag at 88.
    uint8_t reserved74[14];
    uint8_t creationFlag;
    uint8_t reserved89[3];
    uint32_t transport;
    uint32_t stackParameter;
    int32_t jitterBuffer;
    uint8_t comfortNoise;
    uint8_t dtmfPayloadType;
    uint8_t automaticGainControl;
    uint8_t reserved107;
    // The one field marked as output, so the caller's record has to stay writable until creation
    // returns.
    int32_t errorCode; // out: why creation failed
    uint8_t telephoneEventsOff;
    // Ends the record at 113 + 7 = 120, a multiple of the 8-byte alignment its pointers impose, so
    // no unnamed tail padding follows.
    uint8_t reserved113[7];
};

/// Account creation and update (ICore::CreateAccount, IAccount::Update).
struct KVSIP_API AccountRecord
{
    uint64_t size; // sizeof(AccountRecord)
    IAccount::IEventHandlerEx *handler;
    uint64_t reserved16;
    const char *displayText; // UTF-8
    const char *userName; // Latin-1
    const char *password; // UTF-8
    const char *registrar; // Latin-1
    const char *domain; // Latin-1
    uint64_t reserved64;
    const char *outboundProxy; // Latin-1
    uint64_t reserved80;
    uint32_t registrationExpires;
    uint32_t secondTimerValue;
    uint32_t thirdTimerValue;
    uint8_t secondOptionOff;
    uint8_t transportOptionOff;
    uint16_t localPortFirst;
    uint16_t localPortCount;
    // The port count ends at 106; two more bytes bring the 32-bit interval to 108, a multiple of
    // 4.
    uint8_t reserved106[2];
    uint32_t keepAliveInterval;
    // Counts towards the size: 112 + 8 = 120.
    uint8_t reserved112[8];
};

/// Call placement through IAccountCalls.
struct KVSIP_API MakeCallRequest
{
    // Seven members of 8 bytes each give 56, without any padding.
    uint64_t size; // sizeof(MakeCallRequest)
    ICall::IEventHandler *handler;
    uint64_t reserved16;
    const char *target; // Latin-1 URI
    uint64_t reserved32;
    const char *textA; // Latin-1, or null
    const char *textB; // Latin-1, or null
};

// With 4-byte pointers the fields behind the first pointer would move and the offsets below would
// no longer hold.
static_assert(sizeof(void *) == 8, "the stack's records assume 64-bit pointers");

// The size is asserted besides the offsets because a change to the trailing reserved bytes moves
// no named field and would otherwise pass unnoticed.
static_assert(sizeof(CoreSettings) == 120);
static_assert(offsetof(CoreSettings, sipPort) == 8);
static_assert(offsetof(CoreSettings, spareFlag) == 11);
static_assert(offsetof(CoreSettings, stunServer) == 16);
static_assert(offsetof(CoreSettings, spareText) == 24);
static_assert(offsetof(CoreSettings, userAgent) == 32);
static_assert(offsetof(CoreSettings, vadOff) == 40);
static_assert(offsetof(CoreSettings, logger) == 48);
static_assert(offsetof(CoreSettings, logLevel) == 56);
static_assert(offsetof(CoreSettings, volumeDecreaseLevel) == 60);
static_assert(offsetof(CoreSettings, sipPortCount) == 64);
static_assert(offsetof(CoreSettings, echoCancellationOff) == 66);
static_assert(offsetof(CoreSettings, rtpPort) == 68);
static_assert(offsetof(CoreSettings, rtpPortCount) == 70);
static_assert(offsetof(CoreSettings, networkOption) == 72);
static_assert(offsetof(CoreSettings, secondNetworkOptionOff) == 73);
static_assert(offsetof(CoreSettings, creationFlag) == 88);
static_assert(offsetof(CoreSettings, transport) == 92);
static_assert(offsetof(CoreSettings, stackParameter) == 96);
static_assert(offsetof(CoreSettings, jitterBuffer) == 100);
static_assert(offsetof(CoreSettings, comfortNoise) == 104);
static_assert(offsetof(CoreSettings, dtmfPayloadType) == 105);
static_assert(offsetof(CoreSettings, automaticGainControl) == 106);
static_assert(offsetof(CoreSettings, errorCode) == 108);
static_assert(offsetof(CoreSettings, telephoneEventsOff) == 112);

// The same 120 bytes as CoreSettings, so the size alone does not tell these two records apart.
static_assert(sizeof(AccountRecord) == 120);
static_assert(offsetof(AccountRecord, handler) == 8);
static_assert(offsetof(AccountRecord, displayText) == 24);
static_assert(offsetof(AccountRecord, userName) == 32);
static_assert(offsetof(AccountRecord, password) == 40);
static_assert(offsetof(AccountRecord, registrar) == 48);
static_assert(offsetof(AccountRecord, domain) == 56);
static_assert(offsetof(AccountRecord, outboundProxy) == 72);
static_assert(offsetof(AccountRecord, registrationExpires) == 88);
static_assert(offsetof(AccountRecord, secondTimerValue) == 92);
static_assert(offsetof(AccountRecord, thirdTimerValue) == 96);
static_assert(offsetof(AccountRecord, secondOptionOff) == 100);
static_assert(offsetof(AccountRecord, transportOptionOff) == 101);
static_assert(offsetof(AccountRecord, localPortFirst) == 102);
static_assert(offsetof(AccountRecord, localPortCount) == 104);
static_assert(offsetof(AccountRecord, keepAliveInterval) == 108);

static_assert(sizeof(MakeCallRequest) == 56);
static_assert(offsetof(MakeCallRequest, handler) == 8);
static_assert(offsetof(MakeCallRequest, target) == 24);
static_assert(offsetof(MakeCallRequest, textA) == 40);
static_assert(offsetof(MakeCallRequest, textB) == 48);

} // namespace KavroSIP
