/*
 * Builds one window that serves first as the splash screen during loading and then as the about
 * dialog. The constructor leaves it in its splash state, with the loading label showing, the OK
 * button hidden and the blink timer running. ShowSplash fills in the product texts and paints the
 * window at once; EndSplash stops the blinking, hides the window and changes it into a dialog with
 * an OK button. The product texts stay in the box, because the mail link is made from them on each
 * click. Clicks on the three link labels arrive through the event filter.
 */
#include "ui/UAbout.h"

#include "ui/Dialogs.h"
#include "ui/FormMetrics.h"
#include "ui/Settings.h"
#include "ui/UInfos.h"
#include "ui/WindowExposure.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <qdrawutil.h>

namespace kavrion {

namespace {

// The constructor and EndSplash both fix the window to this size; the coordinates of the panel and
// the button are chosen for it.
constexpr QSize ClientSize{289, 260};

// The program's picture: a page of contents under a magnifying glass.
const char ProgramPicture[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="75" viewBox="0 0 100 75">
  <rect x="22" y="4" width="52" height="66" rx="3" fill="#fdfdf8" stroke="#33475b" stroke-width="2"/>
  <rect x="22" y="4" width="52" height="14" rx="3" fill="#1f5f99"/>
  <text x="48" y="15" font-family="sans-serif" font-size="10" font-weight="bold" fill="#fff" text-anchor="middle">TdM</text>
  <g stroke="#33475b" stroke-width="2" stroke-linecap="round">
    <line x1="29" y1="27" x2="57" y2="27"/><line x1="62" y1="27" x2="67" y2="27"/>
    <line x1="29" y1="36" x2="52" y2="36"/><line x1="62" y1="36" x2="67" y2="36"/>
    <line x1="29" y1="45" x2="57" y2="45"/><line x1="62" y1="45" x2="67" y2="45"/>
    <line x1="29" y1="54" x2="47" y2="54"/><line x1="62" y1="54" x2="67" y2="54"/>
  </g>
  <circle cx="66" cy="54" r="11" fill="none" stroke="#c0392b" stroke-width="3.5"/>
  <line x1="74" y1="62" x2="84" y2="72" stroke="#c0392b" stroke-width="5" stroke-linecap="round"/>
</svg>)";

QPixmap programPixmap(QSize size)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined content, which would show wherever the picture draws nothing.
    pixmap.fill(Qt::transparent);
    // fromRawData does not copy the bytes, which is fine for an array that lives as long as the
    // program. The "- 1" leaves out the terminating null, which is not part of the SVG.
    QSvgRenderer renderer(QByteArray::fromRawData(ProgramPicture, sizeof ProgramPicture - 1));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

// The white panel that holds the pictures and labels, with a lowered outer and a raised inner
// bevel.
class AboutPanel : public QWidget {
public:
    explicit AboutPanel(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QPalette &pal = palette();
        // The bevels go over the white fill, so the fill has to come first. The second rectangle
        // is one pixel smaller on each side, which puts the raised bevel directly inside the
        // sunken one.
        qDrawShadeRect(&painter, rect(), pal, true, 1);
        qDrawShadeRect(&painter, rect().adjusted(1, 1, -1, -1), pal, false, 1);
    }
};

// Makes a label owned by its parent, at a position within that parent. The size is fitted to the
// text and font of this moment, so a caller that changes the font or the wrapping afterwards must
// call adjustSize() again.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QPoint at, const QString &accessibleName)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(accessibleName);
    label->setAccessibleDescription(text);
    label->move(at);
    label->adjustSize();
    return label;
}

// A label whose text the program changes: the text is also what assistive tools describe.
void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleDescription(text);
    label->adjustSize();
}

void setTextColour(QLabel *label, const QColor &colour)
{
    // Works on a copy of the label's palette, so that its other colours are kept.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// Percent-encodes all but the unreserved characters (and those given), as UTF-8.
QString encoded(const QString &text, const QByteArray &keep = {})
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

// CustomizeWindowHint switches off the default title bar buttons, so only the hints listed here
// apply. The two sets differ just in the window type.
constexpr Qt::WindowFlags SplashBorder =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags DialogBorder =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

}  // namespace

