/*
 * Maps each Refusal to its message text and to whether it is a warning. refusalText,
 * refusalCaption and isWarning all read the same messageOf switch, so a text and its caption
 * choice are kept together. AckInput and NoRelayModule share one text, and only InputError is a
 * plain box with an empty caption.
 */
#include "model/refusal.h"

namespace dun7 {
namespace {

constexpr const char* kWarningCaption = "Предупреждение";

// One switch entry: the box text and whether the box is a warning with the shared caption.
struct RefusalMessage {
    const char* text;
    bool warning;
};

constexpr RefusalMessage messageOf(Refusal refusal) {
    switch (refusal) {
        case Refusal::MoreThanOneSelected:
            return {"Выбрано более одного входа", true};
        case Refusal::NoRowSelected:
            return {"Не выбран № входа или № ФБ", true};
        case Refusal::NoInputSelected:
            return {"Не выбран № входа", true};
        case Refusal::AckInput:
        case Refusal::NoRelayModule:
            return {"Недоступная функция", true};
        case Refusal::NoFreeBlock:
            return {"Не задан № ФБ", true};
        case Refusal::NoCell:
            return {"Не выбран № ячейки светового табло", true};
        case Refusal::WrongCell:
            return {"Неверно выбран № ячейки светового табло", true};
        case Refusal::NoDelayStep:
            return {"Не задана дискретность времени задержки", true};
        case Refusal::NoDelaySetpoint:
            return {"Не задана уставка времени задержки", true};
        case Refusal::BlockInputNotProgrammed:
            return {" ФБ с указ. № не запрограммирован", true};
        case Refusal::InputError:
            return {" Ошибка ввода ", false};
    }
    // Reached only for a value outside the enumerators, which yields an empty text and no warning.
    return {"", false};
}

}  // namespace

const char* refusalText(Refusal refusal) {
    return messageOf(refusal).text;
}

const char* refusalCaption(Refusal refusal) {
    return messageOf(refusal).warning ? kWarningCaption : "";
}

const char* warningCaption() {
    return kWarningCaption;
}

bool isWarning(Refusal refusal) {
    return messageOf(refusal).warning;
}

}  // namespace dun7
