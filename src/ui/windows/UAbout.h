#pragma once

#include "ui/model/QueuedCall.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <vector>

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

    // The texts the start-up handed over, and whether the loading label shows its second colour.
    QString productName() const { return m_productName; }
    QString versionText() const { return m_versionText; }
    QString editionText() const { return m_editionText; }
    bool blinkState() const { return m_blinkState; }

    // Stores the three texts and shows the box as the splash, painted before it returns
    // (ShowSplash).
    void showSplash(const QString &productName, const QString &versionText, const QString &editionText);
    // Turns the splash back into a hidden, ordinary about dialog (EndSplash).
    void endSplash();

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
    void changeEvent(QEvent *event) override;

private:
    // A control as designed: its place, its size where the design fixes it, and for a label the
    // height of a line in the designed font.
    struct Designed {
        QWidget *widget;
        QRect geometry;
        bool fixedSize;
        int lineHeight;
    };
    void recordDesign();
    // The design as it is where the font fits it; a larger font enlarges the whole box, places
    // and fixed sizes alike, by the factor its texts need.
    void fitToFont();
    void fitLater();
    double fontScale() const;

    TFInfo &m_info;
    Dialogs &m_dialogs;
    bool m_blinkState = false;  // BlinkState
    QString m_productName;
    QString m_versionText;
    QString m_editionText;

    // The controls keep the design's names as object names.
    QWidget *m_panel = nullptr;  // Panel1, white under any theme
    QLabel *m_programIcon = nullptr;
    QLabel *m_title = nullptr;  // Label1
    QLabel *m_productNameLabel = nullptr;
    QLabel *m_versionLabel = nullptr;
    QLabel *m_licenceLabel = nullptr;
    QLabel *m_licenceToLabel = nullptr;
    QLabel *m_copyrightLabel = nullptr;  // the web link
    QLabel *m_commentsLabel = nullptr;
    QLabel *m_emailLabel = nullptr;  // the mail link
    QLabel *m_loadingLabel = nullptr;
    QLabel *m_regLabel = nullptr;  // "®", the licence
    QPushButton *m_okButton = nullptr;
    QTimer *m_timer = nullptr;  // Timer1
    std::vector<Designed> m_design;
    QueuedCall m_fitLater{this, [this] { fitToFont(); }};
};

// Stores the three texts in the about box and shows it as the splash, painted before it returns.
// The same box serves as the about dialog afterwards.
void ShowSplash(TAboutBox &box, const QString &productName, const QString &versionText, const QString &editionText);

// Turns the splash back into a hidden, ordinary about dialog.
void EndSplash(TAboutBox &box);

}  // namespace kavrion
