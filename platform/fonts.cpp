#include "fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace vavavad {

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

// Whether the toolkit draws the face, kept only as bitmaps, at `pixels`. Under Wine 10,
// Qt 6.8 has MS Sans Serif bold of 13 pixels and none of 11: it would draw the 13 pixels'
// glyphs, too large for the labels laid out in that face.
bool DrawnAt(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return QFontInfo(font).pixelSize() == pixels;
}

// The installed name to ask for instead of `face` at `pixels`, decided once per face and
// size.
QString InstalledFaceFor(const QString& face, int pixels, bool bold) {
    struct Decision {
        QString asked;
        int pixels;
        bool bold;
        QString chosen;
    };
    static QList<Decision> decided;
    for (const Decision& d : std::as_const(decided)) {
        if (d.asked == face && d.pixels == pixels && d.bold == bold) {
            return d.chosen;
        }
    }
    const QStringList& installed = InstalledFamilies();
    // A face kept only as bitmaps of a few sizes (MS Sans Serif on Windows) is the layout's
    // own look on a screen of density 1 where it has the size asked for; on a scaled
    // screen its glyphs would be drawn at a size they were not made for, thin, broken or
    // not bold, so a face that scales takes its place there: first Microsoft Sans Serif,
    // Windows' outline redrawing of it.
    const bool scaled = qGuiApp != nullptr && qGuiApp->devicePixelRatio() != 1;
    QString chosen = face; // none installed: the toolkit's own fallback decides
    for (const QString& candidate :
         {face, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
          QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")}) {
        const auto found =
            std::find_if(installed.cbegin(), installed.cend(), [&](const QString& name) {
                return name.compare(candidate, Qt::CaseInsensitive) == 0;
            });
        if (found == installed.cend()) {
            continue;
        }
        const bool scalable = QFontDatabase::isSmoothlyScalable(*found);
        if (scalable || (!scaled && DrawnAt(*found, pixels, bold))) {
            chosen = *found;
            break;
        }
    }
    decided.append({face, pixels, bold, chosen});
    return chosen;
}

} // namespace

QFont MakeFont(const char* family, int height, bool bold, bool italic) {
    QFont font;
    const int pixels = height < 0 ? -height : height;
    font.setFamilies({InstalledFaceFor(QString::fromLatin1(family), pixels, bold)});
    font.setPixelSize(pixels);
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

} // namespace vavavad
