/*
 * Translates the raw core creation record into a CoreConfig. Texts are copied through ReadText
 * because the record's pointers need only live during the call, and null ones become empty.
 * Nothing is rejected here; unexpected reserved bytes are only reported through a flag.
 */
#include "KavroSIP/coreconfig.h"

#include "KavroSIP/records.h"
#include "base/text.h"

namespace KavroSIP {

namespace {

bool AllZero(const uint8_t *bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

} // namespace

CoreConfig DecodeCoreSettings(const CoreSettings &s)
{
    CoreConfig c;
    c.size = s.size;
    c.sipPort = s.sipPort;
    c.sipPortCount = s.sipPortCount;
    c.spareFlag = s.spareFlag;
    c.stunServer = ReadText(s.stunServer);
    c.spareText = ReadText(s.spareText);
    c.userAgent = ReadText(s.userAgent);
    // Any nonzero byte counts as set, so 2 reads as true just like 1.
    c.vadOff = s.vadOff != 0;
    // Only the presence of a logger is recorded, not the pointer.
    c.hasLogger = s.logger != nullptr;
    c.logLevel = s.logLevel;
    c.volumeDecreaseLevel = s.volumeDecreaseLevel;
    c.echoCancellationOff = s.echoCancellationOff != 0;
    c.rtpPort = s.rtpPort;
    c.rtpPortCount = s.rtpPortCount;
    c.networkOption = s.networkOption;
    c.secondNetworkOptionOff = s.secondNetworkOptionOff;
    c.creationFlag = s.creationFlag;
    c.transport = s.transport;
    c.stackParameter = s.stackParameter;
    c.jitterBuffer = s.jitterBuffer;
    c.comfortNoise = s.comfortNoise;
    c.dtmfPayloadType = s.dtmfPayloadType;
    c.automaticGainControl = s.automaticGainControl;
    c.telephoneEventsOff = s.telephoneEventsOff != 0;
    // True only if all eight reserved fields are zero; a reserved field added to the record has to
    // be added here too.
    c.reservedZero = s.reserved10 == 0 && AllZero(s.reserved12, sizeof s.reserved12) &&
        AllZero(s.reserved41, sizeof s.reserved41) && s.reserved67 == 0 &&
        AllZero(s.reserved74, sizeof s.reserved74) && AllZero(s.reserved89, sizeof s.reserved89) &&
        s.reserved107 == 0 && AllZero(s.reserved113, sizeof s.reserved113);
    return c;
}

} // namespace KavroSIP
