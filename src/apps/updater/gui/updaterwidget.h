#pragma once

#include <QtCore/QPointer>

#include "ksgui/windows/framelesswidget.h"

class QBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace updater {
class IUpdater;
}

namespace ks::updater {

/// The updater's only window. It follows the engine through its signals: a progress page
/// (step, percentage, bar, state) and a finished page (the final state, or what went
/// wrong). It asks nothing: an available update is downloaded and an up-to-date
/// installation finished at once. It cannot be closed while the progress page shows; it
/// closes itself 2000 ms after the engine has finished, and stays after a failure.
class UpdaterWidget : public common::gui::ext::FramelessWidget
{
    Q_OBJECT

public:
    enum UpdatePage { ProgressPage = 0, ErrorPage = 1, FinishedPage = 2 };
    Q_ENUM(UpdatePage)
    enum UpdateStep { InitStep = 0, ReceivingStep = 1, InstallingStep = 2 };
    Q_ENUM(UpdateStep)

    static constexpr int FinishDelayMs = 2000;

    explicit UpdaterWidget(::updater::IUpdater *engine, QWidget *parent = nullptr);
    ~UpdaterWidget() override;

    UpdatePage Page() const { return m_page; }

signals:
    void pageChanged(ks::updater::UpdaterWidget::UpdatePage page);

public slots:
    void SetPage(ks::updater::UpdaterWidget::UpdatePage page);
    void SetStep(ks::updater::UpdaterWidget::UpdateStep step);
    void SetStatus(const QString &status);
    void Finish();
    void OnError(int error, const QString &errorString);
    void OnStateChanged(const QString &stateName);
    void OnCanceled();
    void OnFailed();
    void OnFinished();
    void OnChecking();
    void OnInstalling();
    void OnWindowTitleChanged(const QString &title);
    void OnUpdatingProgress(int value);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    QWidget *GetHeaderContainer() override;

private:
    void BuildForm();
    void BuildProgressPage();
    void BuildFinishedPage();
    static QLabel *AddPageHeader(QWidget *page, QBoxLayout *pageLayout, const char *frameName,
        const char *layoutName, const char *titleName, const char *logoName, int spacerWidth);
    void ConnectEngine();
    void ShowPage(UpdatePage page);
    void UpdateTexts();
    void UpdateTitle();
    void CenterOnScreen();
    QString InstallingVersion() const;

    QPointer<::updater::IUpdater> m_engine;
    UpdatePage m_page = ProgressPage;
    UpdateStep m_step = InitStep;
    QString m_stateName;
    int m_errorCode = 0;
    QString m_failingStateName;

    QWidget *m_headerFrame = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    QWidget *m_progressPage = nullptr;
    QWidget *m_updateFinishedPage = nullptr;
    QLabel *m_progressHeaderLabel = nullptr;
    QLabel *m_progressTextLabel = nullptr;
    QLabel *m_progressStateLabel = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_updateFinishedLabel = nullptr;
    QLabel *m_updateFinishedTextLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
};

} // namespace ks::updater
