/*
 * Runs the program's update check against a local HTTPS server and compares what the window shows,
 * sends and stores with what each canned reply should lead to. One throw-away certificate is made
 * for the whole run and added to the process's default TLS settings, while each test builds its
 * own server and gets a fresh data folder. A test puts the server's address into the options,
 * starts the check and spins the event loop until the window signals its end. Client and server
 * share that one thread, so no reply moves unless the test is waiting.
 */
#include "core/OptionKeys.h"
#include "core/Options.h"
#include "shell/SettingsPage.h"
#include "shell/TmainForm.h"
#include "shell/TupdateForm.h"
#include "support/DialogDriver.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Only the opening of the message: the version line and the closing hint are appended by the rows
// that expect an offer.
const QString Available = QStringLiteral("A new version of Morvane is available.\n");
const QString NoUpdates = QStringLiteral("There are currently no updates to Morvane available.");
// Also serves as a marker: a row expecting this text expects no updates file on disk.
const QString Failure = QStringLiteral("There was a problem downloading the updates information from the internet.\n"
                                       "Please check your internet connection or try again later.");

// An HTTPS server on 127.0.0.1 that answers every GET with one canned reply, or never.
class TestServer final : public QObject
{
public:
    QSslServer server;
    QByteArray reply; // empty: never answers
    // One entry per complete request, header block included, also when no reply is sent.
    QList<QByteArray> requests;

    // Listens on a port the system picks, which site() then reads. A failed listen is recorded as
    // a test failure and leaves the constructor early.
    TestServer(const QSslCertificate &certificate, const QSslKey &key)
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(certificate);
        config.setPrivateKey(key);
        server.setSslConfiguration(config);
        // This signal comes once a connection is queued, which for a TLS server is after the
        // handshake, so the sockets taken here are already encrypted.
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                // Both lambdas need the buffer after this slot has returned, so it lives on the
                // heap and goes with its socket.
                auto *buffer = new QByteArray;
                QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    // A request may arrive in several pieces. A GET has no body, so the blank line
                    // marks its end.
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    requests.append(*buffer);
                    buffer->clear();
                    if (!reply.isEmpty()) {
                        socket->write(reply);
                        // Closes only after the pending bytes are written. For the reply without a
                        // length header, this close is what ends the body.
                        socket->disconnectFromHost();
                    }
                });
            }
        });
        QVERIFY(server.listen(QHostAddress::LocalHost));
    }

    QString site() const { return QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()); }

    // Builds a reply whose length header matches the body. With 404 and the 27 bytes of
    // "[Morvane153]\navailable=yes\n" it starts "HTTP/1.1 404 Not Found" and says Content-Length:
    // 27. Any status but 200 gets the words "Not Found".
    static QByteArray answer(int status, const QByteArray &body)
    {
        return "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Not Found") +
               "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\n\r\n" + body;
    }
};

} // namespace

