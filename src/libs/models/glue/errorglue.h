#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace Glue {

class UiGlue;

/// The settings card's error flag and the static-port error, between the settings pages and
/// the main window. QML: the singleton "ErrorGlue" of "Kavro.Glue".
class ErrorGlue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasErrors READ hasErrors WRITE setHasErrors NOTIFY hasErrorsChanged)

public:
    /// `ui` (may be null) is told to open the SIP settings page for the static-port error.
    explicit ErrorGlue(UiGlue *ui = nullptr, QObject *parent = nullptr);

    static ErrorGlue *create(QQmlEngine *, QJSEngine *);
    static void provideToQml(ErrorGlue *glue);

    bool hasErrors() const { return m_hasErrors; }
    void setHasErrors(bool on);

    Q_INVOKABLE void showStaticPortError();

signals:
    void hasErrorsChanged();
    void detectedErrors();
    void staticPortErrorRaised();

private:
    UiGlue *m_ui;
    bool m_hasErrors = false;
};

} // namespace Glue
