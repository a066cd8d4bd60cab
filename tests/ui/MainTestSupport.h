#pragma once

// Shared by the main window's tests: a recorder for the message boxes, the program's windows
// created as the main block creates them, and a main that uses the program's application class.

#include "catalogue/UDatas.h"
#include "ui/ApplicationWindows.h"
#include "ui/ArticleTableModel.h"
#include "ui/ErrorHandler.h"
#include "ui/MessageBoxes.h"
#include "ui/UAbout.h"
#include "ui/UInfos.h"
#include "ui/UListSelect.h"
#include "ui/ULoadInfos.h"
#include "ui/UMain.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

// Records every box instead of showing it; a confirmation gets the answer set beforehand.
class RecordingBoxes : public MessageBoxes {
public:
    struct Box {
        QString kind;  // "message", "error" or "confirm"
        QString text;
    };
    QList<Box> boxes;
    bool nextAnswer = true;

    void ShowMessage(const QString &text) override { boxes.append({QStringLiteral("message"), text}); }
    void ShowError(const QString &text) override { boxes.append({QStringLiteral("error"), text}); }
    bool Confirm(const QString &text) override
    {
        boxes.append({QStringLiteral("confirm"), text});
        return nextAnswer;
    }
    QStringList texts(const QString &kind) const
    {
        QStringList out;
        for (const Box &box : boxes)
            if (box.kind == kind) out << box.text;
        return out;
    }
};

// The program's windows as the main block creates them, with the boxes recorded, started in a
// catalogue folder.
class ProgramUnderTest {
public:
    ProgramUnderTest() : m_previousFolder(QDir::currentPath()) {}
    ~ProgramUnderTest() { QDir::setCurrent(m_previousFolder); }
    ProgramUnderTest(const ProgramUnderTest &) = delete;
    ProgramUnderTest &operator=(const ProgramUnderTest &) = delete;

    // Shows the main window from the folder, as the program does when started there.
    void start(const QString &folder)
    {
        QDir::setCurrent(folder);
        FMain->show();
    }

    QStringList reportLines() const { return FLoadInfo->Memo1->toPlainText().split(QLatin1Char('\n')); }

    RecordingBoxes boxes;

private:
    // Installed before the windows are made and removed after they are gone.
    struct InstalledBoxes {
        explicit InstalledBoxes(MessageBoxes &boxes) { setMessageBoxes(&boxes); }
        ~InstalledBoxes() { setMessageBoxes(nullptr); }
    };
    InstalledBoxes m_installedBoxes{boxes};
    QString m_previousFolder;
    ApplicationWindows m_windows;
};

// QTEST_MAIN with the program's own application object (error handling, application name).
#define KAVRION_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        KavrionApplication app(argc, argv);                                                        \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
