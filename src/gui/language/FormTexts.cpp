/*
 * Converts between a Qt form and the core's FormTexts. Reading walks the form's named objects
 * depth-first, in child order, and makes a ControlTexts from each object that carries visible
 * text, chosen by its class. Writing walks the same list again and sets each control's texts,
 * matched by objectName. Both directions use the same collection and the same radio-group rule, so
 * a text read from a control is written back to that same control. A setter is called only when
 * the text differs.
 */
#include "gui/language/FormTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <unordered_map>

namespace riveruz {
namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string str(const QString& s)
{
    return s.toStdString();
}

// The radio buttons of a radio group, in order; empty for a plain group box.
QList<QRadioButton*> radioItems(const QGroupBox& group)
{
    QList<QRadioButton*> items;
    const QString name = group.objectName();
    for (QRadioButton* b : group.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        // A button counts as an item only when its name is longer than the group's name and begins
        // with it, for example rg1_0 in rg1. Items keep their child order.
        if (b->objectName().size() > name.size() && b->objectName().startsWith(name))
            items << b;
    }
    return items;
}

bool isRadioGroupItem(const QRadioButton& button)
{
    const auto* group = qobject_cast<const QGroupBox*>(button.parentWidget());
    // const_cast only matches the list's element type for contains; nothing is changed.
    return group && radioItems(*group).contains(const_cast<QRadioButton*>(&button));
}

// The controls of a form in creation order: every named object below it, not looking into
// other windows.
void collectControls(QObject& parent, QList<QObject*>& out)
{
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Other windows are skipped together with their children, but a QMenu, which Qt also
        // treats as a window, still belongs to the form.
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget))
            continue;
        const QString name = child->objectName();
        // Names starting with qt_ belong to Qt's own internal objects. Unnamed objects are not
        // listed, but their children are still searched.
        if (!name.isEmpty() && !name.startsWith("qt_"))
            out << child;
        // Recursing after the parent is added puts each parent before its children.
        collectControls(*child, out);
    }
}

QList<QObject*> controlsOf(QWidget& form)
{
    QList<QObject*> out;
    collectControls(form, out);
    return out;
}

std::optional<std::string> tooltip(const QWidget& w)
{
    // An empty tooltip means the control has no hint.
    if (w.toolTip().isEmpty())
        return std::nullopt;
    return str(w.toolTip());
}

// The texts of one control; std::nullopt for an object no language reaches.
std::optional<ControlTexts> readControl(QObject& object)
{
    ControlTexts c;
    c.name = str(object.objectName());
    if (auto* action = qobject_cast<QAction*>(&object)) {
        // Separators carry no text.
        if (action->isSeparator())
            return std::nullopt;
        c.kind = ControlKind::MenuEntry;
        c.caption = str(action->text());
        return c;
    }
    auto* w = qobject_cast<QWidget*>(&object);
    if (!w)
        return std::nullopt;
    c.hint = tooltip(*w);
    const QVariant translated = w->property("translated");
    // A missing property counts as translated, and only an explicit false marks data. Such a
    // widget yields its hint alone, or nothing at all.
    if (translated.isValid() && !translated.toBool()) {
        if (!c.hint)
            return std::nullopt;
        return c; // data, not texts: only its hint is translated
    }
    if (auto* menu = qobject_cast<QMenu*>(w)) {
        c.kind = ControlKind::MenuEntry;
        c.caption = str(menu->title());
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        c.kind = ControlKind::Label;
        c.caption = str(label->text());
    } else if (auto* push = qobject_cast<QPushButton*>(w)) {
        c.kind = ControlKind::PushButton;
        c.caption = str(push->text());
    } else if (qobject_cast<QToolButton*>(w)) {
        c.kind = ControlKind::ToolButton;
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        c.kind = ControlKind::CheckBox;
        c.caption = str(check->text());
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        // A button that belongs to a radio group is read as an item of that group, not as a
        // control of its own.
        if (isRadioGroupItem(*radio))
            return std::nullopt;
        c.kind = ControlKind::RadioButton;
        c.caption = str(radio->text());
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        const QList<QRadioButton*> items = radioItems(*group);
        // A group box with no matching buttons is a plain GroupBox; otherwise it is an ItemList
        // whose caption is the group's title.
        c.kind = items.isEmpty() ? ControlKind::GroupBox : ControlKind::ItemList;
        for (QRadioButton* item : items)
            c.items.push_back(str(item->text()));
        c.caption = str(group->title());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        c.kind = ControlKind::ItemList;
        for (int i = 0; i < combo->count(); ++i)
            c.items.push_back(str(combo->itemText(i)));
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        c.kind = ControlKind::ItemList;
        for (int i = 0; i < list->count(); ++i)
            c.items.push_back(str(list->item(i)->text()));
    } else if (!c.hint) {
        // Any other widget, such as a line edit, is listed only when it has a tooltip.
        return std::nullopt;
    }
    return c;
}

