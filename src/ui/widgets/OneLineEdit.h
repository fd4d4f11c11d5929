#pragma once

#include <QLineEdit>

// A one-line text editor that never holds a line break: a pasted or dropped
// line break becomes a blank, so the cell it edits stays one line.
class OneLineEdit final : public QLineEdit
{
    Q_OBJECT
public:
    explicit OneLineEdit(QWidget *parent = nullptr);

    static QString flattened(const QString &text);
};
