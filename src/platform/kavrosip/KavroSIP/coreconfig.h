#pragma once

#include <cstdint>
#include <string>

#include "KavroSIP/export.h"

namespace KavroSIP {

struct CoreSettings;

/// A core's creation settings with the texts copied out of the record.
struct KVSIP_API CoreConfig
{
    uint64_t size = 0;
    uint16_t sipPort = 0;
    uint16_t sipPortCount = 0;
    uint8_t spareFlag = 0;
    std::string stunServer;
    std::string spareText;
    std::string userAgent;
    bool vadOff = false;
    bool hasLogger = false;
    uint32_t logLevel = 0;
    float volumeDecreaseLevel = 0;
    bool echoCancellationOff = false;
    uint16_t rtpPort = 0;
    uint16_t rtpPortCount = 0;
    uint8_t networkOption = 0;
    uint8_t secondNetworkOptionOff = 0;
    uint8_t creationFlag = 0;
    uint32_t transport = 0;
    uint32_t stackParameter = 0;
    int32_t jitterBuffer = 0;
    uint8_t comfortNoise = 0;
    uint8_t dtmfPayloadType = 0;
    uint8_t automaticGainControl = 0;
    bool telephoneEventsOff = false;
    /// Whether every byte the record leaves unnamed was 0.
    bool reservedZero = true;
};

/// Copies a creation record out; reservedZero tells whether its unnamed bytes were 0.
KVSIP_API CoreConfig DecodeCoreSettings(const CoreSettings &settings);

} // namespace KavroSIP
