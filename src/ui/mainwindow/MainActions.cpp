#include "ui/mainwindow/MainActions.h"

#include "catalogue/UDatas.h"
#include "ui/widgets/Accessibility.h"
#include "ui/model/DataLink.h"
#include "ui/widgets/SvgIcon.h"
#include "ui/mainwindow/ToolBarKeys.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace kavrion {

namespace {

constexpr int kToolBarHeight = 29;

struct ActionDesign {
    MainActions::Id id;
    const char *name;
    const char *caption;
    const char *hint;
    int image;
    QKeyCombination shortcut;  // none when empty
};

const ActionDesign kActions[] = {
    {MainActions::Id::SearchSerie, "Act_SearchSerie", "Série", "Recherche les séries sur le sujet sélectionné", 3,
     Qt::CTRL | Qt::Key_E},
    {MainActions::Id::SearchTorts, "Act_SearchTorts", "Torts", "Recherche les torts sur le sujet sélectionné", 2,
     Qt::CTRL | Qt::Key_T},
    {MainActions::Id::ChoiceInSerie, "Act_ChoiceInSerie", "Liste Séries",
     "Affiche la liste des séries d'articles ; une fois sélectionné affiche la liste des publications à ce sujet", 10,
     Qt::CTRL | Qt::SHIFT | Qt::Key_E},
    {MainActions::Id::ChoiceInTort, "Act_ChoiceInTort", "Liste Torts",
     "Affiche la liste des torts ; une fois sélectionné affiche la liste des publications à ce sujet", 10,
     Qt::CTRL | Qt::SHIFT | Qt::Key_T},
    {MainActions::Id::RAZFilters, "ActRAZFilters", "RAZ", "Efface tous les filtres", 1, Qt::CTRL | Qt::Key_R},
    {MainActions::Id::DataSetFirst, "DataSetFirst1", "&Premier", "Premier", 8, Qt::CTRL | Qt::Key_Home},
    {MainActions::Id::DataSetLast, "DataSetLast1", "&Dernier", "Dernier", 9, Qt::CTRL | Qt::Key_End},
    {MainActions::Id::Save, "Act_Save", "Sauver", "Sauver le résultat dans un fichier texte", 6, Qt::CTRL | Qt::Key_S},
    {MainActions::Id::Print, "Act_Print", "Imprimer", "Imprimer le résultat", 7, Qt::CTRL | Qt::Key_P},
    {MainActions::Id::ViewLoadInfos, "Act_ViewLoadInfos", "Act_ViewLoadInfos", "Informations au chargement", 12,
     Qt::CTRL | Qt::Key_I},
    {MainActions::Id::About, "Act_About", "A propos", "A propos", 11, QKeyCombination(Qt::Key_F1)},
    {MainActions::Id::ViewLicence, "Act_ViewLicence", "Licence", "Licence", 13, Qt::CTRL | Qt::Key_L},
};

// The shortcut in the desktop's words, translated with Qt's own texts ("Ctrl+Maj+E").
QString toolTipWithKeys(const QString &hint, const QKeySequence &keys)
{
    return hint + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QLatin1Char(')');
}

// A caption button is as wide as designed, or as its caption needs in a larger font. Its caption
// has the room the style gives it beside the picture: the button less its frame, the picture and
// four pixels (QCommonStyle's tool button label, which elides a longer caption). Where the toolbar
// has no room for the captions, it shows its picture alone, as the image buttons do.
class CaptionButton : public QToolButton {
public:
    CaptionButton(QWidget *parent, int designedWidth) : QToolButton(parent), m_designedWidth(designedWidth)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    int captionedWidth() const
    {
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        const int caption = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
        const int needed = 2 * frame + iconSize().width() + 4 + caption;
        return std::max(m_designedWidth, needed);
    }
    QSize sizeHint() const override
    {
        if (toolButtonStyle() == Qt::ToolButtonIconOnly) return QToolButton::sizeHint();
        return {captionedWidth(), QToolButton::sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int m_designedWidth;
};

// The toolbar is never narrower than all its buttons, so that none of them hides behind an
// overflow button, and never lower than designed; whatever the font, it keeps the room its
// buttons need. Where the window is too narrow for the captions (a small screen at a large scale),
// the caption buttons show their pictures alone; their names stay in their tool tips and for
// assistive tools.
class WholeToolBar : public QObject {
public:
    explicit WholeToolBar(QToolBar *toolBar) : QObject(toolBar), m_toolBar(toolBar)
    {
        toolBar->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
            case QEvent::LayoutRequest:
            case QEvent::Resize:
            case QEvent::FontChange:
            case QEvent::StyleChange:
            case QEvent::Show: fit(); break;
            default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        // What the captions add to the toolbar: each caption button as wide as with its caption,
        // rather than as an image button.
        int captions = 0;
        bool shown = true;
        QList<CaptionButton *> buttons;
        int pictureWidth = 0;
        for (QAction *action : m_toolBar->actions()) {
            QWidget *widget = m_toolBar->widgetForAction(action);
            if (auto *button = dynamic_cast<CaptionButton *>(widget))
                buttons << button;
            else if (widget && !action->isSeparator() && pictureWidth == 0)
                pictureWidth = widget->sizeHint().width();
        }
        for (CaptionButton *button : std::as_const(buttons)) {
            captions += button->captionedWidth() - pictureWidth;
            shown = shown && button->toolButtonStyle() != Qt::ToolButtonIconOnly;
        }
        const int withCaptions = m_toolBar->sizeHint().width() + (shown ? 0 : captions);
        const int compact = withCaptions - captions;
        if (m_toolBar->minimumWidth() != compact) m_toolBar->setMinimumWidth(compact);
        const bool room = m_toolBar->width() >= withCaptions;
        if (room != shown) {
            for (CaptionButton *button : std::as_const(buttons))
                button->setToolButtonStyle(room ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        }
        // The designed height holds a 16-pixel picture or a caption as high: a larger font adds
        // what its lines need beyond that.
        const int lineHeight = m_toolBar->fontMetrics().height();
        const int height = kToolBarHeight + std::max(0, lineHeight - 16);
        if (m_toolBar->minimumHeight() != height || m_toolBar->maximumHeight() != height)
            m_toolBar->setFixedHeight(height);
    }

    QToolBar *m_toolBar;
};

}  // namespace

MainActions::MainActions(QWidget *window, TDatas &datas) : QObject(window), m_datas(datas)
{
    setObjectName(QStringLiteral("ActionList1"));
    m_images.reserve(kImageCount);
    for (int i = 0; i < kImageCount; ++i)
        m_images.push_back(svgIcon(QStringLiteral(":/icons/image%1.svg").arg(i, 2, 10, QLatin1Char('0'))));

    for (const ActionDesign &design : kActions) {
        const QString caption = QString::fromUtf8(design.caption);
        const QString hint = QString::fromUtf8(design.hint);
        auto *action = new QAction(image(design.image), caption, window);
        action->setObjectName(QString::fromLatin1(design.name));
        action->setStatusTip(hint);
        action->setIconText(caption);
        // Shortcuts only: the captions and hints stay as designed. The tool tip shows the hint
        // and, after it, the keys.
        action->setToolTip(hint);
        if (design.shortcut != QKeyCombination()) {
            action->setShortcut(QKeySequence(design.shortcut));
            action->setShortcutContext(Qt::WindowShortcut);
            action->setToolTip(toolTipWithKeys(hint, action->shortcut()));
        }
        m_actions[static_cast<std::size_t>(design.id)] = action;
    }

    m_focusSearch = new QAction(QStringLiteral("Rechercher"), window);
    m_focusSearch->setObjectName(QStringLiteral("ActFocusSearch"));
    m_focusSearch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_focusSearch->setShortcutContext(Qt::WindowShortcut);
    window->addAction(m_focusSearch);

    m_dataLink = std::make_unique<DataLink>(datas.dstdm, [this] { updateDataSetActions(); });
    updateDataSetActions();
}

MainActions::~MainActions() = default;

QIcon MainActions::image(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_images.size())) return {};
    return m_images[static_cast<std::size_t>(index)];
}

QToolBar *MainActions::createToolBar(QWidget *parent)
{
    auto *toolBar = new QToolBar(parent);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setAccessibleName(QStringLiteral("Barre d'outils"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // Toolbar buttons take no keyboard focus: clicking them does not leave the search box. The
    // keyboard reaches them through ToolBarKeys. A button is named as its hint, without the keys.
    auto captionButton = [&](const char *name, Id id, int width, const char *picture) {
        QAction *shown = action(id);
        auto *button = new CaptionButton(toolBar, width);
        button->setObjectName(QString::fromLatin1(name));
        button->setDefaultAction(shown);
        button->setIcon(svgIcon(QString::fromLatin1(picture)));
        button->setIconSize(QSize(16, 16));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleName(shown->iconText());
        toolBar->addWidget(button);
    };
    captionButton("SpeedButton1", Id::SearchSerie, 76, ":/icons/serie.svg");
    captionButton("SpeedButton2", Id::SearchTorts, 76, ":/icons/torts.svg");
    captionButton("SpeedButton4", Id::ChoiceInSerie, 86, ":/icons/series-list.svg");
    captionButton("SpeedButton3", Id::ChoiceInTort, 86, ":/icons/torts-list.svg");

    auto toolButton = [&](const char *name, Id id) {
        toolBar->addAction(action(id));
        QWidget *button = toolBar->widgetForAction(action(id));
        button->setObjectName(QString::fromLatin1(name));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleName(action(id)->statusTip());
    };
    auto separator = [&](const char *name) { toolBar->addSeparator()->setObjectName(QString::fromLatin1(name)); };

    toolButton("ToolButton3", Id::RAZFilters);
    separator("ToolButton4");
    toolButton("ToolButton5", Id::DataSetFirst);
    toolButton("ToolButton6", Id::DataSetLast);
    separator("ToolButton7");
    toolButton("ToolButton8", Id::Save);
    toolButton("ToolButton9", Id::Print);
    separator("ToolButton1");
    toolButton("ToolButton2", Id::ViewLoadInfos);
    toolButton("ToolButton10", Id::About);
    toolButton("ToolButton11", Id::ViewLicence);

    Accessibility::describeIfUndescribed(
        toolBar, QStringLiteral("Séries, torts, filtres, navigation, sauvegarde, impression et informations"));
    new WholeToolBar(toolBar);
    m_toolBarKeys = new ToolBarKeys(toolBar, parent);
    return toolBar;
}

void MainActions::updateDataSetActions()
{
    const bool open = m_datas.dstdm.Enabled();
    action(Id::DataSetFirst)->setEnabled(open && !m_datas.tdm.Bof());
    action(Id::DataSetLast)->setEnabled(open && !m_datas.tdm.Eof());
}

}  // namespace kavrion
