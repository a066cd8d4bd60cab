// Every text of every window is readable under the default palette and under dark ones: each
// visible label, button, drop-down list and the gauge is rendered offscreen as the window paints
// it, once as it is and once with its text colours made transparent; the pixels that differ are
// its text, and the text's colour against what is painted behind it at the same place must reach
// 4.5:1. The icons are measured the same way, with a blank picture in place of each: the outline
// of the picture must stand out from what lies behind it by 3:1.
#include "WindowFixture.h"

#include "ui/widgets/Contrast.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QAction>
#include <QToolButton>

namespace {

QString catalogue()
{
    return QStringLiteral(KAVRION_TEST_DATA "/complete");
}

QPalette uniform(const QList<std::pair<QPalette::ColorRole, QColor>> &colours, const QColor &disabledText)
{
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto &[role, colour] : colours) palette.setColor(group, role, colour);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

// The dark palette that Fusion users set for themselves.
QPalette darkFusion()
{
    return uniform({{QPalette::Window, QColor(53, 53, 53)},
                    {QPalette::WindowText, Qt::white},
                    {QPalette::Base, QColor(42, 42, 42)},
                    {QPalette::AlternateBase, QColor(66, 66, 66)},
                    {QPalette::ToolTipBase, QColor(53, 53, 53)},
                    {QPalette::ToolTipText, Qt::white},
                    {QPalette::PlaceholderText, QColor(127, 127, 127)},
                    {QPalette::Text, Qt::white},
                    {QPalette::Button, QColor(53, 53, 53)},
                    {QPalette::ButtonText, Qt::white},
                    {QPalette::BrightText, Qt::red},
                    {QPalette::Light, QColor(80, 80, 80)},
                    {QPalette::Midlight, QColor(66, 66, 66)},
                    {QPalette::Mid, QColor(40, 40, 40)},
                    {QPalette::Dark, QColor(35, 35, 35)},
                    {QPalette::Shadow, QColor(20, 20, 20)},
                    {QPalette::Link, QColor(42, 130, 218)},
                    {QPalette::Highlight, QColor(42, 130, 218)},
                    {QPalette::HighlightedText, Qt::white}},
                   QColor(127, 127, 127));
}

// The palette that Qt's GTK 3 theme makes of Adwaita:dark (QT_QPA_PLATFORMTHEME=gtk3
// GTK_THEME=Adwaita:dark), read from a real session.
QPalette adwaitaDark()
{
    return uniform({{QPalette::Window, QColor(0x32, 0x32, 0x32)},
                    {QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0)},
                    {QPalette::Base, QColor(0x24, 0x24, 0x24)},
                    {QPalette::AlternateBase, QColor(0x2b, 0x2b, 0x2b)},
                    {QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc)},
                    {QPalette::ToolTipText, Qt::black},
                    {QPalette::Text, QColor(0xf0, 0xf0, 0xf0)},
                    {QPalette::Button, QColor(0x32, 0x32, 0x32)},
                    {QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0)},
                    {QPalette::BrightText, QColor(0x4b, 0x4b, 0x4b)},
                    {QPalette::Light, QColor(0x4b, 0x4b, 0x4b)},
                    {QPalette::Midlight, QColor(0x2a, 0x2a, 0x2a)},
                    {QPalette::Mid, QColor(0x26, 0x26, 0x26)},
                    {QPalette::Dark, QColor(0x21, 0x21, 0x21)},
                    {QPalette::Shadow, QColor(0x19, 0x19, 0x19)},
                    {QPalette::Link, QColor(0x30, 0x8c, 0xc6)},
                    {QPalette::Highlight, QColor(0x30, 0x8c, 0xc6)},
                    {QPalette::HighlightedText, QColor(0xf0, 0xf0, 0xf0)}},
                   QColor(0x82, 0x82, 0x82));
}

// The text that a control shows, empty when it shows none.
QString shownText(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget)) return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        if (auto *tool = qobject_cast<const QToolButton *>(button);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return {};
        return button->text();
    }
    if (auto *box = qobject_cast<const QComboBox *>(widget)) return box->isEditable() ? QString() : box->currentText();
    if (auto *bar = qobject_cast<const QProgressBar *>(widget)) return bar->text();
    return {};
}

