#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/ui.h"
#include "model/entry_field.h"
#include "model/numeric_entry.h"
#include "model/records.h"
#include "model/variant.h"

namespace dun7 {

struct GridState;

// The configuration model: the packed image exactly as the device holds it, the working form
// the editor changes (records by grid slot, function blocks, processing flags), the variant
// code with its dimensions, and the flags the commands share.
//
// Operations are grouped by job; each group lives in its own prog_dun_*.cpp. The dimensions are
// private so that they only ever come from the variant table: the records sized by them then
// always fit in the image.
class TProgDunClass {
public:
    TProgDunClass() = default;

    // --- Variant code and dimensions (prog_dun_image.cpp) ---

    // Sets the six dimensions from codePart1/codePart2; all zero for a pair that is no variant.
    void deriveDimensions();

    std::int32_t inputCount() const { return inputCount_; }
    std::int32_t relayInputCount() const { return relayInputCount_; }
    std::int32_t relay1Outputs() const { return relay1Outputs_; }
    std::int32_t relay2Outputs() const { return relay2Outputs_; }
    std::int32_t cellCount() const { return cellCount_; }
    std::int32_t relayCode() const { return relayCode_; }
    std::int32_t codePart1() const { return codePart1_; }
    std::int32_t codePart2() const { return codePart2_; }
    VariantDimensions dimensions() const;

    // The variant code of the scheme laid out on the grid by the last creation. Leaving a code
    // field changes codePart1/codePart2 at once, before any creation: these stay with the scheme
    // whose records are on screen.
    std::int32_t schemeCodePart1() const { return schemeCodePart1_; }
    std::int32_t schemeCodePart2() const { return schemeCodePart2_; }

    // The caller derives afterwards.
    void setCodePart1(std::int32_t value) { codePart1_ = value; }
    void setCodePart2(std::int32_t value) { codePart2_ = value; }

    // Grid slot of a 0-based input index and back; -1 where the variant has none.
    int slotOfInput(int inputIndex) const;
    int inputOfSlot(int slot) const;

    // --- Configuration image (prog_dun_image.cpp) ---

    void unpackImage();
    void packImage();
    // The image packImage would make, leaving `image` as it is: the print-out fingerprints what
    // a save or a write would send without changing the model it prints.
    std::array<std::uint8_t, kImageSize> packedImage() const;
    void rebuildProcessingMask();
    // value 0 or 32 (the bit itself): the input's contact is normally open.
    void setNormallyOpen(int slot, std::uint8_t value);
    SignalType signalTypeOf(int slot) const;  // SignalType::None for a slot outside the grid
    std::uint8_t deviceByte() const { return image[kDeviceByteOffset]; }
    std::uint8_t workingDeviceByte() const { return workingDeviceByte_; }
    void setDeviceByte(std::uint8_t value);

    // --- Drawing the working form on the grid (prog_dun_refresh.cpp, prog_dun_lines.cpp,
    //     prog_dun_block_view.cpp) ---
    //
    // Rows are grid rows: 0..31 input slots, 32 + b the output of block b. Every operation
    // changes the data as stated even when no grid is attached (view == nullptr); the drawing
    // is then skipped, so a window-less tool can run the same loads and checks.

    // Sets view and records the design tops of PanDv and PanFB from it, as the window does at
    // creation.
    void attachView(GridState* grid);
    // Empties the working form and the grid for a new configuration.
    void clearScheme();
    // Shows and numbers the rows of the current variant and places and sizes the panels.
    void layoutRows();
    // cell: the light-board cell number shown. A row without a signal type shows nothing.
    void showSignal(int row, SignalType type, int cell);
    // The delay cell shows the record's delay in seconds; shown only while it has delay units.
    void showDelay(int row, const SignalRecord& record);
    void showOutputs(int row, std::uint8_t mask1, std::uint8_t mask2, bool blocking);
    // Hides and empties the signalling, delay and output cells of a row.
    void clearRowCells(int row);
    // Body, symbol, output inversion and the four inputs of a defined block.
    void showBlock(int block);
    // One block input (index 4·b + k) as its source byte says; number 0 hides it.
    void showBlockInput(int input);
    // Taps, input-side bus bars, feedback lines and the function-block panel.
    void showBlockInputUse();
    // Output stubs and symbols of the relay outputs in use and the output-side bus bars.
    void showOutputUse();
    // The row line of every row ends at what the row connects to, or is hidden.
    void fitLabelWidths();
    void fitRowLine(int row);
    // Includes or excludes the input of the selected slot in processing.
    void setInputProcessing(bool on);
    // Gives the last input to the device's external acknowledgement button, or takes it back.
    void setExternalAck(bool on);

