#pragma once

#include <QTableView>

namespace kavrion {

class ArticleTableModel;
class Dialogs;
class TDatas;

// The grid `DBGrid1`: the article table through the data source `dstdm`, read-only, one row per
// selected article, the selected row following the table's current record both ways. It copies
// the selected article as text (Ctrl+C) and shows a title cut short by its column as a tool tip.
class ArticleGrid : public QTableView {
    Q_OBJECT
public:
    ArticleGrid(TDatas &datas, Dialogs &dialogs, QWidget *parent);
    ~ArticleGrid() override;

private:
    void syncGridToTable();
    void syncTableToGrid(int row);

    TDatas &m_datas;
    Dialogs &m_dialogs;
    ArticleTableModel *m_model = nullptr;
    bool m_syncing = false;
};

}  // namespace kavrion
