#include "formfixture.h"

#include <QFile>
#include <QRect>
#include <QStringList>
#include <QTextStream>

namespace vavavad::test {
namespace {

// The tests that drive the real executable press, type and measure at the points and
// regions of tests/harness/window-geometry.txt, by number: nothing there knows the
// controls. Held here against the real window, a control that moves in ui/Unit1.ui fails
// with its name instead of as a press into nothing on some desktop.
class GeometryTest : public FormTest {
protected:
    struct Entry {
        QString kind;
        QString name;
        QList<int> numbers;
        QString widget;
    };

    // Every entry of the file, as the harness reads it: kind, name, numbers, widget.
    static std::vector<Entry> entries() {
        QFile file(QStringLiteral(":/tests/window-geometry.txt"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        std::vector<Entry> read;
        QTextStream in(&file);
        int number = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            ++number;
            if (line.isEmpty() || line.startsWith(u'#')) {
                continue;
            }
            const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
            const qsizetype counted = fields.value(0) == u"region" ? 4 : 2;
            Entry entry{fields.value(0), fields.value(1), {}, fields.value(2 + counted)};
            bool numeric = fields.size() == 3 + counted;
            for (qsizetype i = 2; numeric && i < 2 + counted; ++i) {
                entry.numbers.append(fields[i].toInt(&numeric));
            }
            const bool known =
                entry.kind == u"size" || entry.kind == u"point" || entry.kind == u"region";
            EXPECT_TRUE(known && numeric) << "line " << number << ": " << line.toStdString();
            if (known && numeric) {
                read.push_back(entry);
            }
        }
        return read;
    }

    // The control an entry names: the window itself as Form1.
    QWidget* named(const Entry& entry) const {
        if (entry.widget == u"Form1") {
            return form.get();
        }
        return form->findChild<QWidget*>(entry.widget);
    }

    // Calls check(entry, control) for each entry of the kind, with the control it names;
    // returns how many there were.
    template <typename Check> int forEach(QStringView kind, Check check) const {
        int count = 0;
        for (const Entry& entry : entries()) {
            if (entry.kind != kind || entry.widget == u"-") {
                continue; // "-": the tests' screen, not the window's
            }
            ++count;
            SCOPED_TRACE(entry.name.toStdString());
            QWidget* widget = named(entry);
            EXPECT_NE(widget, nullptr) << "no control " << entry.widget.toStdString();
            if (widget != nullptr) {
                check(entry, widget);
            }
        }
        return count;
    }
};

TEST_F(GeometryTest, WindowHasItsSize) {
    EXPECT_EQ(forEach(u"size",
                      [](const Entry& entry, QWidget* widget) {
                          EXPECT_EQ(widget->width(), entry.numbers[0]);
                          EXPECT_EQ(widget->height(), entry.numbers[1]);
                      }),
              1);
}

TEST_F(GeometryTest, EveryPointLandsOnTheControlItNames) {
    const int points = forEach(u"point", [this](const Entry& entry, QWidget* widget) {
        // The control that a press there reaches (the window's own background: none).
        const QPoint point(entry.numbers[0], entry.numbers[1]);
        QWidget* reached = form->childAt(point);
        if (reached == nullptr && form->rect().contains(point)) {
            reached = form.get();
        }
        const bool lands = reached == widget || (widget != form.get() && reached != nullptr &&
                                                 widget->isAncestorOf(reached));
        EXPECT_TRUE(lands) << "a press at " << point.x() << "," << point.y() << " reaches "
                           << (reached ? reached->objectName().toStdString() : "nothing")
                           << ", not " << entry.widget.toStdString();
    });
    EXPECT_GE(points, 10);
}

TEST_F(GeometryTest, EveryRegionLiesInOrStartsAtItsControl) {
    const int regions = forEach(u"region", [this](const Entry& entry, QWidget* widget) {
        const QRect region(entry.numbers[0], entry.numbers[1], entry.numbers[2], entry.numbers[3]);
        const QRect control(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
        // A region measured inside a control lies inside it. One measured for a label's
        // text starts at the label's corner: the label's size is its text's, in whatever
        // face the platform has (wider or narrower than as laid out).
        EXPECT_TRUE(control.contains(region) || control.topLeft() == region.topLeft())
            << entry.widget.toStdString() << " lies at " << control.x() << "," << control.y() << " "
            << control.width() << "x" << control.height();
    });
    EXPECT_GE(regions, 1);
}

} // namespace
} // namespace vavavad::test
