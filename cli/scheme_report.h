#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/records.h"
#include "schemefile/scheme_file_layout.h"

namespace dun7::ctl {

// The cross-reference of a scheme for commissioning: what every row does, which row lights each
// light-board cell and switches each relay output, the function blocks as formulas, what an
// engineer must look at before the device goes live, and one line per row to tick on site.
// Built from the scheme as the programmer opens it (records repaired on loading are reported in
// their repaired form); the renderers only lay it out.

// One row of the grid that can act: an input of the variant, or the output of a programmed block.
struct ReportRow {
    bool isBlock = false;
    int number = 0;             // input 1..N or block 1..8
    std::string name;           // "вход 5", "ФБ 2"
    std::string label;          // trimmed, control bytes as \xNN; blocks have none
    bool normallyOpen = false;  // inputs only
    bool processing = false;    // inputs only
    bool externalAck = false;   // the last input, given to the external acknowledgement
    SignalType signalType = SignalType::None;
    int cell = 0;                    // light-board cell, 0 for none
    int delaySeconds = 0;            // 0 for none
    std::vector<int> relay1;         // outputs of "МР №1" the row switches, within the module
    std::vector<int> relay2;         // the same for "МР №2"
    std::vector<int> relay1Missing;  // outputs a mask names beyond the module: no relay there
    std::vector<int> relay2Missing;
    bool blocking = false;
    std::vector<int> usedByBlocks;  // blocks taking this row on an input

    // Nothing follows from the row: no signalling, no relay output, no block takes it, and it is
    // not the acknowledgement input. A delay alone has nothing to delay.
    bool doesNothing() const {
        return signalType == SignalType::None && relay1.empty() && relay2.empty() &&
               usedByBlocks.empty() && !externalAck;
    }
};

// A light-board cell and the rows that light it (indexes into SchemeReport::rows). A cell
// beyond the variant's board appears only when a row names it.
struct ReportCell {
    int number = 0;
    bool onBoard = true;
    std::vector<std::size_t> rows;
};

// An output of a relay module the variant has, with its label and the rows that switch it.
struct ReportRelayOutput {
    int module = 1;  // 1 for "МР №1", 2 for "МР №2"
    int output = 0;  // 1..8
    std::string label;
    std::vector<std::size_t> rows;
};

struct ReportBlock {
    int number = 0;
    std::string formula;  // "ФБ 2 = ИЛИ(вход 3, НЕ вход 13, ФБ 1)"
};

struct SchemeReport {
    int codePart1 = 0;
    int codePart2 = 0;
    int inputCount = 0;
    int cellCount = 0;
    int relay1Outputs = 0;
    int relay2Outputs = 0;
    int deviceNumber = 1;
    bool externalAck = false;
    std::string fingerprint;  // of the image as loaded (repairs included)
    std::vector<ReportRow> rows;
    std::vector<ReportCell> cells;
    std::vector<ReportRelayOutput> relayOutputs;
    std::vector<ReportBlock> blocks;
    std::vector<std::string> repairs;    // what loading repaired, one note each
    std::vector<std::string> warnings;   // one line each, naming the rows, cells and outputs
    std::vector<std::string> checklist;  // one line per row that does something
};

SchemeReport buildSchemeReport(const SchemeFileContents& file);

// "вход 5 «Вентилят.»", or "вход 5" without a label, "ФБ 2".
std::string rowTitle(const ReportRow& row);
// "МР №1, выход 2 «Сирена»".
std::string relayOutputTitle(const ReportRelayOutput& output);
// Output numbers joined by ", " ("1, 3"), or by the separator given.
std::string numberList(const std::vector<int>& numbers, const char* separator = ", ");

}  // namespace dun7::ctl
