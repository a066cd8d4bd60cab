#include "ui/windows/UAbout.h"

#include "ui/dialogs/Dialogs.h"
#include "ui/widgets/FontFit.h"
#include "ui/widgets/FormMetrics.h"
#include "ui/widgets/ScreenPlacement.h"
#include "ui/widgets/WindowExposure.h"
#include "ui/windows/Settings.h"
#include "ui/windows/UInfos.h"

#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>
#include <qdrawutil.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <cmath>

// The resources live in a static library: nothing would pull them into the program otherwise.
static void initWindowResources()
{
    Q_INIT_RESOURCE(windows);
}

namespace kavrion {

namespace {

constexpr QSize kClientSize{289, 260};
constexpr QSize kPanel1Size{281, 253};
constexpr int kProductNamePoints = 10;

// The program's picture: a page of contents under a magnifying glass.
constexpr const char *kProgramPicture = ":/windows/program.svg";

QPixmap programPixmap(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QString::fromLatin1(kProgramPicture));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

// The colours of the about box's own texts, chosen for the white panel: each stands out from
// white by at least 4.5:1 (a pure red would not: 4:1).
constexpr QColor kPanelWhite(0xFF, 0xFF, 0xFF);
constexpr QColor kPanelText(0x00, 0x00, 0x00);
constexpr QColor kNavy(0x00, 0x00, 0x80);
constexpr QColor kRed(0xCC, 0x00, 0x00);
constexpr QColor kBlue(0x00, 0x00, 0xFF);

// The white panel that holds the pictures and labels, with a lowered outer and a raised inner
// bevel. It stays white under any theme, and so do its texts stay dark: the panel and its labels
// take their background and their text from the same palette, the panel's, whatever colours the
// desktop gives the rest of the window.
class AboutPanel : public QWidget {
public:
    explicit AboutPanel(QWidget *parent) : QWidget(parent)
    {
        QPalette fixed = palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            fixed.setColor(group, QPalette::Window, kPanelWhite);
            fixed.setColor(group, QPalette::Base, kPanelWhite);
            for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                fixed.setColor(group, role, kPanelText);
        }
        setPalette(fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        const QPalette &pal = palette();
        qDrawShadeRect(&painter, rect(), pal, true, 1);
        qDrawShadeRect(&painter, rect().adjusted(1, 1, -1, -1), pal, false, 1);
    }
};

// A label that is a link: reached by Tab, opened by Enter or Space as by a click, with a dotted
// frame in its text's colour round it while it has the keyboard focus.
class LinkLabel : public QLabel {
public:
    LinkLabel(const QString &text, QWidget *parent, std::function<void()> open)
        : QLabel(text, parent), m_open(std::move(open))
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            event->accept();
            m_open();
            return;
        }
        QLabel::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        if (press && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            m_open();
            return;
        }
        QLabel::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QLabel::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QLabel::focusOutEvent(event);
        update();
    }
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    std::function<void()> m_open;
};

// A label; a link when it opens something.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QPoint at, const QString &accessibleName,
                  std::function<void()> open = {})
{
    QLabel *label = open ? new LinkLabel(text, parent, std::move(open)) : new QLabel(text, parent);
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

constexpr Qt::WindowFlags kSplashBorder =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags kDialogBorder =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

}  // namespace

