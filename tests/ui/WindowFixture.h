#pragma once

// The one fixture of the window tests: the program's windows made by the class that the main
// block uses, every dialog answered through the program's dialogs seam, a temporary folder, and
// the main that runs a test class under the program's application object. Tests find the
// windows' controls by object name.

#include "catalogue/BrowsingSession.h"
#include "catalogue/UDatas.h"
#include "ModalAnswer.h"
#include "ui/app/ApplicationWindows.h"
#include "ui/model/ArticleTableModel.h"
#include "ui/model/Cp1252Text.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/ErrorHandler.h"
#include "ui/app/KavrionApplication.h"
#include "ui/windows/Gauge.h"
#include "ui/report/ReportPreview.h"
#include "ui/report/SelectionReport.h"
#include "ui/model/ListSortCache.h"
#include "ui/dialogs/SaveDialog.h"
#include "ui/windows/UAbout.h"
#include "ui/windows/UInfos.h"
#include "ui/windows/UListSelect.h"
#include "ui/windows/ULoadInfos.h"
#include "ui/mainwindow/UMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QList>
#include <QListView>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace kavrion;

// QTEST_MAIN with the program's own application object (error handling, dialogs seam,
// application name).
#define KAVRION_TEST_MAIN(TestClass)            \
    int main(int argc, char **argv)             \
    {                                           \
        KavrionApplication app(argc, argv);     \
        TestClass test;                         \
        QTEST_SET_MAIN_SOURCE_PATH              \
        return QTest::qExec(&test, argc, argv); \
    }

// The control of that object name below the parent; a test that names a control the window does
// not have stops at once.
template <typename T = QObject>
T *child(const QObject *parent, const char *name)
{
    T *found = parent ? parent->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!found) qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}
template <typename T = QObject>
T *child(const QObject &parent, const char *name)
{
    return child<T>(&parent, name);
}

// The list choice dialog as its user sees it: the list box and its two buttons.
inline QListView *listBox(const TFListChoice &form)
{
    return child<QListView>(form, "ListBox1");
}
inline void clickOk(const TFListChoice &form)
{
    child<QPushButton>(form, "BBOK")->click();
}
inline void clickCancel(const TFListChoice &form)
{
    child<QPushButton>(form, "BitBtn2")->click();
}

// The load report window and the information window as their user sees them.
inline QPlainTextEdit *reportMemo(const TFLoadInfo &form)
{
    return child<QPlainTextEdit>(form, "Memo1");
}
inline Gauge *reportGauge(const TFLoadInfo &form)
{
    return child<Gauge>(form, "Gauge1");
}
inline QPlainTextEdit *infoMemo(const TFInfo &form)
{
    return child<QPlainTextEdit>(form, "MemoInfo");
}
inline QPlainTextEdit *licenceMemo(const TFInfo &form)
{
    return child<QPlainTextEdit>(form, "MemoLicence");
}

// What the main window shows and browses.
// A status panel's whole text (the panel shows a very long one cut).
inline QString statusText(const TFMain &window, int panel)
{
    return window.statusText(panel);
}
inline QString statusText(const TFMain *window, int panel)
{
    return statusText(*window, panel);
}
inline ArticleTableModel *gridModel(const TFMain &window)
{
    return static_cast<ArticleTableModel *>(child<QTableView>(window, "DBGrid1")->model());
}
inline ArticleTableModel *gridModel(const TFMain *window)
{
    return gridModel(*window);
}
inline QString filterDescription(const TFMain &window)
{
    return window.filterDescription();
}
inline QString filterDescription(const TFMain *window)
{
    return filterDescription(*window);
}
inline QString selectionLine(const TFMain &window)
{
    return window.selectionLine();
}
inline QString selectionLine(const TFMain *window)
{
    return selectionLine(*window);
}

// Answers every dialog of the program and records what was asked.
class AnsweringDialogs : public Dialogs {
public:
    struct Box {
        QString kind;  // "message", "error" or "confirm"
        QString text;
    };
    QList<Box> boxes;
    QStringList messages, errors, questions;
    // The answers to the next confirmations, in turn; once they are used up, nextAnswer.
    QList<bool> answers;
    bool nextAnswer = false;

