#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace dun7 {

// A tool button glyph: one or two letters on a coloured plate, drawn at run time so the
// program needs no picture files.
QIcon letterGlyph(const QString& letters, const QColor& plate);

// The external-acknowledgement button's glyphs: released, pressed, and both greyed out.
QIcon acknowledgementGlyph();

}  // namespace dun7
