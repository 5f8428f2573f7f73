#pragma once
// A dialog described as data: the dialog's frame and its controls in template order,
// positions and sizes in dialog units.
#include <span>

namespace velmora {

enum class ControlKind {
    PushButton,
    ComboBox,    // drop-down list, no typing
    Label,
    GroupBox,
    Edit,
    RadioButton, // automatic radio button
    Icon,        // shows the dialog's icon
};

// Style facts of a control; combine with |.
enum ControlStyle : unsigned {
    StyleNone = 0,
    Hidden = 1u << 0,
    TabStop = 1u << 1,      // on the first radio button of a group: one stop for the group
    Group = 1u << 2,        // starts a group (ends the radio group before it)
    Sorted = 1u << 3,       // list kept in collation order
    Border = 1u << 4,
    ReadOnly = 1u << 5,
    CentreText = 1u << 6,
    WordWrap = 1u << 7,
    NoPrefix = 1u << 8,     // '&' is shown as it is
    DefaultButton = 1u << 9,
};

inline constexpr int NoControlId = -1;

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, width, height;
    unsigned style;
    int buddy = NoControlId;  // for a label: the field it names
    // What assistive technology calls a control that shows no text of its own, and what it
    // says of it; nullptr for none.
    const char* accessibleName = nullptr;
    const char* accessibleDescription = nullptr;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int x, y, width, height;
    const char* fontFace;
    int pointSize;
    std::span<const ControlTemplate> controls;
};

}  // namespace velmora