    // --- Variant code entry and configuration creation (prog_dun_creation.cpp) ---
    //
    // Operations that can refuse return true on refusal and have shown their own feedback.

    bool validateField(EntryField& field, FieldKind kind);
    // Red field, beep, " Ошибка ввода ", white field, text "00".
    void showInputError(EntryField& field);
    // Either field may be absent. Stores each part that validates; never derives.
    bool readVariantCode(EntryField* part1, EntryField* part2);
    // Leaving the variant code fields.
    void leaveCodePart1Field(EntryField& edit1);
    void leaveCodePart2Field(EntryField& edit2);
    // "Создать конфигурацию" on the two code fields: true when a code part was refused (with
    // the input-error feedback on its field); the scheme then stays as it was (a valid part is
    // stored all the same, as leaving its field stores it).
    [[nodiscard]] bool createFromCodeFields(EntryField& edit1, EntryField& edit2);

    enum class [[nodiscard]] CreateResult{Created, NoSuchVariant};
    // Creates the empty configuration of a variant code, as the loaders do with the code of a
    // file or a device. A code that is no variant changes nothing.
    CreateResult createConfiguration(VariantCode code);

    // --- Selection and the grid's click handlers (prog_dun_selection.cpp) ---
    //
    // The window maps a click on the grid to one of these kinds and then does what the answer
    // asks: move the in-place output label editor and run the editing command.

    enum class GridClickKind {
        OutputNumber,  // Panelvyx, index = output 0..15
        BlockBody,     // PanelBl or ImaF, index = block 0..7
        BlockNumber,   // PanelF, index = block 0..7
        InputNumber,   // Panelvx / PanelDvx, index = slot 0..31
        SignalCell,    // PanelS / PanelFS or StN, index = row 0..39
        DelayCell,     // PanelZ or StZ, index = row 0..39
        OutputCell,    // PanelV or one of its texts, index = row 0..39
        Other,         // no effect
    };
    enum class GridCommand { None, ProgramBlock, Signalling, Delay, Outputs };
    enum class LabelEditorChange {
        None,
        Open,   // placed over the selected output's label panel with its caption: show, focus
        Close,  // hide
    };
    struct GridClickAnswer {
        GridCommand command = GridCommand::None;
        LabelEditorChange editor = LabelEditorChange::None;
        bool operator==(const GridClickAnswer&) const = default;
    };

    // A click on the grid. With an output label open, the window must have committed the
    // editor's text (commitOutputLabel) before it calls this.
    GridClickAnswer clickGrid(GridClickKind kind, int index);
    // Contact-state button of a slot, down meaning a normally open contact.
    void setContactNormallyOpen(int slot, bool down);
    // External-acknowledgement button; true when the variant code was refused. The button is
    // then put back as it was, since nothing else changed.
    [[nodiscard]] bool switchExternalAck(EntryField& edit1, EntryField& edit2, bool down);
    // The same once the window has read the variant code from its fields.
    void switchExternalAck(bool down);
    // The in-place output label editor lost the focus with `text`. Returns what the editor
    // shows afterwards: at most 10 characters, 10 blanks for an empty text. A label that
    // changes marks the data changed.
    std::string commitOutputLabel(std::string text);

    // --- Outputs command (prog_dun_outputs.cpp) ---
    //
    // The window has confirmed that a scheme exists and read and derived the variant code.

    // What TFormVyh shows and hands back for the selected row.
    struct OutputsForm {
        int row = -1;            // grid row: input slot, or 32 + block
        bool forBlock = false;   // "Вход №" hidden; the number reads "ФБЛ n"
        std::string number;      // Label2
        int module1Outputs = 0;  // panels of "MP №1" shown
        int module2Outputs = 0;  // panels of "MP №2" shown; none hides its caption too
        std::uint8_t mask1 = 0;  // relay outputs switched by the row
        std::uint8_t mask2 = 0;
        bool blocking = false;  // "Блокировка"
    };
    // Marks the data changed and runs the command's checks; true on refusal (a warning has
    // been shown). Otherwise `form` holds the row's outputs.
    [[nodiscard]] bool beginOutputs(OutputsForm& form);
    // Stores the dialog's outputs and blocking in the row's record and redraws the row.
    void applyOutputs(const OutputsForm& form);

