// Renders the program's SVG icon to PNG files of the given pixel sizes, for
// desktops and menus that show only bitmaps:
//   kivo_render_icon <icon.svg> <output folder> <size>...
// writes <output folder>/<size>x<size>/kivopro.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool renderAt(QSvgRenderer &svg, int size, const QString &folder)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    const QString sizeFolder = QStringLiteral("%1/%2x%2").arg(folder).arg(size);
    return QDir().mkpath(sizeFolder) && image.save(sizeFolder + QStringLiteral("/kivopro.png"), "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: kivo_render_icon <icon.svg> <output folder> <size>...\n");
        return 2;
    }
    QSvgRenderer svg(arguments.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "kivo_render_icon: cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    for (const QString &size : arguments.mid(3)) {
        if (!renderAt(svg, size.toInt(), arguments.at(2))) {
            std::fprintf(stderr, "kivo_render_icon: cannot write the %s pixel icon\n", qPrintable(size));
            return 1;
        }
    }
    return 0;
}