TAboutBox::TAboutBox(TFInfo &info, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent, SplashBorder), m_info(info), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("AboutBox"));
    setAccessibleName(QStringLiteral("A propos"));
    setWindowTitle(QStringLiteral("About"));
    setFont(FormMetrics::formFont());
    setFixedSize(ClientSize);
    // Closing this box must not end the program when no other window is open, as can be the case
    // during loading.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_panel = new AboutPanel(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setAccessibleName(QStringLiteral("Informations sur le programme"));
    // Leaves 4 pixels of the box free at the left, top and right (289 - 4 - 281 = 4) and 3 at the
    // bottom (260 - 4 - 253 = 3).
    m_panel->setGeometry(4, 4, 281, 253);

    m_programIcon = new QLabel(m_panel);
    m_programIcon->setObjectName(QStringLiteral("ProgramIcon"));
    m_programIcon->setAccessibleName(QStringLiteral("Image du programme"));
    m_programIcon->setGeometry(8, 8, 100, 75);
    m_programIcon->setScaledContents(true);
    m_programIcon->setPixmap(programPixmap({100, 75}));

    m_title = makeLabel(m_panel, "Label1", QStringLiteral("Zozedorovi vuvorede"), {120, 16}, QStringLiteral("Titre"));
    m_productNameLabel = makeLabel(m_panel, "LabelProductName", QStringLiteral("Zozedorovi vuvorede"), {12, 92},
                                   QStringLiteral("Nom du produit"));
    m_productNameLabel->setFont(FormMetrics::formFont(10));
    setTextColour(m_productNameLabel, QColor(0x00, 0x00, 0x80));
    // The label was sized for the font it was made with; without this the text in the new font
    // could be cut off.
    m_productNameLabel->adjustSize();
    m_versionLabel =
        makeLabel(m_panel, "LabelVersion", QStringLiteral("Version Beta"), {80, 112}, QStringLiteral("Version"));
    m_licenceLabel = makeLabel(m_panel, "LabelLicence", QStringLiteral("Licence accordée à :"), {8, 140},
                               QStringLiteral("Licence accordée à"));
    m_licenceToLabel =
        makeLabel(m_panel, "LabelLicenceTo", QStringLiteral("Free"), {56, 156}, QStringLiteral("Édition"));

    m_copyrightLabel = makeLabel(m_panel, "LabelCopyright",
                                 QStringLiteral("Copyright © Kavrion - ") + QLatin1String(Settings::WebSiteAddress),
                                 {8, 192}, QStringLiteral("Site web de l'auteur"));
    QFont underlined = FormMetrics::formFont();
    underlined.setUnderline(true);
    m_copyrightLabel->setFont(underlined);
    m_copyrightLabel->adjustSize();

    m_commentsLabel = makeLabel(m_panel, "LabelComments", QStringLiteral("Conception et réalisation : Kavrion"),
                                {8, 208}, QStringLiteral("Crédits"));
    m_commentsLabel->setWordWrap(true);
    m_commentsLabel->setFixedWidth(265);
    // Comes after the wrapping and the fixed width, so that the height fits the wrapped lines.
    m_commentsLabel->adjustSize();

    m_emailLabel = makeLabel(m_panel, "LabelEmail", QLatin1String(Settings::MailAddress), {8, 224},
                             QStringLiteral("Écrire à l'auteur"));
    m_emailLabel->setFont(underlined);
    setTextColour(m_emailLabel, Qt::red);
    m_emailLabel->setWordWrap(true);
    // Narrow enough to stay clear of the OK button.
    m_emailLabel->setFixedWidth(190);
    m_emailLabel->adjustSize();

    m_loadingLabel = makeLabel(m_panel, "LabelLoading", QStringLiteral("Chargement en cours ..."), {84, 236},
                               QStringLiteral("Chargement en cours"));
    setTextColour(m_loadingLabel, Qt::red);

    m_regLabel = makeLabel(m_panel, "LabelReg", QStringLiteral("®"), {8, 239}, QStringLiteral("Licence"));

    // A QLabel has no clicked signal, so the box watches the mouse events of these three itself. A
    // further link label needs an entry here and a branch in eventFilter.
    for (QLabel *link : {m_copyrightLabel, m_emailLabel, m_regLabel}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    m_copyrightLabel->setToolTip(webUrl().toString());
    m_emailLabel->setToolTip(QLatin1String(Settings::MailAddress));
    m_regLabel->setToolTip(QStringLiteral("Afficher la licence"));

    // A child of the box rather than of the panel, and made after it, so that it is stacked above
    // the panel instead of being covered by it.
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setAccessibleName(QStringLiteral("OK"));
    // In the box's coordinates the mail label ends at 4 + 8 + 190 = 202, just left of the button's
    // edge at 203.
    m_okButton->setGeometry(203, 226, 75, 25);
    m_okButton->setDefault(true);
    // Stays hidden until EndSplash, as there is nothing to confirm while the program loads.
    m_okButton->setVisible(false);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The colour changes once a second, so a full round from red to blue and back takes two.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
    m_timer->start();
}

