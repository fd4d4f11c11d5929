#pragma once

#include <QList>
#include <QObject>
#include <functional>

#include "core/OptionKey.h"

class Options;
class QAbstractButton;
class QCheckBox;
class QLayout;
class QSpinBox;
class QComboBox;
class QLineEdit;

// Keeps settings controls and the options registry in step: a control change
// sets the option (whose changed() the handlers hear); loadControls() shows the
// stored values without running any handler, as start-up wants.
class OptionBinder final : public QObject
{
    Q_OBJECT
public:
    explicit OptionBinder(Options &options, QObject *parent = nullptr);

    void bindCheck(QAbstractButton *box, const OptionKey &key);
    void bindSpin(QSpinBox *box, const OptionKey &key);
    // A combo box whose selected index is the stored int.
    void bindIndex(QComboBox *box, const OptionKey &key);

    // A text box: the option takes the text when editing finishes.
    void bindText(QLineEdit *box, const OptionKey &key);

    // A check box named for the tests, added to the layout and bound.
    struct Check {
        const char *caption;
        const char *objectName;
        OptionKey key;
    };
    QCheckBox *addCheck(QLayout *layout, const Check &check);
    QList<QCheckBox *> addChecks(QLayout *layout, const QList<Check> &checks);

    void loadControls();

private:
    Options &m_options;
    QList<std::function<void()>> m_loaders;
};
