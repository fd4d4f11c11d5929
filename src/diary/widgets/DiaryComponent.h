#pragma once

#include "ui/widgets/Component.h"

#include <QDate>

class DiaryPage;

// The Diary: one page per day over the diary table, and the day it remembers.
class DiaryComponent final : public Component
{
    Q_OBJECT
public:
    using Component::Component;

    const Info &info() const override;
    QList<Reminder> reminders() const override;
    void install(ComponentHost &host, QWidget *page) override;
    // Opens today's page, or the remembered day's.
    void startup() override;
    void pageShown() override;
    void storeEdits() override;
    // The page shown is stored and its day remembered in the settings.
    void finishEditing() override;
    bool handleKey(Key key) override;

    // Stores the page shown, then shows the page of `day`.
    void showDay(const QDate &day);

    DiaryPage *page() const { return m_page; }

protected:
    void buildPage() override;

private:
    void addPrintEntries();

    ComponentHost *m_host = nullptr;
    QWidget *m_frame = nullptr;
    DiaryPage *m_page = nullptr;
    // The day shown, kept here until the page is built.
    QDate m_day;
};
