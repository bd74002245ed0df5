#pragma once

#include <string>

namespace dun7 {

// What the read and write commands need of the main window. The desktop window implements it
// over its controls; the command-line tool has a headless implementation without a window.
// Each call is made at the point of the command where the window acts, so the order of what
// the operator sees is the command's.
class TransferWindow {
public:
    virtual ~TransferWindow() = default;

    // --- Write ---

    // Moves the keyboard focus to the first control; the field that had it runs its exit
    // handler, so a half-typed variant code is validated before it is read.
    virtual void focusFirstControl() = 0;
    // The question asked while no scheme exists: true when the program is to be closed.
    virtual bool confirmSchemeCreated() = 0;
    virtual void runExitCommand() = 0;
    // Reads the variant code fields into the model: true when a field was refused. The caller
    // derives the dimensions.
    virtual bool readVariantCode() = 0;
    virtual bool externalAckDown() const = 0;
    // The "Устр. №" box: the address the line uses from now on.
    virtual void selectPortDevice(int deviceIndex) = 0;

    // --- Read ---

    // The two variant code fields show the device's code.
    virtual void showVariantCode(int codePart1, int codePart2) = 0;
    // The create-configuration command on the variant code fields.
    virtual void createConfiguration() = 0;
    // Both device number boxes, "Устр. №" and the scheme's "Изм. № устр.", select the index.
    virtual void selectDeviceNumbers(int deviceIndex) = 0;
    // The check passes over the freshly unpacked records and the refresh of the grid.
    virtual void checkAndRefresh() = 0;
    // The external-acknowledgement button pressed or released; when pressed, the label
    // "Вход внеш. квитир. " on the row of grid slot labelSlot, otherwise the label hidden.
    virtual void showExternalAck(bool pressed, int labelSlot) = 0;

    // --- Both ---

    virtual void setTitle(const std::string& title) = 0;
};

}  // namespace dun7
