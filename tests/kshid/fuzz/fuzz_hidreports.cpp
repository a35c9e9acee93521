// Feeds the report-descriptor parser and the report decoder arbitrary bytes.
// Input: descriptor length (2 bytes, little-endian), the descriptor, then input reports,
// each preceded by its length (1 byte).

#include <cstdio>

#include "hidparser/reportdescriptor.h"
#include "kshid/hidbackend.h"
#include "kshid/hidcaps.h"
#include "kshid/hiddecoder.h"

namespace {

// Bounds the work done for one input; bytes left after the eighth report are ignored.
constexpr int MaxReports = 8;

// A device that has nothing to say but its descriptor.
class DescriptorOnly final : public hid::HidConnection
{
public:
    explicit DescriptorOnly(QByteArray descriptor)
        : m_descriptor(std::move(descriptor))
    {
    }
    // Reads bring nothing and writes claim the full length, so neither looks like a device error
    // to the decoder.
    int read(unsigned char *, size_t, int) override { return 0; }
    int write(const unsigned char *, size_t length) override { return int(length); }
    bool setNonBlocking(bool) override { return true; }
    QByteArray reportDescriptor(QString *) override { return m_descriptor; }

private:
    QByteArray m_descriptor;
};

// Reads the top usage of each capability and sets the bottom one, so both ends of a range are
// tried, on input and output capabilities alike. Results are not checked.
void exerciseAccessors(
    const hidparser::ReportDescriptor &descriptor, const uint8_t *report, size_t length)
{
    std::vector<hidparser::Usage> on;
    descriptor.usages(hidparser::ReportType::Input, report, length, &on);
    for (const hidparser::Capability &cap : descriptor.capabilities()) {
        uint32_t value = 0;
        descriptor.usageValue(
            cap.reportType, { cap.usagePage, cap.usageMax }, report, length, &value);
        // setUsage writes into the report, and the fuzzer's input must stay unmodified; the copy
        // is exactly as long as the report.
        std::vector<uint8_t> copy(report, report + length);
        descriptor.setUsage(
            cap.reportType, { cap.usagePage, cap.usageMin }, copy.data(), copy.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Ranged value capabilities are printed to standard output.
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // Gives 0 to 4199: bytes 10 27 are 10000, and 10000 % 4200 is 1600. The next step cuts this to
    // the bytes that are left.
    const size_t wanted = size_t(data[0] | data[1] << 8) % 4200;
    data += 2;
    size -= 2;
    const size_t descriptorLength = std::min(wanted, size);
    const QByteArray descriptor(reinterpret_cast<const char *>(data), qsizetype(descriptorLength));
    data += descriptorLength;
    size -= descriptorLength;

    std::string error;
    // The outcome is not tested, so a refused descriptor also goes through the accessors and the
    // decoder below.
    const hidparser::ReportDescriptor parsed = hidparser::ReportDescriptor::parse(
        reinterpret_cast<const uint8_t *>(descriptor.constData()), descriptorLength, &error);

    DescriptorOnly device(descriptor);
    hid::HidDeviceInfo info;
    // The model's collection is taken from the descriptor itself, since buildCommand fails when
    // the two do not match.
    info.codes.devUsagePage = parsed.caps().usagePage;
    info.codes.devUsageID = parsed.caps().usage;
    hid::HidDecoder decoder(info, &device);

    for (int n = 0; n < MaxReports && size > 0; ++n) {
        // size > 0 makes the length byte readable and keeps size - 1 from wrapping. With 5 bytes
        // left and a length byte of 9, the report is 4 bytes and the input is used up. A zero
        // length still consumes one byte, so the loop advances.
        const size_t length = std::min<size_t>(data[0], size - 1);
        const uint8_t *report = data + 1;
        exerciseAccessors(parsed, report, length);
        decoder.getClickTypeFromData(report, quint16(length));
        if (n < 2) {
            QList<QByteArray> reports;
            // The report's first byte doubles as an LED usage, which lets the input choose LEDs
            // the descriptor may lack; an empty report has no byte to read.
            const quint16 extra = length ? quint16(report[0]) : 0;
            decoder.buildCommand(0x08, { hid::Led::Hook, extra, hid::Led::Online }, reports);
        }
        data += 1 + length;
        size -= 1 + length;
    }
    return 0;
}
