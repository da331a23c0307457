/*
 * Checks the command-line parser and its usage text without starting the game. The parsing tests
 * go through the Parse helper, which returns the outcome, options and error text together, while
 * the last test compares the usage text with the flag table.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
    gin::ParseOutcome outcome;
    gin::CommandLine options;
    std::string error;
};

Parsed Parse(std::vector<const char*> args) {
    // The program name takes the first slot, as in main. No null pointer follows the last
    // argument, so the parser has to stop at the count.
    args.insert(args.begin(), "gin_rummy");
    Parsed p;
    p.outcome = gin::ParseCommandLine(static_cast<int>(args.size()), args.data(), p.options, p.error);
    return p;
}

TEST(CommandLine, ReadsEveryFlag) {
    // Covers both ways of giving a value, as the next argument and after an equals sign.
    const Parsed p = Parse({"--frames", "600", "--data-dir", "saves", "--assets-dir=/opt/assets", "--verbose"});
    ASSERT_EQ(p.outcome, gin::ParseOutcome::Run) << p.error;
    EXPECT_EQ(p.options.frames, 600);
    EXPECT_EQ(p.options.dataDir, "saves");
    EXPECT_EQ(p.options.assetsDir, "/opt/assets");
    EXPECT_TRUE(p.options.verbose);

    const Parsed none = Parse({});
    EXPECT_EQ(none.outcome, gin::ParseOutcome::Run);
    EXPECT_EQ(none.options.frames, 0);  // until the game quits
    EXPECT_FALSE(none.options.verbose);
}

TEST(CommandLine, HelpInEitherForm) {
    EXPECT_EQ(Parse({"--help"}).outcome, gin::ParseOutcome::Help);
    EXPECT_EQ(Parse({"-h"}).outcome, gin::ParseOutcome::Help);
    EXPECT_EQ(Parse({"--frames", "5", "-h"}).outcome, gin::ParseOutcome::Help);
}

TEST(CommandLine, RefusesWhatItDoesNotKnowAndBadValues) {
    // Only a part of the message is compared, so the rest of its wording can change. The first
    // argument labels a failure, so a case needs at least one.
    struct Case { std::vector<const char*> args; const char* errorPart; };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--frames", "10", "extra"}, "unexpected argument 'extra'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "positive number"},
        {{"--frames", ""}, "positive number"},
        {{"--frames", "-3"}, "positive number"},
        {{"--frames", "12x"}, "positive number"},
        {{"--frames", " 5"}, "positive number"},
        {{"--frames", "99999999999999999999"}, "positive number"},
        {{"--frames=0"}, "positive number"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--assets-dir"}, "--assets-dir needs a value"},
        {{"--verbose=yes"}, "--verbose takes no value"},
    };
    // Values such as "12x", " 5" and the twenty-digit number would slip past a lenient conversion
    // that skips spaces, stops at the first letter or clamps on overflow.
    for (const auto& c : cases) {
        const Parsed p = Parse(c.args);
        EXPECT_EQ(p.outcome, gin::ParseOutcome::Error) << c.args[0];
        EXPECT_NE(p.error.find(c.errorPart), std::string::npos) << c.args[0] << ": " << p.error;
    }
}

TEST(CommandLine, UsageListsEveryFlagOfTheTable) {
    const std::string usage = gin::Usage("gin_rummy");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(usage.rfind("usage: gin_rummy", 0), 0u);
    // Walking the table means a newly added flag is checked here without editing the test.
    for (const auto& flag : gin::CommandLineFlags()) {
        EXPECT_NE(usage.find(flag.name), std::string::npos) << flag.name;
        EXPECT_NE(usage.find(flag.help), std::string::npos) << flag.name;
    }
    EXPECT_NE(usage.find("-h, --help"), std::string::npos);
    EXPECT_NE(usage.find("--frames N"), std::string::npos);
}

}  // namespace
