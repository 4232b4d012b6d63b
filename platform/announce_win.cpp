#include "announce.h"

#include <QAccessible>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QtGlobal>

namespace vavavad {

// Windows screen readers speak as it comes what UI Automation hands them as a notification
// (NVDA and Narrator stay silent on a description change, which the toolkit does not even
// raise there). The toolkit raises one for its announcement event where it has that event;
// before it (6.4), for the value change of a control whose value is a string, with the
// processing "important, most recent": a sentence not yet spoken gives way to the newer
// one, so fast typing is not read back key by key. The box's own value, its text, stays as
// it is: that bridge raises no property change alongside the notification.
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
