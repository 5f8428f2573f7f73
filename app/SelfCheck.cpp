#include "velmora/app/SelfCheck.h"

#include <QComboBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "velmora/app/Resource.h"
#include "velmora/platform/Dialog.h"
#include "velmora/platform/MessageBox.h"
#include "velmora/region/RegionFile.h"

using namespace velmora;

namespace velmora {

namespace {

// A name as one harmless line: backslash, C0 and C1 control characters and DEL escaped
// (\\, \t, \n, \r, \xHH for each UTF-8 byte of the others), as idcard shows what it read.
std::string EscapedLine(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();   // well-formed: QString holds no raw bytes
    std::string line;
    const auto hex = [&line](unsigned char byte) {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        line += escaped;
    };
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const unsigned char next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        if (byte == '\\')
            line += "\\\\";
        else if (byte == '\t')
            line += "\\t";
        else if (byte == '\n')
            line += "\\n";
        else if (byte == '\r')
            line += "\\r";
        else if (byte < 0x20 || byte == 0x7f)
            hex(byte);
        else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {   // U+0080..U+009F
            hex(byte);
            hex(next);
            ++i;
        } else
            line += static_cast<char>(byte);
    }
    return line;
}

// The check cannot pass: says why on standard error and ends the program at once with
// status 1 (the dialog would otherwise end with 0).
[[noreturn]] void Fail(const std::string& why)
{
    std::fflush(stdout);
    std::fprintf(stderr, "Velmora: self-check: %s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

void ArrangeSelfCheck(CDialog& dialog)
{
    const char* province = std::getenv("VELMORA_SELF_CHECK");
    if (province == nullptr)
        return;
    // Once the modal loop runs, so that the dialog is as a user finds it.
    QTimer::singleShot(0, &dialog, [&dialog, name = QString::fromUtf8(province)] {
        auto* provinces = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_PROVINCE));
        auto* cities = qobject_cast<QComboBox*>(dialog.GetDlgItem(IDC_CITY));
        const int index = provinces->findText(name);
        if (index < 0)
            Fail("no province " + EscapedLine(name) + " in the province list");
        provinces->setCurrentIndex(index);
        emit provinces->activated(index);
        // The choice read the province's file: one that is missing or cannot be read fails.
        const RegionFileResult file = ProbeRegionFile(g_currentRegionFile);
        if (file.state != RegionFileState::Read)
            Fail("cannot read the region file " + EscapedLine(QString::fromStdString(g_currentRegionFile)) + " (" +
                 (file.state == RegionFileState::Missing ? std::string("missing") : file.reason) + ")");
        for (int i = 0; i < cities->count(); ++i)
            std::printf("%s\n", EscapedLine(cities->itemText(i)).c_str());
        std::fflush(stdout);
        dialog.EndDialog(IDOK);
    });
}

}  // namespace velmora
