#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <mutex>

namespace soundserver {

/// The machine's sound server as its mixer: the volume of each output (sink) and the level
/// and boost of each input (source), named as the server names them (what Qt Multimedia's
/// device ids are here); an empty name or "default" is the server's default device. It
/// connects at once, on a thread of libpulse's own, and follows every change the server
/// reports (whoever made it); what it learns arrives as queued signals, and no call waits
/// for the server. Without a server it says so.
class SoundServer : public QObject
{
    Q_OBJECT

public:
    enum class State { Connecting, Ready, Unavailable };
    enum class Direction { Output, Input };

    /// The boost is the input's volume above the server's 100 %, in dB, in these steps.
    static constexpr double MaxBoostDb = 11.0;
    static constexpr double BoostStepDb = 1.0;

    explicit SoundServer(QObject *parent = nullptr);
    ~SoundServer() override;

    State state() const;
    bool ready() const { return state() == State::Ready; }
    /// Whether the server has the device (as last reported).
    bool has(Direction direction, const QString &device) const;
    /// 0 to 1, the level without the boost; 0 for a device the server has not reported.
    double level(Direction direction, const QString &device) const;
    /// 0 to MaxBoostDb; 0 for an output.
    double boost(const QString &device) const;

    /// Sets the level (0 to 1) and keeps the boost; asks the server and returns at once.
    void setLevel(Direction direction, const QString &device, double level);
    /// Sets an input's boost (0 to MaxBoostDb, to the step) and keeps its level.
    void setBoost(const QString &device, double db);

signals:
    void stateChanged();
    /// A level or boost changed, or the devices did.
    void levelsChanged();

private:
    struct Device
    {
        uint32_t volume = 0; // the server's highest channel volume
        uint8_t channels = 0;
    };
    struct Shared;

    QString resolve(Direction direction, const QString &device) const;
    void apply(Direction direction, const QString &name, double level, double boost);

    std::unique_ptr<Shared> m_shared;
    // The boost each input was given here: the server keeps only the product.
    QHash<QString, double> m_boosts;
};

} // namespace soundserver
