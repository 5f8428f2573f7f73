// Writes CalcAddIns.xcu, the configuration from which Calc shows the add-in's functions in the
// Function Wizard without loading it: every function of the functions library's table, with
// the words of AddInNames.h in English and Chinese.
// Usage: write_addin_config SERVICE-NAME OUTPUT-FILE
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "AddInNames.h"

namespace {

using velmora::calc::Text;

// Makes a text fit for XML content. It works in one pass over the input, so the ampersand of an
// entity it has just written is not escaped again: "a<b" becomes "a&lt;b". Bytes of Chinese
// characters in UTF-8 are all above the ASCII range and pass through unchanged.
std::string Escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A localized property: English is also the value for any other language.
void Property(std::string& out, std::string_view indent, std::string_view name, const Text& text)
{
    out.append(indent).append("<prop oor:name=\"").append(name).append("\">\n");
    // The empty language stands for the fallback value. Each pair holds its own copy of the text,
    // and the list lives until the loop ends.
    for (const auto& [lang, value] :
         {std::pair{"", text.en}, std::pair{"en-US", text.en}, std::pair{"zh-CN", text.zh}}) {
        out.append(indent).append("  <value");
        // Tests the first character, so the fallback entry gets no xml:lang attribute.
        if (*lang)
            out.append(" xml:lang=\"").append(lang).append("\"");
        out.append(">").append(Escaped(value)).append("</value>\n");
    }
    out.append(indent).append("</prop>\n");
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit status 2 means wrong usage and 1 a failed write, so a build step can tell them apart.
    if (argc != 3) {
        std::fputs("usage: write_addin_config SERVICE-NAME OUTPUT-FILE\n", stderr);
        return 2;
    }
    // The whole document is built in memory first, and the output file is opened only once it is
    // complete.
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<oor:component-data xmlns:oor=\"http://openoffice.org/2001/registry\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" oor:name=\"CalcAddIns\" oor:package=\"org.openoffice.Office\">\n"
        "  <node oor:name=\"AddInInfo\">\n";
    out.append("    <node oor:name=\"").append(argv[1]).append("\" oor:op=\"replace\">\n");
    out.append("      <node oor:name=\"AddInFunctions\">\n");
    for (const velmora::calc::FunctionInfo& function : velmora::functions::Functions()) {
        using namespace velmora::calc;
        out.append("        <node oor:name=\"").append(MethodName(function)).append("\" oor:op=\"replace\">\n");
        const std::string_view indent = "          ";
        // The name in formulas is the same in both languages, so it fills both halves of the text.
        Property(out, indent, "DisplayName", {FormulaName(function), FormulaName(function)});
        Property(out, indent, "Description", Description(function));
        // Written out here instead of through Property, because this is the programmatic category
        // name: it takes a single value without a language, where Property would write three.
        out.append(indent)
            .append("<prop oor:name=\"Category\">\n")
            .append(indent)
            .append("  <value>")
            .append(velmora::calc::CategoryName)
            .append("</value>\n")
            .append(indent)
            .append("</prop>\n");
        Property(out, indent, "CategoryDisplayName", CategoryDisplayName());
        out.append(indent).append("<node oor:name=\"Parameters\">\n");
        // Only visible arguments are listed: for the age these are the number, the date and the
        // rules, not the document. A function without arguments gets an empty Parameters node.
        for (const ArgumentInfo& argument : function.arguments) {
            out.append(indent)
                .append("  <node oor:name=\"")
                .append(ParameterName(argument))
                .append("\" oor:op=\"replace\">\n");
            // Four more spaces than the indent, as the property sits two levels below the
            // Parameters node.
            Property(out, std::string(indent) + "    ", "DisplayName", ArgumentName(argument));
            Property(out, std::string(indent) + "    ", "Description", ArgumentDescription(argument));
            out.append(indent).append("  </node>\n");
        }
        out.append(indent).append("</node>\n");
        out.append("        </node>\n");
    }
    out.append("      </node>\n    </node>\n  </node>\n</oor:component-data>\n");
    // Binary mode keeps the line ends as written on every platform.
    std::ofstream file(argv[2], std::ios::binary);
    file << out;
    // Closing flushes the buffer, so the test has to come after it. The one check then covers a
    // failed open, write or flush, such as a full disk.
    file.close();
    if (!file) {
        std::fprintf(stderr, "write_addin_config: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
