#include "ui/app/DesktopIdentity.h"

#include <QGuiApplication>
#include <QIcon>

// At file scope: the resource's init function is declared where the macro stands.
static void initDesktopResources()
{
    Q_INIT_RESOURCE(desktop);
}

namespace kavrion {

void DesktopIdentity::install()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return;
    initDesktopResources();
    if (QGuiApplication::desktopFileName().isEmpty())
        QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    // The same picture as the desktop entry's, drawn at whatever size the desktop asks for.
    if (QGuiApplication::windowIcon().isNull())
        QGuiApplication::setWindowIcon(QIcon(QString::fromLatin1(kIconResource)));
}

}  // namespace kavrion
