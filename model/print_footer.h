#pragma once

#include <string>
#include <utility>

namespace dun7 {

// Where the scheme on screen last came from or went to: the sheet and the PDF name it, so that
// a print-out in a cabinet leads back to its file or its device.
struct SchemeSource {
    enum class Kind { None, File, Device };
    Kind kind = Kind::None;
    std::string filePath;  // UTF-8, as the file commands know it (File)
    int deviceNumber = 0;  // as the operator counts, from 1 (Device)

    static SchemeSource file(std::string path) { return {Kind::File, std::move(path), 0}; }
    static SchemeSource device(int number) { return {Kind::Device, {}, number}; }
};

// "щит 3.dun" (the file's name without its folder), "устройство 5", or empty.
std::string schemeSourceName(const SchemeSource& source);

// The PDF a "print to file" proposes: beside the scheme file with its name, or
// "устройство N.pdf" in `deviceFolder`; empty without a source (the print dialog's own then).
std::string printFileName(const SchemeSource& source, const std::string& deviceFolder);

// Local time of printing, as the footer shows it.
struct PrintMoment {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};

// The footer line of a sheet:
// "щит 3.dun · 13.12.2026 14:05 · отпечаток A2C5-3517 · лист 1 из 2". Parts without a value
// (no source, no fingerprint) are left out rather than printed blank.
std::string printFooterLine(const std::string& sourceName, const PrintMoment& moment,
                            const std::string& fingerprint, int sheet, int sheets);

}  // namespace dun7
