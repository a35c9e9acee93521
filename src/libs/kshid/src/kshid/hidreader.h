#pragma once

#include "kshid/hidreaderbase.h"

namespace hid {

/// The reader the device runs for the chosen headset.
class KSHID_EXPORT HidReader : public HidReaderBase
{
    Q_OBJECT

public:
    using HidReaderBase::HidReaderBase;
    ~HidReader() override;
};

} // namespace hid
