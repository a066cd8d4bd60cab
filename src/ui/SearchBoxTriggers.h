#pragma once

#include <QObject>

class QComboBox;

// Watches the search box for the two events that apply the filters: the Enter key, which still
// reaches the box afterwards, and the keyboard focus leaving the box for another control of the
// same window. Opening the box's own drop-down list or switching to another window does not
// count as leaving.
class SearchBoxTriggers : public QObject {
    Q_OBJECT
public:
    explicit SearchBoxTriggers(QComboBox *box);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void enterPressed();
    void left();

private:
    QComboBox *m_box;
};
