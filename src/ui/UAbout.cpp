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
    pixmap.fill(Qt::transparent);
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
        qDrawShadeRect(&painter, rect(), pal, true, 1);
        qDrawShadeRect(&painter, rect().adjusted(1, 1, -1, -1), pal, false, 1);
    }
};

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
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// Percent-encodes all but the unreserved characters (and those given), as UTF-8.
QString encoded(const QString &text, const QByteArray &keep = {})
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, keep));
}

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
    setAttribute(Qt::WA_QuitOnClose, false);

    Panel1 = new AboutPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(QStringLiteral("Informations sur le programme"));
    Panel1->setGeometry(4, 4, 281, 253);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setAccessibleName(QStringLiteral("Image du programme"));
    ProgramIcon->setGeometry(8, 8, 100, 75);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(programPixmap({100, 75}));

    Label1 = makeLabel(Panel1, "Label1", QStringLiteral("Zozedorovi vuvorede"), {120, 16}, QStringLiteral("Titre"));
    LabelProductName = makeLabel(Panel1, "LabelProductName", QStringLiteral("Zozedorovi vuvorede"), {12, 92},
                                 QStringLiteral("Nom du produit"));
    LabelProductName->setFont(FormMetrics::formFont(10));
    setTextColour(LabelProductName, QColor(0x00, 0x00, 0x80));
    LabelProductName->adjustSize();
    LabelVersion =
        makeLabel(Panel1, "LabelVersion", QStringLiteral("Version Beta"), {80, 112}, QStringLiteral("Version"));
    LabelLicence = makeLabel(Panel1, "LabelLicence", QStringLiteral("Licence accordée à :"), {8, 140},
                             QStringLiteral("Licence accordée à"));
    LabelLicenceTo = makeLabel(Panel1, "LabelLicenceTo", QStringLiteral("Free"), {56, 156}, QStringLiteral("Édition"));

    LabelCopyright = makeLabel(Panel1, "LabelCopyright",
                               QStringLiteral("Copyright © Kavrion - ") + QLatin1String(Settings::WebSiteAddress),
                               {8, 192}, QStringLiteral("Site web de l'auteur"));
    QFont underlined = FormMetrics::formFont();
    underlined.setUnderline(true);
    LabelCopyright->setFont(underlined);
    LabelCopyright->adjustSize();

    LabelComments = makeLabel(Panel1, "LabelComments", QStringLiteral("Conception et réalisation : Kavrion"), {8, 208},
                              QStringLiteral("Crédits"));
    LabelComments->setWordWrap(true);
    LabelComments->setFixedWidth(265);
    LabelComments->adjustSize();

    LabelEmail = makeLabel(Panel1, "LabelEmail", QLatin1String(Settings::MailAddress), {8, 224},
                           QStringLiteral("Écrire à l'auteur"));
    LabelEmail->setFont(underlined);
    setTextColour(LabelEmail, Qt::red);
    LabelEmail->setWordWrap(true);
    // Narrow enough to stay clear of the OK button.
    LabelEmail->setFixedWidth(190);
    LabelEmail->adjustSize();

    LabelLoading = makeLabel(Panel1, "LabelLoading", QStringLiteral("Chargement en cours ..."), {84, 236},
                             QStringLiteral("Chargement en cours"));
    setTextColour(LabelLoading, Qt::red);

    LabelReg = makeLabel(Panel1, "LabelReg", QStringLiteral("®"), {8, 239}, QStringLiteral("Licence"));

    for (QLabel *link : {LabelCopyright, LabelEmail, LabelReg}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    LabelCopyright->setToolTip(webUrl().toString());
    LabelEmail->setToolTip(QLatin1String(Settings::MailAddress));
    LabelReg->setToolTip(QStringLiteral("Afficher la licence"));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setAccessibleName(QStringLiteral("OK"));
    OKButton->setGeometry(203, 226, 75, 25);
    OKButton->setDefault(true);
    OKButton->setVisible(false);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
    Timer1->start();
}

QUrl TAboutBox::mailUrl() const
{
    const QString body = ProductName + QStringLiteral(" V") + VersionText + QStringLiteral("  ") + EditionText;
    // Blanks, "&" and the like in the texts are percent-encoded, so that the subject and the body
    // reach the mail program whole.
    const QString address = QStringLiteral("mailto:") + encoded(QLatin1String(Settings::MailAddress), "@") +
                            QStringLiteral("?subject=") + encoded(ProductName) + QStringLiteral("&body=") +
                            encoded(body);
    return QUrl(address, QUrl::StrictMode);
}

QUrl TAboutBox::webUrl()
{
    return QUrl::fromUserInput(QStringLiteral("http://") + QLatin1String(Settings::WebSiteAddress));
}

void TAboutBox::Timer1Timer()
{
    BlinkState = !BlinkState;
    setTextColour(LabelLoading, BlinkState ? QColor(Qt::blue) : QColor(Qt::red));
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
        if (label && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (label == LabelEmail)
                LabelEmailClick();
            else if (label == LabelCopyright)
                LabelCopyrightClick();
            else if (label == LabelReg)
                LabelRegClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        m_placed = true;
        if (const QScreen *desktop = screen() ? screen() : QGuiApplication::primaryScreen()) {
            const QRect area = desktop->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    QDialog::showEvent(event);
}

void ShowSplash(TAboutBox &box, const QString &productName, const QString &versionText, const QString &editionText)
{
    // The blink starts over from red, as in a box just made.
    box.BlinkState = false;
    setTextColour(box.LabelLoading, Qt::red);
    box.Timer1->start();
    box.ProductName = productName;
    box.VersionText = versionText;
    box.EditionText = editionText;
    setLabelText(box.LabelVersion, QStringLiteral("Version ") + versionText);
    setLabelText(box.LabelProductName, productName);
    setLabelText(box.LabelLicenceTo, editionText);
    // Painted before returning: the load that follows does not run the event loop.
    showAndPaintNow(&box);
}

void EndSplash(TAboutBox &box)
{
    box.BlinkState = false;
    box.Timer1->stop();
    box.hide();
    box.OKButton->setVisible(true);
    box.LabelLoading->setVisible(false);
    box.setWindowFlags(DialogBorder);
    box.setFixedSize(ClientSize);
}

}  // namespace kavrion
