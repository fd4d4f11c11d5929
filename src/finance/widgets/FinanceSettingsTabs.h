#pragma once

#include <QObject>

class FinanceStore;
class OptionBinder;
class Options;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QWidget;

// The Finance group of the settings page: "General" (table and chart options),
// "Accounts" (the account list) and "Applications" (calculator and website).
class FinanceSettingsTabs final : public QObject
{
    Q_OBJECT
public:
    FinanceSettingsTabs(FinanceStore &store, Options &options, OptionBinder &binder, QWidget *general, QWidget *accounts,
                        QWidget *applications, QObject *parent = nullptr);

    // After the stored values are in the controls and the store is loaded: the
    // enabled states that depend on them, and the account lists.
    void applyLoaded();

    // The account commands, as the buttons run them.
    void addAccount();
    void deleteAccount();
    void renameAccount();
    void moveUp();
    void moveDown();
    void updateDescription();
    void updateWebsite();

    QListWidget *names() const { return m_names; }

private:
    void buildGeneral(QWidget *tab, OptionBinder &binder);
    void buildAccounts(QWidget *tab);
    void buildApplications(QWidget *tab, OptionBinder &binder);
    void fillLists(int select);
    void select(int index);
    int selected() const;
    void applyEnabled();

    FinanceStore &m_store;
    Options &m_options;
    QListWidget *m_names = nullptr;
    QListWidget *m_descriptions = nullptr;
    QListWidget *m_websites = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_descriptionEdit = nullptr;
    QLineEdit *m_websiteEdit = nullptr;
    QCheckBox *m_setRange = nullptr;
    QSpinBox *m_setDays = nullptr;
    QLabel *m_setDaysLabel = nullptr;
    QCheckBox *m_marks = nullptr;
    QSpinBox *m_markDays = nullptr;
    QCheckBox *m_chartRange = nullptr;
    QSpinBox *m_chartDays = nullptr;
    QLabel *m_chartDaysLabel = nullptr;
    QLineEdit *m_calculator = nullptr;
    QLineEdit *m_website = nullptr;
};
