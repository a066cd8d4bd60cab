// The list choice dialog: its order, and what Choose returns for each way of closing it.
#include "ListViewRows.h"
#include "WindowFixture.h"
#include "catalogue/FileBuffer.h"
#include "catalogue/NumberList.h"
#include "ui/model/Cp1252Text.h"
#include "ui/model/FrenchOrder.h"
#include "ui/windows/UListSelect.h"

#include <QAbstractItemModelTester>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

using Entries = QList<QPair<QByteArray, int>>;

namespace {

// Appends the entries in the order given, with the texts as raw Windows-1252 bytes, so a test that
// expects a certain row order relies on the dialog's sort and not on this helper.
NumberList makeList(const Entries &entries)
{
    NumberList list;
    for (const auto &[text, number] : entries) list.appendItem(text.toStdString(), number);
    return list;
}

// Gives the dialog a list and waits for its rows, however long the list's sort takes.
void showItems(TFListChoice &form, const NumberList &list)
{
    form.setItems(list);
    // The wait keeps the event loop running, so rows sorted on another thread can still reach the
    // dialog; it ends as soon as none are pending, or fails after 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!form.rowsPending(), 60000);
}

// A sort the test holds back until it lets it go.
struct HeldSort {
    // Must be declared before released, whose initializer calls get_future on it; a promise hands
    // out its future only once.
    std::promise<void> release;
    // Shared, because several sorts can wait on the same release at once, as the sorts of two
    // lists do in shownBeforeItsSortIsDone.
    std::shared_future<void> released = release.get_future().share();
    // Atomic, since the sorts raise it on their own threads while the test reads it.
    std::atomic<int> started{0};

    // Lets the sorts run; a dialog that goes waits for its sorts to end.
    void letGo()
    {
        // A zero wait only asks whether the promise is already fulfilled. Setting it twice would
        // throw, and a test calls this both directly and from its scope guard.
        if (released.wait_for(std::chrono::seconds(0)) != std::future_status::ready) release.set_value();
    }

    // The returned function keeps a pointer to this object, so the HeldSort has to exist for as
    // long as a sort may still run.
    ListSortCache::Sort sort()
    {
        return [this](std::shared_ptr<ChoiceRows> rows, const std::atomic<bool> *stop) {
            // Counted before the wait, so the test can see that a sort has begun while it is still
            // held back.
            ++started;
            released.wait();
            // Once released it does a real sort: the order comes from the rows' own texts, and the
            // stop flag is passed on so that frenchOrder can see it. The flag is not looked at
            // during the wait above, so only letGo ends that.
            rows->setOrder(frenchOrder(rows->entryTexts(), stop));
            return std::shared_ptr<const ChoiceRows>(std::move(rows));
        };
    }
};

}  // namespace

