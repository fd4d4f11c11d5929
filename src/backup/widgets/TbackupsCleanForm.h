#pragma once

#include <QDialog>

#include <functional>

class Options;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

// "Manage Backup Files": the backups of the chosen folder with their count and size,
// and the commands to delete, view, clean, move and make them. Its two options are
// read when it is shown and written when it closes.
class TbackupsCleanForm final : public QDialog
{
    Q_OBJECT
public:
    // Makes today's backup in the folder given, as the backup window does.
    using MakeBackup = std::function<void(const QString &folder)>;

    TbackupsCleanForm(Options &options, MakeBackup makeBackup, QWidget *parent = nullptr);

    QString folder() const;
    QStringList files() const;

    void deleteSelected();
    void viewSelected();
    void browseFolder();
    // Silent: no question, as the automatic clean at start.
    void cleanBackups(bool silent = false);
    void manualBackup();
    void chooseFolder();

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void readOptions();
    void listFolder();
    void updateCommands();

    Options &m_options;
    MakeBackup m_makeBackup;
    bool m_firstListing = true;
    bool m_shown = false;
    QLineEdit *m_location;
    QToolButton *m_pick;
    QCheckBox *m_ignoreDrive;
    QListWidget *m_list;
    QLabel *m_count;
    QLabel *m_size;
    QLabel *m_oldestLabel;
    QSpinBox *m_oldest;
    QPushButton *m_delete;
    QPushButton *m_view;
    QPushButton *m_browse;
    QPushButton *m_clean;
    QPushButton *m_manual;
    QPushButton *m_closeButton;
};
