#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class QWidget;

// The about box. First the start-up splash, shown without waiting with a blinking loading label;
// after EndSplash the ordinary about dialog with its OK button. Its web and mail labels hand an
// address to the desktop; the "®" label opens the licence.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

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

    // Test seam: when set, the links call it in place of QDesktopServices::openUrl.
    static std::function<void(const QUrl &)> urlOpener;

public slots:
    void Timer1Timer();
    void LabelEmailClick();
    void LabelCopyrightClick();
    void LabelRegClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_placed = false;
};

// The about box in use: the one created at start-up until ShowSplash replaces it.
extern TAboutBox *AboutBox;

// Creates a new about box, makes AboutBox refer to it, stores the three texts and shows it as the
// splash, painted before it returns.
void ShowSplash(const QString &productName, const QString &versionText, const QString &editionText);

// Turns the splash back into a hidden, ordinary about dialog.
void EndSplash();
