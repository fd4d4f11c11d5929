#pragma once

#include <QDialog>

class Options;
class QCheckBox;
class QListWidget;

// The "Insert Date" window: the current date and time in a list of formats,
// with line breaks before and after on request. Its choices are kept in the
// "Notes" options "Before", "After" and "Selected Date Format".
class TinsertForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TinsertForm(Options &options, QWidget *parent = nullptr);

    // Shows a new window without blocking its parent; it deletes itself when closed.
    static TinsertForm *showNonModal(Options &options, QWidget *parent);

    QListWidget *formatList() const { return m_list; }
    QCheckBox *lineBeforeBox() const { return m_before; }
    QCheckBox *lineAfterBox() const { return m_after; }

public slots:
    // The Insert button: does nothing on an empty entry, otherwise reports and closes.
    void insertSelected();

signals:
    void insertRequested(const QString &text, bool lineBefore, bool lineAfter);

protected:
    void done(int result) override;

private:
    Options &m_options;
    QListWidget *m_list = nullptr;
    QCheckBox *m_before = nullptr;
    QCheckBox *m_after = nullptr;
};
