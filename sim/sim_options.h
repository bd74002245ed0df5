#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sim/device_image.h"
#include "sim/virtual_device.h"

namespace dun7::sim {

// The command line of dun7sim.
struct SimOptions {
    std::optional<VariantCode> variant;  // the first of `variants`
    std::optional<int> address;          // the first of `addresses`
    // --address 1,3,7 serves a device at each number; --variant gives one code for all of them
    // or one per address, in the same order.
    std::vector<int> addresses;
    std::vector<VariantCode> variants;
    std::string imagePath;  // raw 205-byte image or scheme file
    std::string statePath;  // keeps the image across restarts
    std::string name;       // name of the registered link; empty: chosen from the address
    std::optional<int> baud;
    bool paced = false;
    int busyMs = 300;
    int kind = 0;
    bool foreign = false;
    Fault fault = Fault::None;
    std::optional<int> faultCount;
    bool trace = false;
    bool help = false;
    bool version = false;
};

inline constexpr const char* kSimUsage =
    "использование: dun7sim [--variant 12/4[,...]] [--address N[,...]] [--image FILE.dun|raw]\n"
    "               [--state FILE]\n"
    "               [--name NAME] [--baud B] [--paced] [--busy-ms MS (по умолчанию 300)]\n"
    "               [--kind K | --foreign]\n"
    "               [--fault silent|crc|short|foreign-function|corrupt-store [--fault-count N]]\n"
    "               [--trace]\n";

// What --help prints: the usage, then what each option does.
inline constexpr const char* kSimHelpDetails =
    "\n"
    "Виртуальный прибор ДУН-7 на псевдотерминале. Регистрирует терминал как\n"
    "$XDG_RUNTIME_DIR/dun7sim/NAME (или /tmp/dun7sim-UID/NAME), где его находят список\n"
    "портов программатора и dun7ctl --port, выводит этот путь, а за ним номера и\n"
    "исполнения обслуживаемых устройств, и работает до остановки.\n"
    "\n"
    "  --variant P1/P2   исполнение (по умолчанию из образа, иначе 12/4); при нескольких\n"
    "                    номерах одно на все или по одному на номер: 12/4,24/8,12/4\n"
    "  --address N       номер устройства 1..31 (по умолчанию из образа, иначе 1);\n"
    "                    меняет номер в --image, но не в сохранённом --state. Список\n"
    "                    вида 1,3,7 или 1-3,7 - по устройству на каждый номер на одном\n"
    "                    терминале, у каждого свой образ\n"
    "  --image FILE      начать с файла схемы (.dun) или образа из 205 байт\n"
    "  --state FILE      хранить записанное в устройство в FILE между запусками; при\n"
    "                    нескольких номерах каждое устройство - в своём FILE-N, N - номер,\n"
    "                    с которым оно запущено\n"
    "  --name NAME       имя зарегистрированной ссылки (по умолчанию dun7sim-N, N - (первый)\n"
    "                    номер)\n"
    "  --baud B          скорость линии для --paced (по умолчанию заданная клиентом)\n"
    "  --paced           отвечать с настоящей скоростью линии\n"
    "  --busy-ms MS      сколько длится запись (по умолчанию 300)\n"
    "  --kind K          байт вида прибора в ответе на идентификацию (0 - это семейство)\n"
    "  --foreign         отвечать на идентификацию как прибор другого семейства\n"
    "  --fault F         сбоить: silent, crc, short или foreign-function (ответы) или\n"
    "                    corrupt-store (записанный образ хранится с одним изменённым битом)\n"
    "  --fault-count N   портить только первые N ответов (записей, для corrupt-store)\n"
    "  --trace           каждый кадр в stderr: время, что это за кадр, его байты\n"
    "  -h, --help        вывести эту справку\n"
    "  --version         вывести версию\n"
    "\n"
    "Коды завершения: 0 остановлен, 1 ошибка в командной строке, 2 образ не читается,\n"
    "3 нет псевдотерминала или регистрации.\n";

// Parses the arguments (without the program name). Returns the error text for a bad line.
std::variant<SimOptions, std::string> parseSimOptions(const std::vector<std::string>& args);

// The baud rates a device of this family can be set to.
bool isAcceptedBaudRate(int baud);

}  // namespace dun7::sim