TAboutBox::TAboutBox(TFInfo &info, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent, kSplashBorder), m_info(info), m_dialogs(dialogs)
{
    initWindowResources();
    setObjectName(QStringLiteral("AboutBox"));
    setAccessibleName(QStringLiteral("A propos"));
    setWindowTitle(QStringLiteral("About"));
    setFont(FormMetrics::formFont());
    setFixedSize(kClientSize);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Centred on the screen when first shown, as the splash; the about dialog stays where it was.
    placeOnFirstShow(*this, WindowDesign{{}, std::nullopt, FormMetrics::Border::Dialog});

    m_panel = new AboutPanel(this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_panel->setAccessibleName(QStringLiteral("Informations sur le programme"));
    m_panel->setGeometry(QRect(QPoint(4, 4), kPanel1Size));

    m_programIcon = new QLabel(m_panel);
    m_programIcon->setObjectName(QStringLiteral("ProgramIcon"));
    m_programIcon->setAccessibleName(QStringLiteral("Image du programme"));
    m_programIcon->setGeometry(8, 8, 100, 75);
    m_programIcon->setScaledContents(true);
    m_programIcon->setPixmap(programPixmap({100, 75}));

    m_title = makeLabel(m_panel, "Label1", QStringLiteral("Zozedorovi vuvorede"), {120, 16}, QStringLiteral("Titre"));
    m_productNameLabel = makeLabel(m_panel, "LabelProductName", QStringLiteral("Zozedorovi vuvorede"), {12, 92},
                                   QStringLiteral("Nom du produit"));
    m_productNameLabel->setFont(FormMetrics::formFont(kProductNamePoints));
    setTextColour(m_productNameLabel, kNavy);
    m_productNameLabel->adjustSize();
    m_versionLabel =
        makeLabel(m_panel, "LabelVersion", QStringLiteral("Version Beta"), {80, 112}, QStringLiteral("Version"));
    m_licenceLabel = makeLabel(m_panel, "LabelLicence", QStringLiteral("Licence accordée à :"), {8, 140},
                               QStringLiteral("Licence accordée à"));
    m_licenceToLabel =
        makeLabel(m_panel, "LabelLicenceTo", QStringLiteral("Free"), {56, 156}, QStringLiteral("Édition"));

    m_copyrightLabel = makeLabel(m_panel, "LabelCopyright",
                                 QStringLiteral("Copyright © Kavrion - ") + QLatin1String(Settings::kWebSiteAddress),
                                 {8, 192}, QStringLiteral("Site web de l'auteur"), [this] { LabelCopyrightClick(); });
    QFont underlined = FormMetrics::formFont();
    underlined.setUnderline(true);
    m_copyrightLabel->setFont(underlined);
    m_copyrightLabel->adjustSize();

    m_commentsLabel = makeLabel(m_panel, "LabelComments", QStringLiteral("Conception et réalisation : Kavrion"),
                                {8, 208}, QStringLiteral("Crédits"));
    m_commentsLabel->setWordWrap(true);
    m_commentsLabel->setFixedWidth(265);
    m_commentsLabel->adjustSize();

    m_emailLabel = makeLabel(m_panel, "LabelEmail", QLatin1String(Settings::kMailAddress), {8, 224},
                             QStringLiteral("Écrire à l'auteur"), [this] { LabelEmailClick(); });
    m_emailLabel->setFont(underlined);
    setTextColour(m_emailLabel, kRed);
    m_emailLabel->setWordWrap(true);
    // Narrow enough to stay clear of the OK button.
    m_emailLabel->setFixedWidth(190);
    m_emailLabel->adjustSize();

    m_loadingLabel = makeLabel(m_panel, "LabelLoading", QStringLiteral("Chargement en cours ..."), {84, 236},
                               QStringLiteral("Chargement en cours"));
    setTextColour(m_loadingLabel, kRed);

    m_regLabel = makeLabel(m_panel, "LabelReg", QStringLiteral("®"), {8, 239}, QStringLiteral("Licence"),
                           [this] { LabelRegClick(); });

    m_copyrightLabel->setToolTip(webUrl().toString());
    m_emailLabel->setToolTip(QLatin1String(Settings::kMailAddress));
    m_regLabel->setToolTip(QStringLiteral("Afficher la licence"));

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setAccessibleName(QStringLiteral("OK"));
    m_okButton->setGeometry(203, 226, 75, 25);
    m_okButton->setDefault(true);
    m_okButton->setVisible(false);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    // The links open from the keyboard as from the mouse; Tab goes from OK through them.
    QWidget::setTabOrder(m_okButton, m_copyrightLabel);
    QWidget::setTabOrder(m_copyrightLabel, m_emailLabel);
    QWidget::setTabOrder(m_emailLabel, m_regLabel);

    recordDesign();
    for (const Designed &designed : m_design)
        if (qobject_cast<QLabel *>(designed.widget)) designed.widget->installEventFilter(this);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TAboutBox::Timer1Timer);
    m_timer->start();
}

void TAboutBox::recordDesign()
{
    m_design.push_back({m_panel, m_panel->geometry(), true, 0});
    m_design.push_back({m_programIcon, m_programIcon->geometry(), true, 0});
    // A line's height in the designed fonts, whatever a style sheet made of them already.
    const int line = QFontMetrics(FormMetrics::formFont()).height();
    for (QLabel *label : {m_title, m_versionLabel, m_licenceLabel, m_licenceToLabel, m_copyrightLabel, m_commentsLabel,
                          m_emailLabel, m_loadingLabel, m_regLabel})
        m_design.push_back({label, label->geometry(), label->wordWrap(), line});
    m_design.push_back({m_productNameLabel, m_productNameLabel->geometry(), false,
                        QFontMetrics(FormMetrics::formFont(kProductNamePoints)).height()});
    m_design.push_back({m_okButton, m_okButton->geometry(), true, 0});
}

