#include "core/Clock.h"
#include "core/GridFile.h"
#include "core/GridTable.h"
#include "finance/FinanceStore.h"
#include "finance/widgets/FinanceComponent.h"
#include "shell/TmainForm.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"
#include "tasks/TaskTable.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <optional>

namespace {

const QDate kToday(2026, 12, 18);
const QStringList kAccounts = {"Cash", "Bank", "Savings", "Shares", "Credit Card", "Pension", "Loan", "Car"};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray noise(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7919 + 13) % 251);
    return bytes;
}

QByteArray utf16(const QByteArray &utf8)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return out;
}

// 60 tasks, "Task N", half of them started.
QByteArray soundTasks()
{
    GridTable tasks = TaskTable::newTable();
    TaskTable::upgrade(tasks);
    tasks.setRowCount(61);
    for (int row = 1; row <= 60; ++row)
        tasks.setCell(tasks.findColumn(QStringLiteral("Task")), row, QStringLiteral("Task %1").arg(row));
    return GridFile::serialize(tasks);
}

QByteArray soundSettings()
{
    QByteArray text = "[General]\r\nAuto Save=0\r\n\r\n[Money]\r\nNumber of Accounts=8\r\n";
    for (int i = 0; i < kAccounts.size(); ++i)
        text += "Account " + QByteArray::number(i) + "=" + kAccounts[i].toUtf8() + "\r\nComment " + QByteArray::number(i) + "=\r\n";
    return text;
}

// Each account holds 10 x (its place + 1) on each of the month's first 18 days.
QByteArray soundFinance()
{
    QByteArray text = "[Dates]\r\nStart Date=01/12/2026\r\nDate Format=dd/MM/yyyy\r\n";
    for (int a = 0; a < kAccounts.size(); ++a) {
        text += "\r\n[" + kAccounts[a].toUtf8() + "]\r\n";
        for (int day = 1; day <= 18; ++day)
            text += QDate(2026, 12, day).toString(QStringLiteral("dd/MM/yyyy")).toUtf8() + "=" + QByteArray::number(10 * (a + 1)) + "\r\n";
    }
    return text;
}

} // namespace

// Every kind of stored file, damaged in the ways years of use damage files: what
// could be read is kept, the user is told, the original is kept aside, and nothing
// is lost or hangs at start or at exit.
class TestDamagedFiles final : public QObject
{
    Q_OBJECT

private:
    std::optional<MainWindowFixture> m_fx;

    void writeSoundFolder()
    {
        writeFile(m_fx->settings(QStringLiteral("tasks.dat")), soundTasks());
        writeFile(m_fx->settings(QStringLiteral("settings.ini")), soundSettings());
        writeFile(m_fx->settings(QStringLiteral("moneyaccounts.dat")), soundFinance());
    }

    static QStringList taskNames(TmainForm &form)
    {
        const GridTable &tasks = TaskTable::tables(form.database()).tasks;
        const int col = tasks.findColumn(QStringLiteral("Task"));
        QStringList names;
        for (int row = 1; row < tasks.rowCount(); ++row) {
            if (!tasks.cell(col, row).isEmpty())
                names << tasks.cell(col, row);
        }
        return names;
    }

    // "Name=amount on the 18th" for every account the store holds.
    static QStringList accountsOnTheLastDay(TmainForm &form)
    {
        const FinanceStore &store = *form.component<FinanceComponent>()->store();
        QStringList out;
        for (const QString &name : store.accounts().names()) {
            const int col = store.columnOf(name);
            out << name + QLatin1Char('=') + QString::number(moneyToUnits(store.amount(col, store.rowOf(kToday))));
        }
        return out;
    }

    static QStringList soundAccounts()
    {
        QStringList out;
        for (int a = 0; a < kAccounts.size(); ++a)
            out << kAccounts[a] + QLatin1Char('=') + QString::number(10 * (a + 1));
        return out;
    }

private slots:
    void init()
    {
        m_fx.emplace();
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
    }

    void cleanup() { m_fx.reset(); }

    void damagedFileKeepsWhatItHolds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("tasks");    // the tasks the window must show
        QTest::addColumn<QStringList>("accounts"); // the accounts and amounts it must show

        const QByteArray tasks = soundTasks();
        const QByteArray settings = soundSettings();
        const QByteArray finance = soundFinance();
        QStringList allTasks;
        for (int row = 1; row <= 60; ++row)
            allTasks << QStringLiteral("Task %1").arg(row);
        const QStringList accounts = soundAccounts();

