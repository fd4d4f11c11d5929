#pragma once

#include <memory>

class Options;
class QPrintPreviewDialog;
class QWidget;
class Report;

// "Print ...": the report's title (asked for when custom titles are on), then the
// print preview, captioned with the report's preview caption, from which the user prints.
namespace ReportPreview {

// The preview is open when this returns and deletes itself (and the report) when closed.
QPrintPreviewDialog *open(std::shared_ptr<Report> report, const Options &options, QWidget *parent);

} // namespace ReportPreview
