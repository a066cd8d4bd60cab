#pragma once
// A main window over a table built in memory, with the message boxes answered by a script, for
// the tests of the save and print actions.

#include "catalogue/UDatas.h"
#include "ui/MessageBoxes.h"
#include "ui/UMain.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>
#include <string>

// Records every box and answers the questions in turn; a question beyond the script gets No.
class ScriptedBoxes : public MessageBoxes {
public:
    ScriptedBoxes() { setMessageBoxes(this); }
    ~ScriptedBoxes() override { setMessageBoxes(nullptr); }
    void ShowMessage(const QString &text) override { messages << text; }
    void ShowError(const QString &text) override { errors << text; }
    bool Confirm(const QString &text) override
    {
        questions << text;
        return !answers.isEmpty() && answers.takeFirst();
    }
    QList<bool> answers;
    QStringList questions, errors, messages;
};

inline const QString kNoFilterQuestion =
    QStringLiteral("[Action longue] Il n'y a pas de filtre actif, voulez-vraiment exécuter la sauvegarde");
inline const QString kLargeQuestion =
    QStringLiteral("[Action longue] Il y a plus de 1000 articles, voulez-vraiment exécuter la sauvegarde");

// The images live in the UI library's resources, which a static library does not register itself.
inline void registerUiResources()
{
    Q_INIT_RESOURCE(resources);
}

// The data module first, so that the window, which holds views of it, goes first.
struct OutputFixture {
    TDatas datas;
    std::unique_ptr<TFMain> window = (registerUiResources(), std::make_unique<TFMain>());
    ScriptedBoxes boxes;

    OutputFixture() { window->attachDatas(datas); }

    // `count` articles of 1998 (month cycling 1 to 12, page = position + 1) and `others` of 1999
    // after them; with `filtered`, the filter on year 1998 is switched on.
    void fill(int count, bool filtered, int others = 0)
    {
        datas.Rub.append(1, "Cin\xE9ma");
        datas.Rub.append(2, "Politique");
        for (int i = 0; i < count + others; ++i) {
            ArticleRecord record;
            titles.push_back("Article " + std::to_string(i + 1) + (i % 3 == 0 ? " \xE9t\xE9" : ""));
            record.Id = i + 1;
            record.Description = titles.back();
            record.Rubrique = i % 3;  // 0 has no rubrique
            record.Year = i < count ? 1998 : 1999;
            record.Month = i % 12 + 1;
            record.Page = i + 1;
            datas.tdm.append(record);
        }
        datas.dstdm.setEnabled(true);
        if (filtered) {
            datas.tdm.setFilter("Year=1998");
            datas.tdm.setFiltered(true);
            window->FilterText = QStringLiteral("Année 1998");
        }
        datas.tdm.First();
        window->ShowStatus();
    }

    int gridRow() const { return window->DBGrid1->currentIndex().row(); }
    int tableRow() const
    {
        const auto row = datas.tdm.currentRow();
        return row ? static_cast<int>(*row) : -1;
    }

    std::vector<std::string> titles{};
};

// Watches for a modal window of the wanted kind and hands it to the check once; stops when
// destroyed, so that a window that never came cannot catch a later test's window. Every window
// left open when the watcher ends is rejected, so that a failed check cannot hang the suite.
template <typename Window>
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(Window *)> check) : m_check(std::move(check))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
            if (!window || m_seen) return;
            m_seen = true;
            m_window = window;
            m_timer.stop();
            m_check(window);
            if (m_window && m_window->isVisible()) m_window->reject();
        });
        m_timer.start(10);
    }
    bool seen() const { return m_seen; }

private:
    std::function<void(Window *)> m_check;
    QTimer m_timer;
    QPointer<Window> m_window;
    bool m_seen = false;
};
