// Feeds arbitrary bytes to what the network back end reads out of SIP messages: headers
// (Contact expires, From, Call-ID, User-Agent, Refer-To, Replaces), DTMF relay and transfer
// report bodies, and SDP offers against the codecs our calls offer.
#include <cstddef>
#include <cstdint>

#include "real/sipreading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KavroSIP::Real::SipReading::ReadAll(data, size);
    return 0;
}
