#include "ui/app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kavrion {

namespace {

constexpr const char *kTranslatorName = "FrenchQtTranslations";

}  // namespace

bool installFrenchQtTranslations()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return false;
    // The program's own locale, which Qt's widgets and the MIME types' names ("document texte
    // brut") follow. The system's locale stays the user's: the printout's date and the search
    // history's order ask for it by name.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString name = QString::fromLatin1(kTranslatorName);
    if (app->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly)) return true;
    auto *translator = new QTranslator(app);
    translator->setObjectName(name);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                          folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace kavrion
