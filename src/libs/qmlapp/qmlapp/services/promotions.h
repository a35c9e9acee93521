#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QUrl>

#include <functional>

#include "qmlapp/clientcontext.h"

class ProfileSettings;

namespace ks::vpbx {
class IPersonalAccountUrlResolver;
}

namespace QmlApp {

/// The promotional banners of the pages (the SMS sender name, call recording) and the
/// operator's pages a promotion leads to; personal-account pages open already signed in.
class Promotions : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool showSmsPromo READ showSmsPromo NOTIFY showPromoChanged)
    Q_PROPERTY(bool showCallRecordPromo READ showCallRecordPromo NOTIFY showCallRecordPromoChanged)

public:
    /// What the promotions read of the client; every part may be empty.
    struct Sources
    {
        std::function<bool(const QString &permission)> hasPermission;
        /// The profile's product; empty without a profile.
        std::function<QString()> productId;
        std::function<ProfileSettings *()> profile;
        /// A resolver over the signed-in virtual-PBX session; null before that sign-in.
        std::function<QSharedPointer<ks::vpbx::IPersonalAccountUrlResolver>()> makeResolver;
        std::function<void(const QUrl &url)> openUrl;
        std::function<void(const QString &category, const QString &action)> sendEvent;
    };

    /// The SMS banner's life in "PromoSmsVisibility": due from 3, closed at 4.
    static constexpr int kSmsPromoShown = 3;

    explicit Promotions(QObject *parent = nullptr);
    Promotions(Sources sources, QObject *parent = nullptr);
    ~Promotions() override;

    static Sources ServiceSources(const ClientContext *context);

    void attachContext(const ClientContext *context) override;

    bool showSmsPromo() const { return m_showSmsPromo; }
    bool showCallRecordPromo() const { return m_showCallRecordPromo; }

    /// Counts a sent SMS towards the banner, or closes it.
    Q_INVOKABLE void recalculatePromoVisibility(bool close = false);
    Q_INVOKABLE void activateSmsPromoLink(const QString &link);
    Q_INVOKABLE void activateConferenceLink();
    /// "Подробнее" of the rooms promotion: the product page, in the browser.
    Q_INVOKABLE void activateConferenceProductLink();
    Q_INVOKABLE void activateAutoAttendantLink();
    /// The personal account's members page, where employees are added (the address book's
    /// promotional row).
    Q_INVOKABLE void activateAddProfileLink();
    Q_INVOKABLE void activateCallRecordPromoLink();
    Q_INVOKABLE void closeCallRecordPromo();
    Q_INVOKABLE void activateAddNumberPromo();
    Q_INVOKABLE void activateSupportLink();
    Q_INVOKABLE void activateMaxLink();
    Q_INVOKABLE void activateVkLink();
    Q_INVOKABLE void downloadKsFromGooglePlay();
    Q_INVOKABLE void downloadKsFromAppStore();

signals:
    void showPromoChanged();
    void showCallRecordPromoChanged();

private slots:
    void onInitialized();

private:
    bool hasAdditionalSettingsAccess() const;
    bool hasPermission(const QString &permission) const;
    ks::vpbx::IPersonalAccountUrlResolver *resolver();
    void openPersonalAccount(const QString &target, const QString &fallback);
    /// Opens a fixed or given web page: http and https only.
    void openInBrowser(const QUrl &url) const;
    void sendEvent(const QString &category, const QString &action) const;
    void follow(const ClientContext *context);

    Sources m_sources;
    QSharedPointer<ks::vpbx::IPersonalAccountUrlResolver> m_resolver;
    bool m_showSmsPromo = false;
    bool m_showCallRecordPromo = true;
    bool m_attached = false;
};

} // namespace QmlApp