    // --- Text labels, device numbers and the external-acknowledgement state
    //     (prog_dun_labels.cpp) ---
    //
    // The scheme's labels live here, not in the grid: saving and writing read them from the
    // model, so a window-less tool keeps them too. The editing commands keep each one at most
    // 10 characters, ten blanks for none; a label loaded from a file is kept as it was stored.
    // Setting one draws it; whether it counts as an edit is the caller's.

    static constexpr int kOutputLabelCount = 16;
    const std::string& inputLabel(int input) const;  // by 0-based input index
    const std::string& outputLabel(int output) const;
    void setInputLabel(int input, const std::string& text);
    void setOutputLabel(int output, const std::string& text);
    // An input label lost on the way reads "(null)"; a save replaces it, on screen too, by ten
    // blanks.
    void replaceLostInputLabels();

    // Both device numbers, the one the line addresses and the one the scheme carries, become
    // index + 1; the two device number boxes show it.
    void selectDeviceNumbers(int index);

    // Whether the last input serves as the external acknowledgement ("Вн. квит." pressed);
    // the next save or write puts it into the device byte.
    bool externalAck() const { return externalAck_; }
    // Shows the state as loaded: the button, and the label "Вход внеш. квитир. " on the last
    // input's row when on. Changes no record (setExternalAck is the edit).
    void showExternalAckState(bool on);

    // --- Text label command (prog_dun_labels.cpp) ---
    //
    // The window has confirmed that a scheme exists, read and derived the variant code, and
    // committed an open output label.

    // What TFormVkl shows and hands back for the selected input slot.
    struct LabelForm {
        int slot = -1;
        std::string number;       // Label2: the input number
        std::string label;        // the slot's text label
        bool processing = false;  // SBVkl down: the input is included in processing
    };
    // Marks the data changed and runs the command's checks; true on refusal (a warning has
    // been shown). Otherwise `form` holds the slot's label and processing state.
    [[nodiscard]] bool beginLabel(LabelForm& form);
    // Sets the slot's label (ten blanks when empty, at most 10 characters) and its processing.
    void applyLabel(const LabelForm& form);

    // --- Signalling command (prog_dun_signal.cpp) and delay command (prog_dun_delay.cpp) ---
    //
    // The window has confirmed that a scheme exists and read and derived the variant code.

    // What TFormSig shows and hands back for the selected row.
    struct SignalForm {
        int row = -1;           // grid row: input slot, or 32 + block
        bool forBlock = false;  // "Вход №" hidden; the number reads "ФБЛ n"
        std::string number;     // Label2
        SignalType signalType = SignalType::None;  // RadioGroup1 item
        std::string cell;                          // Edit1: the light-board cell
    };
    // Marks the data changed and runs the command's checks; true on refusal (a warning has
    // been shown). Otherwise `form` holds the row's signalling.
    [[nodiscard]] bool beginSignalling(SignalForm& form);
    // Gives the row the dialog's cell and type, taking the cell from any other row that has it.
    void applySignalling(const SignalForm& form);

    // What TFormZa shows and hands back for the selected row.
    struct DelayForm {
        int row = -1;
        bool forBlock = false;
        std::string number;    // Label2
        std::string step;      // EditDiskr: seconds per unit, 1 or 10
        std::string setpoint;  // EditT: units of the step, 0..60
    };
    // As beginSignalling; a variant without relay modules has no delays.
    [[nodiscard]] bool beginDelay(DelayForm& form);
    // Stores the dialog's delay, or none when an entry is refused; blocking stays as it was.
    void applyDelay(const DelayForm& form);

    // The selection checks the signalling, delay and outputs commands share, with their
    // warnings; true on refusal. Otherwise `row` is the selection's grid row.
    [[nodiscard]] bool checkRowSelection(bool needsRelayModule, int& row);
    // The signal record of a grid row: an input slot's, or a block's output.
    SignalRecord& rowRecord(int row);
    // How the dialogs name a grid row: the input number, or "ФБЛ " and the block number.
    std::string rowNumberCaption(int row) const;
    // Warning box with the given text.
    void showWarning(const std::string& text);

