/*
 * Attaches per-widget event filters that pass each key press to a function before the widget sees
 * it. The function's return value decides whether the key is consumed. Each KeyPressFilter is
 * parented to its target, so it is deleted with the widget. All the key tests here share
 * typesCharacter: printable text with no Ctrl, Alt or Meta. text2KeyOf maps the edit keys to codes
 * and a typed key to its first code point.
 */
#include "gui/editor/KeyFilters.h"

#include "core/editor/Text2Input.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace riveruz {
namespace {

class KeyPressFilter : public QObject
{
public:
    KeyPressFilter(QObject* parent, std::function<bool(QKeyEvent*)> handler)
        : QObject(parent), m_handler(std::move(handler))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only KeyPress goes to the handler; every other event type continues normally.
        if (event->type() == QEvent::KeyPress)
            return m_handler(static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QKeyEvent*)> m_handler;
};

bool isShortcut(const QKeyEvent* event)
{
    // Shift is not counted, so capital letters still count as typed characters.
    return (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

bool typesCharacter(const QKeyEvent* event)
{
    const QString text = event->text();
    return !isShortcut(event) && !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

void onKeyPress(QWidget* target, std::function<bool(QKeyEvent*)> handler)
{
    // The target widget owns the filter.
    target->installEventFilter(new KeyPressFilter(target, std::move(handler)));
}

void ignoreTypedKeys(QWidget* widget)
{
    onKeyPress(widget, [](QKeyEvent* event) { return typesCharacter(event); });
}

std::optional<char32_t> text2KeyOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return kKeyBackspace;
    case Qt::Key_Delete:
        return kKeyDelete;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyEnter;
    default:
        break;
    }
    if (!typesCharacter(event))
        return std::nullopt;
    // Converting to UCS-4 turns a surrogate pair into one code point. Only the first code point of
    // a multi-character text is used.
    const QList<uint> codes = event->text().toUcs4();
    if (codes.isEmpty())
        return std::nullopt;
    return static_cast<char32_t>(codes.front());
}

bool insertsText(const QKeyEvent* event)
{
    return typesCharacter(event) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace riveruz
