#pragma once

#include <QIcon>
#include <QIconEngine>
#include <functional>
#include <memory>

namespace kivo {

// An icon engine that makes its real icon only when the icon is first asked
// for a picture or a size: building a window full of
// buttons then costs no theme look-up, file parse or plug-in load, and each
// picture is drawn when its button is first painted. Copies share the one
// real icon.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    bool isNull() override;
    QString key() const override;
    QIconEngine *clone() const override;

private:
    struct Shared {
        std::function<QIcon()> make;
        QIcon icon;
        bool made = false;
    };
    const QIcon &icon();

    std::shared_ptr<Shared> m_shared;
};

} // namespace kivo
