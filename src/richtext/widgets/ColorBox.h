#pragma once

#include <QColor>
#include <QComboBox>

// A drop-down of colour swatches without names: the sixteen standard colours,
// plus the text's own colour when it is none of them.
class ColorBox final : public QComboBox
{
    Q_OBJECT
public:
    explicit ColorBox(QWidget *parent = nullptr);

    static const QList<QColor> &standardColors();

    QColor color() const;
    // Shows a colour without reporting it.
    void setColor(const QColor &color);

signals:
    // The user picked a colour.
    void colorChosen(const QColor &color);

private:
    int m_extraIndex = -1;
};