double TAboutBox::fontScale() const
{
    // A label's room ends four pixels inside the panel's right edge.
    const int room = kPanel1Size.width() - 4;
    double scale = 1.0;
    for (const Designed &designed : m_design) {
        const auto *label = qobject_cast<const QLabel *>(designed.widget);
        if (!label || designed.lineHeight == 0) continue;
        // Its lines as much higher as the font's, and its text on one line within its room: the
        // label's own width where the design fixes it (the lines that may wrap), else up to the
        // panel's edge.
        scale = std::max(scale, double(label->fontMetrics().height()) / designed.lineHeight);
        const int width = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->margin();
        const int wide = designed.fixedSize ? designed.geometry.width() : room - designed.geometry.x();
        scale = std::max(scale, double(width) / wide);
    }
    return scale;
}

void TAboutBox::fitToFont()
{
    if (m_design.empty()) return;
    const double scale = fontScale();
    auto scaled = [scale](int pixels) { return int(std::ceil(pixels * scale)); };
    for (const Designed &designed : m_design) {
        const QPoint at(scaled(designed.geometry.x()), scaled(designed.geometry.y()));
        auto *label = qobject_cast<QLabel *>(designed.widget);
        if (label && label->wordWrap()) {
            label->move(at);
            label->setFixedWidth(scaled(designed.geometry.width()));
            label->adjustSize();
        } else if (designed.fixedSize) {
            designed.widget->setGeometry(
                QRect(at, QSize(scaled(designed.geometry.width()), scaled(designed.geometry.height()))));
        } else {
            designed.widget->move(at);
            designed.widget->adjustSize();
        }
    }
    setFixedSize(scaled(kClientSize.width()), scaled(kClientSize.height()));
}

void TAboutBox::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (changesFont(*event)) {
        fitToFont();
        fitLater();
    }
}

void TAboutBox::fitLater()
{
    m_fitLater.request();
}

QUrl TAboutBox::mailUrl() const
{
    const QString body = m_productName + QStringLiteral(" V") + m_versionText + QStringLiteral("  ") + m_editionText;
    // Blanks, "&" and the like in the texts are percent-encoded, so that the subject and the body
    // reach the mail program whole.
    const QString address = QStringLiteral("mailto:") + encoded(QLatin1String(Settings::kMailAddress), "@") +
                            QStringLiteral("?subject=") + encoded(m_productName) + QStringLiteral("&body=") +
                            encoded(body);
    return QUrl(address, QUrl::StrictMode);
}

QUrl TAboutBox::webUrl()
{
    return QUrl::fromUserInput(QStringLiteral("http://") + QLatin1String(Settings::kWebSiteAddress));
}

void TAboutBox::Timer1Timer()
{
    m_blinkState = !m_blinkState;
    setTextColour(m_loadingLabel, m_blinkState ? kBlue : kRed);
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
    // A style sheet gives each label its font on its own, after the box's.
    if (changesFont(*event)) fitLater();
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::showSplash(const QString &productName, const QString &versionText, const QString &editionText)
{
    // The blink starts over from red, as in a box just made.
    m_blinkState = false;
    setTextColour(m_loadingLabel, kRed);
    m_timer->start();
    m_productName = productName;
    m_versionText = versionText;
    m_editionText = editionText;
    setLabelText(m_versionLabel, QStringLiteral("Version ") + versionText);
    setLabelText(m_productNameLabel, productName);
    setLabelText(m_licenceToLabel, editionText);
    // Painted before returning: the load that follows does not run the event loop.
    showAndPaintNow(this);
}

void TAboutBox::endSplash()
{
    m_blinkState = false;
    m_timer->stop();
    hide();
    m_okButton->setVisible(true);
    m_loadingLabel->setVisible(false);
    const QSize fixed = size();
    setWindowFlags(kDialogBorder);
    setFixedSize(fixed);
    // The dialog opens with the focus on OK, so that Enter closes it; Tab goes on to the links.
    m_okButton->setFocus(Qt::OtherFocusReason);
}

void ShowSplash(TAboutBox &box, const QString &productName, const QString &versionText, const QString &editionText)
{
    box.showSplash(productName, versionText, editionText);
}

void EndSplash(TAboutBox &box)
{
    box.endSplash();
}

}  // namespace kavrion
