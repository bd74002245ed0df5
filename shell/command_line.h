#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dun7 {

// What the desktop programmer's command line asks for.
struct ProgrammerCommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::optional<std::string> schemeFile;  // Run: the scheme to open after the password
    std::string complaint;                  // Error: what is wrong with the line
};

// Reads the arguments after the program name. --help and --version win over anything else on
// the line, so they can be answered before the toolkit starts, with Qt's own options
// (-style fusion, -platform xcb, ...) still among the arguments and no display to connect to.
// Once the toolkit has taken its options out, anything else that starts with "-" is refused.
// After "--" every argument is a file name.
ProgrammerCommandLine parseProgrammerCommandLine(const std::vector<std::string>& args);

inline constexpr const char* kProgrammerUsage = "использование: dun7prog [ФАЙЛ.dun]\n";

// The text of --help: the usage, then what the arguments do.
inline constexpr const char* kProgrammerHelp =
    "использование: dun7prog [ФАЙЛ.dun]\n"
    "Программатор приборов аварийной сигнализации и блокировки ДУН-7.\n"
    "\n"
    "  ФАЙЛ.dun        открыть схему сразу после ввода пароля, как командой\n"
    "                  \"Открыть схему\" (F3)\n"
    "  -h, --help      эта справка\n"
    "  -v, --version   версия\n"
    "\n"
    "При запуске программа спрашивает пароль; файл паролей FParol.dat ищется\n"
    "в рабочей папке. Принимаются и стандартные параметры Qt: -platform, -style,\n"
    "-display и другие.\n";

}  // namespace dun7
