/*
 * Draws the current item on the dot-matrix sign view and animates it. refresh rebuilds the content
 * from the item, the sign geometry and the clock; step advances a tick counter; show draws the
 * frame for that tick. The timer runs only for content that moves or for lettering. The tick
 * counter is kept across refreshes of the same item, so a panel change does not restart a running
 * text.
 */
#include "gui/preview/SignViewPlayback.h"

#include "core/base/Utf8Path.h"
#include "core/editor/SignView.h"
#include "core/link/Clock.h"
#include "core/render/PictureIo.h"
#include "gui/signview/DotMatrixView.h"

#include <QLabel>
#include <QTimer>

namespace riveruz {

SignViewPlayback::SignViewPlayback(DotMatrixView& view, QLabel* caption, CurrentItem current,
                                   CurrentGeometry geometry, PictureIo& pictures,
                                   std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent), m_view(view), m_caption(caption), m_current(std::move(current)),
      m_geometry(std::move(geometry)), m_pictures(pictures), m_clock(std::move(clock)),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("signViewPlayback"));
    m_timer->setObjectName(QStringLiteral("signViewTimer"));
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &SignViewPlayback::step);
    refresh();
}

void SignViewPlayback::refresh()
{
    const ProgramItem* item = m_current();
    // A different item, no item, or a changed type counts as another item and restarts at tick 0.
    // Refreshing the same item keeps its place.
    const bool anotherItem = item != m_shownItem || !item || item->itemtype != m_shownType;
    if (anotherItem)
        m_tick = 0;
    m_shownItem = item;
    m_shownType = item ? item->itemtype : 0;
    const SignGeometry geometry = m_geometry();
    if (m_caption)
        m_caption->setText(QString("%1 \u00d7 16").arg(geometry.signWidthPixels()));
    if (!item) {
        m_content = {};
        m_timer->stop();
        show();
        return;
    }
    SignContentSources sources;
    sources.now = m_clock->localNow();
    sources.styleHeight = geometry.styleHeight;
    // signContentOf gets pictures through this loader, which turns the UTF-8 path into a
    // filesystem path for PictureIo.
    sources.loadPicture = [this](const std::string& path, std::string* error) {
        return m_pictures.load(pathFromUtf8(path), error);
    };
    m_content = signContentOf(*item, sources);
    // An empty problem text clears the tooltip.
    m_view.setToolTip(QString::fromStdString(m_content.problem));
    // Lettering follows the clock, so it is drawn again at each step even when it stands.
    const bool moves = signViewMoves(m_content, geometry.signWidthPixels());
    // A text that runs through starts with its beginning on the sign, not with a dark sign.
    if (anotherItem && moves && m_content.kind != SignContentKind::Animation)
        m_tick = geometry.signWidthPixels();
    if (moves || m_content.kind == SignContentKind::Lettering) {
        // Moving content steps at the item's own speed; standing lettering is redrawn once a
        // second.
        m_timer->setInterval(moves ? signViewTickMs(*item) : 1000);
        if (!m_timer->isActive())
            m_timer->start();
    } else {
        m_timer->stop();
    }
    show();
}

void SignViewPlayback::step()
{
    ++m_tick;
    if (m_content.kind == SignContentKind::Lettering) {
        // Plain text lettering does not change; other types are drawn again with the current time
        // and the sample temperature.
        if (const ProgramItem* item = m_current(); item && item->itemtype != itemtype::kPlainText)
            m_content.dots = drawSignText(signLettering(item->itemtype, item->fontcode,
                                                        m_clock->localNow(), kSampleTemperatureC),
                                          signTextSizeOf(item->fontcode));
    }
    show();
}

void SignViewPlayback::show()
{
    // The geometry is read at each draw, so a change of sign width shows from the next frame.
    m_view.setDots(signViewFrame(m_content, m_geometry().signWidthPixels(), m_tick));
}

} // namespace riveruz
