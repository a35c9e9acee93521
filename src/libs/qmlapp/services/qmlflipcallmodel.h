#pragma once

#include <QtQml/QQmlParserStatus>

#include "models/calls/flipcallmodel.h"

namespace QmlApp {

class CallServices;

/// The flip dialog's targets ("FlipCallModel {}"), over the client's sign-in, phone and call
/// cards, taken from its engine once complete unless it was given them.
class QmlFlipCallModel : public Models::FlipCallModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlFlipCallModel(QObject *parent = nullptr);
    QmlFlipCallModel(CallServices *services, QObject *parent);

    void classBegin() override { }
    void componentComplete() override;

    static Sources SourcesOf(CallServices *services);
};

} // namespace QmlApp
