#pragma once

#include "common/ui.h"
#include "model/entry_field.h"
#include "model/numeric_entry.h"
#include "model/variant.h"

namespace dun7 {

// What the operator sees when a numeric field of the window refuses its entry: the field turns
// red, a beep, the box " Ошибка ввода ", then the field is white again and reads "00".
void showInputError(Ui& ui, EntryField& field);

// The key filter of the numeric fields: digits, editing and cursor keys go to the field, Enter
// in a filled field moves the focus on, any other key is refused with the input-error feedback.
KeyVerdict filterEntryKey(Ui& ui, EntryField& field, EntryKey key);

// Whether the first part of a variant code reads 6, 12 or 24; a refused part has had its
// feedback. Judged on the field's text as it stands.
bool acceptsCodePart1(Ui& ui, EntryField& field);
// Whether the second part makes a variant with `part1`; without a first part (0) there is
// nothing to judge it against yet, and it passes.
bool acceptsCodePart2(Ui& ui, EntryField& field, int part1);

// Reads the variant code fields (either may be absent) into `code`: each part the field
// accepts is taken, the second judged against the first as it stands after the first field.
// A refused part keeps its old value in `code`. True when a part was refused.
bool readVariantCodeFields(Ui& ui, EntryField* part1, EntryField* part2, VariantCode& code);

}  // namespace dun7
