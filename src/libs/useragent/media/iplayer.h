#pragma once

#include <QtCore/QStringList>

#include "useragent/iunknown.h"
#include "useragent/media/mediaoptions.h"

namespace KUA {

class KUA_EXPORT IPlayer : public IUnknown
{
    Q_OBJECT

public:
    virtual int Start(const QStringList &files, const PlayOptions *options) = 0;
    virtual int Start(const QString &file, const PlayOptions *options) = 0;
    virtual bool QueryPlayerFlagA() = 0;
    virtual bool QueryPlayerFlagB() = 0;
    virtual int PlayerCall() = 0;
    virtual bool QueryPlayerFlagC() = 0;
    virtual bool QueryPlayerFlagD() = 0;

signals:
    void playFinished();
};

} // namespace KUA
