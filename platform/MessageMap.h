#pragma once
// Routing a control's notification to a member handler through a table, as a dialog's
// message map does.
#include <span>

namespace velmora {

enum class Notification {
    Clicked,   // a push button was pressed
    SelEndOk,  // the user chose an item of a list (also the one already selected)
};

template <class Dialog>
struct MessageMapEntry {
    Notification code;
    int id;
    void (Dialog::*handler)();
};

// Calls the handler of the first entry for (id, code); false when there is none.
template <class Dialog>
bool DispatchMessageMap(Dialog* dialog, std::span<const MessageMapEntry<Dialog>> map, int id,
                        Notification code)
{
    for (const MessageMapEntry<Dialog>& entry : map) {
        if (entry.id == id && entry.code == code) {
            (dialog->*entry.handler)();
            return true;
        }
    }
    return false;
}

}  // namespace velmora
