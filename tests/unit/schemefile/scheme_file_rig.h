#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "grid/grid_projection.h"
#include "model/grid_state.h"
#include "model/numeric_entry.h"
#include "model/refusal.h"
#include "model/scheme_document.h"
#include "scheme_builders.h"
#include "schemefile/scheme_file_commands.h"
#include "schemefile/scheme_file_layout.h"
#include "scripted_ui.h"
#include "temp_dir.h"

namespace dun7::test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// The window's part of the file commands: dialogs answer from queues (nothing = cancelled), the
// scheme is a document, the two variant code fields are texts. Full access, as an operator who
// may save.
class FakeFileWindow : public SchemeFileWindow {
public:
    explicit FakeFileWindow(Ui& ui) : ui_(ui) {}

    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    int saveDialogs = 0;
    int focusMoves = 0;
    int exitCommands = 0;
    std::string title;
    SchemeDocument document;
    int access = 1;
    std::string edit1 = "00";
    std::string edit2 = "00";
    std::vector<std::string> repairs;  // of the last open

    std::optional<std::string> chooseOpenPath() override { return next(openAnswers); }
    std::optional<std::string> chooseSavePath() override {
        ++saveDialogs;
        return next(saveAnswers);
    }
    void focusFirstControl() override { ++focusMoves; }
    void runExitCommand() override { ++exitCommands; }
    void setTitle(const std::string& text) override { title = text; }
    void showFileScheme(const std::string& path, const SchemeFileContents& file,
                        const LoadedScheme& loaded) override {
        edit1 = std::to_string(file.codePart1);
        edit2 = std::to_string(file.codePart2);
        document.open(loaded.scheme, path);
        repairs = loaded.repairs;
    }
    int accessLevel() const override { return access; }
    bool schemeCreated() const override { return document.schemeCreated(); }
    bool confirmSchemeCreated() override {
        return ui_.show({"Схема не создана. Будете создавать?", "Подтвердите создание схемы",
                         MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes}) != MsgAnswer::Yes;
    }
    // The fields must name the scheme's variant; anything else is an input error.
    bool readVariantCode() override {
        const std::optional<int> part1 = decimalValue(edit1);
        const std::optional<int> part2 = decimalValue(edit2);
        if (part1 && part2 && VariantCode{*part1, *part2} == document.scheme().code) return true;
        ui_.show(
            {refusalText(Refusal::InputError), "", MsgIcon::None, MsgButtons::Ok, MsgAnswer::Ok});
        return false;
    }
    SchemeToSave schemeToSave() override { return {document.scheme(), document.modified()}; }
    void saved(const std::string& path, const SchemeFileContents&) override {
        document.markSaved(path);
    }

private:
    static std::optional<std::string> next(std::deque<std::optional<std::string>>& answers) {
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    Ui& ui_;
};

// The main window's side of the file commands: the screen, the fake window with its document
// and the grid drawn from the document's scheme.
struct FileRig {
    ScriptedUi ui;
    FakeFileWindow window{ui};
    SchemeFileCommands commands{ui, window};

    void create(int part1, int part2) {
        window.edit1 = std::to_string(part1);
        window.edit2 = std::to_string(part2);
        ASSERT_FALSE(window.document.create({part1, part2})) << part1 << "/" << part2;
    }

    const Scheme& scheme() const { return window.document.scheme(); }
    GridState grid() const { return project(scheme(), window.document.selection()); }

    // An edit of the scheme, as the editing commands make one.
    template <typename Change>
    void edit(Change change) {
        Scheme edited = scheme();
        change(edited);
        window.document.apply(std::move(edited));
    }

    // True when the scheme was opened.
    bool open(const fs::path& path) {
        window.openAnswers.push_back(path.string());
        return commands.OpenFileClick();
    }

    bool save(const fs::path& path) {
        window.saveAnswers.push_back(path.string());
        return commands.SaveFileClick();
    }
};

// What the screen shows of every grid element.
using GridSnapshot =
    std::vector<std::tuple<std::string, bool, bool, bool, std::string, GridHost, int, int>>;

inline GridSnapshot snapshot(const GridState& grid) {
    GridSnapshot shot;
    forEachElement(grid, [&shot](GridArray, int, const GridElement& e) {
        shot.emplace_back(e.name, e.visible, e.enabled, e.down, e.caption, e.host, e.top, e.height);
    });
    return shot;
}

}  // namespace dun7::test
