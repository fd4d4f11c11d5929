#pragma once

#include <QSpinBox>

// The spin box of a subtask's percentage. Its arrows stay within 0 to 100, but
// it hands over what was typed, an empty text or a number above 100 included,
// so that the list can refuse a bad value and keep the old one. A cell
// delegate reads and writes that text as the editor's user property.
class PercentEditor final : public QSpinBox
{
    Q_OBJECT
    Q_PROPERTY(QString cellText READ cellText WRITE setCellText USER true)
public:
    explicit PercentEditor(QWidget *parent = nullptr);

    QString cellText() const;
    void setCellText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
};
