#include "tasks/widgets/PercentEditor.h"

#include <QKeyEvent>

namespace {

constexpr int kTop = 100;

} // namespace

PercentEditor::PercentEditor(QWidget *parent)
    : QSpinBox(parent)
{
    // Three digits can be typed; the list decides whether they make a percentage.
    setRange(0, 999);
    setSingleStep(1);
}

QString PercentEditor::cellText() const
{
    return cleanText();
}

void PercentEditor::setCellText(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    setValue(ok ? value : 0);
    if (!ok)
        clear();
}

void PercentEditor::keyPressEvent(QKeyEvent *event)
{
    // The spin box would put a refused number back to its last good one before the
    // table reads it; the table commits on Enter, so the text stays as typed.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void PercentEditor::stepBy(int steps)
{
    setValue(std::clamp(value() + steps * singleStep(), 0, kTop));
    selectAll();
}

QAbstractSpinBox::StepEnabled PercentEditor::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() > 0)
        enabled |= StepDownEnabled;
    if (value() < kTop)
        enabled |= StepUpEnabled;
    return enabled;
}