class TestUpdateCheck final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, and a failure here keeps them all from running. The key is
    // written without a passphrase so that QSslKey can read it directly, and the alternative name
    // holds the same address that site() puts in its URLs, which the client's host check needs.
    void initTestCase()
    {
        QVERIFY(QSslSocket::supportsSsl());
        // A throw-away certificate for 127.0.0.1, trusted by this process only.
        QVERIFY(m_certDir.isValid());
        const QString key = m_certDir.filePath(QStringLiteral("key.pem"));
        const QString cert = m_certDir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
        // False both when openssl can't be started and when it takes over a minute; a run that
        // ended with an error shows only in the exit code.
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);
        QFile certFile(cert), keyFile(key);
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        m_certificate = QSslCertificate(certFile.readAll());
        m_key = QSslKey(keyFile.readAll(), QSsl::Rsa);
        // Unreadable PEM data gives null objects, not an error, so it has to be caught here.
        QVERIFY(!m_certificate.isNull() && !m_key.isNull());
        // Extends a copy of the default, so the existing authorities stay. It must be set before
        // any connection is made.
        QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        trusted.addCaCertificate(m_certificate);
        QSslConfiguration::setDefaultConfiguration(trusted);
    }

    // Runs before every test and every data row. Replacing the pointer deletes the previous
    // folder, so no file carries over from one row to the next.
    void init()
    {
        pinTestEnvironment();
        m_data = std::make_unique<QTemporaryDir>();
        // The slash is part of the value because file names are appended to it directly.
        m_dataDir = m_data->path() + QLatin1Char('/');
    }

    void checkShowsWhatTheServersFileSays_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("offered");

        const QByteArray tail = "Click on the download button below to visit the website or review the changes in the list below.";
        QTest::newRow("available with date")
            << TestServer::answer(200, "[Morvane153]\r\navailable=yes\r\nversion=1.6\r\ndate=1 March 2027\r\nchanges=Faster\r\n")
            << Available + QStringLiteral("Version 1.6, Released 1 March 2027.\n\n") + QString::fromLatin1(tail) << true;
        QTest::newRow("available without date")
            << TestServer::answer(200, "[Morvane153]\navailable=yes\nversion=1.6\n")
            << Available + QStringLiteral("Version 1.6, Released unknown.\n\n") + QString::fromLatin1(tail) << true;
        // Only the [Morvane153] section counts: the "yes" under another version must not lead to
        // an offer.
        QTest::newRow("other versions only")
            << TestServer::answer(200, "[Morvane152]\navailable=yes\nversion=1.5.3\n[Morvane160]\navailable=no\n") << NoUpdates << false;
        QTest::newRow("no available key") << TestServer::answer(200, "[Morvane153]\nversion=9\n") << NoUpdates << false;
        // The body alone would offer an update, so this row shows that the status decides.
        QTest::newRow("404") << TestServer::answer(404, "[Morvane153]\navailable=yes\n") << Failure << false;
        QTest::newRow("never answers") << QByteArray() << Failure << false;
        // The section at the start is valid, followed by 10 * 1024 * 1024 = 10485760 filler bytes;
        // the size alone must turn the answer into a failure.
        QTest::newRow("10 MB answer")
            << TestServer::answer(200, "[Morvane153]\navailable=yes\n" + QByteArray(10 * 1024 * 1024, 'x')) << Failure << false;
        // A length header that hides the size changes nothing: the bytes are counted.
        QTest::newRow("10 MB without length")
            << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n[Morvane153]\navailable=yes\n" + QByteArray(10 * 1024 * 1024, 'x'))
            << Failure << false;
    }

    void checkShowsWhatTheServersFileSays()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(bool, offered);
        TestServer server(m_certificate, m_key);
        server.reply = reply;
        Options options;
        options.setValue(Opt::UpdatesSite, server.site());
        options.setValue(Opt::UpdatesReferer, QStringLiteral("https://referer.example/"));
        {
            TupdateForm form(options, m_dataDir);
            // Keeps the row that gets no answer well inside the wait below.
            form.setTimeout(400);
            form.show();
            // Created before the click so that no signal is missed. wait() counts only signals
            // that arrive while it runs, so the check must end from the event loop, not inside the
            // click.
            QSignalSpy finished(&form, &TupdateForm::checkFinished);
            auto *update = form.findChild<QPushButton *>(QStringLiteral("Button_Update"));
            QTest::mouseClick(update, Qt::LeftButton);
            QVERIFY(!update->isEnabled());
            QVERIFY(finished.wait(20000));
            QVERIFY(update->isEnabled());
            QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label_Updates"))->text(), message);
            QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("Button_Website"))->isVisible(), offered);
            QCOMPARE(form.findChild<QTextEdit *>(QStringLiteral("Changes"))->isVisible(), offered);
            // The file is there after every readable answer, also when no update is offered.
            QCOMPARE(QFile::exists(form.updatesFile()), message != Failure);

            // Exactly one request in every row, so a failed check is not retried.
            QCOMPARE(server.requests.size(), 1);
            const QByteArray request = server.requests.first();
            QVERIFY2(request.startsWith("GET /downloads/updates.ini HTTP/1.1\r\n"), request.constData());
            // The line breaks on both sides make this match a whole header line, not part of a
            // longer one.
            QVERIFY(request.contains("\r\nAccept: text/xml, text/html, */*\r\n"));
            QVERIFY(request.contains("\r\nUser-Agent: Mozilla/5.0 (Windows; U; Windows NT 6.1; en-US; rv:1.9.2) Gecko/20100115 Firefox/3.6\r\n"));
            QVERIFY(request.contains("\r\nReferer: https://referer.example/\r\n"));
            form.close();
        }
        // Checked outside the block, once the window is closed and destroyed: the file must not
        // outlive it.
        QVERIFY(!QFile::exists(m_dataDir + QStringLiteral("updates.ini")));
    }

    void plainHttpSiteIsNeverAsked()
    {
        TestServer server(m_certificate, m_key);
        server.reply = TestServer::answer(200, "[Morvane153]\navailable=yes\n");
        Options options;
        options.setValue(Opt::UpdatesSite, QStringLiteral("http://127.0.0.1:%1").arg(server.server.serverPort()));
        TupdateForm form(options, m_dataDir);
        QSignalSpy finished(&form, &TupdateForm::checkFinished);
        // The slot is called directly on a window that was never shown; the label's text can be
        // read all the same.
        form.Button_UpdateClick();
        QVERIFY(finished.wait(5000));
        QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label_Updates"))->text(), Failure);
        QVERIFY(server.requests.isEmpty());
    }

    // The first column is a whole line for the reply, or nothing; an empty second column means
    // that no address may be opened.
    void downloadOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << QByteArray("url=https://example.org/get") << QStringLiteral("https://example.org/get");
        QTest::newRow("http") << QByteArray("url=http://example.org/") << QStringLiteral("http://example.org/");
        QTest::newRow("missing: the default") << QByteArray() << QStringLiteral("https://default.example/dl");
        QTest::newRow("file") << QByteArray("url=file:///etc/passwd") << QString();
        QTest::newRow("program path") << QByteArray("url=/usr/bin/xterm") << QString();
        QTest::newRow("javascript") << QByteArray("url=javascript:alert(1)") << QString();
    }

    void downloadOpensOnlyWebAddresses()
    {
        QFETCH(QByteArray, url);
        QFETCH(QString, opened);
        TestServer server(m_certificate, m_key);
        server.reply = TestServer::answer(200, "[Morvane153]\navailable=yes\n" + url + "\n");
        Options options;
        options.setValue(Opt::UpdatesSite, server.site());
        options.setValue(Opt::UpdatesDefaultUrl, QStringLiteral("https://default.example/dl"));
        TupdateForm form(options, m_dataDir);
        QStringList seen;
        // Records the addresses in place of opening them, so the test starts no browser.
        form.setUrlOpener([&seen](const QUrl &u) { seen.append(u.toString()); });
        form.show();
        QSignalSpy finished(&form, &TupdateForm::checkFinished);
        form.Button_UpdateClick();
        QVERIFY(finished.wait(20000));
        auto *website = form.findChild<QPushButton *>(QStringLiteral("Button_Website"));
        // The button is offered in every row, also for an address that is then refused: the
        // refusal comes at the click.
        QVERIFY(website->isVisible());
        QTest::mouseClick(website, Qt::LeftButton);
        // Comparing the whole list also catches an address opened twice.
        QCOMPARE(seen, opened.isEmpty() ? QStringList() : QStringList{opened});
    }

    // From the About tab of the real window: the file lives while the window is open.
    void aboutTabChecksAndLeavesNoFileBehind()
    {
        MainWindowFixture fx;
        const QString updates = fx.data(QStringLiteral("updates.ini"));
        TestServer server(m_certificate, m_key);
        server.reply = TestServer::answer(200, "[Morvane153]\navailable=yes\nversion=2.0\n");
        ScriptedDialogs dialogs;
        TmainForm &form = fx.start({}, false);
        QVERIFY(form.startupComplete());
        form.options().setValue(Opt::UpdatesSite, server.site());
        form.show();
        form.findChild<QToolButton *>(QStringLiteral("button_Tools"))->click();
        form.settingsPage()->showGroup(SettingsPage::About);
        auto *button = form.findChild<QPushButton *>(QStringLiteral("button_Update"));
        QVERIFY(button && button->isVisible());
        // The results are copied out because the update window is gone by the time they are
        // compared, and a failed check inside the handler would leave only the handler.
        QString title;
        bool checked = false;
        bool sawFile = false;
        QString label;
        DialogDriver user;
        // Registered before the click that opens the window, since the handler has to be in place
        // when it appears.
        user.on<TupdateForm>([&](TupdateForm *window) {
            title = window->windowTitle();
            QSignalSpy finished(window, &TupdateForm::checkFinished);
            DialogDriver::click(window->findChild<QPushButton *>(QStringLiteral("Button_Update")));
            checked = finished.wait(20000);
            label = window->findChild<QLabel *>(QStringLiteral("Label_Updates"))->text();
            // Must be read before Escape closes the window, as the file is expected to be gone
            // afterwards.
            sawFile = QFile::exists(updates);
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Escape, QStringLiteral("\x1b"), Qt::NoModifier);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY_DRIVEN(user);
        QCOMPARE(title, QStringLiteral("Check For Updates"));
        QVERIFY(checked);
        QVERIFY(label.startsWith(Available + QStringLiteral("Version 2.0, Released unknown.")));
        QVERIFY(sawFile);
        QVERIFY(!QFile::exists(updates));
        QVERIFY(dialogs.messages.isEmpty());
    }

private:
    QTemporaryDir m_certDir;
    QSslCertificate m_certificate;
    QSslKey m_key;
    std::unique_ptr<QTemporaryDir> m_data;
    QString m_dataDir;
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
