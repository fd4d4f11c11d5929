/*
 * Checks when PasswordGuard asks for a password and what follows from the answer. The guard tests
 * queue answers in a ScriptedDialogs, set the password and the switches in Options, then call the
 * guard and count prompts and messages. Answers are used up in the order they were queued, so one
 * unexpected prompt shifts all later ones. PasswordVerifier is also checked on its own for both
 * stored forms, the verifier it makes and the earlier complemented text.
 */
#include "diary/DiaryOptions.h"
#include "notes/NoteOptions.h"
#include "planner/PlannerOptions.h"
#include "core/OptionKeys.h"
#include "core/Options.h"
#include "core/PasswordGuard.h"
#include "core/PasswordVerifier.h"
#include "support/ScriptedDialogs.h"
#include "core/TextCodec.h"
#include "support/TestMain.h"

#include <QtTest>

namespace {

// What an earlier version stored: each Windows-1252 byte of the password complemented.
QString legacyValue(const QString &password)
{
    // Needs a password made of Windows-1252 characters, since the result is used without a check.
    QByteArray bytes = *TextCodec::encodeWindows1252(password);
    // The complement keeps each byte within 0 to 255: s is 115 and becomes 140, é is 233 and
    // becomes 22.
    for (char &byte : bytes)
        byte = char(255 - static_cast<unsigned char>(byte));
    return TextCodec::decode(bytes);
}

} // namespace