// QtTest runs init and cleanup around each test function and each of its data rows, so every case
// starts with a new fixture and dialog, and no list, selection or answer carries over.
class ListChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_program = std::make_unique<WindowFixture>();
        m_form = m_program->listChoice();
    }
    void cleanup()
    {
        // The pointer is cleared first, so it never points at a dialog of a fixture that is gone.
        m_form = nullptr;
        m_program.reset();
    }

    void windowAsDesigned()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Sélection"));
        QCOMPARE(m_form->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(m_form->font().pointSize(), 8);
        // At its designed place when shown: the outer frame at 492, 117, the client area inside it.
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        // geometry() leaves out the window frame. The frame takes 4 pixels at the left and 23 at
        // the top, and 8 and 27 in all, so the client area is expected at 496, 140 with a size of
        // 380 by 616.
        QCOMPARE(m_form->geometry(), QRect(492 + 4, 117 + 23, 388 - 8, 643 - 27));
        m_form->hide();
        auto *ok = child<QPushButton>(m_form, "BBOK");
        auto *cancel = child<QPushButton>(m_form, "BitBtn2");
        auto *panel = child<QWidget>(m_form, "Panel1");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->geometry(), QRect(192, 8, 75, 25));
        QCOMPARE(cancel->text(), QStringLiteral("Annuler"));
        QCOMPARE(cancel->geometry(), QRect(296, 8, 75, 25));
        QCOMPARE(panel->height(), 41);
        // Before any choice the number is already -1, the same value a cancelled choice gives.
        QCOMPARE(m_form->chosenNumber(), -1);
        for (const char *name : {"ListBox1", "Panel1", "BBOK", "BitBtn2"}) {
            auto *w = m_form->findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(w, name);
            QVERIFY2(!w->accessibleName().isEmpty(), name);
        }
        QVERIFY(!m_form->accessibleName().isEmpty());
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        // The list fills the window above the button panel.
        QCOMPARE(listBox(*m_form)->geometry().bottom() + 1, panel->geometry().top());
        // QRect::bottom() is top + height - 1, hence the + 1. With a client height of 616 and a
        // panel 41 high, the panel starts at 575, its bottom() is 615, and 616 meets the lower
        // edge.
        QCOMPARE(panel->geometry().bottom() + 1, m_form->height());
        QCOMPARE(listBox(*m_form)->width(), m_form->width());
    }

    void order_data()
    {
        // The column names and types have to match the QFETCH calls in order(), which look them up
        // by name at run time.
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("case ignored") << Entries{{"b", 1}, {"A", 2}, {"c", 3}} << QStringList{"A", "b", "c"};
        // The literals are split after some escapes because a hex escape takes every hex digit
        // that follows: the b of "bre" would become part of \xe8. The expected order puts accented
        // letters with their base letter, and the plain form first when only accents differ: E
        // before é, ebene before Ébène. By raw bytes, É (0xC9) would come after z.
        QTest::newRow("French accents") << Entries{{"z\xe8"
                                                    "bre",
                                                    1},
                                                   {"Zoo", 2},
                                                   {"\xc9"
                                                    "b\xe8ne",
                                                    3},
                                                   {"ebene", 4},
                                                   {"\xe9", 5},
                                                   {"E", 6},
                                                   {"c", 7},
                                                   {"A", 8},
                                                   {"b", 9}}
                                        << QStringList{"A", "b", "c", "E", "é", "ebene", "Ébène", "zèbre", "Zoo"};
        QTest::newRow("duplicates stay") << Entries{{"x", 5}, {"a", 1}, {"x", 6}} << QStringList{"a", "x", "x"};
        // Byte 0x9C is œ and 0x80 is € in Windows-1252. The ligature sorts as the letters oe, so
        // Oeil comes before œuvre on i against u, and the euro sign comes before the letters.
        QTest::newRow("Windows-1252 texts") << Entries{{"\x9c"
                                                        "uvre",
                                                        1},
                                                       {"\x80uro", 2},
                                                       {"Oeil", 3}}
                                            << QStringList{"€uro", "Oeil", "œuvre"};
        QTest::newRow("empty") << Entries{} << QStringList{};
    }

    void order()
    {
        QFETCH(Entries, entries);
        QFETCH(QStringList, expected);
        // The first list is there to be replaced: if setItems added to the rows instead, "old"
        // would show up in the comparison below.
        m_form->setItems(makeList({{"old", 99}}));
        m_form->setItems(makeList(entries));
        QCOMPARE(listed(listBox(*m_form)), expected);
        QVERIFY(!hasSelection(listBox(*m_form)));
    }

    // Each item returns its own number, the duplicates included.
    void chosenThroughTheSeam()
    {
        m_form->setItems(makeList({{"b", 10}, {"A", 20}, {"c", 30}, {"b", 40}}));
        QCOMPARE(listed(listBox(*m_form)), (QStringList{"A", "b", "b", "c"}));
        // Sorted row against expected number. The two b entries compare equal and keep the order
        // they were appended in, so row 1 gives 10 and row 2 gives 40.
        const QList<QPair<int, int>> rows = {{0, 20}, {1, 10}, {2, 40}, {3, 30}};
        for (const auto &[row, number] : rows) {
            // row is a structured binding, which a C++17 lambda cannot capture by its plain name,
            // so it is copied into a new capture.
            m_program->dialogs.answerModal = [row = row](QDialog &dialog) {
                auto &form = static_cast<TFListChoice &>(dialog);
                selectRow(listBox(form), row);
                clickOk(form);
            };
            QString text;
            QCOMPARE(m_form->Choose(text), number);
            QCOMPARE(text, rowText(listBox(*m_form), row));
            QCOMPARE(m_form->chosenNumber(), number);
        }
        // A cancelled choice after a successful one gives -1 and an empty text again.
        m_program->dialogs.answerModal = [](QDialog &dialog) {
            auto &form = static_cast<TFListChoice &>(dialog);
            form.reject();
        };
        // Filled beforehand, so the check fails if Choose merely leaves the caller's text alone
        // when cancelled.
        QString text = QStringLiteral("stale");
        QCOMPARE(m_form->Choose(text), -1);
        QCOMPARE(text, QString());
    }

    // The real dialog, answered from a timer.
    void realDialog_data()
    {
        QTest::addColumn<int>("selectRow");  // -1: no selection
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        // The list given in realDialog() sorts to A 3, b 7, c 9, so row 1 is b and its number is
        // 7.
        QTest::newRow("OK with b selected") << 1 << "ok" << 7 << "b";
        QTest::newRow("Enter with b selected") << 1 << "enter" << 7 << "b";
        QTest::newRow("OK without selection") << -1 << "ok" << -1 << "";
        QTest::newRow("Annuler") << 1 << "annuler" << -1 << "";
        QTest::newRow("Escape after choosing") << 1 << "escape" << -1 << "";
        QTest::newRow("close box") << 1 << "close" << -1 << "";
    }

    void realDialog()
    {
        QFETCH(int, selectRow);
        QFETCH(QString, answer);
        QFETCH(int, number);
        QFETCH(QString, text);
        m_form->setItems(makeList({{"b", 7}, {"A", 3}, {"c", 9}}));
        m_form->setWindowTitle(QStringLiteral("Séries"));
        // Scheduled before Choose is called, because Choose does not return until the dialog
        // closes. Capturing by reference works since the answer runs while this function is still
        // waiting in Choose.
        auto outcome = ModalAnswer::schedule([&](QWidget *modal) {
            QCOMPARE(modal, m_form);
            if (selectRow >= 0) {
                // Chosen with the keyboard, as a user would.
                QTest::keyClick(listBox(*m_form), Qt::Key_Home);
                // Home goes to row 0 and each Down moves one row on, so selectRow 1 takes one
                // Down, from A to b.
                for (int i = 0; i < selectRow; ++i) QTest::keyClick(listBox(*m_form), Qt::Key_Down);
                QCOMPARE(listBox(*m_form)->selectionModel()->selectedIndexes().size(), 1);
            } else {
                // A current item without a selection is no choice.
                listBox(*m_form)->selectionModel()->setCurrentIndex(listBox(*m_form)->model()->index(0, 0),
                                                                    QItemSelectionModel::NoUpdate);
            }
            if (answer == QLatin1String("ok"))
                clickOk(*m_form);
            else if (answer == QLatin1String("enter"))
                QTest::keyClick(listBox(*m_form), Qt::Key_Return);
            else if (answer == QLatin1String("annuler"))
                clickCancel(*m_form);
            else if (answer == QLatin1String("escape"))
                QTest::keyClick(listBox(*m_form), Qt::Key_Escape);
            else
                m_form->close();
        });
        QString chosen = QStringLiteral("stale");
        QCOMPARE(m_form->Choose(chosen), number);
        // Without this, a Choose that returned -1 before the scheduled answer had run would pass
        // the cancelling cases.
        QVERIFY(outcome->answered);
        QCOMPARE(outcome->seenTitle, QStringLiteral("Séries"));
        QCOMPARE(chosen, text);
        QCOMPARE(m_form->chosenText(), text);
        QVERIFY(!m_form->isVisible());
    }

    // Lists given in turn, as the series and torts lists are: each use shows the list just given,
    // with its own numbers, and starts without a selection whatever the use before left.
    void refilledBetweenUses()
    {
        const Entries series{{"b", 1}, {"A", 2}, {"c", 3}};
        const Entries torts{{"y", 4}, {"X", 5}};
        const Entries renumbered{{"b", 11}, {"A", 12}, {"c", 13}};
        // renumbered keeps the texts of series and changes the numbers; retitled keeps the numbers
        // and changes one text. Both have as many entries as series, so rows wrongly kept from it
        // would show in one or the other.
        const Entries retitled{{"b", 1}, {"A", 2}, {"0", 3}};
        // The numbers stand in sorted row order, not in the order of the entries: series sorts to
        // A, b, c and so gives 2, 1, 3, while retitled sorts to 0, A, b and gives 3, 2, 1. Series
        // also follows itself once, since the same list given again must still lose its selection.
        const QList<QPair<Entries, QList<int>>> uses = {
            {series, {2, 1, 3}},
            {torts, {5, 4}},
            {series, {2, 1, 3}},
            {series, {2, 1, 3}},
            {renumbered, {12, 11, 13}},
            {series, {2, 1, 3}},
            {retitled, {3, 2, 1}},
            {torts, {5, 4}},
            {Entries{}, {}},
            {series, {2, 1, 3}},
        };
        // Watches the model the list box has now through all the refills, and reports a broken
        // model rule, such as a wrong reset or row signal, as a test failure.
        const QAbstractItemModelTester modelCheck(listBox(*m_form)->model(),
                                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
        int use = 0;
        for (const auto &[entries, numbers] : uses) {
            const QString where = QStringLiteral("use %1").arg(use++);
            m_form->setItems(makeList(entries));
            QVERIFY2(!hasSelection(listBox(*m_form)), qPrintable(where));
            // The current row has to go as well as the selection, since the two are separate in a
            // Qt view.
            QVERIFY(!listBox(*m_form)->currentIndex().isValid());
            QCOMPARE(rowCount(listBox(*m_form)), int(numbers.size()));
            for (int row = 0; row < int(numbers.size()); ++row) {
                m_program->dialogs.answerModal = [row](QDialog &dialog) {
                    auto &form = static_cast<TFListChoice &>(dialog);
                    selectRow(listBox(form), row);
                    clickOk(form);
                };
                QString text;
                QVERIFY2(m_form->Choose(text) == numbers[row], qPrintable(where));
                QCOMPARE(text, rowText(listBox(*m_form), row));
            }
            // The last row stays selected for the next use to clear.
        }
    }

    // A long list prepared in the background reads, once shown, as a list sorted when shown:
    // the same rows, numbers and whole texts, whatever else was prepared or shown in between. A
    // dialog that goes while its sort runs gives it up.
    void preparedInTheBackground()
    {
        NumberList list;
        NumberList other;
        const QByteArray words[] = {"b\xe9ton",
                                    "Beton",
                                    "abc",
                                    "\xc9t\xe9",
                                    "ete",
                                    "z",
                                    "Z\xe8"
                                    "bre",
                                    "\x9c"
                                    "uvre"};
        const int count = int(ListSortCache::kBackgroundSortFrom) + 500;
        for (int i = 0; i < count; ++i) {
            // The words repeat every 8 entries and the numbers every 1000, so entries i and i +
            // 1000 have the same text and differ only in their number. For example, i = 1 gives
            // "Beton 919" and i = 2 gives "abc 838". The ties show whether both ways of sorting
            // keep the same order.
            const QByteArray text = words[i % 8] + ' ' + QByteArray::number((i * 7919) % 1000);
            list.appendItem(text.toStdString(), i + 1);
            other.appendItem(("autre " + text).toStdString(), -i);
        }
        list.appendItem(std::string(12000, 'm'), 999999);
        // A cache of its own, so the reference rows cannot come from the sorts of the fixture's
        // cache. It is declared before the two dialogs that use it and therefore outlives them.
        ListSortCache referenceSorts;
        TFListChoice reference(referenceSorts, m_program->dialogs);
        TFListChoice referenceOther(referenceSorts, m_program->dialogs);
        showItems(reference, list);
        showItems(referenceOther, other);
        {
            // The inner scope destroys this cache right after two sorts were asked for, so its
            // destructor has to cope with work that may be unfinished.
            ListSortCache abandoned;
            abandoned.prepare(list);
            abandoned.prepare(other);
        }
        m_program->listSorts().prepare(list);
        m_program->listSorts().prepare(other);
        // Shown in the opposite order to the preparation, so the dialog cannot simply take
        // whichever prepared rows came first.
        showItems(*m_form, other);
        QCOMPARE(listed(listBox(*m_form)), listed(listBox(referenceOther)));
        showItems(*m_form, list);
        QCOMPARE(listed(listBox(*m_form)), listed(listBox(reference)));

        // Both the fixture's dialog and the reference ones were given the same dialogs object, so
        // setting answerModal there answers whichever form is passed in.
        const auto chosen = [this](TFListChoice &form, int row) {
            m_program->dialogs.answerModal = [row](QDialog &dialog) {
                auto &shown = static_cast<TFListChoice &>(dialog);
                selectRow(listBox(shown), row);
                clickOk(shown);
            };
            QString text;
            const int number = form.Choose(text);
            return qMakePair(number, text);
        };
        // The list shows the 12000 letter text cut short, with a bracketed note after it. The
        // pattern has to match a whole row, so it finds that one, while Choose must still return
        // the full text.
        const int cutRow = int(listed(listBox(*m_form)).indexOf(QRegularExpression(QStringLiteral("m+ \\[.*"))));
        QVERIFY(cutRow >= 0);
        // The list has count + 1 entries because of the long one added last, so row count is the
        // last valid row.
        for (const int row : {0, 1, count / 2, count, cutRow}) {
            QCOMPARE(chosen(*m_form, row), chosen(reference, row));
        }
        QCOMPARE(chosen(*m_form, cutRow), qMakePair(999999, QString(12000, QLatin1Char('m'))));
    }

    // Two lists whose texts lie at the same places of two files alike in length, with the same
    // numbers, are two lists: each shows its own texts, whether sorted at once or in the background.
    void listsAtTheSamePlacesOfTwoFiles()
    {
        for (const std::size_t count : {std::size_t(3), ListSortCache::kBackgroundSortFrom}) {
            const auto titlesIn = [count](char first) {
                std::string bytes;
                // Each line is one letter, six digits and a newline, 8 bytes in all. Starting at
                // 100000 keeps the digits at six, so text i lies at i * 8 and is 7 long: for i =
                // 2, offset 16 holds "a100002".
                for (std::size_t i = 0; i < count; ++i) bytes += first + std::to_string(100000 + i) + '\n';
                auto file = FileBuffer::fromBytes(bytes);
                NumberList list;
                // The local file pointer ends with this lambda, so the buffer is handed to the
                // list before texts taken from its bytes are added.
                list.holdBuffer(file);
                for (std::size_t i = 0; i < count; ++i) list.appendItem(file->bytes().substr(i * 8, 7), int(i));
                return list;
            };
            const NumberList a = titlesIn('a');
            const NumberList b = titlesIn('b');
            m_program->listSorts().prepare(a);
            m_program->listSorts().prepare(b);
            // Going back to a after b also catches rows of b being kept for a.
            for (const NumberList *list : {&a, &b, &a}) {
                showItems(*m_form, *list);
                QCOMPARE(rowCount(listBox(*m_form)), int(count));
                QCOMPARE(rowText(listBox(*m_form), 0), fromCp1252((*list)[0].text));
            }
        }
    }

    // A long list whose sort is still under way: the dialog shows at once with an empty list
    // under a busy cursor, OK then chooses nothing, and the sorted rows take the list's place
    // when they are ready, without a selection, whether the dialog is open or not.
    void shownBeforeItsSortIsDone()
    {
        HeldSort held;
        // Runs on every way out, including a failed check that returns early. Otherwise the sorts
        // would stay blocked and the teardown would wait for them without end. Declared after
        // held, it also runs before held is destroyed.
        const auto letGo = qScopeGuard([&] { held.letGo(); });
        m_program->listSorts().setBackgroundSort(held.sort());
        NumberList list;
        NumberList other;
        const int count = int(ListSortCache::kBackgroundSortFrom);
        for (int i = 0; i < count; ++i) {
            // Titles count down while numbers count up: the last entry, i = count - 1, is "titre
            // 1", which sorts first.
            list.appendItem("titre " + std::to_string(count - i), i);
            other.appendItem("autre " + std::to_string(i), -i);
        }

        m_form->setItems(list);
        QVERIFY(m_form->rowsPending());
        QCOMPARE(rowCount(listBox(*m_form)), 0);
        QCOMPARE(listBox(*m_form)->cursor().shape(), Qt::BusyCursor);
        // The same list again, or prepared, waits for the same sort.
        m_program->listSorts().prepare(list);
        m_form->setItems(list);
        // Two setItems calls and one prepare for the same list count as a single sort.
        QCOMPARE(held.started.load(), 1);

        auto outcome = ModalAnswer::schedule([&](QWidget *modal) {
            QCOMPARE(modal, m_form);
            QTest::keyClick(listBox(*m_form), Qt::Key_Down);
            clickOk(*m_form);
        });
        QString chosen = QStringLiteral("stale");
        QCOMPARE(m_form->Choose(chosen), -1);
        QVERIFY(outcome->answered);
        QCOMPARE(chosen, QString());

        // Another list given meanwhile is the one shown once sorted.
        m_form->setItems(other);
        // The second sort begins on another thread, hence the retry. It starts although the first
        // is still held, so the letGo below releases both together, and only the rows of other may
        // appear.
        QTRY_COMPARE(held.started.load(), 2);
        held.letGo();
        QTRY_VERIFY(!m_form->rowsPending());
        QCOMPARE(rowCount(listBox(*m_form)), count);
        QCOMPARE(rowText(listBox(*m_form), 0), QStringLiteral("autre 0"));
        QVERIFY(!hasSelection(listBox(*m_form)));
        QCOMPARE(listBox(*m_form)->cursor().shape(), Qt::ArrowCursor);
        showItems(*m_form, list);
        QCOMPARE(rowText(listBox(*m_form), 0), QStringLiteral("titre 1"));
        // This row is last only while count lies between 9999 and 99998, with digits compared one
        // by one: "titre 10000" then comes before "titre 9999", but "titre 99999" would come after
        // it. A change of kBackgroundSortFrom beyond that range needs another text here.
        QCOMPARE(rowText(listBox(*m_form), count - 1), QStringLiteral("titre 9999"));
        m_program->dialogs.answerModal = [](QDialog &dialog) {
            auto &form = static_cast<TFListChoice &>(dialog);
            selectRow(listBox(form), 0);
            clickOk(form);
        };
        // Row 0 is "titre 1", the entry appended last, so its number is count - 1.
        QCOMPARE(m_form->Choose(chosen), count - 1);
        QCOMPARE(chosen, QStringLiteral("titre 1"));
    }

    void emptyListOk()
    {
        m_form->setItems(NumberList{});
        // Return accepts the dialog although there is no row to select, and the result must be the
        // same as for a cancelled choice: -1 and an empty text.
        auto outcome = ModalAnswer::schedule([&](QWidget *) { QTest::keyClick(listBox(*m_form), Qt::Key_Return); });
        QString chosen;
        QCOMPARE(m_form->Choose(chosen), -1);
        QVERIFY(outcome->answered);
        QCOMPARE(chosen, QString());
    }

private:
    std::unique_ptr<WindowFixture> m_program;
    // Borrowed from m_program: set in init and valid only until cleanup resets the fixture.
    TFListChoice *m_form = nullptr;
};

// The class uses Q_OBJECT in a .cpp file, so the moc output has to be included after it for its
// meta-object code to be built.
KAVRION_TEST_MAIN(ListChoiceTest)
#include "ListChoiceTest.moc"

using namespace kavrion;
