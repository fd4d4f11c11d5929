/*
 * Runs an update check on request and shows its result in a dialog. A click on the check button
 * starts UpdateCheck, whose finished signal leads to downloaded(). That stores the answer, has
 * UpdateInfo read it and fills the label, the list of changes and the download button. The address
 * to open is held in m_url, which showMessage() empties before each new result. The options are
 * held by reference and must outlive the dialog.
 */
#include "shell/TupdateForm.h"

#include "richtext/LinkOpener.h"

#include "core/AtomicFile.h"
#include "core/OptionKeys.h"
#include "core/Options.h"
#include "shell/UpdateCheck.h"
#include "shell/UpdateInfo.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

TupdateForm::TupdateForm(const Options &options, const QString &dataDir, QWidget *parent)
    : QDialog(parent)
    , m_options(options)
    , m_dataDir(dataDir)
    , m_check(new UpdateCheck(this))
    , m_label(new QLabel(QStringLiteral("Please check for new updates using the button below.")))
    , m_update(new QPushButton(QStringLiteral("Check for Updates")))
    , m_website(new QPushButton(QStringLiteral("Download Updates")))
    , m_changes(new QTextEdit)
{
    setObjectName(QStringLiteral("TupdateForm"));
    setWindowTitle(QStringLiteral("Check For Updates"));
    setModal(true);
    auto *header = new QLabel(QStringLiteral("<b>Check For Updates</b>"));
    m_label->setObjectName(QStringLiteral("Label_Updates"));
    m_label->setWordWrap(true);
    m_update->setObjectName(QStringLiteral("Button_Update"));
    m_website->setObjectName(QStringLiteral("Button_Website"));
    // The download button and the list of changes stay hidden until a check finds a new version.
    m_website->hide();
    m_changes->setObjectName(QStringLiteral("Changes"));
    m_changes->setReadOnly(true);
    m_changes->hide();
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("Button_Close"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_website);
    buttons->addStretch();
    buttons->addWidget(m_update);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_label);
    layout->addWidget(m_changes, 1);
    layout->addLayout(buttons);
    resize(460, 320);

    // The default opener, which setUrlOpener() can replace.
    m_open = [](const QUrl &url) { LinkOpener::open(url); };
    connect(m_update, &QPushButton::clicked, this, &TupdateForm::Button_UpdateClick);
    connect(m_website, &QPushButton::clicked, this, &TupdateForm::Button_WebsiteClick);
    // reject() goes through done(), so closing this way also removes the stored file.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_check, &UpdateCheck::finished, this, &TupdateForm::downloaded);
}

TupdateForm::~TupdateForm()
{
    // Covers a dialog destroyed without passing through done().
    removeUpdatesFile();
}

void TupdateForm::setTimeout(int ms)
{
    m_check->setTimeout(ms);
}

QString TupdateForm::updatesFile() const
{
    // The name is appended directly, so the data folder must end with a separator.
    return m_dataDir + QStringLiteral("updates.ini");
}

void TupdateForm::Button_UpdateClick()
{
    // Leaving before the cursor is set matters: override cursors stack, and downloaded() takes off
    // just one for each check.
    if (m_check->isRunning())
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_update->setEnabled(false);
    // An address that is not https becomes an empty URL here. start() still reports that as a
    // failure, so downloaded() runs and restores the button and cursor.
    m_check->start(UpdateCheck::fileUrl(m_options.textValue(Opt::UpdatesSite)), m_options.textValue(Opt::UpdatesReferer));
}

void TupdateForm::downloaded(bool ok, const QByteArray &answer)
{
    // The file of an earlier check must not outlive a failed one.
    removeUpdatesFile();
    if (!ok) {
        showMessage(QStringLiteral("There was a problem downloading the updates information from the internet.\n"
                                   "Please check your internet connection or try again later."),
                    true);
    } else if (!AtomicFile::write(updatesFile(), answer)) {
        showMessage(QStringLiteral("There was a problem downloading the updates from the internet.\n"
                                   "Please check your internet connection or try again later."),
                    true);
    } else {
        // The answer is read from memory, not from the file just written. The section is the one
        // for the running version.
        const UpdateInfo info = UpdateInfo::read(answer, UpdateInfo::sectionFor(QStringLiteral(MORVANE_VERSION)),
                                                 m_options.textValue(Opt::UpdatesDefaultUrl));
        if (info.available) {
            // This has to come before the lines below, because showMessage() hides both widgets
            // and clears m_url.
            showMessage(QStringLiteral("A new version of Morvane is available.\nVersion %1, Released %2.\n\n"
                                       "Click on the download button below to visit the website or review the changes in the list below.")
                            .arg(info.version, info.date),
                        false);
            m_changes->setPlainText(info.changes);
            m_changes->show();
            m_website->show();
            m_url = info.url;
        } else {
            showMessage(QStringLiteral("There are currently no updates to Morvane available."), false);
        }
    }
    m_update->setEnabled(true);
    QApplication::restoreOverrideCursor();
    // Emitted last, when the button and cursor are back, so a listener sees the finished state and
    // may start another check.
    emit checkFinished();
}

void TupdateForm::showMessage(const QString &text, bool failure)
{
    // Every result starts from the same state: red text for a failure, black otherwise, and no
    // changes, button or address left from an earlier check.
    m_label->setText(text);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, failure ? Qt::red : Qt::black);
    m_label->setPalette(palette);
    m_changes->hide();
    m_website->hide();
    m_url.clear();
}

void TupdateForm::Button_WebsiteClick()
{
    // The file comes from outside: a local file or a program named there is never opened.
    const QUrl url(m_url.trimmed(), QUrl::StrictMode);
    if (LinkOpener::isOpenable(url))
        m_open(url);
}

void TupdateForm::done(int result)
{
    // QDialog sends accept(), reject() and Escape through here, so the file goes however the user
    // closes the window.
    removeUpdatesFile();
    QDialog::done(result);
}

void TupdateForm::removeUpdatesFile()
{
    // A missing file just makes remove() return false, so this can be called at any time.
    QFile::remove(updatesFile());
}