        // Cut: the tasks whose line survived whole.
        const QByteArray cutTasks = tasks.first(tasks.size() * 6 / 10);
        QStringList survivors;
        for (int row = 1; row <= 60; ++row) {
            if (cutTasks.contains("," + QByteArray::number(row) + ",Task " + QByteArray::number(row) + "\r\n"))
                survivors << QStringLiteral("Task %1").arg(row);
        }
        QTest::newRow("tasks cut") << "tasks.dat" << cutTasks << "ends in the middle of a line" << survivors << accounts;
        QTest::newRow("tasks as UTF-16") << "tasks.dat" << utf16(tasks) << "saved as UTF-16" << allTasks << accounts;
        QTest::newRow("tasks empty") << "tasks.dat" << QByteArray() << "The file was empty" << QStringList() << accounts;
        // A first line asking for ten billion cells and one cell in its far corner.
        QByteArray lying = tasks;
        lying.replace(0, lying.indexOf('\n') + 1, "10000,1000000\r\n");
        lying += "9999,999999,corner\r\n";
        QTest::newRow("tasks lying header, corner cell") << "tasks.dat" << lying << "cells a table may hold" << allTasks << accounts;

        // The accounts' names lie in the settings, their amounts in the finance file:
        // a settings file cut short loses names, never amounts.
        QTest::newRow("settings cut") << "settings.ini" << settings.first(settings.indexOf("Account 3=")) + "Acc" << "ends in the middle of a line"
                                      << allTasks << accounts;
        QTest::newRow("settings as UTF-16") << "settings.ini" << utf16(settings) << "saved as UTF-16" << allTasks << accounts;
        QTest::newRow("settings empty") << "settings.ini" << QByteArray() << "The file was empty" << allTasks << accounts;

