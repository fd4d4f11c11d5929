#pragma once

#include <QDialog>

class QSpinBox;

// The Insert Table window: the rows and columns of a new table.
class TtableForm final : public QDialog
{
    Q_OBJECT
public:
    explicit TtableForm(QWidget *parent = nullptr);

    int rows() const;
    int columns() const;

private:
    QSpinBox *m_rows = nullptr;
    QSpinBox *m_columns = nullptr;
};
