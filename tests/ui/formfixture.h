#pragma once

#include "Unit1.h"
#include "platform/dialogs.h"
#include "platform/regional.h"
#include "printers.h" // tests/platform

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vavavad::test {

// What the window looked like when a message box came up.
struct ShownMessage {
    QString text;
    QString caption;
    QString boxTextMeanwhile; // the input box while the message is up
    int depth;                // cycle nesting at that moment
};

// Makes a window the active one as the platform makes it, and waits until it is: the
// application's own setActiveWindow, which set it at once, is deprecated since Qt 6.5.
inline bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A fresh main window for each test, shown on the offscreen platform, with the message
// boxes answered at once and recorded, and the separator chosen by the test.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override { open(','); }

    void open(char separator) {
        SetDecimalSeparatorOverride(separator);
        CurrentValue = 6800.0;
        LastValidValue = CurrentValue;
        CycleStats = {};
        messages.clear();
        SetMessageBoxHook([this](const MessageBoxRequest& request) {
            messages.push_back({request.text, request.caption,
                                form ? form->EdChoix->text() : QString(), CycleStats.Depth});
        });
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(Activate(form.get()));
    }

    void TearDown() override {
        SetMessageBoxHook({});
        SetDecimalSeparatorOverride(0);
        Form1 = nullptr;
        form.reset();
    }

    // Replaces the whole text of the input box as a user does: select all, then type.
    void typeOver(const QString& text) {
        form->EdChoix->setFocus();
        QTest::keyClick(form->EdChoix, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(form->EdChoix, text);
    }

    // Replaces the whole text at once by a paste, so that a text is judged as a whole.
    void pasteOver(const QString& text) {
        form->EdChoix->setFocus();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(form->EdChoix, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(form->EdChoix, Qt::Key_Delete);
        } else {
            QTest::keyClick(form->EdChoix, Qt::Key_V, Qt::ControlModifier);
        }
    }

    std::unique_ptr<TForm1> form;
    std::vector<ShownMessage> messages;
};

} // namespace vavavad::test
