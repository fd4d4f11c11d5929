#pragma once

#include <QDialog>

class QTimer;

// The start-up reminder where the desktop has neither a tray nor a notification
// service: a small window beside the work, gone after the display time.
class TremindersForm final : public QDialog
{
    Q_OBJECT
public:
    TremindersForm(const QString &title, const QString &text, int msecs, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTimer *m_closeTimer = nullptr;
};
