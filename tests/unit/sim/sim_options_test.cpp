#include "sim/sim_options.h"

#include <gtest/gtest.h>

namespace dun7::sim {
namespace {

SimOptions parse(const std::vector<std::string>& args) {
    auto parsed = parseSimOptions(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        ADD_FAILURE() << *error;
        return {};
    }
    return std::get<SimOptions>(parsed);
}

TEST(SimOptions, DefaultsDescribeAPlainDevice) {
    const SimOptions options = parse({});
    EXPECT_FALSE(options.variant);
    EXPECT_FALSE(options.address);
    EXPECT_EQ(options.busyMs, 300);
    EXPECT_EQ(options.kind, 0);
    EXPECT_EQ(options.fault, Fault::None);
    EXPECT_FALSE(options.faultCount);
    EXPECT_FALSE(options.paced || options.trace || options.foreign);
}

TEST(SimOptions, TakesEveryOption) {
    const SimOptions options =
        parse({"--variant",        "24/43",         "--address", "31",     "--image", "a.dun",
               "--state",          "s.bin",         "--name",    "bench",  "--baud",  "19200",
               "--paced",          "--busy-ms",     "0",         "--kind", "7",       "--fault",
               "foreign-function", "--fault-count", "3",         "--trace"});
    ASSERT_TRUE(options.variant);
    EXPECT_EQ(options.variant->codePart1, 24);
    EXPECT_EQ(options.variant->codePart2, 43);
    EXPECT_EQ(options.address, 31);
    EXPECT_EQ(options.imagePath, "a.dun");
    EXPECT_EQ(options.statePath, "s.bin");
    EXPECT_EQ(options.name, "bench");
    EXPECT_EQ(options.baud, 19200);
    EXPECT_TRUE(options.paced);
    EXPECT_EQ(options.busyMs, 0);
    EXPECT_EQ(options.kind, 7);
    EXPECT_EQ(options.fault, Fault::ForeignFunction);
    EXPECT_EQ(options.faultCount, 3);
    EXPECT_TRUE(options.trace);
}

TEST(SimOptions, RefusesBadLines) {
    const std::vector<std::vector<std::string>> bad = {
        {"--variant", "12"},
        {"--variant", "12/x"},
        {"--address", "0"},
        {"--address", "32"},
        {"--address"},
        {"--baud", "12345"},
        {"--busy-ms", "-1"},
        {"--fault", "loud"},
        {"--fault-count", "2"},
        {"--kind", "3", "--foreign"},
        {"--name", "a/b"},
        {"--name", ".."},
        {"--image", ""},
        {"--colour"},
        {"12/4"},
    };
    for (const auto& args : bad) {
        auto parsed = parseSimOptions(args);
        EXPECT_TRUE(std::holds_alternative<std::string>(parsed)) << ::testing::PrintToString(args);
    }
}

}  // namespace
}  // namespace dun7::sim
