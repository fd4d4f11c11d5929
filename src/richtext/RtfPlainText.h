#pragma once

#include <QString>

// Table cells hold rich text as RTF: these carry plain text in and out, for
// files of other programs that know only text.
namespace RtfPlainText {

// The text of an RTF cell (a cell that is not RTF is its own text).
QString fromCell(const QString &cell);
// An RTF cell holding `text`; empty for an empty text.
QString toCell(const QString &text);

} // namespace RtfPlainText
