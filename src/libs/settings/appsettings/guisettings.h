#pragma once

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QString>

#include "settings/enums/settingsenums.h"
#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "Gui" group of the global settings: the main window's geometry and the splitter
/// positions of its tabs. -1 in a geometry key means that nothing was saved yet.
class KSSETTINGS_EXPORT GuiSettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(int HistorySplitter READ historySplitter NOTIFY historySplitterChanged)
    Q_PROPERTY(int CallLogSplitter READ callLogSplitter NOTIFY callLogSplitterChanged)
    Q_PROPERTY(int SettingsSplitter READ settingsSplitter NOTIFY settingsSplitterChanged)
    Q_PROPERTY(int ContactsSplitter READ contactsSplitter NOTIFY contactsSplitterChanged)
    Q_PROPERTY(int Width READ width NOTIFY widthChanged)
    Q_PROPERTY(int Height READ height NOTIFY heightChanged)
    Q_PROPERTY(bool Maximized READ maximized NOTIFY maximizedChanged)
    Q_PROPERTY(int X READ x NOTIFY xChanged)
    Q_PROPERTY(int Y READ y NOTIFY yChanged)
    Q_PROPERTY(double scaleFactor READ scaleFactor CONSTANT)
    Q_PROPERTY(QPoint position READ position WRITE setPosition NOTIFY positionChanged STORED false)
    Q_PROPERTY(QSize size READ size WRITE setSize NOTIFY sizeChanged STORED false)

public:
    explicit GuiSettings(QObject *parent = nullptr);

    int historySplitter() const;
    int callLogSplitter() const;
    int settingsSplitter() const;
    int contactsSplitter() const;
    int width() const;
    int height() const;
    bool maximized() const;
    int x() const;
    int y() const;

    /// The primary screen's logical horizontal DPI over 96 in a widgets application with
    /// a screen, else 1.0; read anew on every call.
    double scaleFactor() const { return screenScaleFactor(); }
    static double screenScaleFactor();

    QPoint position() const;
    QSize size() const;

    Q_INVOKABLE void setSplitterPositionHistory(int x);
    Q_INVOKABLE void setSplitterPositionCallLog(int x);
    Q_INVOKABLE void setSplitterPositionSettings(int x);
    Q_INVOKABLE void setSplitterPositionContacts(int x);
    Q_INVOKABLE void setWidth(int width);
    Q_INVOKABLE void setHeight(int height);
    Q_INVOKABLE void setMaximized(bool maximized);
    Q_INVOKABLE void setX(int x);
    Q_INVOKABLE void setY(int y);

    /// Stores the splitter of a tab and announces it; a splitter dragged back to its saved
    /// position clears its pending change.
    Q_INVOKABLE void setSplitterPositionDelayed(settings::MainWindowTab tab, int x);
    /// The saved splitter position of a tab; -1 for a tab without a splitter.
    Q_INVOKABLE int splitterPosition(settings::MainWindowTab tab) const;

public slots:
    void setPosition(const QPoint &position);
    void setSize(const QSize &size);

signals:
    void historySplitterChanged(int x);
    void callLogSplitterChanged(int x);
    void settingsSplitterChanged(int x);
    void contactsSplitterChanged(int x);
    void tabSplitterChanged(settings::MainWindowTab tab, int x);
    void widthChanged(int width);
    void heightChanged(int height);
    void maximizedChanged(bool maximized);
    void xChanged(int X);
    void yChanged(int Y);
    void positionChanged(const QPoint &position);
    void sizeChanged(const QSize &size);
};
