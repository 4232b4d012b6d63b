#include "pictures.h"

#include "controls.h"
#include "raster.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTransform>

#include <cmath>
#include <memory>
#include <utility>

namespace vavavad {

namespace {

// Draws an icon the way Qt's own SVG icon engine does: the same image format and scaling,
// the same styled variants for the disabled, active and selected looks, and the pixmaps kept
// in the shared pixmap cache. What it leaves out is the cost at start-up: Qt's engine is a
// plugin, found by scanning the plugin folder and loaded at the first icon, and it reads and
// parses the file once to check it and again for every size asked: the window icon is drawn
// at four sizes before the window can appear. Here the file is parsed once, the first time
// the icon is drawn.
class SvgIconEngine final : public QIconEngine {
public:
    explicit SvgIconEngine(QString file) : m_picture(std::make_shared<Picture>()) {
        m_picture->file = std::move(file);
    }

    QIconEngine* clone() const override { return new SvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("svg"); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSvgRenderer& renderer = m_picture->renderer();
        if (!renderer.isValid()) {
            return {};
        }
        QSize actual = renderer.defaultSize();
        if (!actual.isNull()) {
            actual.scale(size, Qt::KeepAspectRatio);
        }
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QString cacheKey = QStringLiteral("vavavad_svg_icon_%1_%2x%3_%4_%5")
                                     .arg(reinterpret_cast<quintptr>(m_picture.get()), 0, 16)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(static_cast<int>(mode))
                                     .arg(static_cast<int>(state));
        QPixmap pixmap;
        if (QPixmapCache::find(cacheKey, &pixmap)) {
            return pixmap;
        }
        // Drawn at build time at this very size by the same renderer (the glyphs at density
        // 1, the window icon at the sizes the X desktop is given): copied, with no outline
        // to read, so that Qt Svg's code is not even touched at the start.
        QImage image =
            RasterResource(RasterNameOf(m_picture->file, QString::number(size.width())), size);
        if (image.isNull()) {
            const QSize actual = actualSize(size, mode, state);
            if (actual.isEmpty()) {
                return {};
            }
            image = QImage(actual, QImage::Format_ARGB32_Premultiplied);
            image.fill(0x00000000);
            QPainter painter(&image);
            m_picture->renderer().render(&painter);
        }
        pixmap = QPixmap::fromImage(image);
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            const QPixmap styled =
                QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
            if (!styled.isNull()) {
                pixmap = styled;
            }
        }
        QPixmapCache::insert(cacheKey, pixmap);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        QSize pixels = rect.size();
        if (painter->device() != nullptr) {
            pixels *= painter->device()->devicePixelRatio();
        }
        painter->drawPixmap(rect, pixmap(pixels, mode, state));
    }

private:
    // Shared by the copies Qt makes of the engine, so that they parse the file only once.
    struct Picture {
        QString file;
        std::unique_ptr<QSvgRenderer> parsed;

        QSvgRenderer& renderer() {
            if (!parsed) {
                parsed = std::make_unique<QSvgRenderer>(file);
            }
            return *parsed;
        }
    };

    std::shared_ptr<Picture> m_picture;
};

} // namespace

QIcon SvgIcon(const QString& file) {
    return QIcon(new SvgIconEngine(file));
}

// At a fractional scale (1.25, 1.5, 1.75) the edges of a picture's shapes fall inside device
// pixels, and where two shapes meet, or an outline and its fill start at the same edge,
// the antialiasing blends the edge pixels twice: a line of the colour underneath shows
// through. Drawn at the next whole scale every edge lies between pixels; brought down to
// the device's pixels by averaging, the shapes meet without a seam.
static QPixmap renderAtFractionalScale(const QString& picture, QSize size, qreal ratio) {
    const int whole = int(std::ceil(ratio));
    QImage fine(size * whole, QImage::Format_ARGB32_Premultiplied);
    fine.fill(Qt::transparent);
    QPainter painter(&fine);
    QSvgRenderer(picture).render(&painter, QRectF(QPointF(0, 0), QSizeF(fine.size())));
    painter.end();
    QImage device = fine.scaled((QSizeF(size) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
    device.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(device));
}

void TImage::paintEvent(QPaintEvent*) {
    if (m_picture.isEmpty()) {
        return;
    }
    QPainter painter(this);
    // The scale comes from where the paint goes (a screen, or a picture of the window).
    const QTransform toDevice = painter.deviceTransform();
    if (const qreal scale = toDevice.m11(); toDevice.type() <= QTransform::TxScale &&
                                            toDevice.m22() == scale && scale != std::floor(scale)) {
        if (m_cache.devicePixelRatio() != scale ||
            m_cache.size() != (QSizeF(size()) * scale).toSize()) {
            m_cache = renderAtFractionalScale(m_picture, size(), scale);
            m_paintedAt = QSize();
        }
        painter.drawPixmap(QPointF(0, 0), m_cache);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1 && toDevice.type() <= QTransform::TxTranslate) {
        // The common screen: the pixels drawn at build time, by the same renderer at this
        // very size, copied as they are. No SVG to read and no paths to fill.
        if (const QImage raster = PictureRaster(m_picture, size()); !raster.isNull()) {
            painter.drawImage(0, 0, raster);
            return;
        }
    }
    const QSize pixels = size() * ratio;
    if (!m_cache.isNull() && m_cache.size() == pixels) {
        painter.drawPixmap(0, 0, m_cache);
        return;
    }
    QSvgRenderer renderer(m_picture);
    if (m_paintedAt != pixels) {
        // Qt keeps the window's pixels and serves focus changes, typing, message boxes and
        // moves from them: in a normal run each picture is painted once. A copy made on
        // that first paint would only double the pixels (0.7 MiB of the start-up peak), so
        // the picture goes straight to the window, vector-drawn at the device's density.
        m_paintedAt = pixels;
        m_cache = QPixmap(); // a copy at another density would not be used again
        renderer.render(&painter, QRectF(rect()));
        return;
    }
    // Painted again at the same density: from now on the picture is rendered once and
    // only copied on each paint.
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    p.end();
    pixmap.setDevicePixelRatio(ratio);
    m_cache = pixmap;
    painter.drawPixmap(0, 0, m_cache);
}

} // namespace vavavad
