#pragma once

#include <QDialog>

#include <functional>

class Options;
class QLabel;
class QPushButton;
class QTextEdit;
class QUrl;
class UpdateCheck;

// "Check For Updates": on request fetches the update file, keeps it as
// "updates.ini" in the data folder while the window is open and says what it holds.
class TupdateForm final : public QDialog
{
    Q_OBJECT
public:
    TupdateForm(const Options &options, const QString &dataDir, QWidget *parent = nullptr);
    ~TupdateForm() override;

    // Tests shorten the read time-out and watch what would be opened.
    void setTimeout(int ms);
    void setUrlOpener(std::function<void(const QUrl &)> opener) { m_open = std::move(opener); }

    void Button_UpdateClick();
    void Button_WebsiteClick();
    QString updatesFile() const;

    void done(int result) override;

signals:
    void checkFinished();

private:
    void downloaded(bool ok, const QByteArray &answer);
    void showMessage(const QString &text, bool failure);
    void removeUpdatesFile();

    const Options &m_options;
    QString m_dataDir;
    UpdateCheck *m_check;
    QLabel *m_label;
    QPushButton *m_update;
    QPushButton *m_website;
    QTextEdit *m_changes;
    QString m_url;
    std::function<void(const QUrl &)> m_open;
};
