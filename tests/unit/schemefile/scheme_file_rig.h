#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/grid_state.h"
#include "model/prog_dun_class.h"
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

// The window's part of the file commands: dialogs answer from queues (nothing = cancelled).
class FakeFileWindow : public SchemeFileWindow {
public:
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    int saveDialogs = 0;
    int focusMoves = 0;
    int exitCommands = 0;
    std::string title;
    EntryField* edit1 = nullptr;  // the code fields an open fills
    EntryField* edit2 = nullptr;

    std::optional<std::string> chooseOpenPath() override { return next(openAnswers); }
    std::optional<std::string> chooseSavePath() override {
        ++saveDialogs;
        return next(saveAnswers);
    }
    void focusFirstControl() override { ++focusMoves; }
    void runExitCommand() override { ++exitCommands; }
    void setTitle(const std::string& text) override { title = text; }
    void showVariantCode(VariantCode code) override {
        if (edit1) edit1->setText(std::to_string(code.part1));
        if (edit2) edit2->setText(std::to_string(code.part2));
    }

private:
    static std::optional<std::string> next(std::deque<std::optional<std::string>>& answers) {
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The main window's side of the file commands: the model with its grid, the screen, the two
// variant code fields and the file dialogs. Full access, as an operator who may save.
struct FileRig {
    GridState grid = makeDesignGrid();
    ScriptedUi ui;
    FakeEntryField edit1;
    FakeEntryField edit2;
    TProgDunClass model;
    FakeFileWindow window;
    SchemeFileCommands commands{model, ui, window};

    FileRig() {
        model.attachView(&grid);
        model.ui = &ui;
        model.accessLevel = 1;
        window.edit1 = &edit1;
        window.edit2 = &edit2;
    }

    void create(int part1, int part2) {
        edit1.setText(std::to_string(part1));
        edit2.setText(std::to_string(part2));
        ASSERT_FALSE(model.createFromCodeFields(edit1, edit2));
    }

    // True when the scheme was opened.
    bool open(const fs::path& path) {
        window.openAnswers.push_back(path.string());
        return commands.OpenFileClick();
    }

    bool save(const fs::path& path) {
        window.saveAnswers.push_back(path.string());
        return commands.SaveFileClick(edit1, edit2);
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
