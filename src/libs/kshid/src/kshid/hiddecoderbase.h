#pragma once

#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>

#include "kshid/hiddeviceinfo.h"
#include "kshid/kshid_export.h"

struct hid_caps_tree;
struct hid_device_element;
struct hid_link_node;

namespace hid {

class HidConnection;

/// Stands between a reader and the report parser of one open headset: tells what a button
/// report means and which output reports light a set of LEDs. Used on its reader's thread
/// only. This class is the first form, which reads only the model's input page and also
/// lights LEDs of the headset collection's sub-collections; the reader uses HidDecoder.
class KSHID_EXPORT HidDecoderBase : public QObject
{
    Q_OBJECT

public:
    /// Reads the device's report descriptor through the open device (not owned).
    HidDecoderBase(const HidDeviceInfo &info, HidConnection *device);
    ~HidDecoderBase() override;

    /// False when the descriptor could not be read or was refused; see error().
    bool isValid() const;
    QString error() const;
    /// Whether the last report given to getClickTypeFromData was refused (short, of an
    /// unknown report id, or unreadable); such a report means nothing at all.
    bool lastReportRefused() const { return m_lastReportRefused; }

    /// What one input report means.
    virtual ClickType getClickTypeFromData(const unsigned char *data, quint16 length);
    /// The output reports that light exactly the LEDs of a command on a page.
    virtual bool buildCommand(
        quint16 outputPage, const HidCommand &command, QList<QByteArray> &reports);

protected:
    ClickType decode(const unsigned char *data, quint16 length, bool inputPageOnly);
    bool build(quint16 outputPage, const HidCommand &command, QList<QByteArray> &reports,
        bool withChildCollections);

    const qint32 m_inputIoType = 1;
    const qint32 m_outputIoType = 2;
    HidDeviceInfo m_info;
    HidConnection *m_device;
    std::unique_ptr<hid_caps_tree> m_tree;
    bool m_lastReportRefused = false;

private:
    struct ClickContext;
    static void collectElement(hid_device_element *element, void *context);
    hid_link_node *headsetCollection() const;
    void clearOutputs();
};

} // namespace hid
