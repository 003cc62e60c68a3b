/*
 * Renders a square picture from an SVG file for each size and mode asked for. Painting works out
 * the size in device pixels and goes through pixmap(), which looks in the application-wide pixmap
 * cache and calls render() only on a miss; the SVG is parsed at the first such miss. State and the
 * scale argument have no effect on the result.
 */
#include "OwnPictureEngine.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace kivo {

OwnPictureEngine::OwnPictureEngine(const QString &path) : m_path(path) {}

OwnPictureEngine::~OwnPictureEngine() = default;

QSvgRenderer &OwnPictureEngine::renderer()
{
    // A clone made after this point shares the parsed file; one made earlier parses its own.
    if (!m_renderer)
        m_renderer = std::make_shared<QSvgRenderer>(m_path);
    return *m_renderer;
}

// The pictures are square: the largest square that fits.
QSize OwnPictureEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    const int side = qMin(size.width(), size.height());
    return {side, side};
}

void OwnPictureEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The rectangle is in logical units and the pixmap in device pixels: a 16 by 16 area at ratio
    // 2 needs a picture of 32 by 32, which the ratio set below marks as covering 16 by 16.
    QPixmap picture = pixmap(actualSize(rect.size(), mode, state) * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    QRect area({}, actualSize(rect.size(), mode, state));
    // A 40 by 20 rectangle gets a 20 by 20 square in its middle.
    area.moveCenter(rect.center());
    painter->drawPixmap(area, picture);
}

QPixmap OwnPictureEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    const QSize side = actualSize(size, mode, state);
    // Returns before render(), which could not paint on an image without pixels.
    if (side.isEmpty())
        return {};
    // The path is part of the key, so engines for the same file share their pictures.
    const QString cacheKey = QStringLiteral("kivo-picture:%1:%2:%3")
                                 .arg(m_path)
                                 .arg(side.width())
                                 .arg(int(mode));
    QPixmap picture;
    if (!QPixmapCache::find(cacheKey, &picture)) {
        picture = render(side, mode);
        QPixmapCache::insert(cacheKey, picture);
    }
    return picture;
}

// The size asked for is in device pixels already.
QPixmap OwnPictureEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal)
{
    return pixmap(size, mode, state);
}

QPixmap OwnPictureEngine::render(const QSize &size, QIcon::Mode mode)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is converted.
        QPainter painter(&image);
        renderer().render(&painter, QRectF(QPointF(), QSizeF(size)));
    }
    QPixmap picture = QPixmap::fromImage(image);
    // Styles exist only under a QApplication; with another application class each mode gets the
    // normal picture.
    if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QStyleOption option;
        option.palette = QApplication::palette();
        picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    return picture;
}

// The pictures are compiled into the program.
bool OwnPictureEngine::isNull()
{
    // Looks only for the file, so the question does not parse it.
    return !QFile::exists(m_path);
}

QString OwnPictureEngine::key() const
{
    return QStringLiteral("KivoOwnPictureEngine");
}

QIconEngine *OwnPictureEngine::clone() const
{
    // The copy takes the path and shares the renderer, if there is one yet.
    return new OwnPictureEngine(*this);
}

} // namespace kivo
