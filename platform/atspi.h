#pragma once

class QString;
class QWidget;

namespace vavavad {

// Tells screen readers once more that `widget`'s description is now `description`, in the
// form they expect, where the toolkit speaks to them over the desktop's accessibility bus
// (atspi_dbus.cpp, the Linux desktops); elsewhere it does nothing (atspi_none.cpp).
void tellDescriptionOnTheBus(QWidget* widget, const QString& description);

} // namespace vavavad
