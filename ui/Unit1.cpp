#include "Unit1.h"

#include "messages.h"

#include "engine/colourcode.h"
#include "engine/numbertext.h"
#include "engine/series.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/colours.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/regional.h"
#include "platform/shell.h"
#include "platform/windowmove.h"
#include "platform/workingfolder.h"

#include <QApplication>
#include <QPalette>
#include <QShortcut>

#include <algorithm>
#include <limits>

namespace vavavad {

double CurrentValue = 6800.0;
double LastValidValue = CurrentValue;
TForm1* Form1 = nullptr;
TCycleStats CycleStats;

namespace {

constexpr double kLowest = 1;
constexpr double kHighest = 100000000;
constexpr char16_t kEnter = 13;

// The build's (the cache variable VAVAVAD_SITE_ADDRESS of CMakeLists.txt).
const char* const SiteAddress = VAVAVAD_SITE_ADDRESS;

QString fromAscii(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TForm1::TForm1(QObject*) : TForm(nullptr) {
    // The window's font comes before its controls: they are created with it, rather than
    // laid out first with the toolkit's default font and again when the window's font
    // reaches them.
    const QFont windowFont = MakeFont("Tahoma", -11);
    setFont(windowFont);
    {
        // An edit box lays its text out once while it is being built, before it has a
        // parent's font, with the application's font: the desktop's face, a face the
        // window never shows, found and loaded for that alone. For the time the controls
        // are built, the application's font is the window's.
        const QFont desktopFont = QApplication::font();
        QApplication::setFont(windowFont);
        setupUi(this);
        QApplication::setFont(desktopFont);
    }
    applyLook();
    // The events are bound only now, after the layout has set the start texts and the
    // checked series: creating and showing the window runs no cycle.
    bindEvents();
}

TForm1::~TForm1() = default;

void TForm1::applyLook() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(835, 670);
    setAutoFillBackground(true);
    SetColours(this, clWindowText, clTeal);

    SetColours(Panel1, clWindowText, clWhite);

    struct LabelLook {
        TLabel* label;
        const char* family;
        int height;
        bool bold, italic;
        std::uint32_t colour;
    };
    const std::uint32_t darkGreen = 0x005800;
    const LabelLook labels[] = {
        {Label3, "Tahoma", -11, true, false, clWindowText},
        {Label10, "Tahoma", -16, true, true, darkGreen},
        {Label12, "Tahoma", -11, false, false, clBlue},
        {Label14, "Tahoma", -11, false, false, clRed},
        {Label16, "Tahoma", -11, true, false, clWindowText},
        {Label1, "Tahoma", -11, true, false, clBlue},
        {Label4, "MS Sans Serif", -11, true, false, clWindowText},
        {Label5, "MS Sans Serif", -11, true, false, clWindowText},
        {Label6, "MS Sans Serif", -11, true, false, clWindowText},
        {Label03, "Arial", -13, true, false, clWindowText},
        {Label01, "Arial", -13, true, false, clWindowText},
        {Label02, "Arial", -13, true, false, clWindowText},
        {Label11, "MS Sans Serif", -11, true, false, clWindowText},
        {Label13, "Tahoma", -16, true, true, darkGreen},
    };
    for (const LabelLook& look : labels) {
        look.label->setFont(MakeFont(look.family, look.height, look.bold, look.italic));
        SetColours(look.label, look.colour);
    }
    SetColours(Label1, clBlue, clWhite);
    for (TLabel* label : Panel1->findChildren<TLabel*>()) {
        label->adjustToText();
    }

    EdChoix->setFont(MakeFont("MS Sans Serif", -13, true));
    SetColours(EdChoix, clBlue, clAqua);
    // No length limit of our own: the cycle judges whatever is typed or pasted.
    EdChoix->setMaxLength(std::numeric_limits<int>::max());

    EdValReel->setFont(MakeFont("MS Sans Serif", -13, true));
    SetColours(EdValReel, clRed, clInfoBk);
    EdValReel->setFocusPolicy(Qt::NoFocus);

    Memo1->setFont(MakeFont("Arial", -11, true));
    SetColours(Memo1, clWindowText, 0xFFFF82);

    Shape2->setBrushColor(clBlue);
    Shape3->setBrushColor(clGray);
    Shape4->setBrushColor(clRed);
}

void TForm1::bindEvents() {
    connect(EdChoix, &QLineEdit::textChanged, this, [this] { EdChoixChange(); });
    connect(EdChoix, &TEdit::keyPress, this, [this](QChar& key) { EdChoixKeyPress(key); });
    // A series button "clicks" when it becomes checked, by mouse or keyboard; a click on
    // the button that is already checked changes nothing and runs nothing.
    connect(RB1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            RB1Click();
        }
    });
    connect(RB2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            RB2Click();
        }
    });
    connect(this, &TForm::activated, this, [this] { FormActivate(); });
    connect(this, &TForm::mouseDown, this, &TForm1::FormMouseDown);
    connect(Image3, &TImage::mouseDown, this, &TForm1::Image3MouseDown);
    connect(Image4, &TImage::clicked, this, [this] { Image4Click(); });
    connect(BSit, &QToolButton::clicked, this, [this] { BSitClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // The desktop's keys for help and for quitting do what the two pictures do. They are
    // not characters: the input box never sees them and no cycle runs.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { SpeedButton1Click(); });
    // Where the desktop names no quit key (Windows, the toolkit's bare platforms): Ctrl+Q.
    auto* quit = new QShortcut(this);
    quit->setKeys(QKeySequence::Quit);
    if (quit->keys().isEmpty()) {
        quit->setKey(QKeySequence(Qt::CTRL | Qt::Key_Q));
    }
    connect(quit, &QShortcut::activated, this, [this] { Image4Click(); });
}

void TForm1::restoreLastValid(char separator) {
    CurrentValue = LastValidValue;
    // Writing the box raises its change event at once: a second cycle runs inside this
    // one on the restored text, which it accepts.
    EdChoix->setText(QString::fromLatin1(NumberToText(CurrentValue, separator)));
}

void TForm1::Recalculate() {
    struct DepthGuard {
        DepthGuard() {
            ++CycleStats.Started;
            CycleStats.Deepest = std::max(CycleStats.Deepest, ++CycleStats.Depth);
        }
        ~DepthGuard() { --CycleStats.Depth; }
    } depth;

    const char separator = DecimalSeparator();
    try {
        // One conversion of the typed text, read in place: it can be a pasted megabyte.
        const QByteArray typed = EdChoix->text().toUtf8();
        CurrentValue = TextToNumber(
            std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())), separator);
        if (!(CurrentValue >= kLowest && CurrentValue <= kHighest)) {
            ShowMessage(QString::fromUtf8(CurrentValue < kLowest ? kBelowRange : kAboveRange));
            restoreLastValid(separator);
        }
    } catch (...) {
        // Whatever goes wrong while the text is read, checked or restored gets the same
        // answer: the message, then the last accepted value back.
        ShowMessage(QString::fromUtf8(kInvalidValue));
        restoreLastValid(separator);
    }

    LastValidValue = CurrentValue;
    const TSeries series = RB1->isChecked() ? seE12 : seE24;
    const TStandardValue standard = RoundToSeries(CurrentValue, series);
    const TColourCode code = ColourCodeFor(standard, separator);

    const QString unit = fromAscii(UnitWord(standard.Value));
    const QString value = QString::fromLatin1(NumberToText(standard.Value, separator));
    const QString factor = QString::fromLocal8Bit(code.MultiplierText);
    const QString factorName = fromAscii(code.MultiplierBand.Name);
    const QString name1 = fromAscii(code.Band1.Name);
    const QString name2 = fromAscii(code.Band2.Name);
    Label12->setCaption(unit);
    Label14->setCaption(unit);
    EdValReel->setText(value);
    Label4->setCaption(factor);
    Label5->setCaption(QString::number(code.Digit1));
    Label6->setCaption(QString::number(code.Digit2));
    Shape4->setBrushColor(code.MultiplierBand.Color);
    Label03->setCaption(factorName);
    Shape2->setBrushColor(code.Band1.Color);
    Label01->setCaption(name1);
    Shape3->setBrushColor(code.Band2.Color);
    Label02->setCaption(name2);
    // Last, the whole result in one sentence on the input box, where a screen reader,
    // which follows the focus, speaks it: the labels above are out of its way.
    SetAccessibleDescription(
        EdChoix, QStringLiteral("Valeur normalisée %1 %2 : %3, %4, %5 ; multiplicateur %6")
                     .arg(value, unit, name1, name2, factorName, factor));
}

