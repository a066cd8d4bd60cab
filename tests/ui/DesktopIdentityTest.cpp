// The program as the desktop knows it: the windows name the desktop entry that is installed, and
// carry the entry's icon, sharp at every size a task list asks for.
#include "WindowFixture.h"
#include "ui/app/DesktopIdentity.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTest>

class DesktopIdentityTest : public QObject {
    Q_OBJECT
private slots:
    void windowsNameTheInstalledEntry()
    {
        WindowFixture program;
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("kavriontdm"));
        // The entry installed under that name exists, and names the icon installed beside it.
        QFile entry(QStringLiteral(KAVRION_PACKAGING "/kavriontdm.desktop.in"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        QVERIFY(text.contains("\nIcon=kavriontdm\n"));
        // Docks match a window to the entry by its class, which is the program's application name.
        const QString windowClass = applicationTitleFor(QStringLiteral("/usr/bin/KavrionTdM"));
        QVERIFY2(text.contains(("\nStartupWMClass=" + windowClass + "\n").toUtf8()), qPrintable(windowClass));
        QVERIFY(QFile::exists(QStringLiteral(KAVRION_PACKAGING "/kavriontdm.svg")));
    }

    void iconAtEverySize_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 32, 48, 128, 256}) QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    void iconAtEverySize()
    {
        QFETCH(int, size);
        WindowFixture program;
        const QIcon icon = program.w().windowIcon();
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        // Drawn, not blank: the picture's dark outline is there at every size.
        bool dark = false;
        for (int y = 0; y < size && !dark; ++y)
            for (int x = 0; x < size && !dark; ++x)
                dark = qAlpha(image.pixel(x, y)) > 200 && qGray(image.pixel(x, y)) < 100;
        QVERIFY(dark);
    }
};

KAVRION_TEST_MAIN(DesktopIdentityTest)
#include "DesktopIdentityTest.moc"

using namespace kavrion;
