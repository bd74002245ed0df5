#pragma once

#include <cstdio>
#include <cstdlib>

#include "common/ui.h"

// A broken invariant ends the run like a crash, so that the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace dun7::fuzz {

// An operator who says Yes to every question, so that the commands go as far as they can.
class YesUi final : public Ui {
public:
    int boxes = 0;
    MsgAnswer show(const MessageBox& box) override {
        ++boxes;
        return box.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : box.defaultAnswer;
    }
    void beep() override {}
};

}  // namespace dun7::fuzz
