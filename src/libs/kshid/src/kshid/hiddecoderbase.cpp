#include "kshid/hiddecoderbase.h"

#include <set>

#include "common/logger/logger.h"
#include "kshid/hidbackend.h"
#include "kshid/hidcaps.h"

KS_LOG_CATEGORY("kshid.device");

namespace hid {

namespace {

// Telephony usages of the button rules.
constexpr quint16 ProgrammableButton = 0x07;
constexpr quint16 HookSwitch = 0x20;
constexpr quint16 Flash = 0x21;
constexpr quint16 Drop = 0x26;
constexpr quint16 PhoneMute = 0x2F;
constexpr quint16 LineBusyTone = 0x97;
constexpr quint16 VendorReject = 0xFFFD;
constexpr quint16 RejectOne = 0x01;

// The top-level collection an element belongs to.
const hid_link_node *topLevelOf(const hid_device_element *element)
{
    const hid_link_node *node = element->parent_collection;
    while (node && node->parent && node->parent->parent)
        node = node->parent;
    return node;
}

} // namespace

struct HidDecoderBase::ClickContext
{
    QList<quint16> usages;
    bool nothingReported = true;
    bool inputPageOnly = false;
    quint16 inputPage = 0;
};

HidDecoderBase::HidDecoderBase(const HidDeviceInfo &info, HidConnection *device)
    : m_info(info)
    , m_device(device)
{
    LOG_DEBUG() << "hid::HidDecoderBase::HidDecoderBase";
    QString reason;
    const QByteArray descriptor = m_device ? m_device->reportDescriptor(&reason) : QByteArray();
    if (descriptor.isEmpty()) {
        m_tree = std::make_unique<hid_caps_tree>();
        m_tree->error = reason.isEmpty() ? std::string("the device gave no report descriptor")
                                         : reason.toStdString();
    } else {
        m_tree = hid_caps_read(
            reinterpret_cast<const uint8_t *>(descriptor.constData()), size_t(descriptor.size()));
    }
    if (!isValid())
        LOG_ERROR() << "HID DECODER report descriptor of " << m_info.path
                    << " refused: " << error();
}

HidDecoderBase::~HidDecoderBase()
{
    LOG_DEBUG() << "hid::HidDecoderBase::~HidDecoderBase";
}

bool HidDecoderBase::isValid() const
{
    return m_tree && !m_tree->report_ids.empty();
}

QString HidDecoderBase::error() const
{
    return m_tree ? QString::fromStdString(m_tree->error) : QString();
}

ClickType HidDecoderBase::getClickTypeFromData(const unsigned char *data, quint16 length)
{
    return decode(data, length, true);
}

bool HidDecoderBase::buildCommand(
    quint16 outputPage, const HidCommand &command, QList<QByteArray> &reports)
{
    return build(outputPage, command, reports, true);
}

void HidDecoderBase::collectElement(hid_device_element *element, void *context)
{
    auto *click = static_cast<ClickContext *>(context);
    click->nothingReported = false;
    if (click->inputPageOnly && (element->io_type != 1 || element->usage_page != click->inputPage))
        return;
    click->usages.append(static_cast<quint16>(element->usage));
}

ClickType HidDecoderBase::decode(const unsigned char *data, quint16 length, bool inputPageOnly)
{
    m_lastReportRefused = !isValid();
    if (m_lastReportRefused)
        return ClickType::None;
    ClickContext context;
    context.inputPageOnly = inputPageOnly;
    context.inputPage = m_info.codes.inputPage;
    hid_caps_on_element(m_tree.get(), &HidDecoderBase::collectElement, &context);
    const int result = hid_caps_decode_input(data, length, m_tree.get());
    hid_caps_on_element(m_tree.get(), nullptr, nullptr);
    m_lastReportRefused = result < 0;
    if (m_lastReportRefused) {
        // A refused report says nothing, not even "nothing changed".
        LOG_ERROR() << "HID DECODER input report refused: " << error();
        return ClickType::None;
    }
    if (context.nothingReported)
        return m_info.codes.clickTypeOnEmptyCode;

    const auto has = [&context](quint16 usage) { return context.usages.contains(usage); };
    if (has(PhoneMute))
        return ClickType::Mute;
    if (has(ProgrammableButton) || has(Drop) || has(VendorReject) || has(RejectOne))
        return ClickType::Reject;
    if (has(HookSwitch) != has(LineBusyTone))
        return ClickType::Click;
    if (has(Flash))
        return ClickType::Click;
    return ClickType::None;
}

void HidDecoderBase::clearOutputs()
{
    // Only the LEDs start again from off: the stored input values stay, so the next report
    // does not count a button that is merely held as pressed again.
    for (hid_link_node *top = m_tree->root.first_child; top; top = top->next_sibling) {
        for (hid_device_element *e = top->first_element; e; e = e->next_element) {
            if (e->io_type == m_outputIoType) {
                e->last_raw = 0;
                e->current_value = 0;
            }
        }
    }
}

hid_link_node *HidDecoderBase::headsetCollection() const
{
    for (hid_link_node *top = m_tree->root.first_child; top; top = top->next_sibling) {
        if (top->usage_page == m_info.codes.devUsagePage && top->usage == m_info.codes.devUsageID)
            return top;
    }
    return nullptr;
}

bool HidDecoderBase::build(quint16 outputPage, const HidCommand &command,
    QList<QByteArray> &reports, bool withChildCollections)
{
    if (!isValid())
        return false;
    clearOutputs();
    const hid_link_node *headset = headsetCollection();
    if (!headset)
        return false;

    QList<hid_device_element *> starts { headset->first_element };
    if (withChildCollections) {
        for (const hid_link_node *child = headset->first_child; child; child = child->next_sibling)
            starts.append(child->first_element);
    }
    // One hidraw node may hold several top-level collections; the headset's LEDs are the
    // elements of its own collection.
    const auto isLed = [&](const hid_device_element *e) {
        return e->io_type == m_outputIoType && e->usage_page == outputPage &&
            topLevelOf(e) == headset;
    };
    for (const quint16 usage : command) {
        for (hid_device_element *start : starts) {
            for (hid_device_element *e = start; e; e = e->next_element) {
                if (isLed(e) && e->usage == usage) {
                    e->current_value = 1;
                    break;
                }
            }
        }
    }
    std::set<int32_t> reportIds;
    for (hid_device_element *start : starts) {
        for (hid_device_element *e = start; e; e = e->next_element) {
            if (isLed(e))
                reportIds.insert(e->report_id);
        }
    }
    for (const int32_t id : reportIds) {
        const std::vector<uint8_t> report = hid_caps_make_output(m_tree.get(), id);
        if (!report.empty())
            reports.append(QByteArray(
                reinterpret_cast<const char *>(report.data()), qsizetype(report.size())));
    }
    return true;
}

} // namespace hid
