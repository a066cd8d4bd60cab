#include "ui/windows/UListSelect.h"

#include "catalogue/NumberList.h"
#include "ui/model/ChoiceListModel.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/ErrorHandler.h"
#include "ui/widgets/FormMetrics.h"
#include "ui/widgets/ScreenPlacement.h"

#include <QFrame>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <utility>

namespace kavrion {

TFListChoice::TFListChoice(ListSortCache &sorts, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_sorts(sorts), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("FListChoice"));
    setAccessibleName(QStringLiteral("Choix dans une liste"));
    setWindowTitle(QStringLiteral("Sélection"));
    setFont(FormMetrics::formFont());
    // At its designed place where the screen has room; on a smaller one reduced to it, the list
    // scrolling and the buttons in view.
    placeOnFirstShow(*this, WindowDesign{QSize(388, 643), QPoint(492, 117)});

    m_listBox = new QListView(this);
    m_listBox->setObjectName(QStringLiteral("ListBox1"));
    m_listBox->setAccessibleName(QStringLiteral("Liste des choix"));
    m_listBox->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listBox->setUniformItemSizes(true);
    m_model = new ChoiceListModel(this);
    m_listBox->setModel(m_model);

    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAccessibleName(QStringLiteral("Boutons"));
    panel->setFixedHeight(41);
    // Room for both buttons at their places.
    panel->setMinimumWidth(296 + 75 + 8);

    m_ok = new QPushButton(QStringLiteral("OK"), panel);
    m_ok->setObjectName(QStringLiteral("BBOK"));
    m_ok->setAccessibleName(QStringLiteral("OK"));
    m_ok->setGeometry(192, 8, 75, 25);
    m_ok->setDefault(true);

    auto *cancel = new QPushButton(QStringLiteral("Annuler"), panel);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setAccessibleName(QStringLiteral("Annuler"));
    cancel->setGeometry(296, 8, 75, 25);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A few rows at least, the rest scrolls.
    m_listBox->setMinimumHeight(m_listBox->fontMetrics().height() * 4);
    layout->addWidget(m_listBox, 1);
    layout->addWidget(panel);

    connect(&m_sorts, &ListSortCache::sortEnded, this,
            [this] { runGuarded(m_dialogs, [this] { showAwaitedRows(); }); });
    connect(m_ok, &QPushButton::clicked, this, &TFListChoice::BBOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_listBox->setFocus();
}

TFListChoice::~TFListChoice() = default;

void TFListChoice::setItems(const NumberList &list)
{
    const ListSortCache::ListKey key = ListSortCache::keyOf(list);
    const bool sameRows = m_shown == key && std::size_t(m_model->rowCount()) == list.size();
    if (!sameRows && m_awaited != key) {
        m_shown.reset();
        stopAwaiting();
        std::shared_ptr<const ChoiceRows> rows;
        {
            // The cache may wait a moment for a sort under way.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
            rows = m_sorts.rows(list, key);
        }
        if (rows) {
            showRows(key, std::move(rows));
        } else {
            // The dialog does not wait for the rest of the sort: the list box stays empty until
            // the rows are ready, and the user may still close it.
            m_model->setRows(nullptr);
            m_awaited = key;
            m_listBox->setCursor(Qt::BusyCursor);
        }
    }
    startUnchosen();
}

bool TFListChoice::rowsPending() const
{
    return m_awaited.has_value();
}

void TFListChoice::showRows(ListSortCache::ListKey key, std::shared_ptr<const ChoiceRows> rows)
{
    m_model->setRows(std::move(rows));
    m_shown = key;
}

void TFListChoice::startUnchosen()
{
    m_listBox->selectionModel()->clear();
    m_listBox->scrollToTop();
}

void TFListChoice::stopAwaiting()
{
    m_awaited.reset();
    m_listBox->unsetCursor();
}

void TFListChoice::showAwaitedRows()
{
    if (!m_awaited) return;
    std::shared_ptr<const ChoiceRows> rows = m_sorts.finishedRows(*m_awaited);
    if (!rows) {
        // Another list's sort ended, or this one was given up: the list box goes on waiting only
        // for a sort that still runs.
        if (!m_sorts.isSorting(*m_awaited)) stopAwaiting();
        return;
    }
    const ListSortCache::ListKey key = *m_awaited;
    stopAwaiting();
    showRows(key, std::move(rows));
    startUnchosen();
}

std::int32_t TFListChoice::Choose(QString &chosenText)
{
    m_chosenNumber = -1;
    m_chosenText.clear();
    m_dialogs.runModal(*this);
    chosenText = m_chosenText;
    return m_chosenNumber;
}

void TFListChoice::BBOKClick()
{
    const QModelIndexList selected = m_listBox->selectionModel()->selectedIndexes();
    const std::shared_ptr<const ChoiceRows> &rows = m_model->rows();
    if (!selected.isEmpty() && rows) {
        const auto row = std::size_t(selected.first().row());
        if (row < rows->size()) {
            m_chosenNumber = rows->number(row);
            m_chosenText = m_model->text(int(row));
        }
    }
    accept();
}

}  // namespace kavrion