void TForm1::EdChoixChange() {
    Recalculate();
}

void TForm1::EdChoixKeyPress(QChar& key) {
    if (key.unicode() == kEnter) {
        Recalculate();
    }
}

void TForm1::RB1Click() {
    Recalculate();
}

void TForm1::RB2Click() {
    Recalculate();
}

void TForm1::FormActivate() {
    HelpFolder = GetCurrentDir().toLocal8Bit();
}

void TForm1::FormMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
    ReleaseCapture();
    SendMessageW(this, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, 0);
}

void TForm1::Image3MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
    ReleaseCapture();
    SendMessageW(this, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, 0);
}

void TForm1::Image4Click() {
    if (Application* app = Application::instance()) {
        app->Terminate();
    }
}

void TForm1::BSitClick() {
    ShellExecuteA(this, "open", SiteAddress, "", "", SW_SHOWNORMAL);
}

void TForm1::SpeedButton1Click() {
    const QByteArray path = HelpFolder + "/Vavavad.html";
    const std::intptr_t result =
        ShellExecuteA(nullptr, "open", "iexplore.exe", path.constData(), "", SW_SHOWNORMAL);
    if (result <= 32) {
        ShowMessage(QString::fromUtf8(kHelpNotOpened));
    }
}

} // namespace vavavad
