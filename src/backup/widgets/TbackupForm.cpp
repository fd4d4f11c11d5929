/*
 * Runs one backup behind a modal progress window. The first show queues start(), which prepares
 * the folder on the GUI thread and hands the zip to a std::thread. The worker touches no widget:
 * it posts its progress and its result back as queued calls. finish() joins it, then closes the
 * window or leaves it open after an error. A joinable m_worker is the mark of a running backup,
 * and closing is refused while it lasts.
 */
#include "backup/widgets/TbackupForm.h"

#include "core/Database.h"
#include "core/Dialogs.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TbackupForm::TbackupForm(Database &db, const QString &folder, const QDate &day, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_folder(folder)
    , m_zipPath(QDir(folder).filePath(day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".zip")))
    , m_progress(new QProgressBar)
    , m_close(new QPushButton(QStringLiteral("Close")))
{
    setObjectName(QStringLiteral("TbackupForm"));
    setWindowTitle(QStringLiteral("Creating Backup File"));
    setModal(true);
    auto *header = new QLabel(QStringLiteral("<b>Creating Backup File</b>"));
    header->setObjectName(QStringLiteral("label_Header"));
    m_progress->setObjectName(QStringLiteral("progress_Backup"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_close->setObjectName(QStringLiteral("button_Close"));
    // Only a failed backup waits for the user.
    m_close->setVisible(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_progress);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_close);
    layout->addLayout(row);
    setFixedSize(380, 120);
}

TbackupForm::~TbackupForm()
{
    // Destroying a std::thread that is still joinable ends the program.
    if (m_worker.joinable())
        m_worker.join();
}

void TbackupForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The zero timer lets this event return before the work begins; m_started keeps a second show
    // from starting another backup.
    if (!std::exchange(m_started, true))
        QTimer::singleShot(0, this, &TbackupForm::start);
}

void TbackupForm::start()
{
    if (!isVisible())
        return; // closed before the work began
    setCursor(Qt::BusyCursor);
    // A save in progress may be replacing a file the zip is about to read.
    m_db.waitForSaves();
    if (!QDir().mkpath(m_folder)) {
        finish({BackupArchive::Outcome::Failed, QStringLiteral("Cannot Create ") + m_folder});
        return;
    }
    m_progress->setValue(15);
    m_progress->setValue(25);
    // The paths are copied into the thread. Its percent fills the bar from 25 to 95: 50 gives 60,
    // 100 gives 95, and finish() sets the last step.
    m_worker = std::thread([this, data = m_db.folders().dataDir(), path = m_zipPath] {
        const BackupArchive::Result result = BackupArchive::write(data, path, [this](int percent) {
            QMetaObject::invokeMethod(this, [this, percent] { m_progress->setValue(25 + percent * 70 / 100); }, Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(this, [this, result] { finish(result); }, Qt::QueuedConnection);
    });
}

void TbackupForm::finish(const BackupArchive::Result &result)
{
    // Joined first because reject() refuses while the thread is joinable, so the Close button
    // would do nothing after a failure. Without a folder no thread was started.
    if (m_worker.joinable())
        m_worker.join();
    unsetCursor();
    if (result.outcome == BackupArchive::Outcome::Failed) {
        Dialogs::error(result.error);
        m_close->setVisible(true);
        m_close->setFocus();
        emit backupFinished(result.outcome);
        return;
    }
    m_progress->setValue(100);
    m_done = true;
    emit backupFinished(result.outcome);
    accept();
}

void TbackupForm::reject()
{
    // The zip is being written: Escape must not leave a worker behind.
    if (!m_worker.joinable())
        QDialog::reject();
}

void TbackupForm::closeEvent(QCloseEvent *event)
{
    if (m_worker.joinable())
        event->ignore();
    else
        QDialog::closeEvent(event);
}