// The text colours of a palette made transparent: what the widget paints then lies behind its text.
QPalette withoutText(QPalette palette)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText,
                                QPalette::BrightText, QPalette::PlaceholderText, QPalette::Link, QPalette::LinkVisited})
            palette.setColor(group, role, Qt::transparent);
    }
    return palette;
}

struct Measure {
    double contrast = 0;  // of the strongest text pixel against the same pixel without text
    int textPixels = 0;
};

Measure measure(QWidget *window, QWidget *widget)
{
    const QRect area = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).intersected(window->rect());
    const QImage with = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    const QPalette saved = widget->palette();
    const bool ownPalette = widget->testAttribute(Qt::WA_SetPalette);
    widget->setPalette(withoutText(saved));
    const QImage without = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    widget->setPalette(ownPalette ? saved : QPalette());
    Measure found;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QRgb ink = with.pixel(x, y), behind = without.pixel(x, y);
            if (ink == behind) continue;
            ++found.textPixels;
            found.contrast = std::max(found.contrast, Contrast::ratio(QColor(ink), QColor(behind)));
        }
    }
    return found;
}

// The share of an icon's outline that stands out: the picture's pixels are those that differ from
// the button with a blank picture; a pixel on the picture's edge stands out when it, or a pixel of
// the picture next to it, reaches the graphics' ratio against what lies behind (a light picture
// with a dark outline stands out on a dark background by its inside).
struct IconMeasure {
    int edge = 0;
    int standing = 0;
};

IconMeasure measureIcon(QWidget *window, QToolButton *button)
{
    const QRect area = QRect(button->mapTo(window, QPoint(0, 0)), button->size()).intersected(window->rect());
    const QImage with = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    const QIcon saved = button->icon();
    QPixmap blank(button->iconSize());
    blank.fill(Qt::transparent);
    button->setIcon(QIcon(blank));
    const QImage without = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    button->setIcon(saved);
    auto picture = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < with.width() && y < with.height() && with.pixel(x, y) != without.pixel(x, y);
    };
    auto strong = [&](int x, int y) {
        return picture(x, y) &&
               Contrast::ratio(QColor(with.pixel(x, y)), QColor(without.pixel(x, y))) >= Contrast::kGraphic;
    };
    IconMeasure found;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (!picture(x, y)) continue;
            if (picture(x - 1, y) && picture(x + 1, y) && picture(x, y - 1) && picture(x, y + 1)) continue;
            ++found.edge;
            bool stands = false;
            for (int dy = -1; dy <= 1 && !stands; ++dy)
                for (int dx = -1; dx <= 1 && !stands; ++dx) stands = strong(x + dx, y + dy);
            if (stands) ++found.standing;
        }
    }
    return found;
}

// The application's palette for one test, the previous one given back however the test ends: a
// failed check must not leave the next row measured under the wrong colours.
class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette &palette) : m_previous(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ApplicationPalette() { QApplication::setPalette(m_previous); }
    ApplicationPalette(const ApplicationPalette &) = delete;
    ApplicationPalette &operator=(const ApplicationPalette &) = delete;

private:
    QPalette m_previous;
};

}  // namespace

