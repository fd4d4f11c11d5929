#pragma once

#include <QString>

class QTextDocument;

// A document as plain text for a text file: list items keep their markers
// ("•", "1.", "iv.") indented by level, a table's cells are separated by tabs,
// one row a line.
namespace DocumentText {

QString plainText(const QTextDocument &doc);

} // namespace DocumentText