    // Answers a window shown modally (list choice, information window, about box); without it the
    // real window opens, for a test to answer from a timer.
    std::function<void(QDialog &)> answerModal;
    int modalRuns = 0;

    // The names typed into the save dialog, in turn (none: cancel); without answerSaveDialog the
    // real dialog opens.
    bool answerSaveDialog = false;
    QList<std::optional<QString>> nextFileNames;
    QStringList offeredNames;  // the name each save dialog opened with
    int saveDialogRuns = 0;

    QList<QUrl> openedUrls;  // never handed to the desktop

    // Answers the print dialog: sets the printer up (a PDF file, a queue of the test's own print
    // server) and says what the user chose. Without it, no printer is installed. The page counts
    // it was asked for, in turn.
    std::function<PrinterChoice(QPrinter &, int)> answerPrinter;
    // The real dialogs list the printers instead, for a test whose print server lists none or
    // cannot list them, so that no dialog opens.
    bool askSystemForPrinters = false;
    QList<int> printerPageCounts;

    // The real message boxes and confirmation, for a test to answer from a timer; not recorded.
    bool realBoxes = false;

    void ShowMessage(const QString &text) override
    {
        if (realBoxes) return m_real.ShowMessage(text);
        record(QStringLiteral("message"), text, messages);
    }
    void ShowError(const QString &text) override
    {
        if (realBoxes) return m_real.ShowError(text);
        record(QStringLiteral("error"), text, errors);
    }
    bool Confirm(const QString &text) override
    {
        if (realBoxes) return m_real.Confirm(text);
        record(QStringLiteral("confirm"), text, questions);
        return answers.isEmpty() ? nextAnswer : answers.takeFirst();
    }
    void runModal(QDialog &dialog) override
    {
        ++modalRuns;
        if (answerModal)
            answerModal(dialog);
        else
            dialog.exec();
    }
    std::optional<QString> saveFileName(const SaveRequest &request) override
    {
        if (!answerSaveDialog) return m_real.saveFileName(request);
        ++saveDialogRuns;
        offeredNames << request.lastName;
        return nextFileNames.isEmpty() ? std::nullopt : nextFileNames.takeFirst();
    }
    void openUrl(const QUrl &url) override { openedUrls << url; }
    PrinterChoice choosePrinter(QPrinter &printer, int pageCount, QString &listError) override
    {
        printerPageCounts << pageCount;
        if (askSystemForPrinters) return m_real.choosePrinter(printer, pageCount, listError);
        return answerPrinter ? answerPrinter(printer, pageCount) : PrinterChoice::NoPrinter;
    }

    QStringList texts(const QString &kind) const
    {
        QStringList out;
        for (const Box &box : boxes)
            if (box.kind == kind) out << box.text;
        return out;
    }

private:
    QtDialogs m_real;

    void record(const QString &kind, const QString &text, QStringList &list)
    {
        boxes.append({kind, text});
        list << text;
    }
};

// Prints the report as the user does: its preview opens, its print button is pressed, and the
// print dialog is answered with a printer that writes `pdf`; `choose` may set its pages. The
// dialogs' answers for modal windows and printers are restored afterwards.
inline void printThroughPreview(AnsweringDialogs &dialogs, SelectionReport &report, const QString &pdf,
                                const std::function<void(QPrinter &)> &choose = {})
{
    auto modal = std::exchange(dialogs.answerModal, [](QDialog &preview) {
        auto *print = preview.findChild<QAction *>(QStringLiteral("PrintAction"));
        QVERIFY(print);
        print->trigger();
    });
    auto printer = std::exchange(dialogs.answerPrinter, [&](QPrinter &chosen, int) {
        chosen.setOutputFormat(QPrinter::PdfFormat);
        chosen.setOutputFileName(pdf);
        if (choose) choose(chosen);
        return Dialogs::PrinterChoice::Print;
    });
    report.PrintToScreen();
    dialogs.answerModal = std::move(modal);
    dialogs.answerPrinter = std::move(printer);
}

