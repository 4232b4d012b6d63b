// Turns the texts of an SVG picture into outlines, at build time:
//
//     outline-text IN.svg OUT.svg
//
// The pictures are drawn with their words in them. Left as <text>, every start would find,
// load and lay out the faces they name at a hundred pixels (the way Qt's SVG renderer draws
// scalable text) and turn each glyph into a path: most of the work of the window's first
// frame, and pictures that change with the fonts of the machine. Here each distinct glyph
// becomes one path, defined once in <defs>, and each text a group that places the glyphs
// where Qt's own text layout puts them (kerning included), scaled from the hundred-pixel
// face to the text's size. A text painted with a gradient or pattern becomes a single path
// instead, so that the paint spans the whole word as it did. Everything else is copied.
//
// The faces named must be installed on the build machine (fonts-liberation on Debian).
// Without them the picture is copied as it is, with a warning: its texts are then drawn at
// run time in whatever face the user's machine offers, rather than outlined in another.
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <QTransform>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>
#include <stdexcept>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A face the picture names is not installed on the build machine.
struct MissingFace : Failure {
    using Failure::Failure;
};

// The text properties a group passes on to the texts inside it.
struct TextStyle {
    QString family = QStringLiteral("sans-serif");
    double size = 16.0;
    bool bold = false;
    bool italic = false;
    QString anchor = QStringLiteral("start");
};

bool isTextProperty(QStringView name) {
    return name == u"font-family" || name == u"font-size" || name == u"font-weight" ||
           name == u"font-style" || name == u"text-anchor";
}

double toNumber(QStringView text, const char* what) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) {
        throw Failure(std::string("not a number for ") + what + ": " +
                      text.toString().toStdString());
    }
    return value;
}

TextStyle applied(TextStyle style, const QXmlStreamAttributes& attributes) {
    for (const QXmlStreamAttribute& a : attributes) {
        const QStringView name = a.qualifiedName();
        const QString value = a.value().toString().trimmed();
        if (name == u"font-family") {
            style.family = value;
        } else if (name == u"font-size") {
            style.size = toNumber(value, "font-size");
        } else if (name == u"font-weight") {
            style.bold = value == u"bold" || value.toInt() >= 600;
        } else if (name == u"font-style") {
            style.italic = value == u"italic" || value == u"oblique";
        } else if (name == u"text-anchor") {
            style.anchor = value;
        }
    }
    return style;
}

// Without trailing zeros: the texts are placed to a hundredth of a pixel.
QString number(double value, int decimals) {
    QString s = QString::number(value, 'f', decimals);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) {
        s.chop(1);
    }
    return s == u"-0" ? QStringLiteral("0") : s;
}

// Outlines are written in tenths of a pixel of the hundred-pixel face, as whole numbers:
// a hundredth of a pixel in a 10-pixel text.
constexpr double kUnitsPerPixel = 10.0;

QString units(double value) {
    return QString::number(qRound64(value * kUnitsPerPixel));
}

// A glyph's outline as path data, short for the renderer to read: whole numbers, each point
// relative to the one before (after rounding, so that no error adds up), and quadratic
// curves. TrueType outlines are made of those, which Qt hands over raised to cubic ones; the
// control point comes back exactly.
QString pathData(const QPainterPath& path) {
    QString d;
    auto add = [&d](qint64 value) {
        if (!d.isEmpty() && d.back().isDigit() && value >= 0) {
            d += u' ';
        }
        d += QString::number(value);
    };
    auto round = [](QPointF p) {
        return QPoint(int(qRound64(p.x() * kUnitsPerPixel)), int(qRound64(p.y() * kUnitsPerPixel)));
    };
    QPoint at;         // the current point, rounded
    QPoint start;      // where the open subpath began: the current point again after a z
    bool open = false; // a subpath with segments is open (a bare move is not closed)
    QPointF current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (open) {
                d += u'z';
                at = start;
            }
            const QPoint to = round(e);
            d += u'm';
            add(to.x() - at.x());
            add(to.y() - at.y());
            at = start = to;
            open = false;
            current = e;
        } else if (e.isLineTo()) {
            const QPoint to = round(e);
            d += u'l';
            add(to.x() - at.x());
            add(to.y() - at.y());
            at = to;
            open = true;
            current = e;
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF c1 = path.elementAt(i);
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF end = path.elementAt(i + 2);
            const QPointF q1 = (3 * c1 - current) / 2;
            const QPointF q2 = (3 * c2 - end) / 2;
            const QPoint to = round(end);
            if (qAbs(q1.x() - q2.x()) < 0.01 && qAbs(q1.y() - q2.y()) < 0.01) {
                const QPoint q = round(q1);
                d += u'q';
                add(q.x() - at.x());
                add(q.y() - at.y());
            } else {
                const QPoint a = round(c1);
                const QPoint b = round(c2);
                d += u'c';
                add(a.x() - at.x());
                add(a.y() - at.y());
                add(b.x() - at.x());
                add(b.y() - at.y());
            }
            add(to.x() - at.x());
            add(to.y() - at.y());
            at = to;
            open = true;
            current = end;
            i += 2;
        }
    }
    if (open) {
        d += u'z';
    }
    return d;
}

