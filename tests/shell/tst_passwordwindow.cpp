/*
 * Clicks and types through the real main window to check when a password is asked for, what a
 * wrong answer blocks, and what settings.ini holds afterwards. Each test works on its own
 * MainWindowFixture and creates a ScriptedDialogs before it starts the window, so that queued
 * answers replace the password prompt and the prompts and messages are counted. Two tests start
 * the window twice on one fixture, so the second start reads the files the first one left.
 */
#include "core/PasswordVerifier.h"
#include "shell/SettingsPage.h"
#include "shell/TmainForm.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <optional>

// Password protection as the user meets it in the real window.
class TestPasswordWindow final : public QObject
{
    Q_OBJECT

private:
    // Optional, so that init() can build a new fixture for each test and cleanup() can destroy it
    // while the test object lives on.
    std::optional<MainWindowFixture> m_fx;

    // Call it before start(). `passwords` is the body of the section, with each key line ending in
    // \r\n.
    void writeSettings(const QByteArray &passwords)
    {
        QFile file(m_fx->settings(QStringLiteral("settings.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Passwords]\r\n" + passwords);
        QFile tasks(m_fx->settings(QStringLiteral("tasks.dat")));
        QVERIFY(tasks.open(QIODevice::WriteOnly));
        tasks.write("2,2\r\n1,1,Renew visa\r\n");
    }
    // The dereference needs make() to have succeeded.
    QByteArray verifier(const QString &password) { return PasswordVerifier::make(password)->toLatin1(); }

    // Maps each path below the data folder to its bytes, hidden and nested files included.
    // Comparing two such maps reveals an added, removed or changed file; one that cannot be opened
    // is left out.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> all;
        for (QDirIterator it(m_fx->data(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                all.insert(file.fileName(), file.readAll());
        }
        return all;
    }
    static QToolButton *button(TmainForm &form, const char *name) { return form.findChild<QToolButton *>(QLatin1String(name)); }

private slots:
    void init()
    {
        m_fx.emplace();
    }
    void cleanup() { m_fx.reset(); }

    // Mode 0 guards the whole program, so the prompt comes during start().
    void wrongPasswordAtStartEndsWithoutTouchingAFile()
    {
        writeSettings("Enabled=1\r\nMode=0\r\nPassword=" + verifier(QStringLiteral("pw")) + "\r\n");
        const QMap<QString, QByteArray> before = files();
        {
            // The block destroys this ScriptedDialogs before the next one is made, so the second
            // start counts its prompts from zero.
            ScriptedDialogs dialogs;
            dialogs.passwordAnswers.enqueue(QStringLiteral("guess"));
            TmainForm &form = m_fx->start({}, false);
            QVERIFY(form.refusedAtStart());
            QCOMPARE(dialogs.passwordPrompts, 1);
            QCOMPARE(dialogs.messages.size(), 1);
            QCOMPARE(dialogs.messages[0].icon, Dialogs::Error);
            // Closing comes before the comparison, so anything written on the way out would be
            // noticed too.
            QVERIFY(m_fx->close());
        }
        QCOMPARE(files(), before);

        ScriptedDialogs dialogs;
        dialogs.passwordAnswers.enqueue(QStringLiteral("pw"));
        TmainForm &form = m_fx->start();
        QVERIFY(form.startupComplete());
        QTest::mouseClick(button(form, "button_Tasks"), Qt::LeftButton);
        QCOMPARE(form.currentPage(), TmainForm::PageTasks);
        QCOMPARE(dialogs.passwordPrompts, 1); // the whole program is open now
    }

    // Mode 1 guards single components, here the Diary alone, so the start itself asks nothing.
    void protectedComponentShowsThePasswordPageUntilTheRightAnswer()
    {
        writeSettings("Enabled=1\r\nMode=1\r\nDiary=1\r\nPassword=" + verifier(QStringLiteral("pw")) + "\r\n");
        ScriptedDialogs dialogs;
        TmainForm &form = m_fx->start();
        QCOMPARE(form.currentPage(), TmainForm::PagePlanner);
        QCOMPARE(dialogs.passwordPrompts, 0);

        dialogs.passwordAnswers.enqueue(QStringLiteral("guess"));
        QTest::mouseClick(button(form, "button_Diary"), Qt::LeftButton);
        QCOMPARE(form.currentPage(), TmainForm::PagePassword);
        // No component counts as open while the password page is up, not even the Diary that was
        // clicked.
        for (const char *name : {"button_Planner", "button_Tasks", "button_Diary", "button_Notes", "button_Money", "button_Tools"})
            QVERIFY2(!button(form, name)->isChecked(), name);
        // A wrong answer here is reported on the page itself; no message box appears, as the last
        // check confirms.
        QVERIFY(form.findChild<QLabel *>(QStringLiteral("label_InvalidPassword"))->isVisible());
        QVERIFY(!button(form, "button_ShowPrint")->isEnabled());

        dialogs.passwordAnswers.enqueue(QStringLiteral("pw"));
        QTest::mouseClick(button(form, "button_Diary"), Qt::LeftButton);
        QCOMPARE(form.currentPage(), TmainForm::PageDiary);
        QVERIFY(button(form, "button_Diary")->isChecked());
        QCOMPARE(dialogs.passwordPrompts, 2);
        QVERIFY(dialogs.messages.isEmpty());
    }

    void passwordTypedInTheBoxIsStoredOnlyAsAVerifier()
    {
        ScriptedDialogs dialogs;
        const QString secret = QStringLiteral("Tr0ub4dor");
        {
            TmainForm &form = m_fx->start();
            QTest::mouseClick(button(form, "button_Tools"), Qt::LeftButton);
            QTest::mouseClick(form.settingsPage()->findChild<QPushButton *>(QStringLiteral("SettingsGeneral")), Qt::LeftButton);
            auto *tabs = form.settingsPage()->findChild<QTabWidget *>(QStringLiteral("pagecontrol_Settings"));
            // If no tab has this text the index stays -1, and the comparison after the click
            // fails.
            int passwords = -1;
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->tabText(i) == QLatin1String("Passwords"))
                    passwords = i;
            }
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(passwords).center());
            QCOMPARE(tabs->currentIndex(), passwords);
            QCOMPARE(dialogs.passwordPrompts, 0); // no password yet: nothing to ask
            QVERIFY(form.findChild<QGroupBox *>(QStringLiteral("group_PasswordProtection"))->isEnabled());
            auto *box = form.findChild<QLineEdit *>(QStringLiteral("edit_PasswordBox"));
            QVERIFY(!box->isEnabled());
            auto *enable = form.findChild<QCheckBox *>(QStringLiteral("option_PasswordEnabled"));
            // The click goes near the left edge, onto the tick mark, because the centre of a wide
            // check box can lie beyond its clickable part.
            QTest::mouseClick(enable, Qt::LeftButton, {}, QPoint(6, enable->height() / 2));
            QVERIFY(box->isEnabled());
            // The password only guards the window here: the files stay readable to check.
            auto *encrypt = form.findChild<QCheckBox *>(QStringLiteral("option_EncryptData"));
            QTest::mouseClick(encrypt, Qt::LeftButton, {}, QPoint(6, encrypt->height() / 2));
            QVERIFY(!encrypt->isChecked());
            QTest::keyClicks(box, secret);
            QVERIFY(m_fx->close());
        }
        const QByteArray settings = files().value(m_fx->settings(QStringLiteral("settings.ini")));
        QVERIFY(settings.contains("Enabled=1"));
        QVERIFY(settings.contains("Password=$argon2id$"));
        QVERIFY(!settings.contains(secret.toLatin1()));
        // Rules out a simple reversible form as well: each byte b becomes 255 - b, so 'T' (84)
        // turns into 171.
        QByteArray complemented = secret.toLatin1();
        for (char &byte : complemented)
            byte = char(255 - static_cast<unsigned char>(byte));
        QVERIFY(!settings.contains(complemented));

        // The next start asks for it ("Entire Program" is the first mode), and so does
        // the next visit to the options.
        dialogs.passwordAnswers << secret << QStringLiteral("wrong");
        // The correct answer is used up by this start; "wrong" remains for the Passwords tab.
        TmainForm &form = m_fx->start();
        QVERIFY(form.startupComplete());
        QTest::mouseClick(button(form, "button_Tools"), Qt::LeftButton);
        QTest::mouseClick(form.settingsPage()->findChild<QPushButton *>(QStringLiteral("SettingsGeneral")), Qt::LeftButton);
        auto *tabs = form.settingsPage()->findChild<QTabWidget *>(QStringLiteral("pagecontrol_Settings"));
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == QLatin1String("Passwords"))
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        }
        // `dialogs` outlives both windows, so this is the total: one prompt at the second start
        // and one at the tab.
        QCOMPARE(dialogs.passwordPrompts, 2);
        // Having passed the prompt at the start does not unlock the options.
        QVERIFY(!form.findChild<QGroupBox *>(QStringLiteral("group_PasswordProtection"))->isEnabled());
        QCOMPARE(dialogs.messages.size(), 1);
    }
};

QTEST_MAIN(TestPasswordWindow)
#include "tst_passwordwindow.moc"
