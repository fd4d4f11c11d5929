/*
 * Gives the report its title, builds a printer from the report's page layout and opens a preview
 * dialog whose paint requests are answered by rendering the report.
 */
#include "reports/widgets/ReportPreview.h"

#include "reports/Report.h"
#include "reports/ReportCommands.h"

#include "core/Clock.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace ReportPreview {

QPrintPreviewDialog *open(std::shared_ptr<Report> report, const Options &options, QWidget *parent)
{
    // Set before the printer is configured, as the document name is read back from the report's
    // title.
    report->setTitle(ReportCommands::reportTitle(options, report->frame().defaultTitle));
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(report->pageLayout());
    printer->setDocName(report->title());
    printer->setCreator(QStringLiteral("Morvane"));
    auto *dialog = new QPrintPreviewDialog(printer.get(), parent);
    dialog->setObjectName(QStringLiteral("printPreview"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(report->frame().previewCaption);
    // Taken once, so repaints and the final print carry the same time.
    const QDateTime printedAt = Clock::now();
    // The printer lives as long as the dialog that paints on it.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [report, printer, printedAt](QPrinter *target) { report->render(target, printedAt); });
    dialog->open();
    return dialog;
}

} // namespace ReportPreview