class TestPasswordGuard final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pinTestEnvironment(); }

    void verifierChecksWithoutHoldingThePassword_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const QString hashed = *PasswordVerifier::make(QStringLiteral("S\u00e9same 1"));
        QTest::newRow("verifier, right") << hashed << QStringLiteral("S\u00e9same 1") << true;
        QTest::newRow("verifier, other case") << hashed << QStringLiteral("s\u00e9same 1") << false;
        QTest::newRow("verifier, empty answer") << hashed << QString() << false;
        // é and € are one byte each in Windows-1252, E9 and 80, so this row covers bytes above
        // ASCII.
        QTest::newRow("legacy, right") << legacyValue(QStringLiteral("Caf\u00e9 \u20ac5")) << QStringLiteral("Caf\u00e9 \u20ac5") << true;
        // A correct beginning isn't enough; the lengths have to agree as well.
        QTest::newRow("legacy, shorter") << legacyValue(QStringLiteral("secret")) << QStringLiteral("secre") << false;
        QTest::newRow("legacy, wrong") << legacyValue(QStringLiteral("secret")) << QStringLiteral("secreT") << false;
        // An empty stored text means no password is set, and then only an empty answer matches.
        QTest::newRow("none set, empty answer") << QString() << QString() << true;
        QTest::newRow("none set, anything else") << QString() << QStringLiteral("x") << false;
    }

    void verifierChecksWithoutHoldingThePassword()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QCOMPARE(PasswordVerifier::check(typed, stored), accepted);
        // The letters "same" are part of Sésame 1, so finding them in the verifier would mean that
        // it holds the password as readable text.
        if (!stored.isEmpty() && !PasswordVerifier::isLegacy(stored))
            QVERIFY(!stored.contains(QStringLiteral("same")));
    }

    void startCheckAsksOnlyForTheEntireProgram_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<bool>("starts");
        // Mode 0 covers the entire program and mode 1 only selected components, so just the two
        // middle rows ask at start.
        QTest::newRow("off") << false << 0 << QString() << 0 << true;
        QTest::newRow("entire, right") << true << 0 << QStringLiteral("pw") << 1 << true;
        QTest::newRow("entire, wrong") << true << 0 << QStringLiteral("nope") << 1 << false;
        QTest::newRow("selected components") << true << 1 << QString() << 0 << true;
    }

    void startCheckAsksOnlyForTheEntireProgram()
    {
        QFETCH(bool, enabled);
        QFETCH(int, mode);
        QFETCH(QString, answer);
        QFETCH(int, prompts);
        QFETCH(bool, starts);
        ScriptedDialogs dialogs;
        dialogs.passwordAnswers.enqueue(answer);
        Options options;
        PasswordGuard guard(options);
        guard.storePassword(QStringLiteral("pw"));
        options.setValue(Opt::PasswordsEnabled, enabled);
        options.setValue(Opt::PasswordsMode, mode);
        QCOMPARE(guard.checkAtStart(), starts);
        QCOMPARE(dialogs.passwordPrompts, prompts);
        // A refusal comes with one message; a start that is allowed shows none.
        QCOMPARE(dialogs.messages.size(), starts ? 0 : 1);
        if (!starts)
            QCOMPARE(dialogs.messages[0].content, QStringLiteral("Morvane has been password protected and you have entered an incorrect password. The program will now close."));
        // The answer at start unlocks no protected component.
        options.setValue(Opt::PasswordsMode, 1);
        options.setValue(Opt::PasswordsDiary, true);
        options.setValue(Opt::PasswordsSingle, true);
        // Component protection is now on and asks once per session. The Diary must still prompt,
        // so a right answer at start doesn't count as the session's answer. Only the prompt count
        // matters here, and the result of mayShow() is ignored.
        const int before = dialogs.passwordPrompts;
        if (starts && enabled) {
            guard.mayShow(Opt::PasswordsDiary);
            QCOMPARE(dialogs.passwordPrompts, before + 1);
        }
    }

    // Diary protected; the answers given at each of three clicks on it, then the Settings (protected too).
    void componentsAskAsTheOncePerSessionOptionSays_data()
    {
        QTest::addColumn<bool>("once");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QList<bool>>("shown"); // the three Diary clicks, then Settings
        QTest::addColumn<int>("prompts");
        QTest::newRow("every time") << false << QStringList{"pw", "pw", "pw", "pw"} << QList<bool>{true, true, true, true} << 4;
        // One right answer covers the later Diary clicks and the Settings too, so one prompt
        // serves four calls.
        QTest::newRow("once per session") << true << QStringList{"pw"} << QList<bool>{true, true, true, true} << 1;
        // A wrong answer isn't remembered: the first click is refused, the second asks again, and
        // its right answer opens the rest.
        QTest::newRow("once, wrong first") << true << QStringList{"x", "pw"} << QList<bool>{false, true, true, true} << 2;
        QTest::newRow("every time, a wrong answer refuses that click only") << false << QStringList{"pw", "x", "pw", "pw"} << QList<bool>{true, false, true, true} << 4;
    }

    void componentsAskAsTheOncePerSessionOptionSays()
    {
        QFETCH(bool, once);
        QFETCH(QStringList, answers);
        QFETCH(QList<bool>, shown);
        QFETCH(int, prompts);
        ScriptedDialogs dialogs;
        for (const QString &answer : answers)
            dialogs.passwordAnswers.enqueue(answer);
        Options options;
        PasswordGuard guard(options);
        guard.storePassword(QStringLiteral("pw"));
        options.setValue(Opt::PasswordsEnabled, true);
        options.setValue(Opt::PasswordsMode, 1);
        options.setValue(Opt::PasswordsSingle, once);
        options.setValue(Opt::PasswordsDiary, true);
        options.setValue(Opt::PasswordsSettings, true);
        // Mode 1 lets the program start without asking; a prompt here would use up the answer
        // meant for the first click.
        QVERIFY(guard.checkAtStart());
        QVERIFY(guard.mayShow(Opt::PasswordsPlanner)); // not protected: never asks
        QList<bool> got;
        for (int i = 0; i < 3; ++i)
            got.append(guard.mayShow(Opt::PasswordsDiary));
        got.append(guard.mayShow(Opt::PasswordsSettings));
        QCOMPARE(got, shown);
        QCOMPARE(dialogs.passwordPrompts, prompts);
    }

    void passwordOptionsAskWheneverAPasswordIsSet()
    {
        ScriptedDialogs dialogs;
        Options options;
        PasswordGuard guard(options);
        QVERIFY(guard.mayChangeOptions()); // none set yet: nothing to ask
        QCOMPARE(dialogs.passwordPrompts, 0);
        guard.storePassword(QStringLiteral("pw"));
        // Two answers for two calls: a right one isn't remembered here, so the second call asks
        // again. Nothing in this test turns PasswordsEnabled on; the stored password is reason
        // enough to ask.
        dialogs.passwordAnswers << QStringLiteral("pw") << QStringLiteral("wrong");
        QVERIFY(guard.mayChangeOptions());
        QVERIFY(!guard.mayChangeOptions());
        QCOMPARE(dialogs.passwordPrompts, 2);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].content, QStringLiteral("Password Options have been password protected and you have entered an incorrect password. The password options will be disabled."));
    }

    void legacyValueIsReplacedAndAnEmptiedBoxSwitchesProtectionOff()
    {
        ScriptedDialogs dialogs;
        Options options;
        PasswordGuard guard(options);
        // Written straight into the options, because storePassword() would save the newer form and
        // leave nothing legacy to read.
        options.setValue(Opt::PasswordsPassword, legacyValue(QStringLiteral("old one")));
        options.setValue(Opt::PasswordsEnabled, true);
        options.setValue(Opt::PasswordsMode, 1);
        options.setValue(Opt::PasswordsNote, true);
        dialogs.passwordAnswers.enqueue(QStringLiteral("old one"));
        QVERIFY(guard.mayShow(Opt::PasswordsNote));

        // Replaces the legacy text. The checks below rule out the old form, the plain password and
        // the complemented password.
        guard.storePassword(QStringLiteral("new one"));
        const QString stored = options.textValue(Opt::PasswordsPassword);
        QVERIFY(!PasswordVerifier::isLegacy(stored));
        QVERIFY(!stored.contains(QStringLiteral("new one")));
        QVERIFY(stored != legacyValue(QStringLiteral("new one")));
        guard.beforeExit();
        QVERIFY(options.boolValue(Opt::PasswordsEnabled));

        // An empty password clears the stored one. beforeExit() then has to turn PasswordsEnabled
        // off, or protection would stay on with no password behind it; in the call above, with a
        // password set, it left the switch alone.
        guard.storePassword(QString());
        QVERIFY(!guard.passwordSet());
        guard.beforeExit();
        QVERIFY(!options.boolValue(Opt::PasswordsEnabled));
    }
};

QTEST_GUILESS_MAIN(TestPasswordGuard)
#include "tst_passwordguard.moc"
