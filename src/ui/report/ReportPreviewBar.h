#pragma once

#include <QWidget>

#include <cstddef>

class QAction;
class QLabel;
class QSpinBox;
class QToolButton;

namespace kavrion {

// The controls of the report preview, in one row: first, previous, the page number typed into a
// field beside "/ N", next and last page; fit the width, fit the page, zoom out, the zoom, zoom
// in; print and close. Its keys work anywhere in the preview: Home and End, PgUp and PgDn,
// Ctrl++ and Ctrl+-, Ctrl+P; Escape closes the window itself. Every control carries a French
// tool tip and accessible name, and Tab reaches each of them.
class ReportPreviewBar : public QWidget {
    Q_OBJECT
public:
    ReportPreviewBar(std::size_t pageCount, QWidget *parent);

    // What the page view shows: the page in the field, the neighbours it can go to, the zoom and
    // whether it fits the page or its width.
    void showPage(std::size_t number);
    void showZoom(int percent, bool fitsPage, bool fitsWidth);

signals:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void pageTyped(std::size_t number);
    void fitPage();
    void fitWidth();
    void zoomIn();
    void zoomOut();
    void print();
    void closeRequested();

private:
    QAction *addAction(const char *name, const QString &text, const QString &toolTip, const char *icon,
                       const QList<QKeySequence> &keys, void (ReportPreviewBar::*signal)());

    std::size_t m_pageCount;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
    QAction *m_fitPage = nullptr;
    QAction *m_fitWidth = nullptr;
    QSpinBox *m_page = nullptr;
    QLabel *m_zoom = nullptr;
};

}  // namespace kavrion
