#pragma once

// A main window started over a small catalogue written into a temporary folder, with every
// message box answered by a recorder. Shared by the filter panel and navigation tests.
#include "catalogue/UDatas.h"
#include "ui/ArticleTableModel.h"
#include "ui/MessageBoxes.h"
#include "ui/UAbout.h"
#include "ui/UListSelect.h"
#include "ui/UMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class RecordingBoxes : public MessageBoxes {
public:
    void ShowMessage(const QString &text) override { messages << text; }
    void ShowError(const QString &text) override { errors << text; }
    bool Confirm(const QString &text) override
    {
        questions << text;
        return false;
    }

    QStringList messages;
    QStringList errors;
    QStringList questions;
};

// rub.txt: rubrique numbers that are not the items' positions.
inline const QByteArray kRubriques = "3\tAudio\r\n"
                                     "7\tL'\xE9lectronique\r\n"
                                     "1\tMesures\r\n";

// tdm.txt in Windows-1252. Series 12 is carried by articles 12, 15 and 17, series 15 by article
// 16: "S\xE9rie" on article 15 looks for series 15. Articles 30 and 31 name two series with the same
// title. Articles 41 and 42 are torts of article 40; their empty series field reads -1.
inline const QByteArray kArticles =
    "N\xB0 article\tLibell\xE9\tRubrique\tAnn\xE9" "e\tMois\tPage\tS\xE9rie\tTort\r\n"
    "1\tAmpli \xE0 tubes\t3\t1998\t3\t10\r\n"
    "2\tUn ampli\t3\t1998\t3\t12\r\n"
    "3\tAMPLI\t7\t1998\t4\t5\r\n"
    "4\tPr\xE9" "ampli\t3\t1999\t3\t7\r\n"
    "5\tL'ampli\t7\t2001\t12\t9\r\n"
    "6\tAmplificateur\t3\t1998\t8\t3\r\n"
    "7\t\xC9LECTRONIQUE\t7\t1999\t8\t4\r\n"
    "8\tAmpli*\t1\t1999\t1\t2\r\n"
    "9\ta?b\t1\t2000\t2\t2\r\n"
    "10\taxb\t1\t2000\t2\t3\r\n"
    "12\tLe tube 1\t3\t2000\t1\t1\t12\r\n"
    "15\tLe tube 2\t3\t2000\t2\t1\t12\r\n"
    "16\tHors s\xE9rie\t1\t2000\t3\t1\t15\r\n"
    "17\tLe tube 3\t3\t2000\t4\t1\t12\r\n"
    "30\tMontage\t1\t2001\t5\t1\t30\r\n"
    "31\tMontage\t1\t2001\t6\t1\t31\r\n"
    "40\tAmpli 40 W\t3\t2002\t5\t1\r\n"
    "41\tCorrection\t3\t2002\t6\t1\t\t40\r\n"
    "42\tNouvelle correction\t3\t2002\t8\t2\t\t40\r\n"
    "43\tl'ampli du mois\t1\t2002\t3\t4\r\n";

inline constexpr int kArticleCount = 20;

class PanelFixture {
public:
    explicit PanelFixture(const QByteArray &articles = kArticles,
                          const QByteArray &rubriques = kRubriques)
    {
        write("rub.txt", rubriques);
        write("tdm.txt", articles);
        setMessageBoxes(&boxes);

        window = std::make_unique<TFMain>();
        FMain = window.get();
        datas = std::make_unique<TDatas>();
        Datas = datas.get();
        window->attachDatas(*datas);
        listChoice = std::make_unique<TFListChoice>();
        FListChoice = listChoice.get();

        // The start-up reads the two files of the current folder.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
        window->show();
        QDir::setCurrent(previous);
        if (!QTest::qWaitForWindowExposed(window.get())) qWarning("main window not exposed");
    }

    ~PanelFixture()
    {
        TFListChoice::execOverride = nullptr;
        FListChoice = nullptr;
        listChoice.reset();
        FMain = nullptr;
        window.reset();
        Datas = nullptr;
        datas.reset();
        // The start-up made an about box of its own as the splash.
        delete AboutBox;
        AboutBox = nullptr;
        setMessageBoxes(nullptr);
    }

    TFMain &w() { return *window; }
    ArticleTable &tdm() { return datas->tdm; }
    QString status(int panel) const { return window->statusText(panel); }

    QStringList titles() const
    {
        const ArticleTableModel *model = window->gridModel();
        QStringList list;
        for (int r = 0; r < model->rowCount(); ++r)
            list << model->data(model->index(r, ArticleTableModel::ColDescription)).toString();
        return list;
    }

    QStringList history() const
    {
        QStringList list;
        for (int i = 0; i < window->EditSearchDescription->count(); ++i)
            list << window->EditSearchDescription->itemText(i);
        return list;
    }

    // Types into the search box, replacing its text, as the keyboard does.
    void type(const QString &text)
    {
        QComboBox *box = window->EditSearchDescription;
        box->clearEditText();
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(box, char(c.unicode()));
            } else {
                QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    void pressEnter() { QTest::keyClick(window->EditSearchDescription, Qt::Key_Return); }
    void leaveSearchBox(Qt::FocusReason reason = Qt::TabFocusReason)
    {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(window->EditSearchDescription, &out);
    }

    // Selects an item of a drop-down list with the keyboard, as the user does: the box moves to
    // the neighbour item and reports the choice.
    static void userSelects(QComboBox *box, int index)
    {
        if (index > 0) {
            box->setCurrentIndex(index - 1);
            QTest::keyClick(box, Qt::Key_Down);
        } else {
            box->setCurrentIndex(1);
            QTest::keyClick(box, Qt::Key_Up);
        }
        QCOMPARE(box->currentIndex(), index);
    }

    // Clicks the grid row that shows the title.
    bool clickArticle(const QString &title)
    {
        const int row = titles().indexOf(title);
        if (row < 0) return false;
        QTableView *grid = window->DBGrid1;
        const QModelIndex index = grid->model()->index(row, 0);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        return datas->tdm.currentRow() && int(*datas->tdm.currentRow()) == row;
    }

    RecordingBoxes boxes;
    std::unique_ptr<TFMain> window;
    std::unique_ptr<TDatas> datas;
    std::unique_ptr<TFListChoice> listChoice;

private:
    void write(const char *name, const QByteArray &bytes)
    {
        QFile file(m_folder.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", name);
        file.write(bytes);
    }

    QTemporaryDir m_folder;
};
