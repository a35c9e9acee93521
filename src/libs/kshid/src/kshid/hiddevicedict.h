#pragma once

#include <QtCore/QString>

#include "kshid/hidcode.h"
#include "kshid/kshid_export.h"

namespace hid {

/// The process-wide headset table, keyed by USB vendor and product id. It loads the
/// compiled-in table ":/headsets.json" on the first lookup that finds it empty; `init`
/// replaces it by another text. Safe to use from any thread.
class KSHID_EXPORT HidDeviceDict
{
public:
    /// Replaces the whole table by the devices of a JSON text in the format of
    /// ":/headsets.json"; a text that is not JSON leaves the table empty.
    static void init(const QString &json);
    /// The model of a device; `isExplicit` says whether the table lists exactly this vendor
    /// and product id (a vendor-wide entry with product id 0 answers, but not explicitly).
    static HidCode codesForDevice(quint16 vendorId, quint16 productId, bool *isExplicit = nullptr);
};

} // namespace hid