// The same in the picture's own units, absolute, to a hundredth: for a text whose paint is
// given in those units (a gradient with userSpaceOnUse), which a transform would distort.
QString absolutePathData(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0) {
                d += u'Z';
            }
            d += u'M' + number(e.x, 2) + u' ' + number(e.y, 2);
        } else if (e.isLineTo()) {
            d += u'L' + number(e.x, 2) + u' ' + number(e.y, 2);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            d += u'C' + number(e.x, 2) + u' ' + number(e.y, 2) + u' ' + number(c2.x, 2) + u' ' +
                 number(c2.y, 2) + u' ' + number(end.x, 2) + u' ' + number(end.y, 2);
            i += 2;
        }
    }
    return path.elementCount() > 0 ? d + u'Z' : d;
}

QString escaped(const QString& value) {
    QString s = value;
    s.replace(u'&', QLatin1String("&amp;"));
    s.replace(u'<', QLatin1String("&lt;"));
    s.replace(u'>', QLatin1String("&gt;"));
    s.replace(u'"', QLatin1String("&quot;"));
    return s;
}

class Outliner {
public:
    QString convert(const QByteArray& svg) {
        QXmlStreamReader reader(svg);
        QXmlStreamWriter writer(&m_body);
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(2);
        QList<TextStyle> styles{TextStyle()};
        QString rootTag;
        int depth = 0;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                const QXmlStreamAttributes attributes = reader.attributes();
                if (depth++ == 0) {
                    rootTag = startTag(reader.qualifiedName().toString(), attributes,
                                       reader.namespaceDeclarations());
                    continue;
                }
                if (reader.qualifiedName() == u"text") {
                    const TextStyle style = applied(styles.last(), attributes);
                    const QString content =
                        reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                    --depth;
                    writeText(writer, style, attributes, content);
                    continue;
                }
                styles.append(applied(styles.last(), attributes));
                writer.writeStartElement(reader.qualifiedName().toString());
                for (const QXmlStreamAttribute& a : attributes) {
                    if (!isTextProperty(a.qualifiedName())) {
                        writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
                    }
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (--depth == 0) {
                    continue;
                }
                styles.removeLast();
                writer.writeEndElement();
            } else if (token == QXmlStreamReader::Comment) {
                writer.writeComment(reader.text().toString());
            } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace()) {
                writer.writeCharacters(reader.text().toString());
            }
        }
        if (reader.hasError()) {
            throw Failure("the picture is not well-formed XML: " +
                          reader.errorString().toStdString());
        }

        QString out = rootTag + u'\n';
        if (!m_glyphs.isEmpty()) {
            out += QLatin1String("  <defs>\n");
            for (const QString& glyph : m_glyphs) {
                out += QLatin1String("    ") + glyph + u'\n';
            }
            out += QLatin1String("  </defs>");
        }
        out += m_body + QLatin1String("\n</svg>\n");
        return out;
    }