// Installs the answering dialogs in the application for as long as it lives.
class InstalledDialogs {
public:
    explicit InstalledDialogs(Dialogs &dialogs) { application()->setDialogs(&dialogs); }
    ~InstalledDialogs() { application()->setDialogs(nullptr); }
    InstalledDialogs(const InstalledDialogs &) = delete;
    InstalledDialogs &operator=(const InstalledDialogs &) = delete;

private:
    static KavrionApplication *application()
    {
        auto *app = dynamic_cast<KavrionApplication *>(QCoreApplication::instance());
        if (!app) qFatal("the window tests run under KavrionApplication (KAVRION_TEST_MAIN)");
        return app;
    }
};

// A temporary folder with files written into it.
class TempDir {
public:
    TempDir()
    {
        if (!m_dir.isValid()) qFatal("no temporary folder");
    }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
    }

private:
    QTemporaryDir m_dir;
};

// rub.txt: rubrique numbers that are not the items' positions.
inline const QByteArray kRubriques =
    "3\tAudio\r\n"
    "7\tL'\xE9lectronique\r\n"
    "1\tMesures\r\n";

// tdm.txt in Windows-1252. Series 12 is carried by articles 12, 15 and 17, series 15 by article
// 16: "S\xE9rie" on article 15 looks for series 15. Articles 30 and 31 name two series with the same
// title. Articles 41 and 42 are torts of article 40; their empty series field reads -1.
inline const QByteArray kArticles =
    "N\xB0 article\tLibell\xE9\tRubrique\tAnn\xE9"
    "e\tMois\tPage\tS\xE9rie\tTort\r\n"
    "1\tAmpli \xE0 tubes\t3\t1998\t3\t10\r\n"
    "2\tUn ampli\t3\t1998\t3\t12\r\n"
    "3\tAMPLI\t7\t1998\t4\t5\r\n"
    "4\tPr\xE9"
    "ampli\t3\t1999\t3\t7\r\n"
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

inline const QString kNoFilterQuestion =
    QStringLiteral("[Action longue] Il n'y a pas de filtre actif, voulez-vraiment exécuter la sauvegarde");
inline const QString kLargeQuestion =
    QStringLiteral("[Action longue] Il y a plus de 1000 articles, voulez-vraiment exécuter la sauvegarde");

// The program's windows as the main block creates them, the dialogs answered. The main window is
// shown by start() from a catalogue folder, by the catalogue constructor from files written into
// the temporary folder, or not at all when a test fills the tables itself (fill()).
class WindowFixture {
public:
    WindowFixture() : m_previousFolder(QDir::currentPath()) {}
    // Writes rub.txt and tdm.txt into the temporary folder and starts from there.
    explicit WindowFixture(const QByteArray &articles, const QByteArray &rubriques = kRubriques) : WindowFixture()
    {
        folder.write(QStringLiteral("rub.txt"), rubriques);
        folder.write(QStringLiteral("tdm.txt"), articles);
        // The start-up reads the two files of the current folder.
        QDir::setCurrent(folder.path());
        main()->show();
        QDir::setCurrent(m_previousFolder);
        if (!QTest::qWaitForWindowExposed(main())) qWarning("main window not exposed");
    }
    ~WindowFixture() { QDir::setCurrent(m_previousFolder); }
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    // Shows the main window from the folder, as the program does when started there; the folder
    // stays current until the fixture ends.
    void start(const QString &catalogue)
    {
        QDir::setCurrent(catalogue);
        main()->show();
    }

    TFMain *main() const { return &m_windows.mainWindow(); }
    TFMain &w() const { return m_windows.mainWindow(); }
    TDatas *datas() const { return &m_windows.datas(); }
    ArticleTable &tdm() const { return m_windows.datas().tdm; }
    BrowsingSession &session() const { return m_windows.session(); }
    TFLoadInfo *loadInfo() const { return &m_windows.loadInfo(); }
    TFListChoice *listChoice() const { return &m_windows.listChoice(); }
    ListSortCache &listSorts() const { return m_windows.listSorts(); }
    TFInfo *info() const { return &m_windows.info(); }
    TAboutBox *aboutBox() const { return &m_windows.aboutBox(); }

