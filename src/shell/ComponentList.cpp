/*
 * Creates the main window's five components and connects those that need each other. Components do
 * not look one another up: link() gives the planner's month view callbacks into the tasks and
 * diary, and wires two signals to their receivers. It works on the list that create() returned.
 */
#include "shell/ComponentList.h"

#include "shell/PlannerTaskRows.h"
#include "shell/TmainForm.h"

#include "diary/widgets/DiaryComponent.h"
#include "diary/DiaryTable.h"
#include "finance/widgets/FinanceComponent.h"
#include "notes/widgets/NotesComponent.h"
#include "planner/Planner.h"
#include "planner/widgets/PlannerComponent.h"
#include "tasks/TaskList.h"
#include "tasks/TaskTable.h"
#include "tasks/widgets/TasksComponent.h"

namespace ComponentList {

QList<Component *> create(TmainForm *window)
{
    return {
        new PlannerComponent(window),
        new TasksComponent(window),
        new DiaryComponent(window),
        new NotesComponent(window),
        new FinanceComponent(window),
    };
}

// Returns the first component of the given type, or nullptr if the list has none. link() uses the
// results directly, so the planner, tasks, diary and notes components must all be in its list.
template <typename T>
static T *find(const QList<Component *> &components)
{
    for (Component *component : components) {
        if (auto *found = qobject_cast<T *>(component))
            return found;
    }
    return nullptr;
}

void link(const QList<Component *> &components, TmainForm *window)
{
    auto *planner = find<PlannerComponent>(components);
    auto *tasks = find<TasksComponent>(components);
    auto *diary = find<DiaryComponent>(components);
    auto *notes = find<NotesComponent>(components);
    Database &db = window->database();

    // The month shows the dated tasks and marks the written diary days.
    Planner *month = planner->planner();
    // The callbacks fetch the task table at each call, so they see its current contents. They
    // capture the database by reference and the tasks component by pointer, so both must outlive
    // their use by the month.
    month->taskRows = [&db] { return plannerTaskRows(TaskTable::tables(db).tasks); };
    month->taskRevision = [&db] { return TaskTable::tables(db).tasks.revision(); };
    month->diary = &DiaryTable::table(db);
    month->tasksHideCompleted = [tasks] { return tasks->taskList()->hideCompleted(); };
    month->deleteTaskRow = [tasks](int row) { tasks->taskList()->deleteTask(row); };
    month->openTaskDetails = [tasks](int row) { tasks->showDetails(row); };
    QObject::connect(planner, &PlannerComponent::diaryDayRequested, diary, &DiaryComponent::showDay);

    QObject::connect(window, &TmainForm::noteFileRequested, notes, &NotesComponent::openFromOutside);
}

} // namespace ComponentList
