#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace kavrion {

class Dialogs;
class TFInfo;

// The about box. First the start-up splash, shown without waiting with a blinking loading label;
// after EndSplash the ordinary about dialog with its OK button. Its web and mail labels hand an
// address to the desktop; the "®" label opens the licence.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // The "®" label opens the licence in the information window.
    TAboutBox(TFInfo &info, Dialogs &dialogs, QWidget *parent = nullptr);

    bool BlinkState = false;
    QString ProductName;
    QString VersionText;
    QString EditionText;

    QWidget *Panel1 = nullptr;
    QLabel *ProgramIcon = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *LabelProductName = nullptr;
    QLabel *LabelVersion = nullptr;
    QLabel *LabelLicence = nullptr;
    QLabel *LabelLicenceTo = nullptr;
    QLabel *LabelCopyright = nullptr;
    QLabel *LabelComments = nullptr;
    QLabel *LabelEmail = nullptr;
    QLabel *LabelLoading = nullptr;
    QLabel *LabelReg = nullptr;
    QPushButton *OKButton = nullptr;
    QTimer *Timer1 = nullptr;

    // The addresses that the two links hand to the desktop.
    QUrl mailUrl() const;
    static QUrl webUrl();

public slots:
    void Timer1Timer();
    void LabelEmailClick();
    void LabelCopyrightClick();
    void LabelRegClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TFInfo &m_info;
    Dialogs &m_dialogs;
    bool m_placed = false;
};

// Stores the three texts in the about box and shows it as the splash, painted before it returns.
// The same box serves as the about dialog afterwards.
void ShowSplash(TAboutBox &box, const QString &productName, const QString &versionText, const QString &editionText);

// Turns the splash back into a hidden, ordinary about dialog.
void EndSplash(TAboutBox &box);

}  // namespace kavrion
