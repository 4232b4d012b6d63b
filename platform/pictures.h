#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace vavavad {

// The pictures and glyphs, and the painting of the picture control (TImage, controls.h):
// drawn from the vector pictures at run time where the program is built with the SVG
// renderer (pictures_svg.cpp), made of the pixels drawn at build time where it is not
// (pictures_pixels.cpp).

// An icon drawn from a vector picture (a resource or file path) at whatever size and pixel
// density it is asked for, as Qt's own SVG icons are. Where the program is built without
// the SVG renderer, the icon is made of the pixels drawn for it at build time
// ("name@SIZE.pixels" beside the picture resource), one image for each size.
QIcon SvgIcon(const QString& file);

// The pixels drawn at build time for the picture resource `picture` (":/pictures/chart.svg")
// at the display scale `scale`: those of that very scale where they were drawn, else those
// of the nearest scale above it (the largest where `scale` is above all of them), for the
// caller to bring down. A null image where the resources hold none. Only the build without
// the SVG renderer has it.
QImage ScaledPictureRaster(const QString& picture, qreal scale);

} // namespace vavavad
