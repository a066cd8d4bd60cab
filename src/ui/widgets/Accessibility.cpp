/*
 * Fills in accessible names and descriptions only where they are still empty, and registers a
 * factory that tells Qt's accessibility which role certain widgets have. The factory returns null
 * for the rest, which leaves them to Qt's other factories.
 */
#include "ui/widgets/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace kavrion {

namespace {

QAccessibleInterface *plainWindowFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // The notice box is read as a message box is: an alert.
    if (className == QLatin1String("kavrion::NoticeBox"))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    const QMetaObject *meta = object->metaObject();
    // Qt asks again under each base class's name until a factory answers, so the name must be the
    // object's own class: a QDialog asked about as "QWidget" is refused here and keeps its dialog
    // role.
    if (!widget->isWindow() || className != QLatin1String(meta->className()) || !meta->superClass() ||
        meta->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void Accessibility::nameIfUnnamed(QWidget *widget, const QString &name)
{
    if (widget && widget->accessibleName().isEmpty()) widget->setAccessibleName(name);
}

void Accessibility::describeIfUndescribed(QWidget *widget, const QString &description)
{
    if (widget && widget->accessibleDescription().isEmpty()) widget->setAccessibleDescription(description);
}

void Accessibility::installWindowFactory()
{
    // The static's initialiser runs on the first call only; later calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(plainWindowFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace kavrion
