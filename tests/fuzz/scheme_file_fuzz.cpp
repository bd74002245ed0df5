// Scheme file bytes through the programmer's own open and save commands. Whatever a file holds,
// opening and saving it again must settle: after at most four rounds the saved file needs no
// repair and saving it once more writes the same bytes. `dun7ctl check` (repairsOnLoad) must
// agree with what the open command repaired.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz_support.h"
#include "model/prog_dun_class.h"
#include "model/scheme_document.h"
#include "schemefile/scheme_file_commands.h"
#include "schemefile/scheme_file_layout.h"
#include "schemefile/scheme_load.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The window of one round: its scheme is a document, its code fields always accepted, since
// they show what the open put there.
class OnePathWindow final : public dun7::SchemeFileWindow {
public:
    explicit OnePathWindow(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> chooseOpenPath() override { return path_; }
    std::optional<std::string> chooseSavePath() override { return path_; }
    void focusFirstControl() override {}
    void runExitCommand() override {}
    void setTitle(const std::string&) override {}
    void showFileScheme(const std::string& path, const dun7::SchemeFileContents&,
                        const dun7::LoadedScheme& loaded) override {
        document.open(loaded.scheme, path);
        repaired = !loaded.repairs.empty();
    }
    int accessLevel() const override { return 1; }
    bool schemeCreated() const override { return document.schemeCreated(); }
    bool confirmSchemeCreated() override { return false; }
    bool readVariantCode() override { return true; }
    dun7::SchemeToSave schemeToSave() override { return {document.scheme(), document.modified()}; }
    void saved(const std::string& path, const dun7::SchemeFileContents&) override {
        document.markSaved(path);
    }

    dun7::SchemeDocument document;
    bool repaired = false;

private:
    std::string path_;
};

// The file the rounds open and save, in a folder of its own (parallel jobs each get one) that
// goes when the fuzzer exits. scripts/fuzz.sh points TMPDIR at memory: a rename over a file on
// disk costs a write-back, which would be most of a round.
class WorkFolder {
public:
    WorkFolder()
        : folder_(fs::temp_directory_path() /
                  ("dun7-scheme-fuzz-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(folder_);
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path file() const { return folder_ / "scheme.dun"; }

private:
    fs::path folder_;
};

const fs::path& workFile() {
    static const WorkFolder folder;
    static const fs::path path = folder.file();
    return path;
}

void writeFile(const Bytes& bytes) {
    std::ofstream out(workFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile() {
    std::ifstream in(workFile(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Round {
    Bytes saved;
    bool repaired = false;
};

// One open and save in a fresh window. The model's own load of the file must find the same
// repairs as the open.
Round openAndSave(const Bytes& file) {
    writeFile(file);
    dun7::fuzz::YesUi ui;
    OnePathWindow window(workFile().string());
    dun7::SchemeFileCommands commands(ui, window);

    FUZZ_CHECK(commands.OpenFileClick());
    FUZZ_CHECK(window.document.schemeCreated());
    Round round;
    round.repaired = window.repaired;
    if (const std::optional<dun7::SchemeFileContents> contents = dun7::decodeSchemeFile(file)) {
        dun7::TProgDunClass model;
        dun7::loadSchemeContents(model, *contents);
        FUZZ_CHECK((model.errorsCorrected == 1) == round.repaired);
    }
    FUZZ_CHECK(commands.SaveFileClick());
    round.saved = readFile();
    return round;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes input(data, data + size);
    const std::optional<dun7::SchemeFileContents> decoded = dun7::decodeSchemeFile(input);
    if (!decoded) return 0;

    // Round k opens the file round k - 1 saved. Once a round repairs nothing and writes back
    // what it read, every later round does the same: that must happen by round 5.
    Bytes file = input;
    for (int round = 1;; ++round) {
        const std::optional<dun7::SchemeFileContents> contents = dun7::decodeSchemeFile(file);
        FUZZ_CHECK(contents.has_value());
        const bool checkFindsRepairs = !dun7::repairsOnLoad(*contents).empty();

        const Round opened = openAndSave(file);
        FUZZ_CHECK(opened.repaired == checkFindsRepairs);
        FUZZ_CHECK(opened.saved.size() == dun7::scheme_file::sizeFor(contents->inputCount()));
        if (!opened.repaired && opened.saved == file) break;
        FUZZ_CHECK(round < 5);
        file = opened.saved;
    }
    return 0;
}
