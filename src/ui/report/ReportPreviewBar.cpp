/*
 * Lays out the preview's controls and turns each click or key into a signal of the bar; it neither
 * changes the page nor the zoom itself. Every button is backed by an action that holds its text,
 * icon, keys and enabled state, so the button and its shortcut go on and off together. The owner
 * reports back through showPage and showZoom, which update the controls without sending a request
 * again. Controls stand in the row in the order in which the constructor adds them.
 */
#include "ui/report/ReportPreviewBar.h"

#include "ui/widgets/SvgIcon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace kavrion {

// A count of 0 is raised to 1, so that the field's range, which starts at 1, is valid. The layout
// comes before the first addAction, which appends to it.
ReportPreviewBar::ReportPreviewBar(std::size_t pageCount, QWidget *parent)
    : QWidget(parent), m_pageCount(std::max<std::size_t>(pageCount, 1))
{
    setObjectName(QStringLiteral("PreviewBar"));
    setAccessibleName(QStringLiteral("Barre de l'aperçu"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);

    m_first = addAction("FirstPage", QStringLiteral("Première page"), QStringLiteral("Première page (Début)"),
                        ":/icons/image08.svg", {QKeySequence(Qt::Key_Home)}, &ReportPreviewBar::firstPage);
    m_previous =
        addAction("PreviousPage", QStringLiteral("Page précédente"), QStringLiteral("Page précédente (Pg préc.)"),
                  ":/icons/preview-previous.svg", {QKeySequence(Qt::Key_PageUp)}, &ReportPreviewBar::previousPage);

    m_page = new QSpinBox(this);
    m_page->setObjectName(QStringLiteral("PageNumber"));
    m_page->setAccessibleName(QStringLiteral("Numéro de page"));
    m_page->setToolTip(QStringLiteral("La page affichée : tapez un numéro et Entrée pour y aller"));
    m_page->setRange(1, int(std::min<std::size_t>(m_pageCount, INT_MAX)));
    // Without this, typing 125 would ask for pages 1, 12 and 125 in turn; now the value is sent on
    // Enter or when the field loses the focus.
    m_page->setKeyboardTracking(false);
    m_page->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_page->setAlignment(Qt::AlignRight);
    // An entry that is not a valid page goes to the nearest one, so 0 becomes 1, instead of back
    // to the previous value.
    m_page->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // Wide enough for the largest number.
    m_page->setMinimumWidth(m_page->fontMetrics().horizontalAdvance(QString::number(m_pageCount)) + 16);
    row->addWidget(m_page);
    connect(m_page, &QSpinBox::valueChanged, this, [this](int value) { emit pageTyped(std::size_t(value)); });

    auto *count = new QLabel(QStringLiteral("/ %1").arg(m_pageCount), this);
    count->setObjectName(QStringLiteral("PageCount"));
    count->setAccessibleName(QStringLiteral("Nombre de pages : %1").arg(m_pageCount));
    count->setToolTip(QStringLiteral("Le nombre de pages du rapport"));
    row->addWidget(count);

    m_next = addAction("NextPage", QStringLiteral("Page suivante"), QStringLiteral("Page suivante (Pg suiv.)"),
                       ":/icons/preview-next.svg", {QKeySequence(Qt::Key_PageDown)}, &ReportPreviewBar::nextPage);
    m_last = addAction("LastPage", QStringLiteral("Dernière page"), QStringLiteral("Dernière page (Fin)"),
                       ":/icons/image09.svg", {QKeySequence(Qt::Key_End)}, &ReportPreviewBar::lastPage);
    row->addSpacing(12);

    m_fitWidth = addAction("FitWidth", QStringLiteral("Largeur de la page"),
                           QStringLiteral("La page à la largeur de la fenêtre"), ":/icons/preview-fit-width.svg", {},
                           &ReportPreviewBar::fitWidth);
    m_fitPage = addAction("FitPage", QStringLiteral("Page entière"), QStringLiteral("La page entière dans la fenêtre"),
                          ":/icons/preview-fit-page.svg", {}, &ReportPreviewBar::fitPage);
    // A click flips a checkable action by itself; showZoom then sets both marks from the view's
    // state.
    m_fitWidth->setCheckable(true);
    m_fitPage->setCheckable(true);
    addAction("ZoomOut", QStringLiteral("Zoom arrière"), QStringLiteral("Zoom arrière (Ctrl+-)"),
              ":/icons/preview-zoom-out.svg", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &ReportPreviewBar::zoomOut);
    m_zoom = new QLabel(this);
    m_zoom->setObjectName(QStringLiteral("ZoomLevel"));
    m_zoom->setToolTip(QStringLiteral("La taille de la page à l'écran, par rapport au papier"));
    m_zoom->setAlignment(Qt::AlignCenter);
    // Room for three digits, so that the controls to its right keep their place when 75 % becomes
    // 100 %.
    m_zoom->setMinimumWidth(m_zoom->fontMetrics().horizontalAdvance(QStringLiteral("400 %")) + 8);
    row->addWidget(m_zoom);
    // Ctrl++ is typed with Shift on most keyboards; Ctrl+= is the same key without it.
    addAction(
        "ZoomIn", QStringLiteral("Zoom avant"), QStringLiteral("Zoom avant (Ctrl++)"), ":/icons/preview-zoom-in.svg",
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, &ReportPreviewBar::zoomIn);
    // Takes the spare width, which pushes print and close to the right end.
    row->addStretch(1);

    addAction("Print", QStringLiteral("Imprimer..."),
              QStringLiteral("Imprimer le rapport : imprimante, pages et copies (Ctrl+P)"), ":/icons/image07.svg",
              {QKeySequence(Qt::CTRL | Qt::Key_P)}, &ReportPreviewBar::print);
    // No key is given here because Escape is already handled by the dialog; with no icon, the
    // button shows its text alone.
    addAction("Close", QStringLiteral("Fermer"), QStringLiteral("Fermer l'aperçu (Échap)"), nullptr, {},
              &ReportPreviewBar::closeRequested);
    // The two that end something read as words.
    for (const char *name : {"Print", "Close"}) {
        // Looked up by the button's own name: the action's name ends in "Action", and the type
        // asked for leaves it out as well.
        if (auto *button = findChild<QToolButton *>(QString::fromLatin1(name)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // Comes last because it uses the field and all four page actions. In a report of one page it
    // disables all four.
    showPage(1);
}

// Makes an action and its button and appends the button to the row. `signal` is the bar's signal
// to send on; a null `icon` gives a button with text, and an empty `keys` no shortcut.
QAction *ReportPreviewBar::addAction(const char *name, const QString &text, const QString &toolTip, const char *icon,
                                     const QList<QKeySequence> &keys, void (ReportPreviewBar::*signal)())
{
    auto *action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    action->setToolTip(toolTip);
    if (icon) action->setIcon(svgIcon(QString::fromLatin1(icon)));
    action->setShortcuts(keys);
    // The keys work wherever the focus is in the window, not just inside the bar.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, signal);

    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    // This also adds the action to the button, and an action's shortcut works only once it belongs
    // to a widget.
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(icon ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    // Reached with Tab; a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(text);
    layout()->addWidget(button);
    return action;
}

// Brings the field and the page actions in line with the page on screen. On page 1 of 3, first and
// previous are off, next and last on; a disabled action ignores its key too.
void ReportPreviewBar::showPage(std::size_t number)
{
    {
        // Otherwise setting the value would emit pageTyped and ask the view for the page it has
        // just shown. The block ends before the actions are updated and covers the field alone.
        const QSignalBlocker quiet(m_page);
        // The field stops at INT_MAX, while the tests below use the full number.
        m_page->setValue(int(std::min<std::size_t>(number, INT_MAX)));
    }
    m_first->setEnabled(number > 1);
    m_previous->setEnabled(number > 1);
    m_next->setEnabled(number < m_pageCount);
    m_last->setEnabled(number < m_pageCount);
}

void ReportPreviewBar::showZoom(int percent, bool fitsPage, bool fitsWidth)
{
    m_zoom->setText(QStringLiteral("%1 %").arg(percent));
    m_zoom->setAccessibleName(QStringLiteral("Zoom : %1 %").arg(percent));
    // setChecked does not emit triggered, so marking a fit here does not request that fit again.
    m_fitPage->setChecked(fitsPage);
    m_fitWidth->setChecked(fitsWidth);
}

}  // namespace kavrion
