// A keystroke into the real window, from the key event to the repainted window, against
// the same keystroke into a bare QLineEdit with nothing connected: the floor that Qt itself
// costs, measured in the same run.
#include "Unit1.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/regional.h"

#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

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

void BM_KeystrokeVavavadWindow(benchmark::State& state) {
    vavavad::SetMessageBoxHook([](const vavavad::MessageBoxRequest&) { std::abort(); });
    vavavad::SetDecimalSeparatorOverride(',');
    auto form = std::make_unique<vavavad::TForm1>();
    vavavad::Form1 = form.get();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) {
        state.SkipWithError("the window was never shown");
        return;
    }
    form->EdChoix->setFocus();
    form->EdChoix->selectAll();
    QTest::keyClicks(form->EdChoix, QStringLiteral("470"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        typeAndTakeBack(form->EdChoix);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    vavavad::Form1 = nullptr;
    vavavad::SetMessageBoxHook({});
}

BENCHMARK(BM_KeystrokeFloorBareLineEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeVavavadWindow)->Unit(benchmark::kMicrosecond);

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
