#pragma once
// The desktop's clipboard.
#include <string>

namespace velmora {

// Puts a UTF-8 text on the clipboard, as Ctrl+C does.
void SetClipboardText(const std::string& text);

}  // namespace velmora
