#include "ui/widgets/ScreenPlacement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kavrion {

namespace {

constexpr const char *kPlacedProperty = "kavrionPlaced";
constexpr const char *kKeeperName = "OnScreenKeeper";

// The designed frame around the client area.
QMargins designedFrame(FormMetrics::Border border)
{
    const QSize outer(100, 100);
    const QSize inner = FormMetrics::clientSizeFor(outer, border);
    const int edge = (outer.width() - inner.width()) / 2;
    return {edge, outer.height() - inner.height() - edge, edge, edge};
}

// The frame that the platform draws around the client area, once it is known; else none.
QMargins platformFrame(const QWidget &window)
{
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QMargins largest(QMargins a, QMargins b)
{
    return {std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
            std::max(a.bottom(), b.bottom())};
}

QScreen *screenOf(const QWidget &window)
{
    if (const QWidget *parent = window.parentWidget()) {
        if (QScreen *screen = parent->screen()) return screen;
    }
    if (QScreen *screen = window.screen()) return screen;
    return QGuiApplication::primaryScreen();
}

// Places the window once, on its first show.
class FirstShowPlacement : public QObject {
public:
    FirstShowPlacement(QWidget &window, const WindowDesign &design) : QObject(&window), m_design(design)
    {
        window.setProperty(kPlacedProperty, false);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto *window = static_cast<QWidget *>(watched);
            window->removeEventFilter(this);
            placeOnScreen(*window, m_design);
            window->setProperty(kPlacedProperty, true);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    WindowDesign m_design;
};

// Keeps a window that has no design of its own inside its screen on its first show, once it has
// taken its size and place for itself: a message box sizes itself for its text, and a dialog
// centres itself over its parent, when they handle the show event. The event is handed on to
// them first, and the window kept inside afterwards.
class OnScreenKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || watched == m_showing)
            return QObject::eventFilter(watched, event);
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType type = window->windowType();
        if ((type != Qt::Window && type != Qt::Dialog) || window->property(kPlacedProperty).isValid())
            return QObject::eventFilter(watched, event);
        window->setProperty(kPlacedProperty, true);
        {
            QObject *const outer = m_showing;
            m_showing = window;
            QCoreApplication::sendEvent(window, event);
            m_showing = outer;
        }
        // Where the window put itself, the designed frame around it.
        const QMargins frame = designedFrame(FormMetrics::Border::Dialog);
        const QPoint place = window->geometry().topLeft() - QPoint(frame.left(), frame.top());
        placeOnScreen(*window, WindowDesign{{}, place, FormMetrics::Border::Dialog});
        return true;
    }

private:
    // The window whose show event is being handed on: compared, never reached through.
    QObject *m_showing = nullptr;
};

}  // namespace

void placeOnScreen(QWidget &window, const WindowDesign &design)
{
    // The design places the designed frame; the window must fit with whichever frame is larger,
    // the designed one or the platform's.
    const QMargins frame = designedFrame(design.border);
    const QMargins fit = largest(frame, platformFrame(window));
    const QSize fitSize(fit.left() + fit.right(), fit.top() + fit.bottom());
    const QSize designed =
        design.outer.isEmpty() ? window.size() : FormMetrics::clientSizeFor(design.outer, design.border);
    const QScreen *screen = screenOf(window);
    if (!screen) {
        window.resize(designed);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint());
    const QSize client = designed.boundedTo(area.size() - fitSize).expandedTo(minimum).boundedTo(window.maximumSize());

    QRect outer(QPoint(0, 0), client.grownBy(frame));
    if (design.topLeft)
        outer.moveTopLeft(*design.topLeft);
    else
        outer.moveCenter(area.center());
    QRect placed(outer.topLeft() + QPoint(frame.left(), frame.top()), client);
    // Inside the area with its frame; a window larger than the area keeps its top left corner in it.
    QRect framed = placed.marginsAdded(fit);
    framed.moveRight(std::min(framed.right(), area.right()));
    framed.moveBottom(std::min(framed.bottom(), area.bottom()));
    framed.moveLeft(std::max(framed.left(), area.left()));
    framed.moveTop(std::max(framed.top(), area.top()));
    window.setGeometry(framed.marginsRemoved(fit));
}

void placeOnFirstShow(QWidget &window, const WindowDesign &design)
{
    if (!design.outer.isEmpty()) window.resize(FormMetrics::clientSizeFor(design.outer, design.border));
    new FirstShowPlacement(window, design);
}

void keepWindowsOnScreen(QApplication &application)
{
    // One keeper, owned by the application: asked again, it is found rather than doubled.
    const QString name = QString::fromLatin1(kKeeperName);
    if (application.findChild<QObject *>(name, Qt::FindDirectChildrenOnly)) return;
    auto *keeper = new OnScreenKeeper(&application);
    keeper->setObjectName(name);
    application.installEventFilter(keeper);
}

}  // namespace kavrion
