// Key handling the forms share: choice-only controls, and key presses handed to a function
// (the Text2 and line-box rules of the core) before the widget sees them.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace riveruz {

// Typed characters are discarded (combo boxes chosen from their lists only, hint boxes);
// navigation keys still work.
void ignoreTypedKeys(QWidget* widget);

// Runs handler on every key press of target; a handler returning true consumes the key.
void onKeyPress(QWidget* target, std::function<bool(QKeyEvent*)> handler);

// The key as the Text2 editor rules see it: Backspace 8, Delete 127, Return/Enter 13, a
// typed character its code point; nullopt for navigation and shortcut keys, which the editor
// handles itself.
std::optional<char32_t> text2KeyOf(const QKeyEvent* event);

// Whether the key would insert text (a character or a line break).
bool insertsText(const QKeyEvent* event);

} // namespace riveruz
