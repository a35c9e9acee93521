#pragma once

#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QImage>

namespace Models {

/// Makes the picture a contact form chose into the square avatar the address book stores:
/// the file is read at a bounded size, cropped to the square the user framed, scaled to at
/// most `kSide` pixels and written as PNG under a fresh name into the avatar folder. The
/// work runs off the GUI thread; the answer is `prepared` or `failed`, one per request.
class AvatarPicture : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static constexpr int kSide = 256;
    static constexpr qint64 kMaxFileBytes = 30 * 1024 * 1024;
    // Pixels of the source, so a small file that unpacks into a huge image is refused.
    static constexpr qint64 kMaxSourcePixels = 100'000'000;
    // The source is decoded no larger than this before it is cropped.
    static constexpr int kDecodeSide = 2048;

    explicit AvatarPicture(QObject *parent = nullptr);

    /// Where made pictures go; by default "avatars" in the application's data folder.
    void setFolder(const QString &folder) { m_folder = folder; }
    bool busy() const { return m_pending > 0; }

    /// Crops the picture at `source` (a file URL): the square of the shorter side divided by
    /// `zoom` (at least 1) centred at (`centerX`, `centerY`), fractions of the picture's
    /// width and height, kept inside the picture.
    Q_INVOKABLE void prepare(
        const QUrl &source, qreal zoom = 1.0, qreal centerX = 0.5, qreal centerY = 0.5);

    struct Result
    {
        QString path;
        QString error;
    };
    /// The work itself, on any thread.
    static Result make(
        const QString &file, const QString &folder, qreal zoom, qreal centerX, qreal centerY);
    /// The square of `size` that `zoom` and the centre frame, inside the picture.
    static QRect cropRect(const QSize &size, qreal zoom, qreal centerX, qreal centerY);

signals:
    void prepared(const QUrl &path);
    void failed(const QString &message);
    void busyChanged();

private:
    QString m_folder;
    int m_pending = 0;
};

} // namespace Models
