#pragma once

#include <QtCore/QObject>

#include "models/base/modelcontext.h"
#include <functional>

class ProfileSettings;

namespace Models {

/// The level other applications are turned down to during a call (the Sound setting
/// "OtherAppVolumeOnCall"), for the sound settings' slider.
class OtherAppVolumeOnCallHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(bool visible READ visible CONSTANT)

public:
    explicit OtherAppVolumeOnCallHandler(QObject *parent = nullptr);

    /// The profile is asked at each use; without one the volume reads 0 and writes nothing.
    void attach(std::function<ProfileSettings *()> profile);

    double volume() const;
    void setVolume(double volume);
    bool visible() const { return true; }

signals:
    void volumeChanged();

protected:
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private:
    std::function<ProfileSettings *()> m_profile;
};

} // namespace Models
