// Every size: no caption of any window is cut, with the designed font and with fonts of 10 to 12
// points, under Fusion; the main window opens inside the screen's available area and, at its
// smallest, still shows every control of the filter panel and every toolbar button. Registered
// at the scale factors 1, 1.5 and 2, and on a wide screen at 2 (a 1600 x 1000 screen is then 800 x
// 500 pixels for the program).
#include "WindowFixture.h"

#include "ui/widgets/FormMetrics.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <QToolButton>

namespace {

QString catalogue()
{
    return QStringLiteral(KAVRION_TEST_DATA "/complete");
}

// The text a control shows and the room it has for it, as QCommonStyle lays it out (Fusion's
// base); an empty text when the control shows none.
struct Caption {
    QString text;
    QRect room;  // in the control's coordinates
};

Caption captionOf(QWidget *widget)
{
    const int frame = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        const int margin = label->margin();
        return {label->text(), label->contentsRect().adjusted(margin, margin, -margin, -margin)};
    }
    if (auto *tool = qobject_cast<QToolButton *>(widget)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
        // Beside the picture: the button less its frame, the picture and four pixels; a button
        // without a picture has the whole room.
        const int picture = tool->icon().isNull() ? 0 : tool->iconSize().width() + 4;
        return {tool->text(), tool->rect().adjusted(frame + picture, frame, -frame, -frame)};
    }
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return {button->text(), QRect(contents.left(), frame, contents.width(), button->height() - 2 * frame)};
    }
    if (auto *box = qobject_cast<QComboBox *>(widget)) {
        if (box->isEditable()) return {};
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.frame = box->hasFrame();
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        return {box->currentText(), field.adjusted(1, 0, -1, 0)};
    }
    return {};
}

// The captions of the window's visible controls that do not fit their room, or that a parent
// cuts.
QStringList cutCaptions(QWidget *window)
{
    QStringList cut;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->window() != window) continue;
        const Caption caption = captionOf(widget);
        if (caption.text.trimmed().isEmpty()) continue;
        const QFontMetrics metrics = widget->fontMetrics();
        const auto *label = qobject_cast<QLabel *>(widget);
        QSize needed(metrics.size(Qt::TextShowMnemonic, caption.text).width(), metrics.height());
        if (label && label->wordWrap()) {
            // All its lines, as wrapped in its width.
            needed = QSize(std::min(needed.width(), caption.room.width()),
                           label->heightForWidth(label->width()) - (label->height() - caption.room.height()));
        }
        const QString name = window->objectName() + QLatin1Char('/') + widget->objectName() + QStringLiteral(" \"") +
                             caption.text + QLatin1Char('"');
        if (needed.width() > caption.room.width() || needed.height() > caption.room.height()) {
            cut << name + QStringLiteral(" needs %1x%2, has %3x%4")
                              .arg(needed.width())
                              .arg(needed.height())
                              .arg(caption.room.width())
                              .arg(caption.room.height());
            continue;
        }
        // The text's place lies within every control that holds it, up to the window.
        QRect text(caption.room.topLeft(), needed);
        for (QWidget *holder = widget; holder != window; holder = holder->parentWidget()) {
            text.translate(holder->pos());
            if (!holder->parentWidget()->rect().contains(text)) {
                cut << name + QStringLiteral(" is cut by ") + holder->parentWidget()->objectName();
                break;
            }
        }
    }
    return cut;
}

}  // namespace

class SizeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }

    void captionsFit_data()
    {
        QTest::addColumn<int>("points");  // 0: the designed font
        QTest::addColumn<QString>("styleSheet");
        QTest::newRow("designed font") << 0 << QString();
        for (const int points : {10, 11, 12}) QTest::addRow("%d points", points) << points << QString();
        // A style sheet's font overrides the windows' own.
        QTest::newRow("style sheet, 11 points") << 0 << QStringLiteral("QWidget { font-size: 11pt; }");
    }

    void captionsFit()
    {
        QFETCH(int, points);
        QFETCH(QString, styleSheet);
        const QFont previous = QApplication::font();
        qApp->setStyleSheet(styleSheet);
        if (points > 0) {
            QFont font = QApplication::font();
            font.setPointSize(points);
            QApplication::setFont(font);
        }
        WindowFixture program;
        program.start(catalogue());
        QVERIFY(QTest::qWaitForWindowExposed(program.main()));
        TAboutBox splash(*program.info(), program.dialogs);
        ShowSplash(splash, QStringLiteral("Ruvuv edi Zirireva Vovedod"), QStringLiteral("1.01"),
                   QStringLiteral("Freeware"));
        const WindowFixture::ShownWindows shown = program.showEveryWindow();
        QList<QWidget *> windows = shown.windows;
        windows << &splash;
        QStringList cut;
        for (QWidget *window : windows) {
            // The windows are designed in "MS Sans Serif" at 8 points; a font of the size asked
            // for stands in for it.
            if (points > 0) window->setFont(FormMetrics::formFont(points));
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        // The layouts take the new sizes when the event loop runs.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        for (QWidget *window : windows) cut << cutCaptions(window);
        QApplication::setFont(previous);
        qApp->setStyleSheet(QString());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

    // Opened on a screen of any size and scale, the main window lies inside the available area:
    // the designed size where it fits, else that area.
    void mainWindowInsideTheScreen()
    {
        WindowFixture program;
        program.start(catalogue());
        TFMain *w = program.main();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect area = w->screen()->availableGeometry();
        QVERIFY2(area.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(w->frameGeometry().x())
                                                                   .arg(w->frameGeometry().y())
                                                                   .arg(w->width())
                                                                   .arg(w->height())));
        const QSize designed(806, 595);
        if (area.width() >= 814 && area.height() >= 622)
            QCOMPARE(w->size(), designed);
        else
            QVERIFY(w->width() < designed.width() || w->height() < designed.height());
    }

    // At the smallest size the window allows, every control of the filter panel is whole inside
    // the window and every toolbar button shows; no caption is cut.
    void smallestWindowKeepsEveryControl()
    {
        WindowFixture program;
        program.start(catalogue());
        TFMain *w = program.main();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->resize(1, 1);
        QTRY_COMPARE(w->size(), w->minimumSize().expandedTo(w->minimumSizeHint()));
        QVERIFY2(w->width() < 806, qPrintable(QString::number(w->width())));
        auto *panel = child<QWidget>(w, "Panel1");
        for (const char *name : {"Label4", "CBFilterDescriptionOption", "EditSearchDescription", "Label1",
                                 "CBF_Rubrique", "Label2", "CBF_Year", "Label3", "CBF_Month"}) {
            auto *control = child<QWidget>(panel, name);
            const QRect inWindow(control->mapTo(w, QPoint(0, 0)), control->size());
            QVERIFY2(w->rect().contains(inWindow) && panel->rect().contains(control->geometry()), name);
        }
        // The toolbar lays its buttons out again once its captions give way to pictures alone.
        QToolBar *bar = child<QToolBar>(w, "ToolBar1");
        auto hidden = [&] {
            QStringList names;
            for (QAction *action : bar->actions()) {
                if (action->isSeparator()) continue;
                QWidget *button = bar->widgetForAction(action);
                if (!button || !button->isVisible() ||
                    !w->rect().contains(QRect(button->mapTo(w, QPoint()), button->size())))
                    names << action->objectName();
            }
            return names;
        };
        QTRY_COMPARE(hidden(), QStringList());
        QVERIFY(child<QWidget>(w, "DBGrid1")->height() > 0);
        const QStringList cut = cutCaptions(w);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
};

KAVRION_TEST_MAIN(SizeTest)
#include "SizeTest.moc"
