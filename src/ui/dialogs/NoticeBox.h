#pragma once

#include <QDialog>

class QLabel;

namespace kavrion {

// A plain notice: the text and an OK button under it, with no icon, the text starting at the
// box's margin as its button row does. Qt's message box keeps the icon's column even without an
// icon, and gives no public way to drop it. Enter and Escape close it; assistive tools read it
// as an alert.
class NoticeBox : public QDialog {
    Q_OBJECT
public:
    NoticeBox(const QString &title, const QString &text, QWidget *parent);

    QString text() const;

private:
    QLabel *m_text;
};

}  // namespace kavrion
