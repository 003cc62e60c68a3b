#pragma once

#include <QIconEngine>
#include <QString>
#include <memory>

class QSvgRenderer;

namespace kivo {

// Draws one of the program's own SVG pictures at whatever size is asked for.
// The file is read when the first picture is asked for, once, and every
// size and mode drawn is kept in the pixmap cache. Disabled and selected
// looks come from the style, as for any other icon.
class OwnPictureEngine : public QIconEngine {
public:
    explicit OwnPictureEngine(const QString &path);
    ~OwnPictureEngine() override;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine *clone() const override;

private:
    QSvgRenderer &renderer();
    QPixmap render(const QSize &size, QIcon::Mode mode);

    QString m_path;
    std::shared_ptr<QSvgRenderer> m_renderer;
};

} // namespace kivo
