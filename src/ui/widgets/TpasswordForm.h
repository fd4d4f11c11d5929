#pragma once

#include <QDialog>

class QLineEdit;

// "Password Protection": asks for the password. Continue, Cancel, Escape and the
// close box all end it; the answer is checked whichever way it ended.
class TpasswordForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TpasswordForm(QWidget *parent = nullptr);

    QString typed() const;

private:
    QLineEdit *m_box;
};
