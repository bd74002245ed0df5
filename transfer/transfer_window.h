#pragma once

#include <optional>
#include <string>

#include "model/scheme.h"
#include "model/scheme_image.h"
#include "model/scheme_repair.h"

namespace dun7 {

// What a write sends, as the window holds it once its variant code fields have been read.
struct SchemeToSend {
    // Records, device number and external acknowledgement as they go to the device. Its code is
    // the variant the device must be of: the window's fields, the file's for the tool.
    Scheme scheme;
    int lineIndex = 0;      // device number - 1 the line addresses ("Устр. №")
    bool modified = false;  // changed since it was last opened, saved, read or written
};

// What a read brought from a device.
struct DeviceScheme {
    VariantCode code;  // the device's, a variant
    Image image{};     // as the device holds it: its fingerprint is the device's
    // The scheme the image holds, after the check that follows every load (the notes say what
    // it repaired).
    RepairedScheme checked;
};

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
    virtual bool schemeCreated() const = 0;
    // The question asked while no scheme exists: true when the program is to be closed.
    virtual bool confirmSchemeCreated() = 0;
    virtual void runExitCommand() = 0;
    // Reads the variant code fields: nothing when a field was refused (with its own feedback),
    // otherwise the scheme as the write is to send it.
    virtual std::optional<SchemeToSend> readSchemeToSend() = 0;
    // The image is about to go out: from now on the window's data counts as unchanged, even
    // when the line then fails, and the image is its packed configuration.
    virtual void sending(const Image& image) = 0;
    // The "Устр. №" box: the address the line uses from now on.
    virtual void selectPortDevice(int deviceIndex) = 0;

    // --- Read ---

    // The device reported a code that is no variant: the fields show it, the create command
    // refuses it with its own feedback, and the fields go back to the scheme's code. The scheme
    // on screen stays as it was.
    virtual void refuseDeviceVariant(VariantCode code) = 0;
    // The device's scheme replaces the one on screen: the variant code fields, the create
    // command, both device number boxes, the records as the check leaves them, the external
    // acknowledgement button and its label on the last input's row.
    virtual void showDeviceScheme(const DeviceScheme& device) = 0;

    // --- Both ---

    virtual void setTitle(const std::string& title) = 0;
};

}  // namespace dun7
