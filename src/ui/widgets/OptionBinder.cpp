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

void OptionBinder::bindCheck(QAbstractButton *box, const QString &section, const QString &key)
{
    box->setCheckable(true);
    connect(box, &QAbstractButton::toggled, this, [this, section, key](bool on) { m_options.setValue(section, key, on); });
    m_loaders.append([this, box, section, key] {
        const QSignalBlocker block(box);
        box->setChecked(m_options.boolValue(section, key));
    });
}

QCheckBox *OptionBinder::addCheck(QLayout *layout, const QString &section, const Check &check)
{
    auto *box = new QCheckBox(QString::fromUtf8(check.caption));
    box->setObjectName(QLatin1String(check.objectName));
    layout->addWidget(box);
    bindCheck(box, section, QLatin1String(check.key));
    return box;
}

QList<QCheckBox *> OptionBinder::addChecks(QLayout *layout, const QString &section, const QList<Check> &checks)
{
    QList<QCheckBox *> boxes;
    for (const Check &check : checks)
        boxes.append(addCheck(layout, section, check));
    return boxes;
}

void OptionBinder::bindSpin(QSpinBox *box, const QString &section, const QString &key)
{
    connect(box, &QSpinBox::valueChanged, this, [this, section, key](int value) { m_options.setValue(section, key, value); });
    m_loaders.append([this, box, section, key] {
        const QSignalBlocker block(box);
        box->setValue(m_options.intValue(section, key));
        // A stored value outside the box's range is brought inside it, as the box shows it.
        m_options.setValue(section, key, box->value());
    });
}

void OptionBinder::bindIndex(QComboBox *box, const QString &section, const QString &key)
{
    connect(box, &QComboBox::currentIndexChanged, this, [this, section, key](int index) {
        if (index >= 0)
            m_options.setValue(section, key, index);
    });
    m_loaders.append([this, box, section, key] {
        const QSignalBlocker block(box);
        const int index = m_options.intValue(section, key);
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
    });
}

void OptionBinder::bindText(QLineEdit *box, const QString &section, const QString &key)
{
    connect(box, &QLineEdit::editingFinished, this, [this, box, section, key] { m_options.setValue(section, key, box->text()); });
    m_loaders.append([this, box, section, key] {
        const QSignalBlocker block(box);
        box->setText(m_options.textValue(section, key));
    });
}

void OptionBinder::loadControls()
{
    for (const auto &load : m_loaders)
        load();
}
