#pragma once

#include <QCollator>
#include <QObject>
#include <QSize>
#include <QString>

class QComboBox;

namespace kavrion {

// The search box's history: the items of an editable combo box, kept in French alphabetical order
// without regard to case, never two entries that differ only by case. The box itself never adds
// an item; only add() does. Its drop-down list gets a size grip in a strip at its foot and keeps
// the size the user gives it for the rest of the run.
class SearchHistory : public QObject {
    Q_OBJECT
public:
    explicit SearchHistory(QComboBox *box);

    QComboBox *box() const { return m_box; }

    // Inserts the text at its place unless an entry equals it without regard to case. Returns
    // whether it was inserted. The text being edited in the box stays as it is.
    bool add(const QString &text);

    QStringList entries() const;

private:
    void placePopup();

    QComboBox *m_box;
    QCollator m_collator;
    QSize m_userSize;
};

}  // namespace kavrion
