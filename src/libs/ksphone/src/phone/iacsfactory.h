#pragma once

#include <QtCore/QSharedPointer>

#include "phone/ksphoneexport.h"

namespace ks::phone {

class IACSProvider;

/// Makes call-control providers; the phone holds it without owning it.
class KSPHONE_EXPORT IACSFactory
{
public:
    IACSFactory();
    virtual ~IACSFactory();

    /// A new provider on every call; never null.
    virtual QSharedPointer<IACSProvider> CreateACSProvider() = 0;
};

} // namespace ks::phone
