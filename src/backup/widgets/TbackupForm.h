#pragma once

#include "backup/BackupArchive.h"

#include <QDate>
#include <QDialog>

#include <thread>

class Database;
class QLabel;
class QProgressBar;
class QPushButton;

// "Creating Backup File": writes the day's zip in a worker thread while its progress
// bar paints, and closes itself when done. A backup that failed is reported and the
// window stays for the user to close.
class TbackupForm final : public QDialog
{
    Q_OBJECT
public:
    TbackupForm(Database &db, const QString &folder, const QDate &day, QWidget *parent = nullptr);
    ~TbackupForm() override; // waits for the worker

    QString zipPath() const { return m_zipPath; }
    bool isDone() const { return m_done; }
    bool isRunning() const { return m_worker.joinable(); }

signals:
    void backupFinished(BackupArchive::Outcome outcome);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void start();
    void finish(const BackupArchive::Result &result);

    Database &m_db;
    QString m_folder;
    QString m_zipPath;
    QProgressBar *m_progress;
    QPushButton *m_close;
    bool m_started = false;
    bool m_done = false;
    std::thread m_worker;
};
