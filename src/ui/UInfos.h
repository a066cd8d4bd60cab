#pragma once

#include <QDialog>

#include <functional>

class QPlainTextEdit;

// The information window: shows one text modally. The program uses it for the licence agreement,
// which it carries in the hidden MemoLicence.
class TFInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFInfo(QWidget *parent = nullptr);

    QPlainTextEdit *MemoInfo = nullptr;
    QPlainTextEdit *MemoLicence = nullptr;

    // Lays MemoInfo over the whole client area.
    void fillWithMemoInfo();

    // Test seam: when set, ShowInfo calls it in place of running the dialog modally.
    static std::function<void(TFInfo &)> execOverride;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_memoFills = false;
};

// The single instance, created hidden by the main block.
extern TFInfo *FInfo;

// Makes MemoInfo fill the window, then shows it modally; returns when it is closed.
void ShowInfo(TFInfo *form);

// Replaces the lines of FInfo's MemoInfo by those of MemoLicence, then ShowInfo(FInfo).
void ShowLicence();

// The licence agreement, as MemoLicence holds it.
QString licenceText();