template <class Set> void setIfChanged(const QString& now, const std::string& text, Set set)
{
    // Comparing first skips the setter, and the change signals and relayout it may cause, when the
    // text is already the same.
    const QString wanted = qs(text);
    if (now != wanted)
        set(wanted);
}

void writeItems(QObject& object, const std::vector<std::string>& items)
{
    // Only the first min(texts, entries) entries are written. With 3 texts and 5 entries, entries
    // 3 and 4 keep their text; with 5 texts and 3 entries, the last 2 texts are dropped. Entries
    // are never added or removed.
    const auto count = static_cast<int>(items.size());
    if (auto* combo = qobject_cast<QComboBox*>(&object)) {
        for (int i = 0; i < std::min(count, combo->count()); ++i)
            setIfChanged(combo->itemText(i), items[static_cast<std::size_t>(i)],
                         [&](const QString& t) { combo->setItemText(i, t); });
    } else if (auto* list = qobject_cast<QListWidget*>(&object)) {
        for (int i = 0; i < std::min(count, list->count()); ++i)
            setIfChanged(list->item(i)->text(), items[static_cast<std::size_t>(i)],
                         [&](const QString& t) { list->item(i)->setText(t); });
    } else if (auto* group = qobject_cast<QGroupBox*>(&object)) {
        const QList<QRadioButton*> buttons = radioItems(*group);
        for (int i = 0; i < std::min(count, static_cast<int>(buttons.size())); ++i)
            setIfChanged(buttons[i]->text(), items[static_cast<std::size_t>(i)],
                         [&](const QString& t) { buttons[i]->setText(t); });
    }
}

void writeCaption(QObject& object, const std::string& text)
{
    // QAbstractButton covers push, tool, check and radio buttons alike. A QGroupBox is not a
    // button, so it reaches the last branch.
    if (auto* action = qobject_cast<QAction*>(&object))
        setIfChanged(action->text(), text, [&](const QString& t) { action->setText(t); });
    else if (auto* menu = qobject_cast<QMenu*>(&object))
        setIfChanged(menu->title(), text, [&](const QString& t) { menu->setTitle(t); });
    else if (auto* label = qobject_cast<QLabel*>(&object))
        setIfChanged(label->text(), text, [&](const QString& t) { label->setText(t); });
    else if (auto* button = qobject_cast<QAbstractButton*>(&object))
        setIfChanged(button->text(), text, [&](const QString& t) { button->setText(t); });
    else if (auto* group = qobject_cast<QGroupBox*>(&object))
        setIfChanged(group->title(), text, [&](const QString& t) { group->setTitle(t); });
}

void writeControl(QObject& object, const ControlTexts& texts)
{
    // For a widget that is neither a list nor a group box, writeItems does nothing.
    writeItems(object, texts.items);
    if (texts.caption)
        writeCaption(object, *texts.caption);
    // The tooltip changes only when the texts carry a hint; without one the current tooltip stays.
    if (auto* w = qobject_cast<QWidget*>(&object); w && texts.hint)
        setIfChanged(w->toolTip(), *texts.hint, [&](const QString& t) { w->setToolTip(t); });
}

} // namespace

FormTexts readFormTexts(QWidget& form)
{
    FormTexts texts;
    texts.formName = str(form.objectName());
    // The window title is read as the form's caption.
    texts.caption = str(form.windowTitle());
    for (QObject* object : controlsOf(form)) {
        if (std::optional<ControlTexts> c = readControl(*object))
            texts.controls.push_back(std::move(*c));
    }
    return texts;
}

void writeFormTexts(QWidget& form, const FormTexts& texts)
{
    if (texts.caption)
        setIfChanged(form.windowTitle(), *texts.caption,
                     [&](const QString& t) { form.setWindowTitle(t); });
    // Names are indexed so each control is looked up once; with duplicate names, emplace keeps the
    // first entry.
    std::unordered_map<std::string, const ControlTexts*> byName;
    for (const ControlTexts& c : texts.controls)
        byName.emplace(c.name, &c);
    // The walk goes over the live form rather than the texts, so texts that name no control are
    // skipped and controls absent from the texts are left untouched.
    for (QObject* object : controlsOf(form)) {
        const auto it = byName.find(str(object->objectName()));
        if (it != byName.end())
            writeControl(*object, *it->second);
    }
}

} // namespace riveruz
