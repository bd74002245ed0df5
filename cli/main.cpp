// dun7ctl: the programmer's command-line companion. Each command is one entry of the table.
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ctl_command.h"
#include "common/version.h"

#if defined(DUN7CTL_WITH_SERIAL_PORT)
#include "cli/device_commands.h"
#include "cli/line_options.h"
#include "link/clock.h"
#include "platform/console.h"
#include "platform/qt_serial_port.h"
#include "platform/serial_port_list.h"
#endif

namespace {

using dun7::ctl::Args;
using dun7::ctl::Io;

#if defined(DUN7CTL_WITH_SERIAL_PORT)
// The device commands on the machine's serial port and clock.
int onSerialPort(int (*command)(Args, Io, dun7::ctl::DeviceEnvironment&), Args args, Io io) {
    // The runtime is constructed before the port adapter and clock and destroyed after them. All
    // of them, and the environment built from them, last only for this one command call.
    dun7::SerialPortRuntime runtime("dun7ctl");
    dun7::QtSerialPortAdapter port;
    dun7::SteadyClock clock;
    // The folder list holds the virtual device folder ahead of /dev; the last field says whether
    // stderr is a terminal.
    dun7::ctl::DeviceEnvironment environment{
        port, clock, {dun7::virtualDeviceFolder(), "/dev"}, {}, dun7::standardErrorIsTerminal()};
    return command(args, io, environment);
}

// Each device command is this same wrapper around its run function, so the table can hold plain
// int(Args, Io) pointers.
int identifyCommand(Args args, Io io) {
    return onSerialPort(dun7::ctl::runIdentify, args, io);
}
int readCommand(Args args, Io io) {
    return onSerialPort(dun7::ctl::runRead, args, io);
}
int writeCommand(Args args, Io io) {
    return onSerialPort(dun7::ctl::runWrite, args, io);
}
int scanCommand(Args args, Io io) {
    return onSerialPort(dun7::ctl::runScan, args, io);
}
#endif

// Two files, or a file and the device --port and --device name.
int diffCommand(Args args, Io io) {
#if defined(DUN7CTL_WITH_SERIAL_PORT)
    // A "--port" anywhere among the arguments makes this a device diff. Without it, or in a build
    // without the serial port, the two-file diff gets the arguments unchanged.
    for (const std::string& arg : args) {
        if (arg == "--port") return onSerialPort(dun7::ctl::runDeviceDiff, args, io);
    }
#endif
    return dun7::ctl::runDiff(args, io);
}

// One table row. The name is matched exactly against the first argument, the synopsis is shown in
// both usage and help, and run is called with the arguments after the name.
struct Command {
    std::string_view name;
    const char* synopsis;
    const char* summary;  // what `dun7ctl COMMAND --help` says below the synopsis
    bool onLine;          // a device command: the line options apply
    int (*run)(Args, Io);
};

// The row order is the order of the usage listing and of the search in main. The device rows exist
// only in builds with the serial port; elsewhere identify, read, write and scan are unknown
// commands.
constexpr Command kCommands[] = {
    {"show", dun7::ctl::kShowSynopsis,
     "Расшифровывает файл схемы: таблица в словах программатора, с --json один объект JSON.\n"
     "Значения выводятся как записаны в файле; что исправит загрузка, перечислено в конце.\n"
     "С --textconv та же таблица без строки с именем файла (для git diff).\n"
     "Коды завершения: 0 выполнено, 1 ошибка в командной строке, 2 файл не читается\n"
     "или не является файлом схемы.",
     false, dun7::ctl::runShow},
    {"check", dun7::ctl::kCheckSynopsis,
     "Перечисляет, что исправит программатор, открывая файл схемы.\n"
     "Коды завершения: 0 исправлять нечего, 1 ошибка в командной строке, 2 файл не читается\n"
     "или не является файлом схемы, 3 есть что исправлять.",
     false, dun7::ctl::runCheck},
    {"diff", dun7::ctl::kDiffSynopsis,
     "Различия двух файлов схем по смыслу, строка на поле (\"Вход 7: задержка 2 с -> 5 с\");\n"
     "байты, которых не читают ни прибор, ни программатор, не сравниваются.\n"
     "С --port и --device сравнивает файл с конфигурацией, прочитанной из устройства N\n"
     "(реквизиты не сравниваются: прибор их не хранит):\n"
     "  dun7ctl diff FILE --port P --device N [--json] [параметры линии]\n"
     "Коды завершения: 0 схемы совпадают, 1 ошибка в командной строке, 2 файл не читается\n"
     "или не является файлом схемы, 3 схемы различаются, 4 сбой связи, 5 устройство\n"
     "не из семейства ДУН-7.",
     true, diffCommand},
    {"export", dun7::ctl::kExportSynopsis,
     "Выводит файл схемы одним объектом JSON: ключи show --json и всё прочее, что хранит\n"
     "файл (байты без смысла тоже), так что import восстановит его байт в байт.\n"
     "Коды завершения: 0 выполнено, 1 ошибка в командной строке, 2 файл не читается\n"
     "или не является файлом схемы.",
     false, dun7::ctl::runExport},
    {"import", dun7::ctl::kImportSynopsis,
     "Собирает файл схемы FILE из выгрузки export. Проверяется каждое поле; нет ключа,\n"
     "лишний ключ, значение не того типа или вне диапазона, реквизит не в Windows-1251,\n"
     "несовпадающий отпечаток - ошибка с именем поля, и файл не записывается.\n"
     "Коды завершения: 0 выполнено, 1 ошибка в командной строке, 2 выгрузка не читается\n"
     "или неверна, или файл не записан.",
     false, dun7::ctl::runImport},
    {"report", dun7::ctl::kReportSynopsis,
     "Перекрёстный отчёт и перечень проверок для пусконаладки: схема открывается, как её\n"
     "открывает программатор (с исправлениями). По каждому входу и выходу ФБ: контакт,\n"
     "обработка, сигнализация и ячейка, задержка, выходы МР №1 и МР №2, блокировка; кто\n"
     "зажигает каждую ячейку табло и переключает каждый выход МР; функциональные блоки\n"
     "формулами; предупреждения (задействованный вход вне обработки, ячейка или выход на\n"
     "нескольких строках, реквизит без дела, вход ФБ от незапрограммированного блока);\n"
     "в конце строка на каждую строку схемы для отметки на объекте.\n"
     "Форматы: text (по умолчанию), md (Markdown), csv (строка заголовка и строка на\n"
     "строку схемы, RFC 4180), json (один объект).\n"
     "Коды завершения: 0 выполнено, 1 ошибка в командной строке, 2 файл не читается\n"
     "или не является файлом схемы.",
     false, dun7::ctl::runReport},
#if defined(DUN7CTL_WITH_SERIAL_PORT)
    {"identify", dun7::ctl::kIdentifySynopsis,
     "Опрашивает устройство N и выводит его исполнение и вид.\n"
     "С --json итог одним объектом JSON (device, result, exitCode, variant, message).\n"
     "Коды завершения: 0 выполнено, 1 ошибка в командной строке, 4 сбой связи,\n"
     "5 устройство не из семейства ДУН-7.",
     true, identifyCommand},
    {"read", dun7::ctl::kReadSynopsis,
     "Читает конфигурацию устройства N и записывает файл схемы FILE таким, каким его\n"
     "сохранил бы программатор сразу после чтения. Со списком устройств (1-5,7) читает\n"
     "их по очереди при одном открытии порта в папку FILE (device-NN.dun) и выводит сводку;\n"
     "код завершения - наибольший из кодов устройств. Сначала каждый адрес списка\n"
     "опрашивается один раз коротко: молчащие сразу получают \"нет ответа\". found - адреса,\n"
     "ответившие на опрос 1..31. С --json итог в JSON: объект на устройство (device, result,\n"
     "exitCode, variant, fingerprint, file, message), для списка - массив.\n"
     "Коды завершения: 0 выполнено, 1 ошибка в командной строке, 2 файл не записан,\n"
     "4 сбой связи, 5 устройство не из семейства ДУН-7.",
     true, readCommand},
    {"write", dun7::ctl::kWriteSynopsis,
     "Открывает файл схемы, как программатор (с проверкой и исправлением), и записывает\n"
     "его в устройство N; номер устройства в приборе берётся из файла. С --confirm\n"
     "запрашивает подтверждение записи у устройства по его новому номеру. С --verify\n"
     "читает записанное обратно и сравнивает байт в байт с переданным. Со списком\n"
     "устройств (1-5,7) записывает их по очереди при одном открытии порта: из папки\n"
     "(device-NN.dun), по файлу на устройство или один файл во все; в конце сводка,\n"
     "код завершения - наибольший из кодов устройств. В списке каждое устройство\n"
     "сохраняет свой номер (номер из файла не используется); молчащие адреса сразу\n"
     "получают \"нет ответа\"; found - адреса, ответившие на опрос 1..31.\n"
     "С --json итог в JSON, как у read.\n"
     "Коды завершения: 0 выполнено, 1 ошибка в командной строке, 2 файл не читается\n"
     "или не является файлом схемы, 4 сбой связи, 5 устройство не из семейства ДУН-7\n"
     "или другого исполнения, 6 записанное отличается от переданного (--verify).",
     true, writeCommand},
    {"scan", dun7::ctl::kScanSynopsis,
     "Опрашивает адреса от --from до --to (по умолчанию 1..31) по одному разу, с коротким\n"
     "ожиданием ответа по скорости линии, и перечисляет ответивших: номер, исполнение, вид\n"
     "(ДУН-7, другой прибор, код исключения); с --json список объектов device, variant, kind.\n"
     "Коды завершения: 0 кто-то ответил, 1 ошибка в командной строке, 4 никто не ответил\n"
     "или сбой порта.",
     true, scanCommand},
#endif
};

// Lists each row's synopsis. The device form of diff is added separately because the diff row
// carries the file-to-file synopsis, and the line options are printed once at the end.
void printUsage(std::ostream& out) {
    out << "использование:\n";
    for (const Command& command : kCommands) out << "  dun7ctl " << command.synopsis << '\n';
#if defined(DUN7CTL_WITH_SERIAL_PORT)
    out << "  dun7ctl " << dun7::ctl::kDeviceDiffSynopsis << '\n';
    out << dun7::ctl::kLineOptionsHelp << '\n';
#endif
}

bool isHelpOption(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

// The line options and the --port note are added only for onLine rows, and only in serial-port
// builds.
void printCommandHelp(const Command& command, std::ostream& out) {
    out << "использование: dun7ctl " << command.synopsis << '\n' << command.summary << '\n';
#if defined(DUN7CTL_WITH_SERIAL_PORT)
    if (command.onLine) {
        out << dun7::ctl::kLineOptionsHelp << '\n'
            << "--port: путь к порту (/dev/ttyUSB0) или имя работающего dun7sim (dun7sim-1).\n";
    }
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments start after the program name. The vector lives until main returns, so the span
    // over it handed to a command stays valid for the whole run.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // --help or -h is handled here only as the very first argument. Help after a command name is
    // handled by the per-command check below instead.
    if (!args.empty() && isHelpOption(args[0])) {
        printUsage(std::cout);
        std::cout << "  dun7ctl КОМАНДА --help   справка по команде\n"
                     "  dun7ctl --version        версия\n";
        return dun7::ctl::kExitDone;
    }
    // --version is recognised only in first position as well; in any other place it goes to the
    // command, or makes the line an unknown command.
    if (!args.empty() && args[0] == "--version") {
        std::cout << "dun7ctl " << dun7::kVersion << '\n';
        return dun7::ctl::kExitDone;
    }
    // Linear search for the first row whose name equals args[0]. With no arguments nothing matches
    // and control falls through to the usage below.
    for (const Command& command : kCommands) {
        if (args.empty() || args[0] != command.name) continue;
        const Args commandArgs = std::span(args).subspan(1);
        // Taken anywhere among the command's arguments: a half-typed line may end in it.
        for (const std::string& arg : commandArgs) {
            // Any --help or -h after the name wins, even where it would be an option's value, as
            // in "read -o --help"; the command is then not run at all.
            if (isHelpOption(arg)) {
                printCommandHelp(command, std::cout);
                return dun7::ctl::kExitDone;
            }
        }
        // The command's return value becomes the process exit code; the command writes its results
        // to stdout and its complaints to stderr.
        return command.run(commandArgs, Io{std::cout, std::cerr});
    }
    // An unknown command is named on stderr, and an empty line prints the usage alone. Both go to
    // stderr and end with kExitUsage, unlike top-level --help, which prints to stdout and returns
    // kExitDone.
    if (!args.empty()) std::cerr << "dun7ctl: неизвестная команда " << args[0] << '\n';
    printUsage(std::cerr);
    return dun7::ctl::kExitUsage;
}
