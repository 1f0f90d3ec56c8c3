// How a window looks, checked offscreen as a user would see it: every visible control lies
// inside its parent and has at least its smallest size; every visible button has a caption
// or a picture (a check box may stand alone) and a tooltip, except the choices of the
// radio groups named in `noTooltipGroups`. With RIVERUZ_SCREENSHOT_DIR set, saveShot keeps
// a PNG of the window there.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QStringList>
#include <QWidget>

namespace riveruz::test {

inline QStringList lookProblems(QWidget* window, const QStringList& noTooltipGroups = {})
{
    QApplication::processEvents(); // the layouts settle as they do before the user sees them
    QStringList problems;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Unnamed widgets are parts of Qt's own widgets, such as a table's corner button.
        if (!w->isVisibleTo(window) || w->isWindow() || w->objectName().startsWith("qt_") ||
            w->objectName().isEmpty())
            continue;
        const QWidget* parent = w->parentWidget();
        if (parent && !parent->rect().contains(w->geometry()) &&
            !parent->objectName().startsWith("qt_"))
            problems << w->objectName() + " is cut off by " + parent->objectName();
        const QSize min = w->minimumSizeHint();
        if (!qobject_cast<QAbstractScrollArea*>(w) && min.isValid() &&
            (w->width() < min.width() || w->height() < min.height()))
            problems << w->objectName() + " is smaller than its smallest size (" +
                            QString("%1x%2 < %3x%4")
                                .arg(w->width())
                                .arg(w->height())
                                .arg(min.width())
                                .arg(min.height()) +
                            ")";
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty() && b->icon().isNull() && !qobject_cast<QCheckBox*>(b))
                problems << b->objectName() + " has no caption";
            if (b->toolTip().isEmpty() &&
                !noTooltipGroups.contains(b->parentWidget()->objectName()))
                problems << b->objectName() + " has no tooltip";
        }
    }
    return problems;
}

// Returns false when the PNG could not be written.
inline bool saveShot(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("RIVERUZ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return true;
    QDir().mkpath(dir);
    QApplication::processEvents();
    return window->grab().save(dir + "/" + name + ".png");
}

} // namespace riveruz::test
