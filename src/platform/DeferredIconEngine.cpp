#include "DeferredIconEngine.h"

#include <QPainter>

namespace kivo {

DeferredIconEngine::DeferredIconEngine(std::function<QIcon()> make)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->make = std::move(make);
}

const QIcon &DeferredIconEngine::icon()
{
    if (!m_shared->made) {
        m_shared->made = true;
        m_shared->icon = m_shared->make();
        m_shared->make = nullptr;
    }
    return m_shared->icon;
}

void DeferredIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                               QIcon::State state)
{
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon().actualSize(size, mode, state);
}

// The sizes asked for here are in device pixels already: the real icon is
// asked at a device pixel ratio of 1 so that the ratio is not applied twice.
QPixmap DeferredIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon().pixmap(size, 1.0, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                                         qreal)
{
    return icon().pixmap(size, 1.0, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icon().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName()
{
    return icon().name();
}

// Layouts ask every button's icon whether it is null, painted or not: that
// question alone must not make the icon. What it will be is a picture either
// way (the theme's, taken only when the theme has it, or our own).
bool DeferredIconEngine::isNull()
{
    return m_shared->made && m_shared->icon.isNull();
}

QString DeferredIconEngine::key() const
{
    return QStringLiteral("KivoDeferredIconEngine");
}

QIconEngine *DeferredIconEngine::clone() const
{
    return new DeferredIconEngine(*this);
}

} // namespace kivo