    // Every window of the program shown at once, for the checks that walk what each one draws:
    // the main window, the load report as the load left it, the list dialog, the information
    // window, the about box, and the print preview of every article of the table (with fixed
    // texts), which the result owns.
    struct ShownWindows {
        std::unique_ptr<ReportPreview> preview;
        QList<QWidget *> windows;
    };
    ShownWindows showEveryWindow()
    {
        ShownWindows shown;
        shown.preview = std::make_unique<ReportPreview>(
            tdm(), tdm().RecordCount(),
            ReportPaintTexts{QStringLiteral("Table des matières"), QStringLiteral("Tous les éléments"),
                             QStringLiteral("17/12/2026 08:00")},
            QStringLiteral("Sélection"), dialogs, main());
        shown.windows = {main(), loadInfo(), listChoice(), info(), aboutBox(), shown.preview.get()};
        for (QWidget *window : std::as_const(shown.windows)) window->show();
        return shown;
    }

    template <typename T = QObject>
    T *find(const char *name) const
    {
        return child<T>(main(), name);
    }
    QComboBox *combo(const char *name) const { return find<QComboBox>(name); }
    QAction *action(const char *name) const { return find<QAction>(name); }
    QTableView *grid() const { return find<QTableView>("DBGrid1"); }
    ArticleTableModel *model() const { return gridModel(w()); }
    QString status(int panel) const { return statusText(w(), panel); }

    QStringList reportLines() const { return reportMemo(*loadInfo())->toPlainText().split(QLatin1Char('\n')); }

    // The titles the grid lists, top to bottom.
    QStringList titles() const
    {
        const ArticleTableModel *grid = model();
        QStringList list;
        for (int r = 0; r < grid->rowCount(); ++r)
            list << grid->data(grid->index(r, ArticleTableModel::ColDescription)).toString();
        return list;
    }

    QStringList history() const
    {
        QComboBox *box = combo("EditSearchDescription");
        QStringList list;
        for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
        return list;
    }

    // Types into the search box, replacing its text, as the keyboard does.
    void type(const QString &text) const
    {
        QComboBox *box = combo("EditSearchDescription");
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
    void pressEnter() const { QTest::keyClick(combo("EditSearchDescription"), Qt::Key_Return); }
    void leaveSearchBox(Qt::FocusReason reason = Qt::TabFocusReason) const
    {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(combo("EditSearchDescription"), &out);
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
    bool clickArticle(const QString &title) const
    {
        const int row = titles().indexOf(title);
        if (row < 0) return false;
        QTableView *view = grid();
        const QModelIndex index = view->model()->index(row, 0);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        return tdm().currentRow() && int(*tdm().currentRow()) == row;
    }

    // Without a load: `count` articles of 1998 (month cycling 1 to 12, page = position + 1) and
    // `others` of 1999 after them; with `filtered`, the filter on year 1998 is switched on.
    void fill(int count, bool filtered, int others = 0)
    {
        TDatas &d = *datas();
        d.Rub.append(1, "Cin\xE9ma");
        d.Rub.append(2, "Politique");
        filledTitles.reserve(static_cast<std::size_t>(count + others));
        for (int i = 0; i < count + others; ++i) {
            ArticleRecord record;
            filledTitles.push_back("Article " + std::to_string(i + 1) + (i % 3 == 0 ? " \xE9t\xE9" : ""));
            record.Id = i + 1;
            record.Description = filledTitles.back();
            record.Rubrique = i % 3;  // 0 has no rubrique
            record.Year = i < count ? 1998 : 1999;
            record.Month = i % 12 + 1;
            record.Page = i + 1;
            d.tdm.append(record);
        }
        d.dstdm.setEnabled(true);
        if (filtered) {
            d.tdm.setFilter("Year=1998");
            d.tdm.setFiltered(true);
            session().setFilterText(toCp1252(QStringLiteral("Année 1998")));
        }
        d.tdm.First();
        w().ShowStatus();
    }
    int gridRow() const { return grid()->currentIndex().row(); }
    int tableRow() const
    {
        const auto row = tdm().currentRow();
        return row ? static_cast<int>(*row) : -1;
    }

    AnsweringDialogs dialogs;
    TempDir folder;
    // The titles fill() appended; the table keeps views of them.
    std::vector<std::string> filledTitles;

private:
    // Installed before the windows are made and removed after they are gone.
    InstalledDialogs m_installedDialogs{dialogs};
    QString m_previousFolder;
    ApplicationWindows m_windows{dialogs};
};