    // --- Function-block command (prog_dun_blocks.cpp) ---
    //
    // The window has confirmed that a scheme exists and read and derived the variant code.

    // One input row of TFormFB.
    struct BlockFormInput {
        int mode = 0;         // 0 "инверсный", 1 "прямой"
        int source = 0;       // 0 "вход УСО ", 1 "выход ФБ"
        std::string number;   // EditVx: input number or block number, "0" for none
        bool enabled = true;  // a hysteresis block has no inputs 3 and 4
    };
    // What TFormFB shows and hands back for the block the command works on.
    struct BlockForm {
        int block = -1;
        std::string number;    // LabNFB
        std::string modeWord;  // Label9: "создание" or "коррекция"
        BlockType blockType = BlockType::None;  // RadioGroup1 item
        std::array<BlockFormInput, kBlockInputCount> inputs{};
    };
    // Marks the data changed, runs the checks and picks the block: the selected one, or the
    // first free one, which it selects and counts. True on refusal (a warning has been shown).
    [[nodiscard]] bool beginBlock(BlockForm& form);
    // Writes, or for type 0 deletes, the block as the dialog left it. The input numbers are
    // read from the dialog's number fields; an invalid one is reported there and becomes 0.
    void applyBlock(const BlockForm& form,
                    const std::array<EntryField*, kBlockInputCount>& numberFields);
    // Scroll position of the grid that shows the selected block at the top; -1 for none.
    int blockScrollTop() const;

    // --- Check and repair after a load (prog_dun_check.cpp) ---

    // pass 0: the input records; pass 1: the function blocks, then their output records.
    void checkRecords(int pass);
    // Both passes, then fitLabelWidths, showOutputUse and showBlockInputUse: what every load
    // runs right after unpackImage.
    void checkAndRefresh();
    // The loaders call it before loading: errorsCorrected := 0 and no repair notes.
    void resetRepairs();

private:
    std::uint8_t workingDeviceByte_ = 0;
    std::int32_t inputCount_ = 0;
    std::int32_t relayInputCount_ = 0;
    std::int32_t relay1Outputs_ = 0;
    std::int32_t relay2Outputs_ = 0;
    std::int32_t cellCount_ = 0;
    std::int32_t relayCode_ = 0;
    std::int32_t codePart1_ = 0;
    std::int32_t codePart2_ = 0;
    std::int32_t schemeCodePart1_ = 0;
    std::int32_t schemeCodePart2_ = 0;
    std::array<std::string, kMaxInputCount> inputLabels_;
    std::array<std::string, kOutputLabelCount> outputLabels_;
    bool externalAck_ = false;

public:
    std::array<SignalRecord, kSlotCount> slotRecords{};  // working input records by grid slot
    std::array<BlockRecord, kBlockCount> blockRecords{};
    std::array<std::uint8_t, kProcessingMaskSize> processingMask{};
    std::array<std::uint8_t, kImageSize> image{};  // packed, as the device and the file hold it
    std::int32_t portDeviceIndex = 0;  // device number - 1 the line addresses ("Устр. №")
    std::int32_t deviceIndex = 0;  // device number - 1 the scheme carries ("Изм. № устр.")
    GridState* view = nullptr;     // the main window's grid, drawn by the refresh operations
    Ui* ui = nullptr;              // message boxes of the checks and the entry validation
    std::array<std::uint8_t, kMaxInputCount> processingFlags{};  // by 0-based input index
    std::int32_t panDvDesignTop = 0;  // recorded tops of the relay-input and function-block
    std::int32_t panFbDesignTop = 0;  // panels, to move them back on creation
    std::int32_t errorsCorrected = 0;
    std::int32_t modified = 0;
    std::int32_t schemeCreated = 0;
    std::int32_t selectedSlot = -1;
    std::int32_t selectedOutputLabel = -1;
    std::int32_t blockCount = 0;
    // 0, not -1, until the first creation clears the selection; no command runs before it.
    std::int32_t selectedBlock = 0;
    // One line per repair of the last load, e.g. "Вход 3: сигнализация без ячейки сброшена".
    std::vector<std::string> repairNotes;
};

}  // namespace dun7
