#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class SpellCheckSession;

// The spelling dialog: shows each word the dictionary does not know in its
// paragraph or cell and applies the user's answer. Closes when the walk ends.
class TspellForm final : public QDialog
{
    Q_OBJECT
public:
    TspellForm(SpellCheckSession &session, QWidget *parent = nullptr);

    void changeClick();
    void changeAllClick();
    void ignoreClick();
    void ignoreAllClick();
    void addClick();

private:
    void showWord();

    SpellCheckSession &m_session;
    QTextEdit *m_context;
    QLineEdit *m_changeTo;
    QListWidget *m_suggestions;
    QPushButton *m_change;
    QPushButton *m_changeAll;
};
