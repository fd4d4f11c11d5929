#pragma once

#include <QDateEdit>

// A date edit that takes a whole typed date, with or without separators: a
// section that fills up moves on by itself, so a separator typed right after
// it is not taken as a second move.
class TypedDateEdit final : public QDateEdit
{
    Q_OBJECT
public:
    explicit TypedDateEdit(QWidget *parent = nullptr);

    // Typing starts over at the first section.
    void startTyping();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool m_movedOn = false;
};