private:
    static QString startTag(const QString& name, const QXmlStreamAttributes& attributes,
                            const QXmlStreamNamespaceDeclarations& namespaces) {
        QString tag = u'<' + name;
        bool xlink = false;
        for (const QXmlStreamNamespaceDeclaration& ns : namespaces) {
            const QString prefix = ns.prefix().toString();
            xlink = xlink || prefix == u"xlink";
            tag +=
                (prefix.isEmpty() ? QStringLiteral(" xmlns") : QStringLiteral(" xmlns:") + prefix) +
                QLatin1String("=\"") + escaped(ns.namespaceUri().toString()) + u'"';
        }
        if (!xlink) {
            tag += QLatin1String(" xmlns:xlink=\"http://www.w3.org/1999/xlink\"");
        }
        for (const QXmlStreamAttribute& a : attributes) {
            tag += u' ' + a.qualifiedName().toString() + QLatin1String("=\"") +
                   escaped(a.value().toString()) + u'"';
        }
        return tag + u'>';
    }

    static QFont faceFor(const TextStyle& style) {
        QFont font(style.family);
        font.setPixelSize(100);
        font.setBold(style.bold);
        font.setItalic(style.italic);
        const QFontInfo found(font);
        if (found.family().compare(style.family, Qt::CaseInsensitive) != 0) {
            throw MissingFace("the face \"" + style.family.toStdString() +
                              "\" that the picture names is not installed (found \"" +
                              found.family().toStdString() + "\")");
        }
        return font;
    }

    QString glyphId(const QRawFont& face, quint32 index) {
        const QString key =
            face.familyName() + u'/' + face.styleName() + u'/' + QString::number(index);
        auto it = m_glyphIds.constFind(key);
        if (it != m_glyphIds.constEnd()) {
            return *it;
        }
        const QString id = u'g' + QString::number(m_glyphIds.size() + 1);
        m_glyphIds.insert(key, id);
        m_glyphs.append(QLatin1String("<path id=\"") + id + QLatin1String("\" d=\"") +
                        pathData(face.pathForGlyph(index)) + QLatin1String("\"/>"));
        return id;
    }

    void writeText(QXmlStreamWriter& writer, const TextStyle& style,
                   const QXmlStreamAttributes& attributes, const QString& content) {
        const double x = toNumber(attributes.value(QLatin1String("x")), "x");
        const double y = toNumber(attributes.value(QLatin1String("y")), "y");
        const double scale = style.size / 100.0;

        QTextLayout layout(content, faceFor(style));
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const double width = line.naturalTextWidth() * scale;
        double left = x;
        if (style.anchor == u"middle") {
            left -= width / 2;
        } else if (style.anchor == u"end") {
            left -= width;
        }
        const double baseline = line.ascent();

        // Paint and stroke as the text had them. A text painted with a gradient or pattern
        // becomes one path in the picture's own units, so that the paint spans the word as
        // it did; the others are groups of glyphs scaled from the hundred-pixel face, whose
        // stroke width (given in the text's units) the scaling would otherwise shrink.
        bool spanningPaint = false;
        for (const QXmlStreamAttribute& a : attributes) {
            spanningPaint = spanningPaint || a.value().contains(QLatin1String("url("));
        }
        QList<QPair<QString, QString>> paint;
        for (const QXmlStreamAttribute& a : attributes) {
            const QString name = a.qualifiedName().toString();
            if (name == u"x" || name == u"y" || isTextProperty(name)) {
                continue;
            }
            QString value = a.value().toString();
            if (name == u"stroke-width" && !spanningPaint) {
                value = number(toNumber(value, "stroke-width") / scale * kUnitsPerPixel, 2);
            }
            paint.append({name, value});
        }

        if (spanningPaint) {
            QPainterPath outline;
            for (const QGlyphRun& run : layout.glyphRuns()) {
                const QRawFont face = run.rawFont();
                const QList<quint32> indexes = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype i = 0; i < indexes.size(); ++i) {
                    outline.addPath(face.pathForGlyph(indexes[i])
                                        .translated(positions[i].x(), positions[i].y() - baseline));
                }
            }
            QTransform place;
            place.translate(left, y);
            place.scale(scale, scale);
            writer.writeStartElement(QStringLiteral("path"));
            for (const auto& [name, value] : paint) {
                writer.writeAttribute(name, value);
            }
            writer.writeAttribute(QStringLiteral("d"), absolutePathData(place.map(outline)));
            writer.writeEndElement();
            return;
        }

        const QString transform = QLatin1String("translate(") + number(left, 2) + u' ' +
                                  number(y, 2) + QLatin1String(") scale(") +
                                  QString::number(scale / kUnitsPerPixel, 'g', 6) + u')';
        writer.writeStartElement(QStringLiteral("g"));
        writer.writeAttribute(QStringLiteral("transform"), transform);
        for (const auto& [name, value] : paint) {
            writer.writeAttribute(name, value);
        }
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QRawFont face = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < indexes.size(); ++i) {
                if (face.pathForGlyph(indexes[i]).isEmpty()) {
                    continue; // a space
                }
                writer.writeEmptyElement(QStringLiteral("use"));
                writer.writeAttribute(QStringLiteral("xlink:href"),
                                      u'#' + glyphId(face, indexes[i]));
                writer.writeAttribute(QStringLiteral("x"), units(positions[i].x()));
                writer.writeAttribute(QStringLiteral("y"), units(positions[i].y() - baseline));
            }
        }
        writer.writeEndElement();
    }

    QString m_body;
    QList<QString> m_glyphs;
    QHash<QString, QString> m_glyphIds;
};

} // namespace

int main(int argc, char** argv) {
    // Fonts only: no display is needed, and none is used where there is one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: outline-text IN.svg OUT.svg\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "outline-text: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray source = in.readAll();
    try {
        QByteArray result;
        try {
            result = Outliner().convert(source).toUtf8();
        } catch (const MissingFace& missing) {
            std::fprintf(stderr, "outline-text: warning: %s: %s; its texts are left as texts\n",
                         argv[1], missing.what());
            result = source;
        }
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(result) != result.size() || !out.flush()) {
            std::fprintf(stderr, "outline-text: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "outline-text: %s: %s\n", argv[1], failure.what());
        return 1;
    }
    return 0;
}
