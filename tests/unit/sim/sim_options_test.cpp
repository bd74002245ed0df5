/*
 * Tests parseSimOptions, which turns a list of command-line words into SimOptions or an error
 * string. The cases check the defaults, the parsing of every option, and the refusal of bad values
 * and conflicting or duplicated ones. Address lists are expanded from ranges, and variants are
 * given either once for all addresses or one per address. A variant outside variantTable is
 * refused with a message listing every variant in the table.
 */
#include "sim/sim_options.h"

#include <gtest/gtest.h>

#include "model/variant.h"

namespace dun7::sim {
namespace {

// On an error the failure is recorded and default options are returned, so the test goes on and
// reports its remaining checks.
SimOptions parse(const std::vector<std::string>& args) {
    auto parsed = parseSimOptions(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        ADD_FAILURE() << *error;
        return {};
    }
    return std::get<SimOptions>(parsed);
}

// Without options the device has no fixed variant or address, stays busy 300 ms after a write, has
// kind 0, and has no fault.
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

// Every line here must fail. Addresses run from 1 to 31, and a fault count needs a fault. A kind
// cannot go with --foreign, and a name may not be a path or take the form of the registration
// files. Addresses may not repeat, a variant list must match the address count, and a bare word is
// refused.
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
        {"--name", "bench.pid"},  // the owner file of a registration "bench"
        {"--name", ".lock"},
        {"--image", ""},
        {"--address", "1,,3"},
        {"--address", "3-1"},
        {"--address", "1,3,1"},  // one number, two devices: both would answer
        {"--address", "1,3", "--variant", "12/4,24/8,12/4"},
        {"--variant", "12/4,"},
        {"--colour"},
        {"12/4"},
    };
    for (const auto& args : bad) {
        auto parsed = parseSimOptions(args);
        EXPECT_TRUE(std::holds_alternative<std::string>(parsed)) << ::testing::PrintToString(args);
    }
}

// One terminal, several devices: the addresses in the order given, and the variants either one
// for all or one per address.
TEST(SimOptions, TakesSeveralAddresses) {
    // "1-3,7" expands to 1, 2, 3 and 7 in that order; address holds the first, and one variant
    // serves them all.
    SimOptions options = parse({"--address", "1-3,7", "--variant", "12/4"});
    EXPECT_EQ(options.addresses, (std::vector<int>{1, 2, 3, 7}));
    EXPECT_EQ(options.address, 1);
    ASSERT_EQ(options.variants.size(), 1U);

    // Variants may come before the addresses. The order given is kept, not sorted, and each
    // variant pairs with the address in the same place.
    options = parse({"--variant", "12/4,24/8,6/6", "--address", "7,3,1"});
    EXPECT_EQ(options.addresses, (std::vector<int>{7, 3, 1}));
    ASSERT_EQ(options.variants.size(), 3U);
    EXPECT_EQ(options.variants[1].codePart1, 24);
    EXPECT_EQ(options.variants[2].codePart2, 6);
}

// A device of a variant the family does not have must not start; the refusal names the ones
// that exist so the caller can pick.
TEST(SimOptions, TakesOnlyTheVariantsOfTheFamily) {
    // Every entry of variantTable must be accepted as "part1/part2".
    for (const VariantEntry& v : variantTable()) {
        const std::string code = std::to_string(v.codePart1) + "/" + std::to_string(v.codePart2);
        const SimOptions options = parse({"--variant", code});
        ASSERT_TRUE(options.variant) << code;
        EXPECT_EQ(options.variant->codePart1, v.codePart1);
        EXPECT_EQ(options.variant->codePart2, v.codePart2);
    }
    // Each refused code must appear in the error, together with every variant of the table.
    for (const char* code : {"24/9", "6/0", "12/43", "24/22", "0/0", "18/4"}) {
        auto parsed = parseSimOptions({"--variant", code});
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << code;
        const std::string& error = std::get<std::string>(parsed);
        EXPECT_NE(error.find(code), std::string::npos) << error;
        for (const VariantEntry& v : variantTable()) {
            const std::string listed =
                std::to_string(v.codePart1) + "/" + std::to_string(v.codePart2);
            EXPECT_NE(error.find(listed), std::string::npos) << listed << " missing: " << error;
        }
    }
}

}  // namespace
}  // namespace dun7::sim
