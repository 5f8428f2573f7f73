// The README's idcard examples are real: every "$ " line of a code block that runs idcard
// is run by bash in the source tree, and what it prints (standard output and error) must be
// the lines that follow it, byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Example {
    int line = 0;           // of the command in README.md
    std::string command;    // without the "$ "
    std::string expected;   // the lines after it, each with its line break
};

bool RunsIdcard(const std::string& command)
{
    std::istringstream words(command);
    for (std::string word; words >> word;)
        if (word == "idcard" || word == "build/cli/idcard")
            return true;
    return false;
}

// The "$ " lines of the README's code blocks that run idcard, each with the lines after it
// up to the next "$ " line or the end of the block.
std::vector<Example> ReadmeExamples()
{
    std::ifstream readme(fs::path(VELMORA_SOURCE_DIR) / "README.md");
    std::vector<Example> examples;
    bool inBlock = false;
    bool collecting = false;
    int number = 0;
    for (std::string line; std::getline(readme, line);) {
        ++number;
        if (line.starts_with("```")) {
            inBlock = !inBlock;
            collecting = false;
        } else if (inBlock && line.starts_with("$ ")) {
            collecting = RunsIdcard(line.substr(2));
            if (collecting)
                examples.push_back({number, line.substr(2), {}});
        } else if (collecting) {
            examples.back().expected += line + "\n";
        }
    }
    return examples;
}

// Runs a command line as a user would type it in the source tree, with the built idcard
// both as build/cli/idcard and on the PATH.
std::string RunInShell(const std::string& command)
{
    const fs::path idcard = fs::absolute(IDCARD_EXECUTABLE);
    const std::string asWritten = "build/cli/idcard";
    std::string line = command;
    for (std::size_t at = 0; (at = line.find(asWritten, at)) != std::string::npos; at += idcard.string().size())
        line.replace(at, asWritten.size(), idcard.string());
    const fs::path script = fs::temp_directory_path() / ("readme-example-" + std::to_string(::getpid()) + ".sh");
    std::ofstream(script) << "cd '" << VELMORA_SOURCE_DIR << "' || exit 99\nPATH='" << idcard.parent_path().string()
                          << "':\"$PATH\"\n" << line << "\n";
    std::string output;
    if (FILE* pipe = ::popen(("bash '" + script.string() + "' 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, got);
        ::pclose(pipe);
    }
    fs::remove(script);
    return output;
}

TEST(ReadmeExamples, PrintWhatTheReadmeShows)
{
    const std::vector<Example> examples = ReadmeExamples();
    ASSERT_GE(examples.size(), 5u) << "the README's idcard examples were not found";
    for (const Example& example : examples)
        EXPECT_EQ(RunInShell(example.command), example.expected)
            << "README.md line " << example.line << ": $ " << example.command;
}

}  // namespace
