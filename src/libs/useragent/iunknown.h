#pragma once

#include <QtCore/QObject>

#include "useragent/kuaexport.h"

namespace KUA {

/// Base of every user-agent interface.
class KUA_EXPORT IUnknown : public QObject
{
    Q_OBJECT

public:
    explicit IUnknown(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    ~IUnknown() override = default;
};

} // namespace KUA
