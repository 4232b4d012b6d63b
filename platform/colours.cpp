#include "colours.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#ifndef VAVAVAD_PIXELS_ONLY
#include <QSvgRenderer>
#else
#include "raster.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#endif

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#ifdef VAVAVAD_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <future>
#include <system_error>
#endif

namespace vavavad {

namespace {

// The system colours the layout names, where the desktop's scheme keeps them, and their
// values on the classic desktop the window was drawn for.
struct SystemColour {
    std::uint32_t index;
    QPalette::ColorRole role;
    QColor classic;
};
const SystemColour kSystemColours[] = {
    {5, QPalette::Base, QColor(255, 255, 255)},         // window background
    {8, QPalette::Text, QColor(0, 0, 0)},               // window text
    {15, QPalette::Button, QColor(240, 240, 240)},      // button face
    {23, QPalette::ToolTipText, QColor(0, 0, 0)},       // tooltip text
    {24, QPalette::ToolTipBase, QColor(255, 255, 225)}, // tooltip background
};

bool isSystemColour(std::uint32_t color) {
    return (color & 0xFF000000u) == 0xFF000000u;
}

const SystemColour* findSystemColour(std::uint32_t color) {
    for (const SystemColour& system : kSystemColours) {
        if (system.index == (color & 0xFFu)) {
            return &system;
        }
    }
    return nullptr;
}

constexpr double kTextContrast = 4.5;
constexpr double kLightSurface = 0.6;

} // namespace

QColor ToQColor(std::uint32_t color) {
    if (isSystemColour(color)) {
        const SystemColour* system = findSystemColour(color);
        const QPalette::ColorRole role = system != nullptr ? system->role : QPalette::Window;
#ifdef Q_OS_WIN
        // Windows keeps the tooltip colours apart from the window's: the toolkit gives them
        // to its tooltips' palette, and the application's holds only its own defaults.
        if (role == QPalette::ToolTipBase || role == QPalette::ToolTipText) {
            return QToolTip::palette().color(role);
        }
#endif
        return QGuiApplication::palette().color(role);
    }
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

double RelativeLuminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = RelativeLuminance(a), second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor TextColourOn(std::uint32_t text, const QColor& background) {
    const QColor scheme = ToQColor(text);
    const SystemColour* system = isSystemColour(text) ? findSystemColour(text) : nullptr;
    if (system == nullptr || ContrastRatio(scheme, background) >= kTextContrast) {
        return scheme;
    }
    return system->classic;
}

QColor FillColour(std::uint32_t fill) {
    const QColor scheme = ToQColor(fill);
    const SystemColour* system = isSystemColour(fill) ? findSystemColour(fill) : nullptr;
    if (system == nullptr || RelativeLuminance(scheme) >= kLightSurface) {
        return scheme;
    }
    return system->classic;
}

namespace {

#ifdef VAVAVAD_FONTCONFIG
// fontconfig loads its configuration once per process, on the first call that needs it,
// and publishes it atomically: the toolkit's own first call then finds it loaded. It costs
// as much as everything else the program does before its window appears, and the toolkit
// needs it only when the first font is made, well after its own start.
std::future<void>& fontConfigurationRead() {
    static std::future<void> reading;
    return reading;
}
#endif

// The configuration read ahead, waited for: two loads at once would each do the whole work.
void waitForFontConfiguration() {
#ifdef VAVAVAD_FONTCONFIG
    if (const std::future<void>& reading = fontConfigurationRead(); reading.valid()) {
        reading.wait();
    }
#endif
}

} // namespace

void StartReadingFontConfiguration() {
#ifdef VAVAVAD_FONTCONFIG
    std::future<void>& reading = fontConfigurationRead();
    if (!reading.valid()) {
        try {
            reading = std::async(std::launch::async, [] { FcInit(); });
        } catch (const std::system_error&) {
            // No thread to be had: the toolkit reads it itself, when it needs it.
        }
    }
#endif
}

namespace {

// The layout was drawn with Windows faces (Tahoma, MS Sans Serif, Arial). Where one is
// installed it is used; where it is missing, Liberation Sans takes its place: it shares
// Arial's metrics and is close to Tahoma's and MS Sans Serif's widths, so the texts keep
// their lengths; Arimo (the same design) and DejaVu Sans come next.
//
// The font asks for the one face decided here, by name, from the toolkit's own list of
// installed families: a face that is in that list is found at once. Naming the missing
// Windows face and listing the stand-ins as fallback families would pick the same face,
// but only after fontconfig had sorted every installed font for the missing name, and
// again for the face picked, once per slant: a sixth of the work before the window
// appeared.
const QStringList& InstalledFamilies() {
    static const QStringList installed = [] {
        waitForFontConfiguration();
        QStringList names = QFontDatabase::families();
        for (QString& name : names) {
            // A face offered by several foundries is listed as "Name [Foundry]".
            const qsizetype bracket = name.indexOf(QLatin1String(" ["));
            if (bracket > 0) {
                name.truncate(bracket);
            }
        }
        return names;
    }();
    return installed;
}

// The installed name to ask for instead of `face`, decided once per face.
QString InstalledFaceFor(const QString& face) {
    static QList<std::pair<QString, QString>> decided;
    for (const auto& [asked, chosen] : std::as_const(decided)) {
        if (asked == face) {
            return chosen;
        }
    }
    const QStringList& installed = InstalledFamilies();
    // A face kept only as bitmaps of a few sizes (MS Sans Serif on Windows) is the layout's
    // own look on a screen of density 1; on a scaled screen its glyphs would be drawn at a
    // size they were not made for, thin, broken or not bold, so a face that scales takes
    // its place there: first Microsoft Sans Serif, Windows' outline redrawing of it.
    const bool scaled = qGuiApp != nullptr && qGuiApp->devicePixelRatio() != 1;
    QString chosen = face; // none installed: the toolkit's own fallback decides
    for (const QString& candidate :
         {face, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
          QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")}) {
        const auto found =
            std::find_if(installed.cbegin(), installed.cend(), [&](const QString& name) {
                return name.compare(candidate, Qt::CaseInsensitive) == 0;
            });
        if (found != installed.cend() && (!scaled || QFontDatabase::isSmoothlyScalable(*found))) {
            chosen = *found;
            break;
        }
    }
    decided.append({face, chosen});
    return chosen;
}

} // namespace

QFont MakeFont(const char* family, int height, bool bold, bool italic) {
    QFont font;
    font.setFamilies({InstalledFaceFor(QString::fromLatin1(family))});
    font.setPixelSize(height < 0 ? -height : height);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleHint(QFont::SansSerif);
    // Whole-pixel glyphs, as the layout was designed with: each glyph is drawn once per
    // face. With the light hinting of most Linux desktops the toolkit places glyphs at
    // quarter pixels and rasterises a glyph once for each offset it meets: 277 glyphs for
    // the first frame instead of 122, and 19 million instructions between the window's map
    // and its first frame instead of 13.6. Not on Windows, where the preference also picks
    // the font engine: it would keep GDI's on a scaled screen too, where the toolkit takes
    // DirectWrite's, which scales the faces cleanly.
#ifndef Q_OS_WIN
    font.setHintingPreference(QFont::PreferFullHinting);
#endif
    return font;
}

#ifdef VAVAVAD_PIXELS_ONLY

namespace {

// The scales drawn at build time besides 1, in hundredths.
constexpr int kDrawnScales[] = {VAVAVAD_SCALE_PERCENTS};

// ":/pictures/chart.svg" gives ":/pictures/chart".
QString stemOf(const QString& picture) {
    return picture.endsWith(QLatin1String(".svg")) ? picture.chopped(4) : picture;
}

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
    return RasterResource(stemOf(picture) + u'@' + QString::number(chosen) +
                          QLatin1String("x.pixels"));
}

QIcon SvgIcon(const QString& file) {
    // Every size drawn for the picture: the icon hands out the one that fits the size and
    // density asked for, brought down from the next larger where none fits exactly.
    QIcon icon;
    const QFileInfo picture(stemOf(file));
    const QRegularExpression drawn(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(picture.fileName()) + QLatin1String("@[0-9]+\\.pixels")));
    const QStringList names = QDir(picture.path()).entryList(QDir::Files, QDir::Name);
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

#else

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
        const QSize actual = actualSize(size, mode, state);
        if (actual.isEmpty()) {
            return {};
        }
        QImage image(actual, QImage::Format_ARGB32_Premultiplied);
        image.fill(0x00000000);
        QPainter painter(&image);
        m_picture->renderer().render(&painter);
        painter.end();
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

#endif

} // namespace vavavad
