#include "announce.h"

#include <QAccessible>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QtGlobal>

namespace vavavad {

// Windows screen readers speak as it comes what UI Automation hands them as a notification
// (NVDA and Narrator stay silent on a description change, which the toolkit does not even
// raise there).
// - From 6.8 the toolkit has an announcement event, raised as a notification with the
//   processing "all": each result is read in full and in order. It is polite, so it waits
//   for the echo of the typed key. A raise of our own with "most recent" would need the
//   toolkit's provider of the box, which it does not make public.
// - Before it (6.4), the toolkit raises one for the value change of a control whose value is
//   a string, with the processing "important, most recent": a sentence not yet spoken gives
//   way to the newer one. The box's own value, its text, stays as it is: that bridge raises
//   no property change alongside the notification (6.8's does, hence the event above).
// Either way a keystroke tells at most one sentence, and only when the result changes.
void announceDescription(QWidget* widget, const QString& description) {
    if (!QAccessible::isActive()) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(widget, description);
#else
    QAccessibleValueChangeEvent event(widget, description);
#endif
    QAccessible::updateAccessibility(&event);
}

} // namespace vavavad