// Builds the mail link from the texts last given to ShowSplash. With product "A & B", version
// "1.2" and edition "Free", the subject is "A%20%26%20B" and the body
// "A%20%26%20B%20V1.2%20%20Free".
QUrl TAboutBox::mailUrl() const
{
    const QString body = m_productName + QStringLiteral(" V") + m_versionText + QStringLiteral("  ") + m_editionText;
    // Blanks, "&" and the like in the texts are percent-encoded, so that the subject and the body
    // reach the mail program whole.
    const QString address = QStringLiteral("mailto:") + encoded(QLatin1String(Settings::MailAddress), "@") +
                            QStringLiteral("?subject=") + encoded(m_productName) + QStringLiteral("&body=") +
                            encoded(body);
    // The parts are encoded already, so the parser has nothing to correct.
    return QUrl(address, QUrl::StrictMode);
}

// Used for both the tooltip and the click, so the tooltip shows the address that will be opened.
QUrl TAboutBox::webUrl()
{
    return QUrl::fromUserInput(QStringLiteral("http://") + QLatin1String(Settings::WebSiteAddress));
}

void TAboutBox::Timer1Timer()
{
    // Flipped before it is used: after ShowSplash has set it to false and the label to red, the
    // first tick turns the label blue.
    m_blinkState = !m_blinkState;
    setTextColour(m_loadingLabel, m_blinkState ? QColor(Qt::blue) : QColor(Qt::red));
}

void TAboutBox::LabelEmailClick()
{
    // A failing shell operation is not reported.
    m_dialogs.openUrl(mailUrl());
}

void TAboutBox::LabelCopyrightClick()
{
    m_dialogs.openUrl(webUrl());
}

void TAboutBox::LabelRegClick()
{
    ShowLicence(m_info);
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *label = qobject_cast<QLabel *>(watched);
        // The event's position is relative to the label, hence rect() and not geometry(). A button
        // released after dragging off the label does not count as a click.
        if (label && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (label == m_emailLabel)
                LabelEmailClick();
            else if (label == m_copyrightLabel)
                LabelCopyrightClick();
            else if (label == m_regLabel)
                LabelRegClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // Centres the box at its first show only, so that it later reappears where the user left it.
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *desktop = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect area = desktop->availableGeometry();
            // On an available area of 1920 by 1040 at the origin the centre is (959, 519); less
            // half the box, (144, 130), the corner lands at (815, 389).
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    QDialog::showEvent(event);
}

void ShowSplash(TAboutBox &box, const QString &productName, const QString &versionText, const QString &editionText)
{
    // The blink starts over from red, as in a box just made.
    box.m_blinkState = false;
    setTextColour(box.m_loadingLabel, Qt::red);
    // Starting a timer that already runs restarts its interval, so the first colour change is
    // again a full second away.
    box.m_timer->start();
    // Kept besides being shown, since mailUrl reads these and not the labels.
    box.m_productName = productName;
    box.m_versionText = versionText;
    box.m_editionText = editionText;
    setLabelText(box.m_versionLabel, QStringLiteral("Version ") + versionText);
    setLabelText(box.m_productNameLabel, productName);
    setLabelText(box.m_licenceToLabel, editionText);
    // Painted before returning: the load that follows does not run the event loop.
    showAndPaintNow(&box);
}

// Turns the splash into the about dialog but does not show it; that is left to a later show or
// exec by the caller.
void EndSplash(TAboutBox &box)
{
    box.m_blinkState = false;
    box.m_timer->stop();
    box.hide();
    box.m_okButton->setVisible(true);
    box.m_loadingLabel->setVisible(false);
    // Changing the flags of a window makes Qt hide it, so the box has to be shown anew afterwards.
    box.setWindowFlags(DialogBorder);
    box.setFixedSize(ClientSize);
}

}  // namespace kavrion
