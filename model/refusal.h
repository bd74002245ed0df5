#pragma once

namespace dun7 {

// Why an editing command did not do what it was asked, or did only part of it. Each one is a
// message box of its own; refusalText and refusalCaption hold the texts the editor shows.
enum class Refusal {
    MoreThanOneSelected,      // an input and a function block both selected
    NoRowSelected,            // neither an input nor a function block selected
    NoInputSelected,          // the label command has no input selected
    AckInput,                 // the last input serves the external acknowledgement
    NoRelayModule,            // delays, outputs and blocks need a relay module
    NoFreeBlock,              // all eight function blocks are programmed
    NoCell,                   // signalling given cell 0
    WrongCell,                // signalling given a cell past the light board
    NoDelayStep,              // the delay step is 0 or neither 1 nor 10
    NoDelaySetpoint,          // the delay setpoint is 0 or past 60
    BlockInputNotProgrammed,  // a block input names a free block
    InputError,               // a number the field does not accept (beep, red field, "00")
};

// The message box text of a refusal.
const char* refusalText(Refusal refusal);
// Its caption: "Предупреждение" for the warnings (icon warning); empty for the input error, a
// plain box.
const char* refusalCaption(Refusal refusal);
// "Предупреждение": the caption of every warning box.
const char* warningCaption();
bool isWarning(Refusal refusal);

}  // namespace dun7
