// Costs of the work the programmer does on every load, save and transaction. None of it should
// be noticeable next to the serial line; this keeps it that way.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "grid/grid_projection.h"
#include "link/crc16.h"
#include "model/grid_state.h"
#include "model/prog_dun_class.h"
#include "model/scheme_image.h"
#include "schemefile/scheme_file_layout.h"
#include "schemefile/scheme_load.h"

namespace {

using namespace dun7;

class QuietUi : public Ui {
public:
    MsgAnswer show(const MessageBox& box) override { return box.defaultAnswer; }
    void beep() override {}
};

class Field : public EntryField {
public:
    explicit Field(std::string text) : text_(std::move(text)) {}
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }
    void setBackground(Rgb) override {}

private:
    std::string text_;
};

// An image of the largest variant (24/8) with every input signalling, delayed and switching
// outputs, and all eight function blocks chained: the most drawing a load can cause.
std::array<std::uint8_t, kImageSize> busyImage() {
    std::array<std::uint8_t, kImageSize> image{};
    const int n = 32;
    for (int i = 0; i < n; ++i) {
        image[4 * i] = static_cast<std::uint8_t>(0x40 * (1 + i % 3) | (1 + i % 24));
        image[4 * i + 1] = static_cast<std::uint8_t>(1u << (i % 4));
        image[4 * i + 2] = static_cast<std::uint8_t>(1u << (i % 4));
        image[4 * i + 3] = static_cast<std::uint8_t>(0x80 | (i % 60 + 1));
    }
    for (int b = 0; b < 8; ++b) {
        const int at = 4 * n + 9 * b;
        image[at] = static_cast<std::uint8_t>(1 + b % 5);
        image[at + 1] = static_cast<std::uint8_t>(0x80 | (b + 1));
        image[at + 2] = static_cast<std::uint8_t>(b > 0 ? (0x40 | b) : 2);
        image[at + 5] = 0x83;
        image[at + 6] = 0x01;
    }
    return image;
}

void BM_Crc16OfWriteFrame(benchmark::State& state) {
    std::array<std::uint8_t, 207> frame{};
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7);
    for (auto _ : state) benchmark::DoNotOptimize(crc16(frame.size(), frame.data()));
}
BENCHMARK(BM_Crc16OfWriteFrame);

void BM_PackUnpack(benchmark::State& state) {
    TProgDunClass model;
    model.setCodePart1(24);
    model.setCodePart2(8);
    model.deriveDimensions();
    model.image = busyImage();
    for (auto _ : state) {
        model.unpackImage();
        model.packImage();
        benchmark::DoNotOptimize(model.image.data());
    }
}
BENCHMARK(BM_PackUnpack);

// Create, unpack, check and redraw: what opening a file or reading a device costs besides I/O.
void BM_LoadAndDrawLargestScheme(benchmark::State& state) {
    QuietUi ui;
    GridState grid = makeDesignGrid();
    TProgDunClass model;
    model.ui = &ui;
    model.attachView(&grid);
    Field edit1("24");
    Field edit2("8");
    const auto image = busyImage();
    for (auto _ : state) {
        // A refused code would leave nothing to draw and the figure would mean nothing.
        if (model.createFromCodeFields(edit1, edit2)) {
            state.SkipWithError("variant 24/8 refused");
            break;
        }
        model.image = image;
        model.unpackImage();
        model.checkAndRefresh();
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_LoadAndDrawLargestScheme);

// The same busy scheme drawn whole from the value, with an input selected.
void BM_ProjectLargestScheme(benchmark::State& state) {
    const Scheme scheme = schemeFromImage({24, 8}, busyImage());
    const Selection selection{3, -1, -1};
    for (auto _ : state) {
        GridState grid = project(scheme, selection);
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_ProjectLargestScheme);

void BM_EncodeDecodeSchemeFile(benchmark::State& state) {
    TProgDunClass model;
    model.setCodePart1(24);
    model.setCodePart2(8);
    model.deriveDimensions();
    model.image = busyImage();
    model.unpackImage();
    SchemeLabels labels = SchemeLabels::blank(32);
    for (auto& label : labels.inputs) label = "Насос №1";
    for (auto _ : state) {
        auto bytes = packSchemeFile(model, labels);
        auto decoded = decodeSchemeFile(bytes);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_EncodeDecodeSchemeFile);

}  // namespace

BENCHMARK_MAIN();
