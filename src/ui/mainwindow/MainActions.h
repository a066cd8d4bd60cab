#pragma once

#include <QIcon>
#include <QObject>

#include <array>
#include <memory>
#include <vector>

class QAction;
class QToolBar;
class QWidget;

namespace kavrion {

class DataLink;
class TDatas;
class ToolBarKeys;

// The main window's action list `ActionList1` with its image list, its keyboard shortcuts and the
// toolbar `ToolBar1` that shows the actions. The window connects the handlers.
class MainActions : public QObject {
    Q_OBJECT
public:
    // In the toolbar's order.
    enum class Id {
        SearchSerie,
        SearchTorts,
        ChoiceInSerie,
        ChoiceInTort,
        RAZFilters,
        DataSetFirst,
        DataSetLast,
        Save,
        Print,
        ViewLoadInfos,
        About,
        ViewLicence,
    };
    static constexpr int kCount = 12;
    // The image list: 14 images of 16 x 16.
    static constexpr int kImageCount = 14;

    // The actions belong to the window: their shortcuts work wherever the focus is in it.
    // "Premier" and "Dernier" follow the article table through its data source: enabled while it
    // is open and not at its beginning (end) mark.
    MainActions(QWidget *window, TDatas &datas);
    ~MainActions() override;

    QAction *action(Id id) const { return m_actions[static_cast<std::size_t>(id)]; }
    // Ctrl+F, which puts the focus in the search box.
    QAction *focusSearch() const { return m_focusSearch; }
    QIcon image(int index) const;

    // The toolbar under the filter panel: four caption buttons, then image buttons, within the
    // keyboard's reach through toolBarKeys().
    QToolBar *createToolBar(QWidget *parent);
    ToolBarKeys *toolBarKeys() const { return m_toolBarKeys; }

private:
    void updateDataSetActions();

    std::vector<QIcon> m_images;
    std::array<QAction *, kCount> m_actions{};
    QAction *m_focusSearch = nullptr;
    ToolBarKeys *m_toolBarKeys = nullptr;
    TDatas &m_datas;
    std::unique_ptr<DataLink> m_dataLink;
};

}  // namespace kavrion
