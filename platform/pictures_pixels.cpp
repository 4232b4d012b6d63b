#include "pictures.h"

#include "controls.h"
#include "raster.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QResource>
#include <QStringList>
#include <QTransform>

#include <iterator>

namespace vavavad {

namespace {

// The scales drawn at build time besides 1, in hundredths.
constexpr int kDrawnScales[] = {VAVAVAD_SCALE_PERCENTS};

// A resource folder's entries as the resource tree names them; QResource keeps that to
// its subclasses.
class ResourceFolder : public QResource {
public:
    using QResource::children;
    using QResource::QResource;
};

} // namespace

QImage ScaledPictureRaster(const QString& picture, qreal scale) {
    if (!picture.startsWith(u':')) {
        return {};
    }
    if (scale <= 1) {
        return RasterResource(RasterNameOf(picture));
    }
    qreal chosen = kDrawnScales[std::size(kDrawnScales) - 1] / 100.0;
    for (const int percent : kDrawnScales) {
        if (percent / 100.0 >= scale) {
            chosen = percent / 100.0;
            break;
        }
    }
    return RasterResource(RasterNameOf(picture, QString::number(chosen) + u'x'));
}

QIcon SvgIcon(const QString& file) {
    // Every size drawn for the picture: the icon hands out the one that fits the size and
    // density asked for, brought down from the next larger where none fits exactly.
    QIcon icon;
    const QFileInfo picture(RasterNameOf(file));
    const QRegularExpression drawn(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(picture.completeBaseName()) +
                                            QLatin1String("@[0-9]+\\.pixels")));
    // The folder's names from the resource tree alone: a QDir listing makes a QFileInfo of
    // every file there, all scales of all pictures, and each reads its file's length from
    // before its data, a page of the program brought in for each.
    QStringList names = ResourceFolder(picture.path()).children();
    names.sort();
    for (const QString& name : names) {
        if (drawn.match(name).hasMatch()) {
            const QImage pixels = RasterResource(picture.path() + u'/' + name);
            if (!pixels.isNull()) {
                icon.addPixmap(QPixmap::fromImage(pixels));
            }
        }
    }
    return icon;
}

// Built without the SVG renderer: the pixels drawn at build time for the scale of where the
// paint goes, copied as they are where they were drawn for that very scale, else brought
// down smoothly from those of the next larger one.
void TImage::paintEvent(QPaintEvent*) {
    if (m_picture.isEmpty()) {
        return;
    }
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = toDevice.type() <= QTransform::TxScale && toDevice.m11() == toDevice.m22()
                            ? toDevice.m11()
                            : devicePixelRatioF();
    const QImage pixels = ScaledPictureRaster(m_picture, scale);
    if (pixels.isNull()) {
        return;
    }
    if (pixels.size() == (QSizeF(size()) * scale).toSize()) {
        // Drawn for this scale: a rectangle of exactly its pixels on the device, so that
        // they are copied one for one.
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels.size()) / scale), pixels);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), pixels);
}

} // namespace vavavad
