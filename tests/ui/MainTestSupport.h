#pragma once

// Shared by the main window's tests: a recorder for the message boxes, the program's windows
// created as the main block creates them, and a main that uses the program's application class.

#include "catalogue/UDatas.h"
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

#include <memory>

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

// The six windows of the program in the main block's order, started in a catalogue folder.
class ProgramUnderTest {
public:
    ProgramUnderTest()
    {
        setMessageBoxes(&boxes);
        mainWindow = std::make_unique<TFMain>();
        FMain = mainWindow.get();
        datas = std::make_unique<TDatas>();
        Datas = datas.get();
        FMain->attachDatas(*Datas);
        loadInfo = std::make_unique<TFLoadInfo>();
        FLoadInfo = loadInfo.get();
        listChoice = std::make_unique<TFListChoice>();
        FListChoice = listChoice.get();
        info = std::make_unique<TFInfo>();
        FInfo = info.get();
        aboutBox = std::make_unique<TAboutBox>();
        AboutBox = aboutBox.get();
        m_previousFolder = QDir::currentPath();
    }

    ~ProgramUnderTest()
    {
        QDir::setCurrent(m_previousFolder);
        FMain = nullptr;
        mainWindow.reset();
        Datas = nullptr;
        datas.reset();
        // The about box that ShowSplash made has no owner but this run.
        if (AboutBox && AboutBox != aboutBox.get()) delete AboutBox;
        AboutBox = nullptr;
        aboutBox.reset();
        FInfo = nullptr;
        info.reset();
        FListChoice = nullptr;
        listChoice.reset();
        FLoadInfo = nullptr;
        loadInfo.reset();
        setMessageBoxes(nullptr);
    }

    // Shows the main window from the folder, as the program does when started there.
    void start(const QString &folder)
    {
        QDir::setCurrent(folder);
        FMain->show();
    }

    QStringList reportLines() const { return FLoadInfo->Memo1->toPlainText().split(QLatin1Char('\n')); }

    RecordingBoxes boxes;
    std::unique_ptr<TFMain> mainWindow;
    std::unique_ptr<TDatas> datas;
    std::unique_ptr<TFLoadInfo> loadInfo;
    std::unique_ptr<TFListChoice> listChoice;
    std::unique_ptr<TFInfo> info;
    std::unique_ptr<TAboutBox> aboutBox;

private:
    QString m_previousFolder;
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
