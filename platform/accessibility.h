#pragma once

#include <QString>

class QWidget;

namespace vavavad {

// Makes the controls known to screen readers for what they are: the window as a window
// with its title, the panel as a panel rather than a frame of its own, a picture that
// answers clicks as a button that can be pressed, and the edit boxes with a text
// interface that answers every query at once. Call it before the first control is
// created: the toolkit keeps the description it first made of a control. Calling it
// again does nothing.
void InstallAccessibility();

// Sets the description that a screen reader gives of `widget` and speaks when it changes
// on the focused control; an equal text changes nothing and tells nobody.
void SetAccessibleDescription(QWidget* widget, const QString& description);

} // namespace vavavad
