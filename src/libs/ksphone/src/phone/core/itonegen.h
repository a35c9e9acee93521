/*
 * Contract for playing a numbered tone or a string of DTMF digits on a device, and for stopping.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "phone/ksphoneexport.h"

namespace ks::phone {

/// A device's tone generator.
class KSPHONE_EXPORT IToneGen : public QObject
{
    Q_OBJECT

public:
    /// Concrete tone patterns; 0 plays nothing.
    enum Tones : int {
        // ToneGenerator passes these numbers to the user agent unchanged, so renumbering an entry
        // changes what is asked for. The numbers in the gaps, such as 5 to 7, have no name here.
        NoTone = 0,
        RingbackRU = 2,
        RingbackUK = 3,
        RingbackUS = 4,
        Dial = 8,
        CallWaiting = 9,
        Hold = 10,
        EndedRU = 14,
        EndedUK = 15,
        EndedUS = 16,
        CongestionRU = 17,
        CongestionUK = 18,
        CongestionUS = 19,
        Dropped = 20,
        FailedRU = 21,
        FailedUK = 22,
        FailedUS = 23,
    };
    Q_ENUM(Tones)

    IToneGen();
    ~IToneGen() override;

    virtual int PlayTone(int tone) = 0;
    virtual int PlayDTMF(const QString &digits) = 0;
    virtual int Stop() = 0;
};

} // namespace ks::phone
