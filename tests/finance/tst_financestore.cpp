#include "core/Clock.h"
#include "core/IniFile.h"
#include "support/ScriptedDialogs.h"
#include "finance/DayKeyFormat.h"
#include "finance/FinanceStore.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestFinanceStore final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path() const { return m_dir.filePath(QStringLiteral("moneyaccounts.dat")); }

    void writeFile(const QByteArray &bytes) const
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static IniFile settingsWith(const QStringList &names)
    {
        IniFile settings;
        settings.setValue(QStringLiteral("Money"), QStringLiteral("Number of Accounts"), QString::number(names.size()));
        for (int i = 0; i < names.size(); ++i)
            settings.setValue(QStringLiteral("Money"), QStringLiteral("Account %1").arg(i), names[i]);
        return settings;
    }

    static QStringList column(const FinanceStore &store, const QString &account)
    {
        QStringList out;
        const int col = store.columnOf(account);
        for (int r = 1; r < store.table().rowCount(); ++r)
            out << store.table().cell(col, r);
        return out;
    }

private slots:
    void init()
    {
        pinTestEnvironment("en_GB");
        Clock::setFixed(QDateTime(QDate(2024, 3, 4), QTime(9, 0)));
        QFile::remove(path());
    }
    void cleanup() { Clock::reset(); }

    void firstStartGivesCashAndBankAtZeroForToday()
    {
        FinanceStore store(path());
        store.readAccounts(IniFile());
        QVERIFY(store.load());
        QCOMPARE(store.accounts().names(), QStringList({"Cash", "Bank"}));
        QCOMPARE(store.dayCount(), 1);
        QCOMPARE(store.table().cell(0, 1), QStringLiteral("04/03/2024"));
        QCOMPARE(column(store, "Cash"), QStringList({"0"}));
        QCOMPARE(column(store, "Bank"), QStringList({"0"}));
    }

    void loadCarriesEveryAccountForwardToToday_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("cash");
        QTest::addColumn<QStringList>("bank");
        QTest::newRow("gap between stored days")
            << QByteArray("[Dates]\r\nStart Date=01/03/2024\r\n[Cash]\r\n01/03/2024=10\r\n04/03/2024=40.5\r\n"
                          "[Bank]\r\n01/03/2024=7\r\n02/03/2024=8\r\n03/03/2024=9\r\n04/03/2024=10\r\n")
            << QStringList({"10", "10", "10", "40.5"}) << QStringList({"7", "8", "9", "10"});
        QTest::newRow("three days since the last run, Bank added today")
            << QByteArray("[Dates]\r\nStart Date=01/03/2024\r\n[Cash]\r\n01/03/2024=5\r\n")
            << QStringList({"5", "5", "5", "5"}) << QStringList({"0", "0", "0", "0"});
        QTest::newRow("names in another case")
            << QByteArray("[DATES]\r\nstart date=03/03/2024\r\n[cash]\r\n03/03/2024=1\r\n[BANK]\r\n04/03/2024=2\r\n")
            << QStringList({"1", "1"}) << QStringList({"0", "2"});
        QTest::newRow("no start date: the earliest stored day")
            << QByteArray("[Cash]\r\n02/03/2024=3\r\n")
            << QStringList({"3", "3", "3"}) << QStringList({"0", "0", "0"});
        QTest::newRow("two-digit years of older versions")
            << QByteArray("[Dates]\r\nStart Date=01/03/24\r\n[Cash]\r\n01/03/24=1\r\n03/03/24=3\r\n")
            << QStringList({"1", "1", "3", "3"}) << QStringList({"0", "0", "0", "0"});
        QTest::newRow("keys written under another locale")
            << QByteArray("[Dates]\r\nStart Date=3/1/2024\r\nDate Format=M/d/yyyy\r\n[Cash]\r\n3/1/2024=1\r\n3/3/2024=3\r\n")
            << QStringList({"1", "1", "3", "3"}) << QStringList({"0", "0", "0", "0"});
    }
    void loadCarriesEveryAccountForwardToToday()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, cash);
        QFETCH(QStringList, bank);
        writeFile(file);
        FinanceStore store(path());
        store.readAccounts(settingsWith({"Cash", "Bank"}));
        QString error;
        QVERIFY2(store.load(&error), qPrintable(error));
        QCOMPARE(column(store, "Cash"), cash);
        QCOMPARE(column(store, "Bank"), bank);
        QCOMPARE(store.lastDay(), QDate(2024, 3, 4));
        QCOMPARE(store.table().cell(0, store.dayCount()), QStringLiteral("04/03/2024"));
    }

    void saveWritesEveryDayAndLeavesOtherSectionsAsTheyWere()
    {
        const QByteArray others = "[Columns]\r\n1=120\r\n2=80\r\n\r\n[Chart Basic]\r\nTotal=0\r\n\r\n"
                                  "[Interest Calculator]\r\nRate=6,65\r\nActive Tab=1\r\n\r\n[Someone Else]\r\nKey=Value ; kept\r\n";
        writeFile("[Dates]\r\nStart Date=01/03/2024\r\n\r\n[Cash]\r\n01/03/2024=10\r\n04/03/2024=40\r\n\r\n" + others);
        FinanceStore store(path());
        store.readAccounts(settingsWith({"Cash", "Bank"}));
        QVERIFY(store.load());
        store.setAmount(store.columnOf("Bank"), 2, 123440);
        QString error;
        QVERIFY2(store.save(&error), qPrintable(error));

        const QByteArray saved = readFile();
        QVERIFY2(saved.contains(others), saved.constData());
        const IniFile file = IniFile::parse(saved);
        QCOMPARE(file.value("Dates", "Start Date"), QStringLiteral("01/03/2024"));
        QCOMPARE(file.value("Dates", "Date Format"), QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(file.keys("Cash"), QStringList({"01/03/2024", "04/03/2024", "02/03/2024", "03/03/2024"}));
        QCOMPARE(file.value("Cash", "03/03/2024"), QStringLiteral("10"));
        QCOMPARE(file.keys("Bank"), QStringList({"01/03/2024", "02/03/2024", "03/03/2024", "04/03/2024"}));
        QCOMPARE(file.value("Bank", "02/03/2024"), QStringLiteral("12.344"));
        QCOMPARE(file.value("Bank", "03/03/2024"), QStringLiteral("0"));

        // A second save of the same table changes nothing.
        QVERIFY(store.save());
        QCOMPARE(readFile(), saved);
    }

    // A save is written straight from the table: the bytes must be those of setting every
    // day of every account in the document read from the file, also at the next save.
    void saveWritesWhatSettingEveryDayGives_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("accounts");

        QTest::newRow("in order, with other sections")
            << QByteArray("[Columns]\r\n1=90\r\n\r\n[Dates]\r\nStart Date=01/03/2024\r\nDate Format=dd/MM/yyyy\r\nOther=x\r\n\r\n"
                          "[Cash]\r\n01/03/2024=10\r\n02/03/2024=10\r\n03/03/2024=25.5\r\n04/03/2024=25.5\r\n\r\n[Chart Basic]\r\nTotal=0\r\n")
            << QStringList{"Cash"};
        QTest::newRow("days missing, out of order, not days, out of range")
            << QByteArray("[Dates]\r\nStart Date=01/03/2024\r\nDate Format=dd/MM/yyyy\r\n\r\n[Cash]\r\n04/03/2024=40\r\nnote=hello\r\n"
                          "01/03/2024=10\r\n15/02/2024=7\r\n")
            << QStringList{"Cash"};
        QTest::newRow("names in another case, no dates, a new account")
            << QByteArray("[cash]\r\n02/03/2024=5\r\n\r\n[Other]\r\nk=v\r\n") << QStringList{"Cash", "Bank"};
        QTest::newRow("duplicates and blank lines")
            << QByteArray("[Dates]\r\nStart Date=02/03/2024\r\n[Cash]\r\n02/03/2024=1\r\n\r\n02/03/2024=2\r\n[CASH]\r\n03/03/2024=3\r\n")
            << QStringList{"Cash"};
        QTest::newRow("empty file") << QByteArray() << QStringList{"Cash", "Bank"};
    }
    void saveWritesWhatSettingEveryDayGives()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, accounts);
        writeFile(bytes);
        FinanceStore store(path());
        store.readAccounts(settingsWith(accounts));
        QVERIFY(store.load());
        IniFile expected = IniFile::parse(bytes);
        for (int round = 0; round < 2; ++round) {
            store.setAmount(1, store.dayCount(), 1000 * (round + 1));
            store.setStoredText(accounts.size(), 1, QStringLiteral(" 12.5 "));
            QString error;
            QVERIFY2(store.save(&error), qPrintable(error));

            const DayKeyFormat keys(QStringLiteral("dd/MM/yyyy"));
            expected.setValue("Dates", "Start Date", keys.format(store.firstDay()));
            expected.setValue("Dates", "Date Format", keys.pattern());
            for (int col = 1; col < store.table().colCount(); ++col) {
                QList<std::pair<QString, QString>> values;
                for (int r = 1; r <= store.dayCount(); ++r)
                    values.append({keys.format(store.dateOfRow(r)), store.storedText(col, r)});
                expected.setValues(store.table().cell(col, 0), values);
            }
            QCOMPARE(QString::fromUtf8(readFile()), QString::fromUtf8(expected.serialize()));
        }
    }

    void aLocaleChangeBetweenRunsLosesNoAmount()
    {
        pinTestEnvironment("en_US");
        Clock::setFixed(QDateTime(QDate(2024, 3, 2), QTime(9, 0)));
        writeFile("[Dates]\r\nStart Date=2/28/2024\r\n[Cash]\r\n2/28/2024=1.25\r\n3/1/2024=3.5\r\n");
        {
            FinanceStore store(path());
            store.readAccounts(settingsWith({"Cash"}));
            QVERIFY(store.load());
            QCOMPARE(column(store, "Cash"), QStringList({"1.25", "1.25", "3.5", "3.5"}));
            QVERIFY(store.save());
        }
        // Two days later, under another date form and decimal separator.
        pinTestEnvironment("de_DE");
        Clock::setFixed(QDateTime(QDate(2024, 3, 4), QTime(9, 0)));
        FinanceStore store(path());
        store.readAccounts(settingsWith({"Cash"}));
        QVERIFY(store.load());
        QCOMPARE(store.firstDay(), QDate(2024, 2, 28));
        QCOMPARE(column(store, "Cash"), QStringList({"1.25", "1.25", "3.5", "3.5", "3.5", "3.5"}));
        QCOMPARE(store.amount(1, 1), 12500);
        store.setAmount(1, 6, 40000);
        QVERIFY(store.save());

        const IniFile file = IniFile::parse(readFile());
        QCOMPARE(file.value("Dates", "Date Format"), QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(file.value("Dates", "Start Date"), QStringLiteral("28.02.2024"));
        QCOMPARE(file.keys("Cash").size(), 6); // the old keys were written anew, not left beside
        QCOMPARE(file.value("Cash", "01.03.2024"), QStringLiteral("3.5"));
        QCOMPARE(file.value("Cash", "04.03.2024"), QStringLiteral("4"));

        pinTestEnvironment("en_GB");
        FinanceStore again(path());
        again.readAccounts(settingsWith({"Cash"}));
        QVERIFY(again.load());
        QCOMPARE(column(again, "Cash"), QStringList({"1.25", "1.25", "3.5", "3.5", "3.5", "4"}));
    }

    void unreadableFileStopsTheLoad()
    {
        QVERIFY(QDir().mkpath(path())); // a folder where the file should be
        FinanceStore store(path());
        store.readAccounts(IniFile());
        QString error;
        QVERIFY(!store.load(&error));
        QCOMPARE(error, QStringLiteral("Cannot open file ") + path());
        QVERIFY(QDir(path()).removeRecursively());
    }

    void accountCommandsRefuseClashes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("names");
        const QString duplicate = QStringLiteral("There is already an account with that name.");
        const QStringList unchanged = {"Cash", "Bank"};
        QTest::newRow("add in another case") << "add" << "cash" << duplicate << unchanged;
        QTest::newRow("add a file section") << "add" << "chart basic"
                                            << "An account cannot be named \"Chart Basic\": the finance file keeps its own settings under that name."
                                            << unchanged;
        QTest::newRow("add empty") << "add" << "" << QString() << unchanged;
        QTest::newRow("add") << "add" << "Savings" << QString() << QStringList({"Cash", "Bank", "Savings"});
        QTest::newRow("rename to another case") << "rename" << "CASH" << QString() << unchanged;
        QTest::newRow("rename to another account") << "rename" << "bank" << duplicate << unchanged;
        QTest::newRow("rename to a file section") << "rename" << "Dates"
                                                  << "An account cannot be named \"Dates\": the finance file keeps its own settings under that name."
                                                  << unchanged;
        QTest::newRow("rename") << "rename" << "Wallet" << QString() << QStringList({"Wallet", "Bank"});
    }
    void accountCommandsRefuseClashes()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QStringList, names);
        writeFile("[Dates]\r\nStart Date=03/03/2024\r\n[Cash]\r\n03/03/2024=5\r\n[Bank]\r\n03/03/2024=6\r\n");
        FinanceStore store(path());
        store.readAccounts(settingsWith({"Cash", "Bank"}));
        QVERIFY(store.load());
        ScriptedDialogs dialogs;
        dialogs.inputAnswers.enqueue(name);
        if (command == QLatin1String("add"))
            store.addAccount(name);
        else
            QCOMPARE(store.renameAccount(0), 0);

        QCOMPARE(store.accounts().names(), names);
        QCOMPARE(dialogs.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(dialogs.messages[0].title, command == QLatin1String("add") ? "Add Account" : "Rename Account");
            QCOMPARE(dialogs.messages[0].content, message);
            QCOMPARE(dialogs.messages[0].icon, Dialogs::Warning);
        }
        for (const QString &account : names)
            QVERIFY(store.columnOf(account) > 0);
        QCOMPARE(store.table().colCount(), names.size() + 1);
    }

    void renameAndDeleteChangeTheFileAtOnce()
    {
        writeFile("[Dates]\r\nStart Date=03/03/2024\r\n[Cash]\r\n03/03/2024=5\r\n[Bank]\r\n03/03/2024=6\r\n[Columns]\r\n1=90\r\n");
        FinanceStore store(path());
        store.readAccounts(settingsWith({"Cash", "Bank"}));
        QVERIFY(store.load());
        ScriptedDialogs dialogs;

        dialogs.inputAnswers.enqueue(QStringLiteral("Wallet"));
        QCOMPARE(store.renameAccount(0), 0);
        QCOMPARE(dialogs.inputPrompts, QStringList({"Rename Account|Please enter the new account name:"}));
        IniFile disk = IniFile::parse(readFile());
        QVERIFY(!disk.sections().contains("Cash"));
        // The old values wait under the new name, so a run that ends unsaved loses none.
        QCOMPARE(disk.value("Wallet", "03/03/2024"), QStringLiteral("5"));
        QCOMPARE(store.table().cell(1, 0), QStringLiteral("Wallet"));
        QCOMPARE(column(store, "Wallet"), QStringList({"5", "5"}));

        dialogs.messageAnswers.enqueue(Dialogs::ResultNo);
        QCOMPARE(store.deleteAccount(1), 1);
        QCOMPARE(store.accounts().count(), 2);
        dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
        QCOMPARE(store.deleteAccount(1), 0);
        QCOMPARE(dialogs.messages.last().content, QStringLiteral("Are you sure you wish to delete the selected account?"));
        QCOMPARE(dialogs.messages.last().title, QStringLiteral("Delete Account"));
        disk = IniFile::parse(readFile());
        QCOMPARE(disk.sections(), QStringList({"Dates", "Columns", "Wallet"}));
        QCOMPARE(store.table().colCount(), 2);

        QVERIFY(store.save());
        disk = IniFile::parse(readFile());
        QCOMPARE(disk.sections(), QStringList({"Dates", "Columns", "Wallet"}));
        QCOMPARE(disk.keys("Wallet"), QStringList({"03/03/2024", "04/03/2024"}));
    }

    void moveKeepsTheSelectionOnTheMovedAccount()
    {
        FinanceStore store(path());
        store.readAccounts(settingsWith({"A", "B", "C"}));
        QVERIFY(store.load());
        store.updateDescription(2, QStringLiteral("third"));
        QCOMPARE(store.moveUp(2), 1);
        QCOMPARE(store.moveUp(0), 0);
        QCOMPARE(store.moveDown(2), 2);
        QCOMPARE(store.accounts().names(), QStringList({"A", "C", "B"}));
        QCOMPARE(store.accounts().at(1).description, QStringLiteral("third"));

        IniFile settings;
        store.writeAccounts(settings);
        QCOMPARE(settings.value("Money", "Number of Accounts"), QStringLiteral("3"));
        QCOMPARE(settings.value("Money", "Account 1"), QStringLiteral("C"));
        QCOMPARE(settings.value("Money", "Comment 1"), QStringLiteral("third"));
    }
};

QTEST_GUILESS_MAIN(TestFinanceStore)
#include "tst_financestore.moc"
