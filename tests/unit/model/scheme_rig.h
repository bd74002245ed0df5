#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "model/grid_state.h"
#include "model/prog_dun_class.h"
#include "record_printers.h"
#include "scripted_ui.h"

namespace dun7::test {

// The model with the main window's grid, a scripted screen and the two variant code fields,
// as the window wires them.
struct SchemeRig {
    GridState grid = makeDesignGrid();
    ScriptedUi ui;
    FakeEntryField edit1;
    FakeEntryField edit2;
    TProgDunClass model;

    SchemeRig() {
        model.attachView(&grid);
        model.ui = &ui;
    }

    // "Создать конфигурацию" with the code typed into the two fields.
    void create(int part1, int part2) {
        edit1.setText(std::to_string(part1));
        edit2.setText(std::to_string(part2));
        ASSERT_FALSE(model.createFromCodeFields(edit1, edit2)) << part1 << "/" << part2;
    }

    // A load as the file and device loaders run it: create, take the image, check, refresh.
    void load(int part1, int part2, const std::array<std::uint8_t, kImageSize>& image) {
        model.resetRepairs();
        create(part1, part2);
        model.image = image;
        model.unpackImage();
        model.checkAndRefresh();
    }
};

using Image = std::array<std::uint8_t, kImageSize>;

inline void putRecord(Image& image, std::size_t at, std::vector<std::uint8_t> bytes) {
    for (std::size_t k = 0; k < bytes.size(); ++k) image[at + k] = bytes[k];
}

// What a screen shows of every grid element, for comparing two states of the grid.
using GridSnapshot = std::vector<
    std::tuple<std::string, bool, bool, bool, std::string, std::string, Rgb, int, int, int>>;

inline GridSnapshot snapshot(const GridState& grid) {
    GridSnapshot shot;
    forEachElement(grid, [&shot](GridArray, int, const GridElement& e) {
        shot.emplace_back(e.name, e.visible, e.enabled, e.down, e.caption, e.hint, e.background,
                          e.top, e.width, e.height);
    });
    return shot;
}

}  // namespace dun7::test
