/*
 * Each bind method does two things: it connects the control's signal to a write into Options, and
 * it appends a loader that reads the option back into the control. loadControls() runs the loaders
 * in binding order with the control's signals blocked, so showing a value does not count as an
 * edit. The loaders keep plain pointers, so the controls must still exist at that point.
 */
#include "ui/widgets/OptionBinder.h"

#include "core/Options.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

OptionBinder::OptionBinder(Options &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
{
}

void OptionBinder::bindCheck(QAbstractButton *box, const OptionKey &key)
{
    box->setCheckable(true);
    connect(box, &QAbstractButton::toggled, this, [this, key](bool on) { m_options.setValue(key, on); });
    m_loaders.append([this, box, key] {
        const QSignalBlocker block(box);
        box->setChecked(m_options.boolValue(key));
    });
}

QCheckBox *OptionBinder::addCheck(QLayout *layout, const Check &check)
{
    auto *box = new QCheckBox(QString::fromUtf8(check.caption));
    box->setObjectName(QLatin1String(check.objectName));
    layout->addWidget(box);
    bindCheck(box, check.key);
    return box;
}

QList<QCheckBox *> OptionBinder::addChecks(QLayout *layout, const QList<Check> &checks)
{
    QList<QCheckBox *> boxes;
    for (const Check &check : checks)
        boxes.append(addCheck(layout, check));
    return boxes;
}

// The range is set before connecting, since clamping the value could emit valueChanged and store
// it. When loading, a stored 500 in a box limited to 0 to 100 shows as 100, and 100 is stored.
void OptionBinder::bindSpin(QSpinBox *box, const OptionKey &key)
{
    // The range is the option's own, kept where the option is declared.
    if (key.minimum != INT_MIN || key.maximum != INT_MAX)
        box->setRange(key.minimum, key.maximum);
    connect(box, &QSpinBox::valueChanged, this, [this, key](int value) { m_options.setValue(key, value); });
    m_loaders.append([this, box, key] {
        const QSignalBlocker block(box);
        box->setValue(m_options.intValue(key));
        // A stored value outside the box's range is brought inside it, as the box shows it.
        m_options.setValue(key, box->value());
    });
}

// Fill the box before binding: the first entry added to an empty box emits index 0, which would be
// stored. When loading, index 5 of three entries shows entry 0 and leaves the option at 5.
void OptionBinder::bindIndex(QComboBox *box, const OptionKey &key)
{
    connect(box, &QComboBox::currentIndexChanged, this, [this, key](int index) {
        if (index >= 0)
            m_options.setValue(key, index);
    });
    m_loaders.append([this, box, key] {
        const QSignalBlocker block(box);
        const int index = m_options.intValue(key);
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
    });
}

void OptionBinder::bindText(QLineEdit *box, const OptionKey &key)
{
    connect(box, &QLineEdit::editingFinished, this, [this, box, key] { m_options.setValue(key, box->text()); });
    m_loaders.append([this, box, key] {
        const QSignalBlocker block(box);
        box->setText(m_options.textValue(key));
    });
}

void OptionBinder::loadControls()
{
    for (const auto &load : m_loaders)
        load();
}
