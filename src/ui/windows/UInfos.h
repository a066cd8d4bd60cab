#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace kavrion {

class Dialogs;

// The information window: shows one text modally. The program uses it for the licence agreement,
// which it carries in the hidden MemoLicence.
class TFInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFInfo(Dialogs &dialogs, QWidget *parent = nullptr);

    // Lays MemoInfo over the whole client area.
    void fillWithMemoInfo();
    // Makes MemoInfo fill the window, then shows it modally through the dialogs seam; returns
    // when it is closed (ShowInfo).
    void showInfo();
    // Replaces the lines of MemoInfo by those of MemoLicence, then showInfo (ShowLicence).
    void showLicence();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Dialogs &m_dialogs;
    QPlainTextEdit *m_memoInfo = nullptr;     // MemoInfo
    QPlainTextEdit *m_memoLicence = nullptr;  // MemoLicence, never shown
    bool m_memoFills = false;
};

// Makes MemoInfo fill the window, then shows it modally through the dialogs seam; returns when it
// is closed.
void ShowInfo(TFInfo &form);

// Replaces the lines of the window's MemoInfo by those of its MemoLicence, then ShowInfo.
void ShowLicence(TFInfo &form);

// The licence agreement, as MemoLicence holds it.
QString licenceText();

}  // namespace kavrion
