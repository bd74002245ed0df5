#pragma once

#include <string>
#include <vector>

#include "model/scheme.h"

namespace dun7 {

// A scheme after the check that follows every load, and one note per repair in the order the
// check found them, e.g. "Вход 3: сигнализация без ячейки сброшена". No notes: nothing was
// repaired.
struct RepairedScheme {
    Scheme scheme;
    std::vector<std::string> notes;
};

// Repairs what a scheme file or a device can deliver but the editor never writes: a device
// number no request reaches, signalling without a cell or a cell without signalling, delays and
// outputs on relay modules the variant lacks, and function blocks of no known type. In that
// order: the device number, the inputs, the block types, the block outputs. Everything else is
// taken as it comes (cell numbers past the light board, mask bits past a module's outputs,
// delays past 60, block input numbers, processing bits past the inputs).
//
// One finding per record and load: a record whose signalling is repaired keeps its delay and
// outputs as they are, and one with a delay and outputs on a missing module loses only its
// delay; what remains goes when the saved scheme is loaded again. A repaired scheme can
// therefore still be repaired once or twice more.
[[nodiscard]] RepairedScheme repairScheme(Scheme scheme);

}  // namespace dun7
