#include "ui/UMain.h"
#include "ui/UMainDesktop.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace {

void nameIfUnnamed(QWidget *widget, const QString &name)
{
    if (widget && widget->accessibleName().isEmpty()) widget->setAccessibleName(name);
}

void describeIfUndescribed(QWidget *widget, const QString &description)
{
    if (widget && widget->accessibleDescription().isEmpty()) widget->setAccessibleDescription(description);
}

// A window made of a plain QWidget (the load report window) would read as a mere pane; it is
// told to assistive tools as the window it is.
QAccessibleInterface *plainWindowFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const QMetaObject *meta = object->metaObject();
    if (!widget->isWindow() || className != QLatin1String(meta->className()) || !meta->superClass() ||
        meta->superClass() != &QWidget::staticMetaObject)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void MainDesktop::installAccessibility(TFMain &window)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(plainWindowFactory);
        return true;
    }();
    (void)factoryInstalled;

    // On this desktop a drop-down list is read under its current item; what it is for comes from
    // the label that names it, as a "labelled by" relation, and from its description (the hint).
    window.Label4->setBuddy(window.EditSearchDescription);
    window.Label1->setBuddy(window.CBF_Rubrique);
    window.Label2->setBuddy(window.CBF_Year);
    window.Label3->setBuddy(window.CBF_Month);
    for (QComboBox *box : {window.CBFilterDescriptionOption, window.EditSearchDescription, window.CBF_Rubrique,
                           window.CBF_Year, window.CBF_Month})
        describeIfUndescribed(box, box->toolTip());

    // The lists that drop down from them.
    const std::pair<QComboBox *, const char *> dropDowns[] = {
        {window.CBFilterDescriptionOption, "Options du filtre sur les libellés"},
        {window.EditSearchDescription, "Historique des recherches"},
        {window.CBF_Rubrique, "Liste des rubriques"},
        {window.CBF_Year, "Liste des années"},
        {window.CBF_Month, "Liste des mois"},
    };
    for (const auto &[box, name] : dropDowns) nameIfUnnamed(box->view(), QString::fromUtf8(name));

    // The keyboard focus sits in the search box's text field: it carries the box's name and hint.
    if (QLineEdit *edit = window.EditSearchDescription->lineEdit()) {
        nameIfUnnamed(edit, window.EditSearchDescription->accessibleName());
        describeIfUndescribed(edit, window.EditSearchDescription->toolTip());
    }

    nameIfUnnamed(window.centralWidget(), QStringLiteral("Table des matières"));
    describeIfUndescribed(window.DBGrid1,
                          QStringLiteral("Articles sélectionnés, une ligne par article : libellé, rubrique, "
                                         "année, mois et page"));
    describeIfUndescribed(window.ToolBar1, QStringLiteral("Séries, torts, filtres, navigation, sauvegarde, "
                                                          "impression et informations"));
    // The button that the toolbar shows when the window is too narrow for all its buttons.
    if (auto *more = window.ToolBar1->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        nameIfUnnamed(more, QStringLiteral("Autres boutons"));
    describeIfUndescribed(window.StatusBarMain, QStringLiteral("Nombre d'articles et filtre en cours"));
    if (auto *grip = window.StatusBarMain->findChild<QSizeGrip *>())
        nameIfUnnamed(grip, QStringLiteral("Poignée de redimensionnement"));
}
