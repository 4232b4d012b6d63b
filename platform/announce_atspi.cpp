#include "announce.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace vavavad {

// On the desktop's accessibility bus the toolkit (6.4) sends a description change with the
// object where the new text belongs, and Orca, which speaks that text, drops the event.
// The change goes out once more here as readers expect it, over the toolkit's own
// connection (which it names "a11y") and for the object's path there, so that it comes
// from the same application and object. Where either is missing, nothing is sent.
void announceDescription(QWidget* widget, const QString& description) {
    if (!QAccessible::isActive()) {
        return;
    }
    const QDBusConnection bus(QStringLiteral("a11y"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!bus.isConnected() || iface == nullptr) {
        return;
    }
    QDBusMessage change = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/") +
            QString::number(QAccessible::uniqueId(iface)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    change.setArguments({QStringLiteral("accessible-description"), 0, 0,
                         QVariant::fromValue(QDBusVariant(description)),
                         QVariant::fromValue(QVariantMap())});
    bus.send(change);
}

} // namespace vavavad