        // Cut inside the last day of "Credit Card": the day before's amount carries on.
        QTest::newRow("finance cut") << "moneyaccounts.dat" << finance.first(finance.indexOf("[Pension]") - 11) << "ends in the middle of a line"
                                     << allTasks
                                     << QStringList{"Cash=10", "Bank=20", "Savings=30", "Shares=40", "Credit Card=50", "Pension=0", "Loan=0", "Car=0"};
        QTest::newRow("finance as UTF-16") << "moneyaccounts.dat" << utf16(finance) << "saved as UTF-16" << allTasks << accounts;
        QTest::newRow("finance empty") << "moneyaccounts.dat" << QByteArray() << "The file was empty" << allTasks
                                       << QStringList{"Cash=0", "Bank=0", "Savings=0", "Shares=0", "Credit Card=0", "Pension=0", "Loan=0", "Car=0"};
    }

    void damagedFileKeepsWhatItHolds()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, told);
        QFETCH(QStringList, tasks);
        QFETCH(QStringList, accounts);
        writeSoundFolder();
        const QString path = m_fx->settings(file);
        writeFile(path, bytes);
        const QString copy = path + QStringLiteral(".damaged-20261218");

        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QVERIFY(form.startupComplete());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("Damaged Files"));
        const QString content = dialogs.messages[0].content;
        QVERIFY2(content.contains(path + QStringLiteral(" was damaged")), qPrintable(content));
        QVERIFY2(content.contains(told), qPrintable(content));
        QVERIFY2(content.contains(QStringLiteral("kept unchanged as ") + copy), qPrintable(content));
        QCOMPARE(readFile(copy), bytes);
        QCOMPARE(taskNames(form), tasks);
        QCOMPARE(accountsOnTheLastDay(form), accounts);

        // The mended file is written at exit; the next start finds it sound and the same.
        QVERIFY(m_fx->close());
        QCOMPARE(readFile(copy), bytes);
        dialogs.messages.clear();
        TmainForm &again = m_fx->start();
        QVERIFY2(dialogs.messages.isEmpty(), qPrintable(dialogs.messages.value(0).content));
        QCOMPARE(taskNames(again), tasks);
        QCOMPARE(accountsOnTheLastDay(again), accounts);
        QCOMPARE(QDir(m_fx->settings()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files), QStringList{QFileInfo(copy).fileName()});
    }

    // A file of no form the program knows stops the start: the user is told which,
    // every other file is still shown, and exit writes nothing at all.
    void unreadableFileIsNeverWrittenAndTheRestIsShown_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        for (const char *file : {"tasks.dat", "settings.ini", "moneyaccounts.dat"}) {
            QTest::addRow("%s random bytes", file) << QString::fromLatin1(file) << noise(4096);
            QTest::addRow("%s of another program", file) << QString::fromLatin1(file) << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 24);
        }
    }

    void unreadableFileIsNeverWrittenAndTheRestIsShown()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        writeSoundFolder();
        const QString path = m_fx->settings(file);
        writeFile(path, bytes);
        QMap<QString, QByteArray> before;
        for (const QString &name : QDir(m_fx->settings()).entryList(QDir::Files))
            before.insert(name, readFile(m_fx->settings(name)));

        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QVERIFY(!form.startupComplete());
        QVERIFY(!dialogs.messages.isEmpty());
        QVERIFY2(dialogs.messages.last().content.contains(QStringLiteral("File contains no data or corrupt file ") + path),
                 qPrintable(dialogs.messages.last().content));
        QCOMPARE(form.windowTitle(), QStringLiteral("Morvane - read-only for this session"));
        // The settings say whether a password guards the data: without them nothing is shown.
        if (file != QLatin1String("settings.ini"))
            QCOMPARE(taskNames(form).size(), file == QLatin1String("tasks.dat") ? 0 : 60);
        if (file == QLatin1String("tasks.dat"))
            QCOMPARE(accountsOnTheLastDay(form), soundAccounts());

        dialogs.messageAnswers << Dialogs::ResultYes; // quit without saving
        QVERIFY(m_fx->close());
        QMap<QString, QByteArray> after;
        for (const QString &name : QDir(m_fx->settings()).entryList(QDir::Files))
            after.insert(name, readFile(m_fx->settings(name)));
        QCOMPARE(after.keys(), before.keys());
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    }

    // A day in year 224 once made the table span 1,800 years and froze the Finance
    // page: such a key is no day, is not shown, and stays in the file as it was.
    void aDayOutsideTheYearsADateMayHaveIsKeptButNotShown()
    {
        writeSoundFolder();
        QByteArray finance = soundFinance();
        finance.insert(finance.indexOf("[Bank]"), "04/03/0224=41=120\r\n");
        const QString path = m_fx->settings(QStringLiteral("moneyaccounts.dat"));
        writeFile(path, finance);
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Money")), Qt::LeftButton);
        QCOMPARE(form.currentPage(), TmainForm::PageFinance);
        QCOMPARE(form.component<FinanceComponent>()->store()->dayCount(), 18);
        QCOMPARE(accountsOnTheLastDay(form), soundAccounts());
        QVERIFY(m_fx->close());
        QVERIFY(readFile(path).contains("04/03/0224=41=120\r\n"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // The account list has one writer at exit: accounts renamed and added come back.
    void accountsRenamedAndAddedComeBackAfterARestart()
    {
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QTest::mouseClick(form.findChild<QToolButton *>(QStringLiteral("button_Tools")), Qt::LeftButton);
        auto *list = form.findChild<QListWidget *>(QStringLiteral("Option_Money_Accounts"));
        QVERIFY(list);
        QCOMPARE(list->count(), 2);
        list->setCurrentRow(1);
        dialogs.inputAnswers << QStringLiteral("Current");
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("button_RenameAccount")), Qt::LeftButton);
        auto *name = form.findChild<QLineEdit *>(QStringLiteral("Edit_Money_Account_Name"));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Savings"));
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        QCOMPARE(form.component<FinanceComponent>()->store()->accounts().names(), QStringList({"Cash", "Current", "Savings"}));
        QVERIFY(dialogs.messages.isEmpty());

        TmainForm &again = m_fx->restart();
        QCOMPARE(again.component<FinanceComponent>()->store()->accounts().names(), QStringList({"Cash", "Current", "Savings"}));
        QVERIFY(readFile(m_fx->settings(QStringLiteral("settings.ini"))).contains("Number of Accounts=3\r\n"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    // A save killed between linking its data and renaming it leaves a whole hidden copy: gone at the next start.
    void anInterruptedSaveLeavesNothingAfterTheNextStart()
    {
        writeSoundFolder();
        QVERIFY(QDir().mkpath(m_fx->settings(QStringLiteral("subtasks"))));
        for (const char *name : {".tasks.dat.saving", "subtasks/.77.tbl.saving"})
            writeFile(m_fx->settings(QLatin1String(name)), soundTasks());
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QVERIFY(form.startupComplete());
        QVERIFY(!QFile::exists(m_fx->settings(QStringLiteral(".tasks.dat.saving"))));
        QVERIFY(!QFile::exists(m_fx->settings(QStringLiteral("subtasks/.77.tbl.saving"))));
        QCOMPARE(readFile(m_fx->settings(QStringLiteral("tasks.dat"))), soundTasks());
    }
};

QTEST_MAIN(TestDamagedFiles)
#include "tst_damagedfiles.moc"
