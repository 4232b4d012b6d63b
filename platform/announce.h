#pragma once

class QString;
class QWidget;

namespace vavavad {

// Tells screen readers, as it happens, that `widget`'s description is now `description`,
// in the form that the desktop's readers speak as it comes: once more on the accessibility
// bus of the Linux desktops where the toolkit's own change is not in that form
// (announce_atspi.cpp), as a UI Automation notification on Windows (announce_win.cpp),
// nothing more elsewhere (announce_none.cpp). Does nothing while no screen reader listens.
void announceDescription(QWidget* widget, const QString& description);

} // namespace vavavad
