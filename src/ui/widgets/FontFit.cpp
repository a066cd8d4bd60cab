/*
 * Ties a sizing callback to a widget through an event filter that runs it again on font and style
 * changes.
 */
#include "ui/widgets/FontFit.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace kavrion {

namespace {

class FontFollower : public QObject {
public:
    // The widget owns the follower and deletes it, so whatever the callback captures must stay
    // valid as long as the widget lives.
    FontFollower(QWidget *widget, std::function<void()> fit) : QObject(widget), m_fit(std::move(fit))
    {
        widget->installEventFilter(this);
        m_fit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (changesFont(*event)) m_fit();
        // The base filter returns false, so the widget still handles the event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_fit;
};

}  // namespace

bool changesFont(const QEvent &event)
{
    return event.type() == QEvent::FontChange || event.type() == QEvent::StyleChange;
}

void followFont(QWidget *widget, std::function<void()> fit)
{
    new FontFollower(widget, std::move(fit));
}

}  // namespace kavrion
