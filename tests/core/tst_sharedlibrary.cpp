/*
 * Loads zlib, a real shared library, through SharedLibrary and checks both outcomes: a refusal
 * that names what was missing, and a function pointer that can be called. Each test calls load()
 * before function(), and the machine running it needs libz.so.1.
 */
#include "core/SharedLibrary.h"

#include <QTest>

class TestSharedLibrary final : public QObject
{
    Q_OBJECT

private slots:
    // A library that is missing, or lacks a function the feature needs, is refused
    // with its name, and the refusal is given again without trying anew.
    void shouldNameWhatCouldNotBeLoaded_data()
    {
        QTest::addColumn<QByteArray>("soname");
        QTest::addColumn<QByteArray>("function");
        QTest::addColumn<QString>("named");
        QTest::newRow("missing library") << QByteArray("libmorvane-none.so.7") << QByteArray("zlibVersion") << "libmorvane-none.so.7";
        QTest::newRow("missing function") << QByteArray("libz.so.1") << QByteArray("morvane_none") << "morvane_none";
    }
    void shouldNameWhatCouldNotBeLoaded()
    {
        QFETCH(QByteArray, soname);
        QFETCH(QByteArray, function);
        QFETCH(QString, named);
        SharedLibrary library(soname.constData());
        for (int attempt = 0; attempt < 2; ++attempt) {
            QString error;
            // In the second row zlibVersion does exist, so only the other name can cause the
            // refusal. The error string is new in each pass, so the repeated refusal has to fill
            // in the name again.
            QVERIFY(!library.load({"zlibVersion", function.constData()}, &error));
            QVERIFY2(error.contains(named), qPrintable(error));
        }
        // A refused load hands out nothing, not even zlibVersion, which libz.so.1 does have.
        QVERIFY(!library.function<const char *(*)()>("zlibVersion"));
    }

    void shouldCallAFunctionOfALoadedLibrary()
    {
        SharedLibrary library("libz.so.1");
        QString error;
        QVERIFY2(library.load({"zlibVersion"}, &error), qPrintable(error));
        const auto version = library.function<const char *(*)()>("zlibVersion");
        QVERIFY(QByteArray(version()).startsWith("1."));
    }
};

QTEST_GUILESS_MAIN(TestSharedLibrary)
#include "tst_sharedlibrary.moc"
