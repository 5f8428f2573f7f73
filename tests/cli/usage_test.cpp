// Help, version and bad command lines: exit status 2 and a message on standard error.
#include <gtest/gtest.h>

#include "RunIdcard.h"
#include "velmora/region/DataEdition.h"

namespace {

TEST(Usage, HelpAndVersion)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--help"}, "Usage: idcard COMMAND"},
        {{"-h"}, "Usage: idcard COMMAND"},
        {{"verify", "--help"}, "Usage: idcard verify"},
        {{"generate", "--help"}, "Usage: idcard generate"},
        {{"lookup", "-h"}, "Usage: idcard lookup"},
        {{"--version"}, "idcard 1.0.0.1\nregion data " + std::string(velmora::RegionDataEdition()) + " (" +
                            velmora::RegionDataSource() + ")\n"},
    };
    for (const auto& [args, start] : cases) {
        const IdcardResult result = RunIdcard(args);
        EXPECT_EQ(result.status, 0) << args[0];
        EXPECT_TRUE(result.out.starts_with(start)) << result.out;
        EXPECT_EQ(result.err, "");
    }
}

TEST(Usage, BadArgumentsExitWithTwo)
{
    // With no arguments the usage text is an error on standard error, unlike --help. The code
    // 11010 is refused for its length, and --sex because lookup does not accept that option.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "Usage: idcard COMMAND"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"verify", "--bogus"}, "unknown option '--bogus'"},
        {{"verify", "-x"}, "unknown option '-x'"},
        {{"verify", "--data"}, "option '--data' needs a value"},
        {{"verify", "--json=yes"}, "option '--json' takes no value"},
        {{"lookup"}, "no region code given"},
        {{"lookup", "1101x1"}, "'1101x1' is not a region code"},
        {{"lookup", "11010"}, "'11010' is not a region code"},
        {{"lookup", "--sex", "男"}, "unknown option '--sex'"},
    };
    for (const auto& [args, message] : cases) {
        const IdcardResult result = RunIdcard(args);
        // Labelled with the message because the first case has no args[0] to print.
        EXPECT_EQ(result.status, 2) << message;
        EXPECT_EQ(result.out, "") << message;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    }
}

}  // namespace
