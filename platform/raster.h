#pragma once

// The pixels of a picture drawn at build time for screens of density 1, as they are stored
// in the resources: a 12-byte header (a tag naming the format, then the width and the
// height as 32-bit numbers in the machine's order) followed by the rows as a QImage holds
// them, padded with zeros to a multiple of 16 bytes. A picture with no transparent or
// translucent pixel is kept as 24-bit RGB (tag "RGB "), a quarter smaller than the
// premultiplied ARGB32 of the others (tag "ARGB"): the pages read count in the program's
// memory, and the raster engine widens the rows as it copies them. The resource compiler
// puts a 4-byte length before each file's data: with the header and the padding, the rows
// of every file of a resource holding only such files start on a 16-byte boundary, and the
// program draws them in place, with no copy.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace vavavad {

inline constexpr char kOpaqueTag[4] = {'R', 'G', 'B', ' '};
inline constexpr char kAlphaTag[4] = {'A', 'R', 'G', 'B'};
inline constexpr qsizetype kRasterHeader = 12;

// The file for `pixels`.
QByteArray EncodeRaster(const QImage& pixels);

// The name of the pixels kept beside a picture resource: ":/pictures/chart.svg" has
// ":/pictures/chart.pixels", and with a variant, a size or a scale drawn for,
// ":/pictures/chart@1.5x.pixels".
QString RasterNameOf(const QString& picture, const QString& variant = QString());

// The pixels stored in the resource `name`, over the resource's own memory; a null image
// where there are none, or where `size` is given and they have another.
QImage RasterResource(const QString& name, QSize size = QSize());

// The pixels of the picture resource `picture` at `size` device pixels, over the resource's
// own memory; a null image where the resources hold none at that size.
QImage PictureRaster(const QString& picture, QSize size);

} // namespace vavavad
