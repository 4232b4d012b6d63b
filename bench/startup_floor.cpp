// The floor for the start-up benchmark: the least a Qt Widgets program of Vavavad's kind
// pays to put its window on the screen. A frameless window of Vavavad's size showing one
// label, because any window that shows text pays for the fonts. No pictures, no
// translations, no icon: what Vavavad spends beyond this is its own. It never ends on
// its own; bench/startup kills it once its window is mapped and painted.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(835, 670);
    QLabel label(QStringLiteral("Résistance (de 1 à 100 M)"), &window);
    label.move(291, 117); // where Vavavad shows its first panel line
    window.show();
    return application.exec();
}