class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void ratios_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on white") << QColor(Qt::white) << QColor(Qt::white) << 1.0;
        QTest::newRow("grey 777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
        QTest::newRow("light grey on white") << QColor(0xf0, 0xf0, 0xf0) << QColor(Qt::white) << 1.14;
    }

    void ratios()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(Contrast::ratio(text, background) - ratio) < 0.01,
                 qPrintable(QString::number(Contrast::ratio(text, background))));
        QCOMPARE(Contrast::ratio(text, background), Contrast::ratio(background, text));
        const QColor readable = Contrast::readableOn(background, text);
        QVERIFY(Contrast::ratio(readable, background) >= Contrast::kReadable);
        if (ratio >= Contrast::kReadable) QCOMPARE(readable, text);
    }

    void everyTextIsReadable_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("default") << QApplication::style()->standardPalette();
        QTest::newRow("dark Fusion") << darkFusion();
        QTest::newRow("Adwaita dark") << adwaitaDark();
    }

    void everyTextIsReadable()
    {
        QFETCH(QPalette, palette);
        const ApplicationPalette shownUnder(palette);
        WindowFixture program;
        program.start(catalogue());
        QVERIFY(QTest::qWaitForWindowExposed(program.main()));
        // The load report as the load left it, its gauge full; the list dialog with its buttons;
        // the information window with the licence; the about box after the start-up; the print
        // preview of the whole catalogue, with its bar and its page.
        const WindowFixture::ShownWindows shown = program.showEveryWindow();
        const QList<QWidget *> &windows = shown.windows;
        QStringList unreadable;
        int checked = 0;
        for (QWidget *window : windows) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            for (QWidget *widget : window->findChildren<QWidget *>()) {
                if (!widget->isVisible() || widget->window() != window) continue;
                const QString text = shownText(widget);
                if (text.trimmed().isEmpty()) continue;
                // The gauge is read empty, over its base, and full, over its highlight.
                const bool gauge = widget == program.loadInfo()->findChild<QProgressBar *>();
                for (const int percent : gauge ? QList<int>{0, 100} : QList<int>{-1}) {
                    if (gauge) {
                        program.loadInfo()->setMaxValue(100);
                        program.loadInfo()->setProgress(percent);
                    }
                    const Measure found = measure(window, widget);
                    ++checked;
                    const QString name = window->objectName() + QLatin1Char('/') + widget->objectName() +
                                         QStringLiteral(" \"") + shownText(widget).left(30) + QLatin1Char('"');
                    if (found.textPixels == 0)
                        unreadable << name + QStringLiteral(": text invisible, or not drawn in the palette's colours");
                    else if (found.contrast < Contrast::kReadable)
                        unreadable << name + QStringLiteral(": %1:1").arg(found.contrast, 0, 'f', 2);
                }
            }
            window->hide();
        }
        QVERIFY2(checked >= 20, qPrintable(QString::number(checked)));
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
    }

    // Every picture of a tool button (the toolbar, the preview's bar) stands out from the bar
    // behind it, its action enabled for the measure as a disabled one need not.
    void everyIconStandsOut_data() { everyTextIsReadable_data(); }

    void everyIconStandsOut()
    {
        QFETCH(QPalette, palette);
        const ApplicationPalette shownUnder(palette);
        WindowFixture program;
        program.start(catalogue());
        QVERIFY(QTest::qWaitForWindowExposed(program.main()));
        const WindowFixture::ShownWindows shown = program.showEveryWindow();
        QStringList faint;
        int checked = 0;
        for (QWidget *window : shown.windows) {
            QVERIFY(QTest::qWaitForWindowExposed(window));
            for (QToolButton *button : window->findChildren<QToolButton *>()) {
                if (!button->isVisible() || button->window() != window || button->icon().isNull()) continue;
                QAction *action = button->defaultAction();
                const bool enabled = action ? action->isEnabled() : button->isEnabled();
                if (action)
                    action->setEnabled(true);
                else
                    button->setEnabled(true);
                const IconMeasure found = measureIcon(window, button);
                if (action)
                    action->setEnabled(enabled);
                else
                    button->setEnabled(enabled);
                ++checked;
                const QString name = window->objectName() + QLatin1Char('/') + button->objectName();
                if (found.edge == 0)
                    faint << name + QStringLiteral(": no picture drawn");
                else if (found.standing * 10 < found.edge * 9)
                    faint << name +
                                 QStringLiteral(": %1 of %2 edge pixels stand out").arg(found.standing).arg(found.edge);
            }
            window->hide();
        }
        QVERIFY2(checked >= 15, qPrintable(QString::number(checked)));
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }

    // The about box's splash, with its red loading label, on its white panel.
    void splashIsReadable()
    {
        const ApplicationPalette shownUnder(adwaitaDark());
        WindowFixture program;
        TAboutBox box(*program.info(), program.dialogs);
        ShowSplash(box, QStringLiteral("Ruvuv edi Zirireva Vovedod"), QStringLiteral("1.01"),
                   QStringLiteral("Freeware"));
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QStringList unreadable;
        for (QLabel *label : box.findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            const Measure found = measure(&box, label);
            if (found.textPixels == 0 || found.contrast < Contrast::kReadable)
                unreadable << label->objectName() + QStringLiteral(": %1:1").arg(found.contrast, 0, 'f', 2);
        }
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
    }
};

KAVRION_TEST_MAIN(ContrastTest)
#include "ContrastTest.moc"
