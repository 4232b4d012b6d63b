#pragma once

#include "platform/controls.h"
#include "platform/form.h"
#include "ui_Unit1.h"

#include <QByteArray>
#include <QObject>

namespace vavavad {

// The resistance the running cycle works on, and the last accepted one, which a rejected
// entry gets back. Both start at the 6800 ohms that the window shows at start, so that a
// first rejection brings back the value the user saw.
extern double CurrentValue;
extern double LastValidValue;

// The main window: the designed layout, the recompute cycle and the window's handlers.
// Its controls are public fields named as in the layout.
class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT

public:
    // `owner` is the application object, which destroys the window at shutdown.
    explicit TForm1(QObject* owner = nullptr);
    ~TForm1() override;

    // One recompute cycle: read and check the typed value (or put the last accepted one
    // back), then write the standard value, its digits, multiplier and bands.
    void Recalculate();

    void EdChoixChange();
    void EdChoixKeyPress(QChar& key);
    void RB1Click();
    void RB2Click();

    void FormActivate();
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void Image3MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void Image4Click();
    void BSitClick();
    void SpeedButton1Click();

    // The folder in which the help page is looked for: the working directory at the
    // latest activation, in the local 8-bit encoding.
    QByteArray HelpFolder;

private:
    void applyLook();
    void bindEvents();
    void restoreLastValid(char separator);
};

extern TForm1* Form1;

// How many cycles have run and how deeply they nested: a cheap record that lets tests and
// diagnostics see that a rejection runs exactly one inner cycle.
struct TCycleStats {
    int Started = 0;
    int Depth = 0;
    int Deepest = 0;
};
extern TCycleStats CycleStats;

} // namespace vavavad
