// A keystroke into the real window, from the key event to the repainted window, against
// the same keystroke into a bare QLineEdit with nothing connected: the floor that Qt itself
// costs, measured in the same run. And a paste of megabytes, against the same paste into
// the bare QLineEdit: Qt's own cost grows with the text's length, and the window's must not
// grow faster, so the ratio to the floor stays about the same at 8 MB as at 1 MB (work
// that grew with the square of the length would make it eight times larger).
#include "Unit1.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/regional.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

namespace {

// One round: a digit typed at the end ("470" -> "4700") and taken back, each keystroke
// followed by the event processing that repaints the window.
void typeAndTakeBack(QWidget* edit) {
    QTest::keyClick(edit, Qt::Key_0);
    QCoreApplication::processEvents();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCoreApplication::processEvents();
}

void BM_KeystrokeFloorBareLineEdit(benchmark::State& state) {
    QWidget window;
    window.resize(835, 670);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(299, 136, 88, 24);
    edit->setText(QStringLiteral("470"));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    edit->setFocus();
    edit->end(false);
    for (auto _ : state) {
        typeAndTakeBack(edit);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// The real window, shown, with `typed` typed over its input box, the decimal comma, and the
// message boxes answered by `hook`; it ends with the benchmark.
class ShownWindow {
public:
    ShownWindow(benchmark::State& state, vavavad::MessageBoxHook hook, const QString& typed) {
        vavavad::SetMessageBoxHook(std::move(hook));
        vavavad::SetDecimalSeparatorOverride(',');
        form = std::make_unique<vavavad::TForm1>();
        vavavad::Form1 = form.get();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) {
            state.SkipWithError("the window was never shown");
            return;
        }
        shown = true;
        form->EdChoix->setFocus();
        form->EdChoix->selectAll();
        QTest::keyClicks(form->EdChoix, typed);
        QCoreApplication::processEvents();
    }
    ~ShownWindow() {
        vavavad::Form1 = nullptr;
        vavavad::SetMessageBoxHook({});
    }

    std::unique_ptr<vavavad::TForm1> form;
    bool shown = false;
};

void BM_KeystrokeVavavadWindow(benchmark::State& state) {
    const ShownWindow window(
        state, [](const vavavad::MessageBoxRequest&) { std::abort(); }, QStringLiteral("470"));
    if (!window.shown) {
        return;
    }
    for (auto _ : state) {
        typeAndTakeBack(window.form->EdChoix);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// The text pasted, of `length` characters: "1000000000," and then zeros, which the window
// reads to its last digit as 1e9, above its range: the message, then 47 written back.
QString hugeText(qsizetype length) {
    QString text(length, QLatin1Char('0'));
    text[0] = QLatin1Char('1');
    text[10] = QLatin1Char(',');
    return text;
}

// The whole box selected and the clipboard pasted over it.
void pasteOverAll(QWidget* edit) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void BM_HugePasteFloorBareLineEdit(benchmark::State& state) {
    QWidget window;
    window.resize(835, 670);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(299, 136, 88, 24);
    // As the window's input box: no length limit, so the whole text goes in.
    edit->setMaxLength(std::numeric_limits<int>::max());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    QApplication::clipboard()->setText(hugeText(state.range(0)));
    edit->setFocus();
    // A round: the paste, then what the window does after its message, the last accepted
    // value written back, then the event processing that repaints the window.
    for (auto _ : state) {
        pasteOverAll(edit);
        edit->setText(QStringLiteral("47"));
        QCoreApplication::processEvents();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_HugePasteVavavadWindow(benchmark::State& state) {
    int messages = 0;
    const ShownWindow window(
        state, [&](const vavavad::MessageBoxRequest&) { ++messages; }, QStringLiteral("47"));
    if (!window.shown) {
        return;
    }
    QApplication::clipboard()->setText(hugeText(state.range(0)));
    for (auto _ : state) {
        pasteOverAll(window.form->EdChoix);
        QCoreApplication::processEvents();
    }
    // Each paste must have been answered, and 47 be back: else something else was timed.
    if (messages != state.iterations() || window.form->EdChoix->text() != QLatin1String("47")) {
        state.SkipWithError("a paste was not answered with its message and 47 written back");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_KeystrokeFloorBareLineEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeVavavadWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HugePasteFloorBareLineEdit)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugePasteVavavadWindow)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    vavavad::Application app(argc, argv);
    app.Initialize();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
