/*
 * Translates between key names such as "W" or "ENTER" and the game's key codes through one table
 * of name and code pairs, searched from the front in both directions. A name matches without
 * regard to ASCII letter case. A code maps back to the first name listed for it, so the order of
 * the table decides which name is canonical.
 */
#include "engine/platform/KeyCodes.h"

#include <array>
#include <cctype>

namespace platform {
namespace {

// One table row: the name exactly as it must be matched, in capitals, and the key code it stands
// for.
struct KeyName {
    const char* name;
    int code;
};

// Canonical names first: keyNameFromCode returns the first entry of a code.
// clang-format off
constexpr std::array kKeyNames{
    KeyName{"ESCAPE", DIK_ESCAPE}, KeyName{"1", DIK_1}, KeyName{"2", DIK_2}, KeyName{"3", DIK_3},
    KeyName{"4", DIK_4}, KeyName{"5", DIK_5}, KeyName{"6", DIK_6}, KeyName{"7", DIK_7},
    KeyName{"8", DIK_8}, KeyName{"9", DIK_9}, KeyName{"0", DIK_0}, KeyName{"MINUS", DIK_MINUS},
    KeyName{"EQUALS", DIK_EQUALS}, KeyName{"BACK", DIK_BACK}, KeyName{"TAB", DIK_TAB},
    KeyName{"Q", DIK_Q}, KeyName{"W", DIK_W}, KeyName{"E", DIK_E}, KeyName{"R", DIK_R},
    KeyName{"T", DIK_T}, KeyName{"Y", DIK_Y}, KeyName{"U", DIK_U}, KeyName{"I", DIK_I},
    KeyName{"O", DIK_O}, KeyName{"P", DIK_P}, KeyName{"LBRACKET", DIK_LBRACKET},
    KeyName{"RBRACKET", DIK_RBRACKET}, KeyName{"RETURN", DIK_RETURN}, KeyName{"LCONTROL", DIK_LCONTROL},
    KeyName{"A", DIK_A}, KeyName{"S", DIK_S}, KeyName{"D", DIK_D}, KeyName{"F", DIK_F},
    KeyName{"G", DIK_G}, KeyName{"H", DIK_H}, KeyName{"J", DIK_J}, KeyName{"K", DIK_K},
    KeyName{"L", DIK_L}, KeyName{"SEMICOLON", DIK_SEMICOLON}, KeyName{"APOSTROPHE", DIK_APOSTROPHE},
    KeyName{"GRAVE", DIK_GRAVE}, KeyName{"LSHIFT", DIK_LSHIFT}, KeyName{"BACKSLASH", DIK_BACKSLASH},
    KeyName{"Z", DIK_Z}, KeyName{"X", DIK_X}, KeyName{"C", DIK_C}, KeyName{"V", DIK_V},
    KeyName{"B", DIK_B}, KeyName{"N", DIK_N}, KeyName{"M", DIK_M}, KeyName{"COMMA", DIK_COMMA},
    KeyName{"PERIOD", DIK_PERIOD}, KeyName{"SLASH", DIK_SLASH}, KeyName{"RSHIFT", DIK_RSHIFT},
    KeyName{"MULTIPLY", DIK_MULTIPLY}, KeyName{"LMENU", DIK_LMENU}, KeyName{"SPACE", DIK_SPACE},
    KeyName{"CAPITAL", DIK_CAPITAL}, KeyName{"F1", DIK_F1}, KeyName{"F2", DIK_F2}, KeyName{"F3", DIK_F3},
    KeyName{"F4", DIK_F4}, KeyName{"F5", DIK_F5}, KeyName{"F6", DIK_F6}, KeyName{"F7", DIK_F7},
    KeyName{"F8", DIK_F8}, KeyName{"F9", DIK_F9}, KeyName{"F10", DIK_F10}, KeyName{"NUMLOCK", DIK_NUMLOCK},
    KeyName{"SCROLL", DIK_SCROLL}, KeyName{"NUMPAD7", DIK_NUMPAD7}, KeyName{"NUMPAD8", DIK_NUMPAD8},
    KeyName{"NUMPAD9", DIK_NUMPAD9}, KeyName{"SUBTRACT", DIK_SUBTRACT}, KeyName{"NUMPAD4", DIK_NUMPAD4},
    KeyName{"NUMPAD5", DIK_NUMPAD5}, KeyName{"NUMPAD6", DIK_NUMPAD6}, KeyName{"ADD", DIK_ADD},
    KeyName{"NUMPAD1", DIK_NUMPAD1}, KeyName{"NUMPAD2", DIK_NUMPAD2}, KeyName{"NUMPAD3", DIK_NUMPAD3},
    KeyName{"NUMPAD0", DIK_NUMPAD0}, KeyName{"DECIMAL", DIK_DECIMAL}, KeyName{"OEM_102", DIK_OEM_102},
    KeyName{"F11", DIK_F11}, KeyName{"F12", DIK_F12}, KeyName{"NUMPADENTER", DIK_NUMPADENTER},
    KeyName{"RCONTROL", DIK_RCONTROL}, KeyName{"DIVIDE", DIK_DIVIDE}, KeyName{"SYSRQ", DIK_SYSRQ},
    KeyName{"RMENU", DIK_RMENU}, KeyName{"PAUSE", DIK_PAUSE}, KeyName{"HOME", DIK_HOME},
    KeyName{"UP", DIK_UP}, KeyName{"PRIOR", DIK_PRIOR}, KeyName{"LEFT", DIK_LEFT},
    KeyName{"RIGHT", DIK_RIGHT}, KeyName{"END", DIK_END}, KeyName{"DOWN", DIK_DOWN},
    KeyName{"NEXT", DIK_NEXT}, KeyName{"INSERT", DIK_INSERT}, KeyName{"DELETE", DIK_DELETE},
    KeyName{"LWIN", DIK_LWIN}, KeyName{"RWIN", DIK_RWIN}, KeyName{"APPS", DIK_APPS},
    // Aliases people reach for.
    KeyName{"ESC", DIK_ESCAPE}, KeyName{"ENTER", DIK_RETURN}, KeyName{"BACKSPACE", DIK_BACK},
    KeyName{"LCTRL", DIK_LCONTROL}, KeyName{"RCTRL", DIK_RCONTROL}, KeyName{"LALT", DIK_LMENU},
    KeyName{"RALT", DIK_RMENU}, KeyName{"CAPSLOCK", DIK_CAPITAL}, KeyName{"PAGEUP", DIK_PRIOR},
    KeyName{"PAGEDOWN", DIK_NEXT}, KeyName{"KP_ENTER", DIK_NUMPADENTER},
};
// clang-format on

} // namespace

// Walks the whole table and returns the code of the first entry whose name equals `name` once
// `name` is upper-cased. An empty name matches nothing and gives -1. Example: "kp_enter" has eight
// characters like "KP_ENTER"; upper-casing each one ('_' stays as it is) matches, so 156 comes
// back.
int keyCodeFromName(std::string_view name)
{
    for (const KeyName& entry : kKeyNames) {
        std::string_view candidate = entry.name;
        // A cheap length check first, so the per-character loop runs only for names of the same
        // size.
        if (candidate.size() != name.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = std::toupper(static_cast<unsigned char>(name[i])) == candidate[i];
        if (same)
            return entry.code;
    }
    return -1;
}

// Linear search for the first entry with this code. Aliases come after the canonical names, so 28
// gives "RETURN" rather than "ENTER". A code with no entry, such as 84, gives nullptr.
const char* keyNameFromCode(int code)
{
    for (const KeyName& entry : kKeyNames)
        if (entry.code == code)
            return entry.name;
    return nullptr;
}

} // namespace platform
